// Reading the undo journal back: its entries, in the order they were begun, read whole up to
// the last complete record (a torn tail left by a crash is passed over).
#pragma once

#include "journal/journal_entry.h"
#include "journal/journal_failure.h"

#include <cstdint>
#include <string>
#include <vector>

class JournalBytes;

// detailOf: every entry's changes and results are read.
constexpr std::uint64_t EveryEntry = UINT64_MAX;

struct JournalContents {
    std::vector<JournalEntry> entries; // in the order begun, undone ones marked (markUndone)
    JournalFailure failure;            // why it could not be read; None for a missing journal
    bool torn = false;                 // a torn tail was passed over

    // The entry of that number, or nullptr.
    const JournalEntry* find(std::uint64_t number) const;
};

// The journal at path: every entry's head, end and undone mark, and the changes and results of
// the entry numbered detailOf (0: of none; EveryEntry: of all). A journal that does not exist
// yet is an empty one. Reads under the journal's lock, so that no record is half written.
JournalContents readJournal(const std::string& path, std::uint64_t detailOf = 0);

// The same of a journal's bytes (the fuzzed reader).
JournalContents readJournalBytes(const JournalBytes& bytes, std::uint64_t detailOf);
