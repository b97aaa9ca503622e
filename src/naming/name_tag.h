// The fields a file's name gives its tag: what a NamePattern read, fitted into the tag's fields
// in the tag character set, with what was cut and what the set cannot hold kept for the
// person to see.
#pragma once

#include "naming/name_pattern.h"
#include "platform/codepage/fitted_text.h"

#include <array>
#include <optional>

struct NameTag {
    std::array<std::optional<FittedText>, NameTextCount> texts; // by NameCode, Title to Comment
    std::optional<USHORT> genre;
    std::optional<USHORT> track;     // 0 to 255
    unsigned long trackTooLarge = 0; // the track the name gives when it is above 255 (no track)
};

// reading fitted into the fields of a tag in page: title, artist, album and comment 30 bytes,
// the year 4; the comment 28 beside a track (the name's, else keptTrack, the track the tag
// keeps: ID3 v1.1 holds it in the comment's last two bytes).
NameTag fitNameReading(const NameReading& reading, const CodePage& page, USHORT keptTrack);
