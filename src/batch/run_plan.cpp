/*
 * Carries out a plan file by file. runPlan walks the plan in batches, offers each batch to the
 * hooks before touching it, and hands each file to runPlannedFile, which loads it afresh, compares
 * it with what the plan recorded and only then makes the one change its action names. The hooks
 * can end the run early, before a batch or after a file, and the results gathered so far are
 * returned.
 */
#include "batch/run_plan.h"

#include "audio/audio_file.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether two tags read from files hold the same bytes in every field.
bool sameTag(const Id3v1Tag& a, const Id3v1Tag& b) {
    // Whole fields are compared, padding included: a title padded with spaces differs from the
    // same title padded with zeros.
    return std::memcmp(a.title, b.title, sizeof a.title) == 0 &&
           std::memcmp(a.artist, b.artist, sizeof a.artist) == 0 &&
           std::memcmp(a.album, b.album, sizeof a.album) == 0 &&
           std::memcmp(a.comment, b.comment, sizeof a.comment) == 0 &&
           std::memcmp(a.year, b.year, sizeof a.year) == 0 && a.genre == b.genre &&
           a.track == b.track;
}

// Whether file, loaded now, is still the file the plan was made from.
bool stillAsPlanned(const AudioFile& file, const PlannedFile& planned) {
    return file.loadResult.state == LoadState::Loaded && file.identity == planned.identity &&
           file.hasTag == planned.hadTag && sameTag(file.tag, planned.oldTag);
}

RunOutcome outcomeOf(bool done) {
    return done ? RunOutcome::Done : RunOutcome::Failed;
}

} // namespace

FileResult runPlannedFile(const PlannedFile& planned, TagPadding pad, Id3v2Files id3v2Files) {
    FileResult result;
    if (planned.action == PlanAction::Leave) {
        result.outcome = RunOutcome::Left;
        return result;
    }
    AudioFile file(planned.path.c_str(), PathLook::lookFirst, id3v2Files);
    result.load = file.loadResult;
    if (!stillAsPlanned(file, planned)) {
        result.outcome = RunOutcome::Changed;
        return result;
    }
    switch (planned.action) {
    case PlanAction::WriteTag:
        file.tag = planned.newTag;
        result.write = file.writeTag(pad);
        result.outcome = outcomeOf(result.write.succeeded());
        break;
    case PlanAction::RemoveTag:
        result.remove = file.removeTag();
        result.outcome = outcomeOf(result.remove.outcome == TagRemoveOutcome::Removed);
        break;
    case PlanAction::RecordName:
        // A failure to record the name is kept in rename, but the outcome is Done all the same.
        if (int error = file.recordLongName(); error != 0)
            result.rename = {FileRenameOutcome::RenamedWithoutLongName, error, {}};
        result.outcome = RunOutcome::Done;
        result.newPath = file.path;
        break;
    case PlanAction::Rename:
        file.closeStream();
        result.rename = file.renameTo(planned.newPath.c_str());
        result.outcome = outcomeOf(result.rename.renamed());
        // After a failed rename newPath stays empty.
        if (result.rename.renamed())
            result.newPath = file.path;
        break;
    case PlanAction::Leave:
        break;
    }
    return result;
}

std::vector<FileResult> runPlan(const Plan& plan, RunHooks& hooks) {
    // Each result starts as NotRun, so an early return leaves the files not reached marked as
    // such.
    std::vector<FileResult> results(plan.files.size());
    // At least 1, since a step of 0 would never move first forward.
    const std::size_t batch = std::max<std::size_t>(hooks.batchSize(), 1);
    for (std::size_t first = 0; first < plan.files.size(); first += batch) {
        // The last batch may be short: 150 files with a batch size of 64 run as 64, 64 and 22.
        const std::size_t count = std::min(batch, plan.files.size() - first);
        if (!hooks.beforeChanges(plan, first, count))
            return results;
        for (std::size_t i = first; i < first + count; ++i) {
            const PlannedFile& planned = plan.files[i];
            if (planned.changes())
                hooks.starting(planned);
            results[i] = runPlannedFile(planned, plan.pad, plan.id3v2Files);
            // The result is stored before the hook is asked, so a stop here still reports this
            // file.
            if (!hooks.finished(planned, results[i]))
                return results;
        }
    }
    return results;
}

const char* outcomeKey(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::Done:
        return "done";
    case RunOutcome::Left:
        return "left";
    case RunOutcome::Changed:
        return "changed";
    case RunOutcome::Failed:
        return "failed";
    case RunOutcome::NotRun:
        break;
    }
    return "not-run";
}
