/*
 * Loads a list of files once and works out plans from the loaded objects. readFiles keeps list
 * order, and the list planners add one entry per file in that order, leaving the decision to
 * planTagWrite, planTagRemoval or planFileRename. The two planners for a single file take the old
 * tag from the bytes that were read. Every plan also carries the id3v2Files its files were loaded
 * with.
 */
#include "batch/make_plan.h"

#include "audio/audio_file.h"
#include "batch/plan_rename.h"
#include "batch/plan_tag.h"
#include "naming/rename_by_template.h"

namespace {

// How the files were read (all alike).
Id3v2Files id3v2FilesOf(const ReadFiles& files) {
    // The first file answers for the list, as readFiles passes one value to every load; an empty
    // list gives Locked, the default in Plan.
    return files.empty() ? Id3v2Files::Locked : files.front()->id3v2Files;
}

} // namespace

ReadFiles readFiles(const std::vector<std::string>& paths, Id3v2Files id3v2Files,
                    const std::function<void(const std::string&)>& reading,
                    const FileLoaded& loaded) {
    ReadFiles files;
    files.reserve(paths.size());
    for (const std::string& path : paths) {
        // Both callbacks may be left out; calling an empty std::function would throw.
        if (reading)
            reading(path);
        files.push_back(std::make_unique<AudioFile>(path.c_str(), PathLook::lookFirst, id3v2Files));
        if (loaded)
            loaded(files.size() - 1, *files.back());
        // Closed after loaded, which may still need the stream, and inside the loop, so a long
        // list does not hold a stream open for every file.
        files.back()->closeStream();
    }
    return files;
}

Plan planTagWrites(const ReadFiles& files, const TagRule& rule) {
    Plan plan{PlanCommand::ApplyTag, rule.pad, id3v2FilesOf(files), {}};
    plan.files.reserve(files.size());
    for (const auto& file : files)
        plan.files.push_back(planTagWrite(*file, rule));
    return plan;
}

Plan planTagRemovals(const ReadFiles& files) {
    Plan plan{PlanCommand::RemoveTags, TagPadding::Zeros, id3v2FilesOf(files), {}};
    plan.files.reserve(files.size());
    for (const auto& file : files)
        plan.files.push_back(planTagRemoval(*file));
    return plan;
}

Plan planSavingTag(const AudioFile& file, const Id3v1Tag& tag, TagPadding pad) {
    Plan plan{PlanCommand::ApplyTag, pad, file.id3v2Files, {plannedAsRead(file)}};
    PlannedFile& planned = plan.files.front();
    // Cleared first, so a file without a tag shows an empty old tag.
    planned.oldTag = Id3v1Tag();
    if (file.hasTag)
        parseId3v1(file.tagBlock.data(), file.tagBlock.size(), planned.oldTag);
    planned.newTag = tag;
    // A reason that plannedAsRead has set stands, and the checks below are not reached.
    if (planned.reason != LeaveReason::None)
        return plan;
    // The order decides which reason is given when several hold: a read-only file whose bytes
    // would stay the same gets ReadOnly, which isRefusal counts as a failure, not Unchanged. The
    // last comparison is of rendered bytes, padding included.
    if (file.lockedById3v2())
        planned.reason = LeaveReason::Id3v2;
    else if (file.readOnly)
        planned.reason = LeaveReason::ReadOnly;
    else if (file.hasTag && renderTagAsWritten(tag, pad) == file.tagBlock)
        planned.reason = LeaveReason::Unchanged;
    else
        planned.action = PlanAction::WriteTag;
    return plan;
}

Plan planRemovingTag(const AudioFile& file) {
    Plan plan{PlanCommand::RemoveTags, TagPadding::Zeros, file.id3v2Files, {planTagRemoval(file)}};
    PlannedFile& planned = plan.files.front();
    planned.oldTag = Id3v1Tag();
    if (file.hasTag)
        parseId3v1(file.tagBlock.data(), file.tagBlock.size(), planned.oldTag);
    return plan;
}

Plan planRenames(const ReadFiles& files, const RenameRule& rule) {
    Plan plan{PlanCommand::Rename, TagPadding::Zeros, id3v2FilesOf(files), {}};
    plan.files.reserve(files.size());
    // One pair serves the whole list and is made anew for each plan, so whatever planFileRename
    // keeps in them carries from file to file but not into the next plan.
    PlannedRenames names;
    NameNumbers numbers;
    for (const auto& file : files)
        plan.files.push_back(planFileRename(*file, rule, names, numbers));
    return plan;
}
