// The undo journal of tarvo-cli's commands that change files: kept unless setting 39 of the
// profile that -iDIR chooses switches it off (read only; a profile that cannot be used keeps
// it), and told in tarvo-cli's words when it cannot be kept or read.
#pragma once

#include "journal/journal_failure.h"

#include <string>

// Whether the profile keeps the journal.
bool journalKept();

// "the undo journal PATH could not be written: REASON" and the like.
std::string journalFailureText(const JournalFailure& failure, bool reading);
