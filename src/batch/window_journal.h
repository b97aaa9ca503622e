// The undo journal as the window's commands keep it and speak of it.
#pragma once

#include "batch/journal_run.h"

#include <string>

class SettingsRegistry;

// The journal of a command of the window: at journalPath(), unless the person switched it off
// (setting 39, Extras/Journal); an undo (undoes: the entry it undoes) keeps it always.
CommandJournal windowJournal(const SettingsRegistry& settings, JournalCommand command,
                             std::uint64_t undoes = 0);

// Why the journal could not be kept or read, in the window's language (strings 320 to 328,
// with the reason of the error number).
std::string journalProblemText(const JournalFailure& failure);
// The error box of a journal that could not be kept: nothing was changed from there on
// (strings 307 and 308).
void showJournalFailure(const JournalFailure& failure);
// The error box of a journal that could not be read (strings 309 and 308).
void showJournalUnread(const JournalFailure& failure);

// The name of an entry's command in the window's language (strings 310 to 317), or the name
// the entry keeps for a command of tarvo-cli and one this version does not know.
std::string journalCommandText(const JournalHead& head);
