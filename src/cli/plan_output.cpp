#include "cli/plan_output.h"

#include "audio/audio_file.h"
#include "batch/journal_run.h"
#include "batch/run_plan.h"
#include "cli/audio_messages.h"
#include "cli/cli_report.h"
#include "cli/command_line.h"
#include "cli/file_loop.h"
#include "cli/journal_option.h"
#include "cli/plan_json.h"
#include "cli/progress_line.h"
#include "cli/standard_output.h"
#include "cli/terminal_text.h"
#include "journal/journal_location.h"

#include <cerrno>
#include <cstring>

namespace {

const char* const ChangedSincePlanned = "the file changed after the plan was made; left alone";

std::string renameFailureText(const PlannedFile& planned, const FileRenameResult& rename) {
    if (rename.outcome == FileRenameOutcome::NotRegular)
        return "not a regular file";
    if (rename.error == EEXIST)
        return "refused: the name " + planned.newPath + " is taken";
    return "could not be renamed to " + planned.newPath + ": " + std::strerror(rename.error);
}

// What went wrong with the run of planned, or "" when nothing did (quiet: a .LONGNAME that was
// not written is not told).
std::string failureText(const PlannedFile& planned, const FileResult& result, bool quiet) {
    switch (result.outcome) {
    case RunOutcome::Left:
        return "";
    case RunOutcome::NotRun:
        return "not changed: the run stopped before it";
    case RunOutcome::Changed:
        return ChangedSincePlanned;
    case RunOutcome::Done:
        if (planned.action == PlanAction::RecordName)
            return quiet || result.rename.outcome != FileRenameOutcome::RenamedWithoutLongName
                       ? ""
                       : "already so named, but the .LONGNAME attribute could not be written (" +
                             std::string(std::strerror(result.rename.error)) + ")";
        if (planned.action != PlanAction::Rename)
            return "";
        if (std::string text = quiet ? "" : longNameFailureText(result.rename, planned.path);
            !text.empty())
            return text;
        return loadFailureText(result.rename.reload);
    case RunOutcome::Failed:
        break;
    }
    switch (planned.action) {
    case PlanAction::WriteTag:
        return tagWriteFailureText(result.write);
    case PlanAction::RemoveTag:
        return tagRemoveFailureText(result.remove);
    case PlanAction::Rename:
        return renameFailureText(planned, result.rename);
    case PlanAction::RecordName:
    case PlanAction::Leave:
        break;
    }
    return "";
}

// Tells one planned file (with its result after a run); true when it was neither refused nor
// failed.
bool tellFile(const Plan& plan, const PlannedFile& planned, const FileResult* result,
              const PlanOutput& output) {
    const bool refused = isRefusal(planned.reason);
    const std::string failure =
        result != nullptr ? failureText(planned, *result, output.quietLongName) : "";
    // A rename done whose attribute or reload went wrong still gets its line: it was renamed.
    const bool changed = result == nullptr || result->outcome == RunOutcome::Done ||
                         result->outcome == RunOutcome::Left;
    if (output.json) {
        writeToStandardOutput(planJson(planned, plan.command, output.show, result, failure) + "\n");
    } else if (refused) {
        reportFileError(planned.path, leaveText(planned, plan.command));
    } else if (changed) {
        writeToStandardOutput(shownPath(planLine(planned, plan.command, output.show)) + "\n");
    }
    if (!failure.empty())
        reportFileError(result->newPath.empty() ? planned.path : result->newPath, failure);
    return !refused && failure.empty();
}

// The run's side: each file told as soon as it is done, the output flushed before the next
// file is changed; a failed write of the output stops the run.
class TellingHooks : public RunHooks {
public:
    TellingHooks(const Plan& plan, const PlanOutput& output) : plan(plan), output(output) {}
    bool finished(const PlannedFile& planned, const FileResult& result) override {
        if (!tellFile(plan, planned, &result, output))
            allSucceeded = false;
        countProgress();
        return flushStandardOutput();
    }
    bool allSucceeded = true;

private:
    const Plan& plan;
    const PlanOutput& output;
};

} // namespace

NamedFiles namedFiles(const std::vector<std::string>& arguments) {
    NamedFiles files;
    files.status = forEachNamedFile(arguments, [&](const std::string& path) {
        files.paths.push_back(path);
        return true;
    });
    return files;
}

ReadFiles readNamedFiles(const NamedFiles& named, Id3v2Files id3v2Files, const FileLoaded& loaded) {
    countAnew();
    ReadFiles files = readFiles(
        named.paths, id3v2Files, [](const std::string&) { countProgress(); }, loaded);
    clearProgress();
    for (const auto& file : files)
        reportLoadWarning(*file);
    return files;
}

std::set<std::string> withPlanFlags(std::set<std::string> flags) {
    flags.insert("--dry-run");
    flags.insert("--json");
    return flags;
}

PlanOutput planOutputOf(const CommandLine& command, const GenreList& genres,
                        const CodePage* tagPage) {
    PlanOutput output;
    output.dryRun = command.flags.count("--dry-run") != 0;
    output.json = command.flags.count("--json") != 0;
    output.show = {&genres, tagPage};
    output.journal = output.dryRun || journalKept();
    return output;
}

int printOrRunPlan(const Plan& plan, const PlanOutput& output) {
    bool allSucceeded = true;
    countAnew(); // the run's clock goes on from the walk that named the files
    if (output.dryRun) {
        for (const PlannedFile& planned : plan.files) {
            if (standardOutputFailed()) // what the plan says could no longer be told
                break;
            if (!tellFile(plan, planned, nullptr, output))
                allSucceeded = false;
            countProgress();
        }
    } else {
        TellingHooks hooks(plan, output);
        CommandJournal journal =
            output.journal ? CommandJournal(journalPath(), output.journalCommand, output.undoes)
                           : CommandJournal();
        std::vector<FileResult> results = runJournaled(plan, hooks, journal);
        journal.finish();
        allSucceeded = hooks.allSucceeded;
        if (journal.failure().failed()) {
            clearProgress();
            reportError(journalFailureText(journal.failure(), false) +
                        "; so that no file is changed without its way back, nothing more was "
                        "changed (the profile's Extras/Journal switches the journal off)");
            allSucceeded = false;
        }
        // A run that stopped (its output could not be written) failed for the files after it.
        if (!results.empty() && results.back().outcome == RunOutcome::NotRun)
            allSucceeded = false;
    }
    clearProgress();
    return allSucceeded && !standardOutputFailed() ? ExitSuccess : ExitFailure;
}
