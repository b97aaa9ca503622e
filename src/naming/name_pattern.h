// File-name patterns: the name template language read backwards, so that a file's name and
// folders give the fields of its tag ("$A/$a/$r2 - $T" reads "Artist/Album/01 - Title.mp3").
//
// Codes: $T title, $A artist, $a album, $Y year, $C comment, $G a genre name of the genre
// list (ignoring ASCII case), $r one or more digits, $rN at least N digits (N 1 to 9; "$r0" as
// "$r"); the stream codes $t $v $l $m $f $b read any text and keep none of it. "$$" is one "$";
// any other "$x", a final "$" and all other text are literal, and "/" stands for a folder
// boundary. A pattern is matched against the whole name, from start to end; each code takes the
// shortest text that lets the rest match; no code reads across a "/".
#pragma once

#include "platform/os2types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class GenreList;

// What a code of a pattern reads; the first five are the tag's text fields in this order.
enum class NameCode : std::uint8_t { Title, Artist, Album, Year, Comment, Genre, Track, Skip };
constexpr std::size_t NameTextCount = 5;

// What a name gives: the texts as they stand in it (file names are bytes, shown as UTF-8),
// with the spaces at either end trimmed.
struct NameReading {
    // By NameCode, Title to Comment: none where the pattern has no code for the field, or
    // where its code read nothing but spaces (the field then keeps its value).
    std::array<std::optional<std::string>, NameTextCount> texts;
    std::optional<USHORT> genre;        // the number of the genre named ($G)
    std::optional<unsigned long> track; // the number of the digits read ($r), ULONG_MAX at most
};

class NamePattern {
public:
    // Compiles text. underscoresAsSpaces: each "_" of the name and of the pattern's own text
    // reads as a space (Rename writes spaces so). genres: the names $G matches, kept in an
    // index of the pattern's own (genres is not referenced afterwards).
    NamePattern(std::string_view text, bool underscoresAsSpaces, const GenreList& genres);

    // Reads path: its last components, one more than the pattern's "/" (false when the path
    // has fewer), joined by "/" as they stand, without the extension of the file name (from
    // its last dot, unless that is its first character; a pattern that ends in the same
    // extension, in any case, matches as well). True with reading filled when the whole of
    // that matches; false with reading empty when it does not. Never allocates more than the
    // texts it returns and a table of the tries that failed, for a name that needs one.
    bool read(std::string_view path, NameReading& reading) const;

    // How many "/" the pattern holds.
    std::size_t folders() const { return folderCount; }
    // Whether any code of the pattern reads a field of the tag.
    bool readsFields() const;

    // One piece of the pattern: a literal text, or a code.
    struct Piece {
        bool code = false;
        NameCode reads = NameCode::Skip;
        std::uint8_t leastDigits = 0; // Track: how many digits it takes at least
        std::string literal;          // a literal's text, "_" already read as a space
    };

private:
    std::vector<Piece> pieces;
    std::size_t folderCount = 0;
    bool underscoresAsSpaces;
    // Genre names for $G: as they stand, and in ASCII lower case; the number of each.
    std::unordered_map<std::string, USHORT> genreNames;
    std::unordered_map<std::string, USHORT> caselessGenreNames;

    std::optional<USHORT> genreNamed(std::string_view text) const;
    friend struct NameMatcher;
};
