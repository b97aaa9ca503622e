/*
 * Names the commands of the journal and works out which entries stand undone. markUndone has to
 * run before lastUndoable, which goes by the marks it sets. Both walk back from the newest entry,
 * so entries must be in the order they were begun.
 */
#include "journal/journal_entry.h"

#include <unordered_map>

bool isUndoCommand(JournalCommand command) {
    return command == JournalCommand::Undo || command == JournalCommand::CliUndo;
}

const char* journalCommandName(JournalCommand command) {
    switch (command) {
    case JournalCommand::SaveTag:
        return "Save tag";
    case JournalCommand::RemoveTag:
        return "Remove tag";
    case JournalCommand::ApplyTagToAll:
        return "Apply tag to all files";
    case JournalCommand::RemoveAllTags:
        return "Remove all tags";
    case JournalCommand::RenameAll:
        return "Rename all files";
    case JournalCommand::Undo:
        return "Undo";
    case JournalCommand::TagFromNames:
        return "Tag from file names";
    case JournalCommand::CopyId3v2ToId3v1:
        return "Copy ID3 version 2 to ID3 version 1";
    case JournalCommand::CliTag:
        return "tarvo-cli tag";
    case JournalCommand::CliStrip:
        return "tarvo-cli strip";
    case JournalCommand::CliRename:
        return "tarvo-cli rename";
    case JournalCommand::CliUndo:
        return "tarvo-cli undo";
    }
    return "";
}

void markUndone(std::vector<JournalEntry>& entries) {
    std::unordered_map<std::uint64_t, std::uint64_t> undoneBy; // entry number -> its undo
    // Going backwards settles an undo's own mark before it may mark another entry. If 2 undoes 1
    // and 3 undoes 2, all finished, then 3 marks 2, 2 marks nothing, and 1 is not undone.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        auto found = undoneBy.find(entry->head.number);
        entry->undone = found != undoneBy.end();
        entry->undoneBy = entry->undone ? found->second : 0;
        // An undo without an end does not count; of several for one entry, try_emplace keeps the
        // newest.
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
