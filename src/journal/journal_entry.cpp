#include "journal/journal_entry.h"

#include <unordered_map>

bool isUndoCommand(JournalCommand command) {
    return command == JournalCommand::Undo || command == JournalCommand::CliUndo;
}

void markUndone(std::vector<JournalEntry>& entries) {
    std::unordered_map<std::uint64_t, std::uint64_t> undoneBy; // entry number -> its undo
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        auto found = undoneBy.find(entry->head.number);
        entry->undone = found != undoneBy.end();
        entry->undoneBy = entry->undone ? found->second : 0;
        if (entry->head.undoes != 0 && entry->end && !entry->undone)
            undoneBy.try_emplace(entry->head.undoes, entry->head.number);
    }
}

const JournalEntry* lastUndoable(const std::vector<JournalEntry>& entries) {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (!isUndoCommand(entry->head.command) && !entry->undone)
            return &*entry;
    return nullptr;
}
