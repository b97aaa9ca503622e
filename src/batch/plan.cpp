/*
 * Sums up a plan and gives its enum values their fixed names for output. The count rests on the
 * action of each file, while isRefusal judges the reason alone. The key functions return string
 * literals, which callers must not free. A value added to an enum in plan.h needs its place here
 * as well, in a switch or in the table of field names.
 */
#include "batch/plan.h"

PlanCounts Plan::counts() const {
    PlanCounts counts;
    // The conditional picks the counter to raise, so the two always add up to the number of files:
    // five files with two left alone give 3 and 2.
    for (const PlannedFile& file : files)
        ++(file.changes() ? counts.changing : counts.left);
    return counts;
}

bool isRefusal(LeaveReason reason) {
    switch (reason) {
    case LeaveReason::None:
    case LeaveReason::NoTag:
    case LeaveReason::Unchanged:
    case LeaveReason::AsBefore:
        return false;
    // A reason not named above counts as a refusal, so a new one makes the command fail for its
    // file unless it is listed there.
    default:
        return true;
    }
}

const char* actionKey(PlanAction action) {
    switch (action) {
    case PlanAction::WriteTag:
        return "write-tag";
    case PlanAction::RemoveTag:
        return "remove-tag";
    case PlanAction::Rename:
        return "rename";
    case PlanAction::RecordName:
        return "record-name";
    case PlanAction::Leave:
        break;
    }
    // Reached by Leave and by a value outside the enum.
    return "leave";
}

const char* reasonKey(LeaveReason reason) {
    switch (reason) {
    case LeaveReason::None:
        return "";
    case LeaveReason::Missing:
        return "missing";
    case LeaveReason::Unreadable:
        return "unreadable";
    case LeaveReason::NotRegular:
        return "not-regular";
    case LeaveReason::ReadOnly:
        return "read-only";
    case LeaveReason::Id3v2:
        return "id3v2";
    case LeaveReason::NoTag:
        return "no-tag";
    case LeaveReason::Unchanged:
        return "unchanged";
    case LeaveReason::NoTagText:
        return "no-tag-text";
    case LeaveReason::UnusableName:
        return "unusable-name";
    case LeaveReason::ExtensionTooLong:
        return "extension-too-long";
    case LeaveReason::NoFreeName:
        return "no-free-name";
    case LeaveReason::PathTooLong:
        return "path-too-long";
    case LeaveReason::CommentBesideTrack:
        return "comment-beside-track";
    case LeaveReason::CannotEncode:
        return "cannot-encode";
    case LeaveReason::TakenBySameFile:
        return "taken-by-same-file";
    case LeaveReason::NoMatch:
        return "no-match";
    case LeaveReason::NoId3v2:
        return "no-id3v2";
    case LeaveReason::TrackTooLarge:
        return "track-too-large";
    case LeaveReason::ChangedSince:
        return "changed-since";
    case LeaveReason::AsBefore:
        return "as-before";
    }
    // With no default in the switch, a compiler can warn about a reason that has no case.
    return "";
}

const char* fieldKey(TagField field) {
    // In the order of TagField, whose value is the index: Year is 3 and gives "year". A name left
    // out at the end would compile and leave a null pointer.
    static constexpr const char* keys[TagFieldKinds] = {"title",   "artist", "album", "year",
                                                        "comment", "genre",  "track"};
    return keys[std::size_t(field)];
}
