#include "batch/plan_undo.h"

#include "audio/audio_file.h"
#include "audio/long_name_value.h"
#include "batch/plan_tag.h"

#include <unordered_map>

namespace {

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
    return !a.known || !b.known || (a.device == b.device && a.inode == b.inode);
}

bool sameTime(const FileIdentity& a, const FileIdentity& b) {
    return a.modifiedSeconds == b.modifiedSeconds && a.modifiedNanoseconds == b.modifiedNanoseconds;
}

// The results of an entry by the index of their change.
using ResultsByIndex = std::unordered_map<std::uint32_t, const JournalResult*>;

ResultsByIndex resultsOf(const JournalEntry& entry) {
    ResultsByIndex results;
    results.reserve(entry.results.size());
    for (const JournalResult& result : entry.results)
        results[result.index] = &result;
    return results;
}

const JournalResult* resultOf(const ResultsByIndex& results, std::uint32_t index) {
    auto found = results.find(index);
    return found != results.end() ? found->second : nullptr;
}

// Whether the file now has the tag bytes block (none: no tag).
bool hasTagBytes(const AudioFile& now, const std::optional<TagBlock>& block) {
    return block ? now.hasTag && now.tagBlock == *block : !now.hasTag;
}

// Whether the file read now is what change (with its result, where kept) left.
bool asLeft(const AudioFile& now, const JournalChange& change, const JournalResult* result) {
    if (!sameFile(now.identity, change.before) || now.identity.size != change.sizeAfter)
        return false;
    if (result != nullptr && result->after.known &&
        (!sameTime(now.identity, result->after) || now.identity.size != result->after.size))
        return false;
    switch (change.action) {
    case JournalAction::WriteTag:
        return hasTagBytes(now, change.newTag);
    case JournalAction::RemoveTag:
        return !now.hasTag || !change.oldTag || now.tagBlock != *change.oldTag;
    case JournalAction::Rename:
    case JournalAction::RecordName:
        // A rename leaves the file's bytes and their time as they were (its tag may not have
        // been read, behind an ID3v2 tag).
        return !change.before.known || sameTime(now.identity, change.before);
    }
    return false;
}

// Whether the file read now (at the path change gave it) is as it was before change.
bool asBefore(const AudioFile& now, const JournalChange& change) {
    if (!sameFile(now.identity, change.before) || now.identity.size != change.before.size)
        return false;
    switch (change.action) {
    case JournalAction::WriteTag:
    case JournalAction::RemoveTag:
        return hasTagBytes(now, change.oldTag);
    case JournalAction::RecordName:
        return change.oldLongName && readLongNameValue(now.path.c_str()) == *change.oldLongName;
    case JournalAction::Rename:
        break;
    }
    return false;
}

// A renamed file that is back at its old name, or never left it.
bool renameAsBefore(const JournalChange& change) {
    if (change.action != JournalAction::Rename)
        return false;
    AudioFile old(change.path.c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
    return old.loadResult.state == LoadState::Loaded && sameFile(old.identity, change.before) &&
           old.identity.size == change.before.size;
}

PlannedFile leave(PlannedFile planned, LeaveReason reason) {
    planned.action = PlanAction::Leave;
    planned.reason = reason;
    return planned;
}

// The fields a tag of bytes block reads as.
Id3v1Tag fieldsOf(const TagBlock& block) {
    Id3v1Tag tag;
    parseId3v1(block.data(), block.size(), tag);
    return tag;
}

// The way back of change, for a file that is as the change left it.
PlannedFile wayBack(PlannedFile planned, const JournalChange& change) {
    switch (change.action) {
    case JournalAction::WriteTag:
    case JournalAction::RemoveTag:
        if (change.oldTag) {
            planned.action = PlanAction::WriteTag;
            planned.exactTag = change.oldTag;
            planned.newTag = fieldsOf(*change.oldTag);
        } else {
            planned.action = PlanAction::RemoveTag;
        }
        break;
    case JournalAction::Rename:
        planned.action = PlanAction::Rename;
        planned.newPath = change.path;
        planned.longNameToPut = change.oldLongName.value_or(LongNameValue{});
        break;
    case JournalAction::RecordName:
        planned.action = PlanAction::RecordName;
        planned.newPath = planned.path;
        planned.longNameToPut = change.oldLongName.value_or(LongNameValue{});
        break;
    }
    return planned;
}

PlannedFile undoOf(const JournalChange& change, const JournalResult* result) {
    AudioFile now(change.newPath.c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
    now.closeStream();
    PlannedFile planned = plannedAsRead(now);
    if (planned.reason != LeaveReason::None)
        return renameAsBefore(change) ? leave(std::move(planned), LeaveReason::AsBefore) : planned;
    if (asLeft(now, change, result))
        return wayBack(std::move(planned), change);
    if (asBefore(now, change) || renameAsBefore(change))
        return leave(std::move(planned), LeaveReason::AsBefore);
    return leave(std::move(planned), LeaveReason::ChangedSince);
}

bool undoneLastFirst(const JournalEntry& entry) {
    for (const JournalChange& change : entry.changes)
        if (change.action == JournalAction::Rename)
            return true;
    return false;
}

} // namespace

Plan planUndo(const JournalEntry& entry) {
    Plan plan{PlanCommand::Undo, TagPadding::Zeros, Id3v2Files::Tagged, {}};
    plan.files.reserve(entry.changes.size());
    const ResultsByIndex results = resultsOf(entry);
    auto planOne = [&](const JournalChange& change) {
        const JournalResult* result = resultOf(results, change.index);
        if (result == nullptr || result->done)
            plan.files.push_back(undoOf(change, result));
    };
    if (undoneLastFirst(entry))
        for (auto change = entry.changes.rbegin(); change != entry.changes.rend(); ++change)
            planOne(*change);
    else
        for (const JournalChange& change : entry.changes)
            planOne(change);
    return plan;
}
