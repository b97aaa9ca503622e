/*
 * Runs plans so that the old state of each file to be changed reaches the journal before the
 * change, and its result afterwards. runJournaled puts JournaledHooks between runPlan and the
 * caller's hooks: before a batch they pass the old states to CommandJournal::keep, and after each
 * file they pass its result to note, which holds it in memory until the next keep or finish.
 * runJournaledOn goes the same way for one file that is already open. Indexes count on from
 * nextIndex, so several plans can share one entry.
 */
#include "batch/journal_run.h"

#include "audio/audio_file.h"
#include "audio/long_name_value.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

namespace {

// Files a batch takes at most and at least: a long run syncs the journal some 16 times, a
// short one once for each 64 files.
constexpr std::size_t SmallestBatch = 64;
constexpr std::size_t LargestBatch = 1024;
constexpr std::size_t SyncsOfALongRun = 16;

// A sixteenth of the files, held between the two bounds: 100 files give 6, raised to 64; 3200 give
// 200; 20000 give 1250, lowered to 1024.
std::size_t batchFor(std::size_t files) {
    return std::clamp(files / SyncsOfALongRun, SmallestBatch, LargestBatch);
}

// The run's side: each batch's old states kept before inner sees it, each result noted.
class JournaledHooks : public RunHooks {
public:
    // base is read before the run and stays fixed during it; runJournaled moves nextIndex on only
    // after runPlan returns.
    JournaledHooks(const Plan& plan, RunHooks& inner, CommandJournal& journal)
        : plan(plan), inner(inner), journal(journal), base(journal.nextIndex),
          planned(std::uint32_t(plan.counts().changing)), folder(workingFolder()) {}

    // inner can make the batches larger but not smaller, as smaller ones would sync the journal
    // more often.
    std::size_t batchSize() const override {
        return std::max(inner.batchSize(), batchFor(plan.files.size()));
    }
    bool beforeChanges(const Plan& plan, std::size_t first, std::size_t count) override {
        std::vector<JournalChange> changes;
        for (std::size_t i = first; i < first + count; ++i)
            if (plan.files[i].changes())
                changes.push_back(journalChangeOf(plan, plan.files[i], indexOf(i), folder));
        // A batch without changes writes nothing, and results noted so far wait for a later keep.
        // On false, inner does not see the batch.
        if (!changes.empty() && !journal.keep(changes, planned))
            return false;
        return inner.beforeChanges(plan, first, count);
    }
    void starting(const PlannedFile& planned) override { inner.starting(planned); }
    bool finished(const PlannedFile& planned, const FileResult& result) override {
        // planned must be the element of plan.files itself, not a copy, because its index is
        // worked out from its address.
        if (planned.changes())
            journal.note(indexOf(std::size_t(&planned - plan.files.data())), planned, result);
        return inner.finished(planned, result);
    }

private:
    std::uint32_t indexOf(std::size_t i) const { return base + std::uint32_t(i); }

    const Plan& plan;
    RunHooks& inner;
    CommandJournal& journal;
    std::uint32_t base;    // the entry's index of the plan's first file
    std::uint32_t planned; // the files the plan changes
    std::string folder;    // the working directory, which relative paths are taken from
};

JournalAction actionOf(PlanAction action) {
    switch (action) {
    case PlanAction::RemoveTag:
        return JournalAction::RemoveTag;
    case PlanAction::Rename:
        return JournalAction::Rename;
    case PlanAction::RecordName:
        return JournalAction::RecordName;
    case PlanAction::WriteTag:
    case PlanAction::Leave:
        break;
    }
    // Leave ends here too, having no action of its own in the journal; the runs below pick files
    // by changes() first.
    return JournalAction::WriteTag;
}

} // namespace

CommandJournal::CommandJournal(std::string path, JournalCommand command, std::uint64_t undoes,
                               JournalLimits limits)
    : kept(true), path(std::move(path)), limits(limits) {
    head.command = command;
    head.name = journalCommandName(command);
    head.undoes = undoes;
}

// The outcome is lost here, so a caller that needs it calls finish beforehand.
CommandJournal::~CommandJournal() {
    finish();
}

// Succeeds without a journal, so callers need not ask on() first. A failure is final: later calls
// return false at once.
bool CommandJournal::keep(const std::vector<JournalChange>& changes, std::uint32_t planned) {
    if (!kept)
        return true;
    if (failure_.failed())
        return false;
    // planned counts only on the call that makes the writer; a later plan of the same command does
    // not alter the head.
    if (!writer) {
        head.planned = planned;
        writer = std::make_unique<JournalWriter>(path, head, limits);
    }
    // Held across both the write and the clear, so that a result noted by another thread in
    // between is not cleared unwritten.
    std::lock_guard<std::mutex> lock(noting);
    if (!writer->keep(changes, results)) {
        failure_ = writer->failure();
        return false;
    }
    results.clear();
    return true;
}

void CommandJournal::note(std::uint32_t index, const PlannedFile& planned,
                          const FileResult& result) {
    if (!kept)
        return;
    // Looked up before the lock is taken, so that threads do not wait for each other's disk
    // access. A change that was not done keeps the default identity.
    FileIdentity after;
    if (result.done())
        after = fileIdentityAt(
            (planned.action == PlanAction::Rename ? result.newPath : planned.path).c_str());
    std::lock_guard<std::mutex> lock(noting);
    ++(result.done() ? counts.done : counts.notDone);
    results.push_back({index, result.done(), after});
}

bool CommandJournal::finish() {
    // An undo that found nothing to put back is kept all the same, so that its entry counts as
    // undone and the next Undo takes the one before.
    if (kept && !finished && !writer && head.undoes != 0)
        keep({}, 0);
    if (!kept || finished || !writer)
        return !failure_.failed();
    // Set before the failure is checked, so a failed entry is not tried again, and a second call
    // only reports the failure state.
    finished = true;
    if (failure_.failed())
        return false;
    // Locked only now because keep, called above, takes the same mutex, which one thread cannot
    // lock twice.
    std::lock_guard<std::mutex> lock(noting);
    if (!writer->finish(results, counts)) {
        failure_ = writer->failure();
        return false;
    }
    results.clear();
    return true;
}

std::string workingFolder() {
    char folder[PATH_MAX];
    return getcwd(folder, sizeof folder) != nullptr ? folder : "";
}

// "a.mp3" becomes "/music/a.mp3" in "/music" and "/a.mp3" in "/", without a doubled slash. With an
// empty folder a relative path stays relative.
std::string journalPathOf(const std::string& path, const std::string& folder) {
    if ((!path.empty() && path[0] == '/') || folder.empty())
        return path;
    return folder + (folder == "/" ? "" : "/") + path;
}

JournalChange journalChangeOf(const Plan& plan, const PlannedFile& planned, std::uint32_t index,
                              const std::string& folder) {
    JournalChange change;
    change.index = index;
    change.action = actionOf(planned.action);
    change.path = journalPathOf(planned.path, folder);
    change.newPath =
        planned.action == PlanAction::Rename ? journalPathOf(planned.newPath, folder) : change.path;
    change.before = planned.identity;
    // The action adjusts this below. With ID3v1's 128 bytes, a 1000-byte file gaining its first
    // tag ends at 1128; one whose tag is replaced stays at 1000.
    change.sizeAfter = planned.identity.size;
    if (planned.hadTag)
        change.oldTag = planned.oldTagBlock;
    switch (planned.action) {
    case PlanAction::WriteTag:
        change.newTag =
            planned.exactTag ? *planned.exactTag : renderTagAsWritten(planned.newTag, plan.pad);
        if (!planned.hadTag)
            change.sizeAfter += Id3v1Size;
        break;
    case PlanAction::RemoveTag:
        // The size is unsigned, so at most what it holds is taken off; a file shorter than a tag
        // ends at 0 instead of wrapping.
        change.sizeAfter -= std::min<std::uint64_t>(Id3v1Size, change.sizeAfter);
        break;
    case PlanAction::Rename:
    case PlanAction::RecordName:
        // Read while the file still holds the old value, since the change may replace it.
        change.oldLongName = readLongNameValue(planned.path.c_str());
        break;
    case PlanAction::Leave:
        break;
    }
    return change;
}

FileResult runJournaledOn(AudioFile& file, const Plan& plan, CommandJournal& journal) {
    FileResult result;
    // plan must hold at least one file: front() of an empty vector is undefined.
    const PlannedFile& planned = plan.files.front();
    if (!planned.changes()) {
        result.outcome = RunOutcome::Left;
        return result;
    }
    const std::uint32_t index = journal.nextIndex++;
    if (!journal.keep({journalChangeOf(plan, planned, index, workingFolder())}, 1))
        return result;
    // Compared after the old state is kept and right before the change, so a file altered since
    // planning is left alone; that outcome is still noted below.
    if (fileIdentityAt(file.path.c_str()) != planned.identity) {
        result.outcome = RunOutcome::Changed;
    } else if (planned.action == PlanAction::WriteTag) {
        // writeTag receives only the padding, so the new tag has to be in the object first.
        file.tag = planned.newTag;
        result.write = file.writeTag(plan.pad);
        result.outcome = result.write.succeeded() ? RunOutcome::Done : RunOutcome::Failed;
    } else if (planned.action == PlanAction::RemoveTag) {
        result.remove = file.removeTag();
        result.outcome = result.remove.outcome == TagRemoveOutcome::Removed ? RunOutcome::Done
                                                                            : RunOutcome::Failed;
    }
    journal.note(index, planned, result);
    return result;
}

std::vector<FileResult> runJournaled(const Plan& plan, RunHooks& inner, CommandJournal& journal) {
    if (!journal.on())
        return runPlan(plan, inner);
    JournaledHooks hooks(plan, inner, journal);
    std::vector<FileResult> results = runPlan(plan, hooks);
    // Counts all files, changed or not, because an index is a position in the plan: after plans of
    // 10 and 5 files the next base is 15.
    journal.nextIndex += std::uint32_t(plan.files.size());
    return results;
}
