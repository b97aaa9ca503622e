// tarvo-cli journal: the entries of the undo journal; tarvo-cli undo: an entry undone.
#pragma once

#include <string>
#include <vector>

class GenreList;

// tarvo-cli journal [--json]: one line an entry, oldest first: its number, its time (local),
// its command, how many files it changed, and whether it is undone, an undo, or was cut short.
// --json: one object a line. Status 1 when the journal cannot be read.
int runJournalCommand(std::vector<std::string> words, const GenreList& genres);

// tarvo-cli undo [N] [--dry-run] [--json]: the last entry that can be undone (not an undo,
// not undone), or entry N, undone as Undo undoes it in the window (batch/plan_undo.h), printed
// as tag, strip and rename print their plans. Status 1 when some file could not be put back
// (changed again, gone, failed), when there is nothing to undo or entry N is undone already.
int runUndoCommand(std::vector<std::string> words, const GenreList& genres);
