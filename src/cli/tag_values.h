// The tag fields given on the command line of tarvo-cli tag.
#pragma once

#include "batch/plan_tag.h"
#include "platform/os2types.h"

#include <map>
#include <optional>
#include <string>

class GenreList;
struct CodePage;

struct TagValues {
    std::optional<std::string> title, artist, album, year, comment; // bytes of the tag's set
    std::optional<USHORT> genre;
    std::optional<USHORT> track;
    bool expandCodes = false; // --expand-codes: the $-codes of the given comment are expanded
    bool fromId3v2 = false;   // --from-id3v2: the texts of the ID3v2 tag go in under them
};

// Longest comment beside a track: ID3 v1.1 keeps the track in the last two comment bytes.
constexpr size_t CommentBesideTrackLimit = 28;

// Checks and converts the option values (keys "--title" ... "--track"). Texts are converted from
// the locale's character set to tagPage, the tag character set, and must be valid there, be
// held by tagPage and fit their fields in its bytes (30, the year 4; the comment 28 when a
// track other than 0 is given); the track is 0..255; the genre a number 0..255 or a name of
// genres (exact, else ignoring ASCII case). Returns false with message set otherwise.
bool parseTagValues(const std::map<std::string, std::string>& options, const GenreList& genres,
                    const CodePage& tagPage, TagValues& out, std::string& message);

// The given values as a tag write plans them: the texts, genre and track given, no others.
FieldValues fieldValuesOf(const TagValues& values);
