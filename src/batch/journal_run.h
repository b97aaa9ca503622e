// Every run of a plan with the undo journal (journal/): before a batch of the plan's files is
// looked at, the old state of each file of it that the plan changes is on the disk; after the
// batch, what became of each change. One command is one entry of the journal, however many
// plans it runs.
#pragma once

#include "batch/run_plan.h"
#include "journal/journal_entry.h"
#include "journal/journal_failure.h"
#include "journal/journal_writer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The journal of one command: the entry its runs go into, or none at all (switched off).
class CommandJournal {
public:
    // No journal: the runs go on without one, as the person chose.
    CommandJournal() = default;
    // The entry of command in the journal at path (undoes: the entry an undo undoes). Nothing
    // is written before the first change.
    CommandJournal(std::string path, JournalCommand command, std::uint64_t undoes = 0,
                   JournalLimits limits = {});
    // Finishes the entry (finish).
    ~CommandJournal();
    CommandJournal(const CommandJournal&) = delete;
    CommandJournal& operator=(const CommandJournal&) = delete;

    bool on() const { return kept; }
    // Keeps changes (the old states of the files about to change; planned: the files the
    // command plans to change, for the entry's head) with the results noted since the last
    // keep; true once they are on the disk.
    bool keep(const std::vector<JournalChange>& changes, std::uint32_t planned);
    // Notes what became of the change of index (of planned), and what a change that was made
    // left of the file (its status, at its new path), to be kept with the next changes or the
    // end. May be called from several threads at once (a run with files in flight).
    void note(std::uint32_t index, const PlannedFile& planned, const FileResult& result);
    // Ends the entry: the results noted last and the counts. Once; nothing for an entry that
    // never began, but for an undo, which is kept without changes. False when the journal could
    // not be written.
    bool finish();
    // Why the journal could not be kept (None while it could, and without a journal).
    const JournalFailure& failure() const { return failure_; }
    // The entry's number once it began, else 0.
    std::uint64_t number() const { return writer ? writer->head().number : 0; }
    // The index the next run's first file gets: one command's runs share one entry.
    std::uint32_t nextIndex = 0;

private:
    bool kept = false;
    std::string path;
    JournalHead head;
    JournalLimits limits;
    std::unique_ptr<JournalWriter> writer;
    std::mutex noting;                  // over results and counts
    std::vector<JournalResult> results; // noted since the last keep
    JournalEnd counts;
    JournalFailure failure_;
    bool finished = false;
};

// The working directory, "" when it cannot be told.
std::string workingFolder();
// path as the journal keeps it: absolute (a relative one taken from folder, the working
// directory), so that an undo finds the file from anywhere.
std::string journalPathOf(const std::string& path, const std::string& folder = workingFolder());

// The old state of the planned file that plan changes at its index in the entry: its path
// (absolute, from folder) and identity, its tag's bytes, what the change makes of them, its
// .LONGNAME for a rename.
JournalChange journalChangeOf(const Plan& plan, const PlannedFile& planned, std::uint32_t index,
                              const std::string& folder);

// The change of the one file of plan made through file, the very object it was planned from
// (the window's shown file: its own checks and errors stand), kept in journal first as
// runJournaled keeps a batch: NotRun when the journal could not be kept; Changed when the
// file's identity is no longer what file read; else what the write or the cut did (Left for a
// plan that leaves the file alone).
FileResult runJournaledOn(AudioFile& file, const Plan& plan, CommandJournal& journal);

// Runs plan through inner (runPlan), keeping every change in journal first. A batch whose old
// states could not be kept is not touched: the run stops there (journal.failure() says why;
// the files from there on are NotRun). Without a journal, runPlan itself.
std::vector<FileResult> runJournaled(const Plan& plan, RunHooks& inner, CommandJournal& journal);
