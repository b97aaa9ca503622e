// What the undo journal holds: one entry for each command that changed files (one Save, one
// Apply tag to all, one tarvo-cli tag run), and for each file it changed the state before the
// change (kept before the file was touched) and what the change left (kept after it).
#pragma once

#include "audio/file_identity.h"
#include "audio/id3v1_tag.h"
#include "audio/long_name_value.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command an entry was made by; the numbers are stored. A reader that does not know a
// number shows the entry's name.
enum class JournalCommand : std::uint16_t {
    SaveTag = 1,       // the window: Save tag, and Next file and Previous file, which save first
    RemoveTag = 2,     // the window: Remove tag
    ApplyTagToAll = 3, // the window's commands over the list
    RemoveAllTags = 4,
    RenameAll = 5,
    Undo = 6,             // the window's Undo
    TagFromNames = 7,     // the window's Tag from file names (every listed file)
    CopyId3v2ToId3v1 = 8, // the window's Copy ID3 version 2 to ID3 version 1
    CliTag = 16,          // tarvo-cli's commands
    CliStrip = 17,
    CliRename = 18,
    CliUndo = 19,
};

// True for the commands that undo another entry.
bool isUndoCommand(JournalCommand command);
// The command's name in English, as an entry keeps it ("Apply tag to all files", "tarvo-cli
// tag"); "" for a number this version does not know.
const char* journalCommandName(JournalCommand command);

// What a change does to a file.
enum class JournalAction : std::uint8_t {
    WriteTag = 1,   // writes newTag as its tag (appended when it had none)
    RemoveTag = 2,  // cuts its tag off
    Rename = 3,     // renames it from path to newPath (writing .LONGNAME)
    RecordName = 4, // writes .LONGNAME of a file that keeps its name
};

// One file as it was before a change, and what the change makes of it.
struct JournalChange {
    std::uint32_t index = 0; // the file's place in the command's plan
    JournalAction action = JournalAction::WriteTag;
    std::string path;                         // before the change
    std::string newPath;                      // after it: path, but for Rename
    FileIdentity before;                      // device, inode, size and time as it was read
    std::uint64_t sizeAfter = 0;              // the size the change leaves it
    std::optional<TagBlock> oldTag;           // its last 128 bytes, when they were a tag
    std::optional<TagBlock> newTag;           // WriteTag: the 128 bytes written
    std::optional<LongNameValue> oldLongName; // Rename, RecordName: .LONGNAME before the change

    bool operator==(const JournalChange&) const = default;
};

// What became of one change, kept once it was made or given up.
struct JournalResult {
    std::uint32_t index = 0; // the change's index
    bool done = false;       // the change was made
    FileIdentity after;      // done: the file as the change left it (its new path for Rename)

    bool operator==(const JournalResult&) const = default;
};

// The beginning of an entry.
struct JournalHead {
    std::uint64_t number = 0; // one more than the last entry's, given as the entry begins
    std::int64_t seconds = 0; // when it began: seconds since 1970 (UTC) ...
    std::uint32_t nanoseconds = 0;
    JournalCommand command = JournalCommand::SaveTag;
    std::string name;          // the command's name, in English ("tarvo-cli tag")
    std::uint64_t undoes = 0;  // an undo: the number of the entry it undoes; else 0
    std::uint32_t planned = 0; // the files the command planned to change

    bool operator==(const JournalHead&) const = default;
};

// The end of an entry, kept when its command finished.
struct JournalEnd {
    std::uint32_t done = 0;    // changes made
    std::uint32_t notDone = 0; // changes given up

    bool operator==(const JournalEnd&) const = default;
};

struct JournalEntry {
    JournalHead head;
    std::vector<JournalChange> changes; // in the order they were kept (read only when asked for)
    std::vector<JournalResult> results;
    std::optional<JournalEnd> end; // none when the command did not finish (it was killed)
    bool undone = false;           // a finished undo of it stands (one that is not undone itself)
    std::uint64_t undoneBy = 0;    // that undo's number
};

// Marks each entry of entries (in the order they were begun) that a finished undo undoes,
// newest first, so that an undo that was undone itself undoes nothing.
void markUndone(std::vector<JournalEntry>& entries);

// The newest entry that the window's Undo and a tarvo-cli undo without a number take: not an
// undo itself and not undone. nullptr when there is none.
const JournalEntry* lastUndoable(const std::vector<JournalEntry>& entries);
