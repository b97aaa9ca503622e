// Entries, changes and results to keep in the journal tests.
#pragma once

#include "journal/journal_entry.h"

#include <string>

// Supplies journal heads, changes and results whose values follow from their arguments alone. A
// test can therefore write a sample, build the same one again and compare it with what was read
// back.
inline TagBlock tagBlockOf(char fill) {
    TagBlock block{};
    block.fill(static_cast<unsigned char>(fill));
    block[0] = 'T';
    block[1] = 'A';
    block[2] = 'G';
    return block;
}

inline JournalChange sampleChange(std::uint32_t index,
                                  JournalAction action = JournalAction::WriteTag) {
    JournalChange change;
    change.index = index;
    change.action = action;
    change.path = "/music/Album/track " + std::to_string(index) + ".mp3";
    change.newPath = action == JournalAction::Rename
                         ? "/music/Album/0" + std::to_string(index) + "_Song.mp3"
                         : change.path;
    change.before = {2049, 1000 + index, 4096, 1700000000, 123456789, true};
    // Removing a tag shortens the file by 128 bytes, from 4096 to 3968; the other actions keep the
    // size.
    change.sizeAfter = action == JournalAction::RemoveTag ? 4096 - 128 : 4096;
    if (action != JournalAction::Rename && action != JournalAction::RecordName)
        change.oldTag = tagBlockOf('a');
    if (action == JournalAction::WriteTag)
        change.newTag = tagBlockOf('b');
    if (action == JournalAction::Rename || action == JournalAction::RecordName)
        change.oldLongName = index % 2 == 0
                                 ? LongNameValue{true, std::string("\xFD\xFF\x03\0old", 7)}
                                 : LongNameValue{};
    return change;
}

inline JournalResult sampleResult(std::uint32_t index, bool done = true) {
    // Uses the same 1000 + index as the change of that index.
    return {index, done, {2049, 1000 + index, 4096, 1700000100, 5, done}};
}

// Number and time are not set here.
inline JournalHead sampleHead(JournalCommand command = JournalCommand::CliTag,
                              std::uint64_t undoes = 0) {
    JournalHead head;
    head.command = command;
    head.name = "tarvo-cli tag";
    head.undoes = undoes;
    head.planned = 3;
    return head;
}
