// Planning tag writes and tag removals, one file at a time.
#pragma once

#include "batch/plan.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

class AudioFile;
class GenreList;
struct CodePage;

// The new text of one field, as bytes of the tag character set.
struct FieldValue {
    std::string bytes;
    bool cut = false;         // the source was longer than the field and was cut (shown so)
    bool unencodable = false; // the source held characters the set cannot hold: not written
};

// What a tag write gives a file; a field without a value keeps the file's own.
struct FieldValues {
    std::array<std::optional<FieldValue>, TextFieldKinds> texts; // by TagField, Title to Comment
    std::optional<USHORT> genre;                                 // 0..255
    std::optional<USHORT> track;                                 // 0..255
    // Values of a file's own (TagRule::valuesOf) that it cannot have: the file is left alone
    // for this reason (its name does not match the pattern ...); None otherwise.
    LeaveReason leave = LeaveReason::None;

    // The fields that have a value.
    FieldSet given() const;
    // The same values without the fields of dropped.
    FieldValues without(FieldSet dropped) const;
    // These values, with below's for each field these give none for; below's reason to leave
    // a file alone where these have none.
    FieldValues over(const FieldValues& below) const;
};

// values, or where they give no field at all (and leave the file alone for no reason), values
// that leave it alone as Unchanged: a file's own values never make a tag of nothing.
FieldValues leftAloneWhenEmpty(FieldValues values);

struct TagRule {
    FieldValues values; // the same for every file (Apply tag to all, tarvo-cli tag)
    // Each file's own values instead (tag from the file name, from the ID3v2 tag): called for
    // every file that may be written, with nothing shared between calls.
    std::function<FieldValues(const AudioFile&)> valuesOf;
    bool expandCodes = false; // the $-codes of the new comment are filled in for each file
    TagPadding pad = TagPadding::Zeros;
    const GenreList* genres = nullptr; // names of $G; required with expandCodes
    const CodePage* tagPage = nullptr; // the tag character set (nullptr: texts as they stand)
};

// What writing rule's values into file would do. file was read and is not written; its tag is
// left as it was read. Left alone: a file that was not read, is locked, whose own values say
// why not (FieldValues::leave), would get a text that cannot be encoded or a comment that does
// not fit beside its track, or would read back the same. A file without a tag gets one (the genre
// NewTagGenre unless one is given).
PlannedFile planTagWrite(const AudioFile& file, const TagRule& rule);

// What removing file's tag would do: left alone when it was not read, has no tag or is locked.
PlannedFile planTagRemoval(const AudioFile& file);

// The part of every plan that says what the file was: path, identity, its tag, and the reason
// to leave it alone when it could not be read (LeaveReason::None when it was).
PlannedFile plannedAsRead(const AudioFile& file);
