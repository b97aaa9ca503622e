/*
 * Plans tag writes and removals from a file already read, without writing to it. Both planners
 * begin with plannedAsRead and return early with a reason as soon as something speaks against the
 * change. planTagWrite lays the rule's values over the file's own tag, expands the comment codes
 * and compares what would be read back with what is there. fieldChanges later turns such a plan
 * into old and new values for display. FieldValues holds optional values per field, which can be
 * combined or thinned out before they reach a rule.
 */
#include "batch/plan_tag.h"

#include "audio/audio_file.h"
#include "naming/tag_comment.h"

#include <cstring>

namespace {

// Longest comment beside a track: ID3 v1.1 keeps the track in the comment's last two bytes.
constexpr std::size_t CommentBesideTrack = TagTextSize - 3;

// Genre and Track would fall through to the comment, so callers pass text fields only, by way of
// textField.
char* textOf(Id3v1Tag& tag, TagField field) {
    switch (field) {
    case TagField::Title:
        return tag.title;
    case TagField::Artist:
        return tag.artist;
    case TagField::Album:
        return tag.album;
    case TagField::Year:
        return tag.year;
    default:
        return tag.comment;
    }
}

std::size_t sizeOf(TagField field) {
    return field == TagField::Year ? TagYearSize : TagTextSize;
}

// Relies on the text fields being the first values of TagField, in the order of
// FieldValues::texts.
TagField textField(std::size_t index) {
    return TagField(index);
}

// What a reader finds in the file once tag has been written with pad.
Id3v1Tag readBack(const Id3v1Tag& tag, TagPadding pad) {
    // Rendering and parsing again gives the tag the limits and padding of the real block, which a
    // comparison of the structures in memory would miss.
    unsigned char block[Id3v1Size];
    renderId3v1(tag, pad, block);
    Id3v1Tag read;
    parseId3v1(block, sizeof block, read);
    return read;
}

// strncmp stops at the first zero byte, so leftovers behind the end of a text make no difference.
bool sameText(const char* a, const char* b, std::size_t size) {
    return std::strncmp(a, b, size) == 0;
}

bool sameFields(const Id3v1Tag& a, const Id3v1Tag& b) {
    return sameText(a.title, b.title, TagTextSize) && sameText(a.artist, b.artist, TagTextSize) &&
           sameText(a.album, b.album, TagTextSize) && sameText(a.year, b.year, TagYearSize) &&
           sameText(a.comment, b.comment, TagTextSize) && a.genre == b.genre && a.track == b.track;
}

// The values put into tag; the fields whose new text was cut on the way into cut.
void putValues(const FieldValues& values, Id3v1Tag& tag, FieldSet& cut) {
    for (std::size_t i = 0; i < values.texts.size(); ++i) {
        const std::optional<FieldValue>& value = values.texts[i];
        if (!value)
            continue;
        TagField field = textField(i);
        char* target = textOf(tag, field);
        std::size_t room = sizeOf(field) - 1;
        // The whole field is cleared first, or the tail of a longer old text would show behind a
        // shorter new one. As room is one less than the field, the last byte stays zero and ends
        // the text.
        std::memset(target, 0, sizeOf(field));
        std::memcpy(target, value->bytes.data(), std::min(room, value->bytes.size()));
        // A text counts as cut whether its source was shortened before it came here or it is too
        // long for the field now.
        if (value->cut || value->bytes.size() > room)
            cut |= fieldBit(field);
    }
    if (values.genre)
        tag.genre = *values.genre;
    if (values.track)
        tag.track = *values.track;
}

FieldSet unencodableFields(const FieldValues& values) {
    FieldSet fields = 0;
    for (std::size_t i = 0; i < values.texts.size(); ++i)
        if (values.texts[i] && values.texts[i]->unencodable)
            fields |= fieldBit(textField(i));
    return fields;
}

// The reason to leave file alone because it is locked, or None.
LeaveReason lockOf(const AudioFile& file) {
    if (file.lockedById3v2())
        return LeaveReason::Id3v2;
    if (file.readOnly)
        return LeaveReason::ReadOnly;
    return LeaveReason::None;
}

PlannedFile leave(PlannedFile planned, LeaveReason reason) {
    planned.action = PlanAction::Leave;
    planned.reason = reason;
    return planned;
}

} // namespace

FieldSet FieldValues::given() const {
    FieldSet fields = 0;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i])
            fields |= fieldBit(textField(i));
    if (genre)
        fields |= fieldBit(TagField::Genre);
    if (track)
        fields |= fieldBit(TagField::Track);
    return fields;
}

// The reason in leave is copied too. Dropping the last field does not make the values Unchanged;
// that takes leftAloneWhenEmpty.
FieldValues FieldValues::without(FieldSet dropped) const {
    FieldValues kept = *this;
    for (std::size_t i = 0; i < kept.texts.size(); ++i)
        if (dropped & fieldBit(textField(i)))
            kept.texts[i].reset();
    if (dropped & fieldBit(TagField::Genre))
        kept.genre.reset();
    if (dropped & fieldBit(TagField::Track))
        kept.track.reset();
    return kept;
}

// Merges field by field: title "A" over title "B" with genre 17 gives title "A" with genre 17. An
// empty text that is present counts as a value and hides the one below.
FieldValues FieldValues::over(const FieldValues& below) const {
    FieldValues both = *this;
    for (std::size_t i = 0; i < both.texts.size(); ++i)
        if (!both.texts[i])
            both.texts[i] = below.texts[i];
    if (!both.genre)
        both.genre = below.genre;
    if (!both.track)
        both.track = below.track;
    if (both.leave == LeaveReason::None)
        both.leave = below.leave;
    return both;
}

FieldValues leftAloneWhenEmpty(FieldValues values) {
    if (values.given() == 0 && values.leave == LeaveReason::None)
        values.leave = LeaveReason::Unchanged;
    return values;
}

PlannedFile plannedAsRead(const AudioFile& file) {
    PlannedFile planned;
    planned.path = file.path;
    planned.identity = file.identity;
    planned.hadTag = file.hasTag;
    planned.oldTag = file.tag;
    planned.oldTagBlock = file.tagBlock;
    // A loaded file keeps the reason a new PlannedFile starts with, which callers test against
    // None to go on.
    switch (file.loadResult.state) {
    case LoadState::Loaded:
        break;
    case LoadState::Missing:
        planned.reason = LeaveReason::Missing;
        break;
    case LoadState::Unopenable:
        planned.reason = LeaveReason::Unreadable;
        break;
    case LoadState::NotRegular:
        planned.reason = LeaveReason::NotRegular;
        break;
    }
    planned.error = file.loadResult.error;
    return planned;
}

PlannedFile planTagWrite(const AudioFile& file, const TagRule& rule) {
    PlannedFile planned = plannedAsRead(file);
    if (planned.reason != LeaveReason::None)
        return planned;
    // Tested before the values are fetched, so valuesOf is not called for a locked file.
    if (LeaveReason lock = lockOf(file); lock != LeaveReason::None)
        return leave(std::move(planned), lock);
    // valuesOf, where set, replaces rule.values altogether; the two are not merged.
    const FieldValues values = rule.valuesOf ? rule.valuesOf(file) : rule.values;
    if (values.leave != LeaveReason::None)
        return leave(std::move(planned), values.leave);
    // One text that cannot be encoded stops the whole write, even if the other fields would fit.
    // The set stays in the plan so that leaveText can name the fields.
    planned.replacedFields = unencodableFields(values);
    if (planned.replacedFields != 0)
        return leave(std::move(planned), LeaveReason::CannotEncode);
    // Starting from the file's own tag is what keeps the fields that the rule gives no value for.
    Id3v1Tag tag = file.tag;
    putValues(values, tag, planned.cutFields);
    if (tag.genre == NoGenre)
        tag.genre = NewTagGenre;
    // Has to follow putValues, which puts the comment holding the codes into tag.
    if (rule.expandCodes && rule.genres != nullptr) {
        CommentExpansion expansion = expandComment(file, tag, *rule.genres, rule.pad, rule.tagPage);
        if (expansion.cut)
            planned.cutFields |= fieldBit(TagField::Comment);
        if (expansion.replaced) {
            planned.replacedFields |= fieldBit(TagField::Comment);
            return leave(std::move(planned), LeaveReason::CannotEncode);
        }
    }
    planned.newTag = tag;
    // A track takes two bytes from the comment. A comment of TagTextSize - 2 characters passes
    // with track 0 but is refused with track 5, rather than losing its end. newTag is already set,
    // so the refused plan still carries it.
    if (tag.track != 0 && strnlen(tag.comment, TagTextSize - 1) > CommentBesideTrack)
        return leave(std::move(planned), LeaveReason::CommentBesideTrack);
    // A file without a tag skips this test: even a tag with empty fields is a change there.
    if (file.hasTag && sameFields(readBack(tag, rule.pad), file.tag))
        return leave(std::move(planned), LeaveReason::Unchanged);
    planned.action = PlanAction::WriteTag;
    return planned;
}

// The order of the tests decides the reason told: a read-only file without a tag is reported as
// NoTag, since there is nothing to remove. lockOf would say ReadOnly first.
PlannedFile planTagRemoval(const AudioFile& file) {
    PlannedFile planned = plannedAsRead(file);
    if (planned.reason != LeaveReason::None)
        return planned;
    if (file.lockedById3v2())
        return leave(std::move(planned), LeaveReason::Id3v2);
    if (!file.hasTag)
        return leave(std::move(planned), LeaveReason::NoTag);
    if (file.readOnly)
        return leave(std::move(planned), LeaveReason::ReadOnly);
    planned.action = PlanAction::RemoveTag;
    return planned;
}

std::vector<FieldChange> fieldChanges(const PlannedFile& planned) {
    std::vector<FieldChange> changes;
    if (planned.action != PlanAction::WriteTag && planned.action != PlanAction::RemoveTag)
        return changes;
    Id3v1Tag before = planned.oldTag;
    Id3v1Tag after;
    // For a removal, after stays as constructed and stands for no tag, so the fields the old tag
    // held come out as changes.
    if (planned.action == PlanAction::WriteTag)
        after = readBack(planned.newTag, TagPadding::Zeros);
    for (std::size_t i = 0; i < TextFieldKinds; ++i) {
        TagField field = textField(i);
        std::size_t size = sizeOf(field) - 1;
        // strnlen bounds the read in case a text fills its field without a zero byte.
        std::string oldText(textOf(before, field), strnlen(textOf(before, field), size));
        std::string newText(textOf(after, field), strnlen(textOf(after, field), size));
        if (oldText != newText)
            changes.push_back({field, oldText, newText, 0, 0,
                               (planned.cutFields & fieldBit(field)) != 0,
                               (planned.replacedFields & fieldBit(field)) != 0});
    }
    // Without an old tag there was no genre, whatever number the structure holds.
    USHORT oldGenre = planned.hadTag ? before.genre : NoGenre;
    // Genre byte 255 is ID3v1's "no genre": a tag of 255 that goes, or comes, changes none.
    auto genreOf = [](USHORT genre) { return genre == TagNoGenreByte ? NoGenre : genre; };
    // Compared through genreOf but stored as they are: going from 255 to 17 gives a change with
    // 255 as its old number, which fieldValueText then words. A removed tag with genre 255 gives
    // none.
    if (genreOf(oldGenre) != genreOf(after.genre))
        changes.push_back({TagField::Genre, "", "", oldGenre, after.genre});
    if (before.track != after.track)
        changes.push_back({TagField::Track, "", "", before.track, after.track});
    return changes;
}
