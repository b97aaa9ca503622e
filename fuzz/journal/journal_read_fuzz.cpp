// Fuzz target for reading the undo journal: any bytes are read without fault, and the entries
// read, written again record by record, read back exactly the same.
#include "journal/journal_format.h"
#include "journal/journal_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The records of entries as a journal of their own.
std::string rendered(const std::vector<JournalEntry>& entries) {
    std::string bytes = journalHeader();
    for (const JournalEntry& entry : entries) {
        bytes += headRecord(entry.head);
        if (!entry.changes.empty())
            bytes += changesRecord(entry.head.number, entry.changes);
        if (!entry.results.empty())
            bytes += resultsRecord(entry.head.number, entry.results);
        if (entry.end)
            bytes += endRecord(entry.head.number, *entry.end);
    }
    return bytes;
}

bool same(const JournalEntry& a, const JournalEntry& b) {
    return a.head == b.head && a.changes == b.changes && a.results == b.results && a.end == b.end &&
           a.undone == b.undone && a.undoneBy == b.undoneBy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryJournalBytes bytes(std::string_view(reinterpret_cast<const char*>(data), size));
    JournalContents first = readJournalBytes(bytes, EveryEntry);
    // Heads alone read the same entries, whatever their records hold.
    if (readJournalBytes(bytes, 0).entries.size() != first.entries.size())
        std::abort();
    const std::string again = rendered(first.entries);
    MemoryJournalBytes againBytes(again);
    JournalContents second = readJournalBytes(againBytes, EveryEntry);
    if (second.torn || second.failure.failed() || second.entries.size() != first.entries.size())
        std::abort();
    for (std::size_t i = 0; i < first.entries.size(); ++i)
        if (!same(first.entries[i], second.entries[i]))
            std::abort();
    return 0;
}
