// Which entries are undone, and which one Undo takes next.
#include "journal/journal_entry.h"

#include <gtest/gtest.h>

namespace {

// Builds small journals in memory and checks which entries count as undone and which one an undo
// would take next. Each row of a table is turned into numbered entries, the marking pass runs over
// the whole list, and the two questions are then asked of the result. The marking has to come
// before either question, since what is read afterwards is the flag it leaves on the entries.
struct Made {
    JournalCommand command;
    std::uint64_t undoes; // 0: not an undo
    bool finished;
};

std::vector<JournalEntry> journalOf(const std::vector<Made>& made) {
    std::vector<JournalEntry> entries;
    for (const Made& m : made) {
        JournalEntry entry;
        // Taken before the push, so numbers run from 1 in list order; a row's undoes value
        // therefore names the position of an earlier row, counted from 1.
        entry.head.number = entries.size() + 1;
        entry.head.command = m.command;
        entry.head.undoes = m.undoes;
        if (m.finished)
            entry.end = JournalEnd{1, 0};
        entries.push_back(entry);
    }
    markUndone(entries);
    return entries;
}

std::vector<std::uint64_t> undoneOf(const std::vector<JournalEntry>& entries) {
    std::vector<std::uint64_t> undone;
    for (const JournalEntry& entry : entries)
        if (entry.undone)
            undone.push_back(entry.head.number);
    return undone;
}

constexpr JournalCommand Tag = JournalCommand::CliTag;
constexpr JournalCommand Save = JournalCommand::SaveTag;
constexpr JournalCommand Undo = JournalCommand::Undo;

TEST(JournalEntries, UndoneEntriesAndTheNextToUndo) {
    struct Case {
        const char* name;
        std::vector<Made> made;
        std::vector<std::uint64_t> undone;
        std::uint64_t next; // 0: nothing to undo
    };
    // In the last case entry 4 undoes entry 3, itself an undo of entry 2. Entry 3 then no longer
    // counts, so only 3 is undone and 2 is next again.
    const Case cases[] = {
        {"empty", {}, {}, 0},
        {"one command", {{Tag, 0, true}}, {}, 1},
        {"a command killed on its way is undone all the same", {{Tag, 0, false}}, {}, 1},
        {"undone", {{Save, 0, true}, {Tag, 0, true}, {Undo, 2, true}}, {2}, 1},
        {"an undo that did not finish undoes nothing",
         {{Save, 0, true}, {Tag, 0, true}, {Undo, 2, false}},
         {},
         2},
        {"a second undo takes the entry before",
         {{Save, 0, true}, {Tag, 0, true}, {Undo, 2, true}, {Undo, 1, true}},
         {1, 2},
         0},
        {"an undo undone gives its entry back",
         {{Save, 0, true}, {Tag, 0, true}, {Undo, 2, true}, {JournalCommand::CliUndo, 3, true}},
         {3},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<JournalEntry> entries = journalOf(c.made);
        EXPECT_EQ(undoneOf(entries), c.undone);
        const JournalEntry* next = lastUndoable(entries);
        // Entry numbers start at 1, so 0 can stand for a null result.
        EXPECT_EQ(next != nullptr ? next->head.number : 0, c.next);
    }
}

} // namespace
