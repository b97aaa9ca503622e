/*
 * Turns what was read from a file name into tag fields: texts are cut to their field's byte limit
 * in the given code page, the genre passes through unchanged, and a track above 255 is reported
 * apart.
 */
#include "naming/name_tag.h"

#include "audio/id3v1_tag.h"

namespace {

constexpr unsigned long HighestTrack = 255;
// ID3 v1.1 keeps a track in the comment's last two bytes.
constexpr std::size_t CommentBesideTrack = TagTextSize - 3;

std::size_t limitOf(NameCode field, bool besideTrack) {
    if (field == NameCode::Year)
        return TagYearSize - 1;
    if (field == NameCode::Comment && besideTrack)
        return CommentBesideTrack;
    return TagTextSize - 1;
}

} // namespace

NameTag fitNameReading(const NameReading& reading, const CodePage& page, USHORT keptTrack) {
    NameTag tag;
    if (reading.track && *reading.track > HighestTrack)
        tag.trackTooLarge = *reading.track;
    else if (reading.track)
        tag.track = USHORT(*reading.track);
    // Settled before the texts because a nonzero track cuts the comment from 30 bytes to 28.
    const bool besideTrack = tag.track.value_or(keptTrack) != 0;
    for (std::size_t i = 0; i < NameTextCount; ++i)
        if (reading.texts[i])
            tag.texts[i] = fitText(page, *reading.texts[i], limitOf(NameCode(i), besideTrack));
    tag.genre = reading.genre;
    return tag;
}
