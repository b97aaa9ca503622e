// Running a plan: each planned file, in the plan's order, changed as the plan says, and only
// while it is still the file that was read (same device, inode, size and modification time,
// and the same tag). Every file's result is a value; nothing is shown here.
#pragma once

#include "audio/audio_results.h"
#include "batch/plan.h"

#include <cstddef>
#include <string>
#include <vector>

enum class RunOutcome {
    Done,    // changed as planned (also a rename or RecordName whose .LONGNAME attribute could
             // not be written: see rename)
    Left,    // the plan left it alone; nothing was looked at
    Changed, // the file is no longer as it was read (or is gone): left alone
    Failed,  // the change was tried and did not happen; see the result of its kind
    NotRun,  // the run stopped before this file
};

struct FileResult {
    RunOutcome outcome = RunOutcome::NotRun;
    std::string newPath;     // Rename, Done: the path the file has now
    LoadResult load;         // the load that looked at the file before the change
    TagWriteResult write;    // WriteTag: what the write did
    TagRemoveResult remove;  // RemoveTag: what the removal did
    FileRenameResult rename; // Rename: what the rename did (.LONGNAME, the reload)

    bool done() const { return outcome == RunOutcome::Done; }
};

// What the caller of runPlan does around the changes. Every function is called in the plan's
// order; the default does nothing and lets the run go on.
class RunHooks {
public:
    virtual ~RunHooks() = default;
    // How many planned files beforeChanges is given at a time.
    virtual std::size_t batchSize() const { return 64; }
    // Before the files [first, first + count) of plan are looked at and changed: the one place
    // where what must be kept before a change (the undo journal's old states) is kept. False
    // stops the run here: none of these files is touched.
    virtual bool beforeChanges(const Plan& plan, std::size_t first, std::size_t count) {
        return true;
    }
    // As the planned file index is about to be changed (progress); not called for Leave.
    virtual void starting(const PlannedFile& planned) {}
    // When the planned file index is done, with its result. False stops the run before the
    // next file (an output that can no longer be written).
    virtual bool finished(const PlannedFile& planned, const FileResult& result) { return true; }
};

// "done", "left", "changed", "failed", "not-run": outcome in machine-readable output.
const char* outcomeKey(RunOutcome outcome);

// The one run of every plan: each file of plan, in order, through hooks. Returns one result for
// every planned file (NotRun for those after a stop). A rename never replaces a file; a tag is
// written with plan.pad.
std::vector<FileResult> runPlan(const Plan& plan, RunHooks& hooks);

// The change of one planned file, checked against what was read first (read as id3v2Files says,
// as the plan read it).
FileResult runPlannedFile(const PlannedFile& planned, TagPadding pad, Id3v2Files id3v2Files);
