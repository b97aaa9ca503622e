/*
 * Turns what a pattern reads from a file's path into field values: nameValuesOf reads the path,
 * fits the reading to the tag's character set, converts it through fieldValuesOf and passes the
 * result through leftAloneWhenEmpty.
 */
#include "batch/values_from_name.h"

#include "audio/audio_file.h"

// The text fields are read in the order of the tag's fields in plans.
static_assert(std::size_t(NameCode::Title) == std::size_t(TagField::Title) &&
              std::size_t(NameCode::Comment) == std::size_t(TagField::Comment) &&
              NameTextCount == TextFieldKinds);

FieldValues fieldValuesOf(const NameTag& tag) {
    FieldValues values;
    for (std::size_t i = 0; i < NameTextCount; ++i)
        if (const auto& text = tag.texts[i])
            values.texts[i] = FieldValue{text->bytes, text->cut(), !text->encodable()};
    values.genre = tag.genre;
    values.track = tag.track;
    // Values copied above stay in place; the reason set here is what marks the file to be left
    // alone.
    if (tag.trackTooLarge != 0)
        values.leave = LeaveReason::TrackTooLarge;
    return values;
}

FieldValues nameValuesOf(const NamePattern& pattern, const AudioFile& file, const CodePage& tagPage,
                         USHORT keptTrack) {
    NameReading reading;
    FieldValues values;
    // Returning here means reading is fitted only after a match.
    if (!pattern.read(file.path, reading)) {
        values.leave = LeaveReason::NoMatch;
        return values;
    }
    return leftAloneWhenEmpty(fieldValuesOf(fitNameReading(reading, tagPage, keptTrack)));
}
