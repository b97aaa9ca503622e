// What tarvo-cli tag, strip and rename do with their plan: print it (--dry-run), or run it and
// print each file's line as soon as the file is done. The lines are the plan's own
// (plan_text.h), shown for the terminal; --json prints one JSON object a file instead.
#pragma once

#include "batch/make_plan.h"
#include "batch/plan.h"
#include "batch/plan_text.h"
#include "journal/journal_entry.h"

#include <set>
#include <string>
#include <vector>

class GenreList;
struct CodePage;
struct CommandLine;

struct PlanOutput {
    bool dryRun = false;        // print the plan, change nothing
    bool json = false;          // JSON lines instead of the plan's text lines
    bool quietLongName = false; // -e: a .LONGNAME attribute not written is not told
    PlanShow show;              // genre names and the tag character set of the texts
    bool journal = true;        // the run keeps its changes in the undo journal (the profile)
    JournalCommand journalCommand = JournalCommand::CliTag; // what the journal's entry says
    std::uint64_t undoes = 0;                               // an undo: the entry it undoes
};

// The paths that PATH arguments name (folders expanded, what the walk could not use reported
// as the other commands report it); status is ExitFailure when anything was reported.
struct NamedFiles {
    std::vector<std::string> paths;
    int status = 0;
};
NamedFiles namedFiles(const std::vector<std::string>& arguments);
// The files named, read once for the plan (counted on a terminal, as the walk counted them);
// each one's load warning told. loaded as readFiles takes it.
ReadFiles readNamedFiles(const NamedFiles& named, Id3v2Files id3v2Files,
                         const FileLoaded& loaded = {});

// flags with the options of every command that plans: --dry-run and --json.
std::set<std::string> withPlanFlags(std::set<std::string> flags);
// The output those options ask for, the texts shown with genres and tagPage, the journal kept
// as the profile says.
PlanOutput planOutputOf(const CommandLine& command, const GenreList& genres,
                        const CodePage* tagPage);

// Prints or runs plan as output says. A file the plan leaves alone for a refusal (locked, no
// usable name ...) is told on standard error as "tarvo-cli: PATH: reason" (a JSON line on
// standard output with --json), and so is a change that the run could not make; every other
// file gets its line on standard output, written out before the next file is changed. The run
// stops before the next file once standard output can no longer be written. A run longer than
// a second counts its files on a terminal (progress_line.h). Every change is kept in the undo
// journal first (output.journal); a journal that cannot be kept is told and stops the run
// before anything more is changed. Returns ExitSuccess when no file was refused or failed,
// every line was written and the journal kept, else ExitFailure.
int printOrRunPlan(const Plan& plan, const PlanOutput& output);
