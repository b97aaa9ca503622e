// The $-code name template language over an audio file's tag and stream properties.
#pragma once

#include "platform/os2types.h"

class AudioFile;
class GenreList;
struct CodePage;
struct Id3v1Tag;

// What an expansion becomes, and so how the texts of its codes are converted: a tag's texts
// ($T $A $a $Y $C) are bytes of the tag character set, the other texts (genre and stream
// names, numbers) UTF-8.
struct ExpansionForm {
    const CodePage* tagPage = nullptr; // the tag character set; nullptr: nothing is converted
    // A file name (UTF-8): the tag's texts are decoded, each byte the set cannot decode
    // becomes "_". Otherwise a tag text (a comment): the other texts are encoded, each
    // character the set cannot hold becomes "?".
    bool fileName = false;
    // When given, set to true when a character became "_" or "?" on the way (a byte the set
    // cannot decode, a character it cannot hold); left as it is otherwise.
    bool* replaced = nullptr;
};

// Expands templateText for file into out, a buffer of size bytes (size counts the NUL).
// Codes: $T title, $A artist, $a album, $Y year, $C comment, $G genre name (from genres;
// UnknownText for a number without one), $t playing time (mm:ss, minutes unbounded),
// $v version, $l layer, $m channel mode, $f sample rate, $b bit rate, $r track, $rN track
// zero-padded to width N (digit 1..9; "$r0" gives the plain track).
// Any other "$x" (also "$$") and a final "$" are copied as they stand.
// Returns true when the whole template fitted, false when it did not; out always holds a
// NUL-terminated text (on false, the part built before the first piece that did not fit).
// A plain character may bring the output to size - 1 bytes, a code's text only to size - 2.
// size 0 writes nothing and returns false. The template's own characters are copied as they
// stand, whatever form says.
bool expandTemplate(const AudioFile& file, const GenreList& genres, const char* templateText,
                    char* out, USHORT size, const ExpansionForm& form = {});
// The same over tag in place of the file's own tag (the stream properties stay the file's):
// what a tag planned for the file would give.
bool expandTemplate(const AudioFile& file, const Id3v1Tag& tag, const GenreList& genres,
                    const char* templateText, char* out, USHORT size,
                    const ExpansionForm& form = {});
