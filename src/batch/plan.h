// The plan of a command that changes files: for each file, in the order of its list, what the
// command will do to it (the tag to write, the tag to remove, the new name) or why it leaves
// it alone, worked out from what the file held when it was read and written nowhere. The
// window shows a plan before it asks, tarvo-cli --dry-run prints it, and the run (run_plan.h)
// does exactly what it says to every file that is still as it was read.
#pragma once

#include "audio/audio_file.h"
#include "audio/file_identity.h"
#include "audio/id3v1_tag.h"
#include "audio/long_name_value.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class PlanCommand {
    ApplyTag,   // Apply tag to all, tag from file names, copy from ID3 version 2, tarvo-cli tag:
                // field values into each file's tag
    RemoveTags, // Remove all tags, tarvo-cli strip
    Rename,     // Rename all, tarvo-cli rename
    Undo,       // Undo, tarvo-cli undo: each file put back as an entry of the journal found it
};

// What the run does to one file.
enum class PlanAction : std::uint8_t {
    WriteTag,   // write newTag as the file's tag (appended to a file without one)
    RemoveTag,  // cut the tag off
    Rename,     // rename the file to newPath in its folder
    RecordName, // the file has its new name already: record it in its .LONGNAME attribute
    Leave,      // nothing: reason says why
};

// Why a planned file is left alone.
enum class LeaveReason : std::uint8_t {
    None,               // it is not left alone
    Missing,            // no file at the path (error: the errno of the open)
    Unreadable,         // there, but it could not be opened for reading (error)
    NotRegular,         // a directory, FIFO or device took the path
    ReadOnly,           // the file may not be written (locked)
    Id3v2,              // an ID3 version 2 tag is in front of it (locked: Id3v2Files::Locked)
    NoTag,              // Remove: it has no tag to remove
    Unchanged,          // the tag or the name would stay exactly as it is
    NoTagText,          // Rename: every tag code of the template gives nothing for it
    UnusableName,       // Rename: the new name would be empty, "." or ".."
    ExtensionTooLong,   // Rename: the extension alone reaches the length limit
    NoFreeName,         // Rename: no numbered form of the name is free within the limit
    PathTooLong,        // Rename: the new path or name would be too long
    CommentBesideTrack, // the comment does not fit beside the track (28 bytes in ID3 v1.1)
    CannotEncode,       // a new text holds characters the tag character set cannot hold
    TakenBySameFile,    // Rename: the new name (newPath) is another hard link of this very file
    NoMatch,            // Tag from file name: its name does not match the pattern
    NoId3v2,            // Copy from ID3 version 2: it has no ID3v2 tag to copy from
    TrackTooLarge,      // Tag from file name: the track its name gives is above 255
    ChangedSince,       // Undo: the file changed again after the command (another program)
    AsBefore,           // Undo: the file is as it was before the command already
};

// The fields of a tag, in the order plans show them.
enum class TagField : std::uint8_t { Title, Artist, Album, Year, Comment, Genre, Track };
constexpr std::size_t TagFieldKinds = 7;
constexpr std::size_t TextFieldKinds = 5; // Title to Comment

// A set of fields (bit 1 << TagField).
using FieldSet = std::uint8_t;
constexpr FieldSet fieldBit(TagField field) {
    return FieldSet(1u << unsigned(field));
}

struct PlannedFile {
    std::string path;      // as listed
    FileIdentity identity; // the file as it was read; the run leaves a file that differs
    PlanAction action = PlanAction::Leave;
    LeaveReason reason = LeaveReason::None;
    int error = 0;             // Missing, Unreadable: the errno of the open
    bool hadTag = false;       // the file had an ID3v1 tag when it was read
    Id3v1Tag oldTag;           // its fields then (empty, NoGenre and 0 without a tag)
    TagBlock oldTagBlock{};    // hadTag: the tag's 128 bytes then
    Id3v1Tag newTag;           // WriteTag: the tag to write, its comment expanded and fields padded
    std::string newPath;       // Rename: the new path; RecordName, Unchanged: the path it keeps;
                               // TakenBySameFile: the file's other name
    bool numbered = false;     // Rename: the name was taken, the new one carries "_N"
    bool nameReplaced = false; // Rename: bytes of the tag the set cannot read became "_"
    FieldSet cutFields = 0;    // new texts cut to fit their field (a long expanded comment)
    FieldSet replacedFields = 0; // new texts with characters the tag character set cannot hold
    // Undo: WriteTag writes these bytes, the tag as it was, instead of newTag (which holds the
    // fields they read as); Rename and RecordName give .LONGNAME this value instead of the name.
    std::optional<TagBlock> exactTag;
    std::optional<LongNameValue> longNameToPut;

    bool changes() const { return action != PlanAction::Leave; }
};

struct PlanCounts {
    std::size_t changing = 0; // files the run will change
    std::size_t left = 0;     // files left alone
};

struct Plan {
    PlanCommand command = PlanCommand::ApplyTag;
    TagPadding pad = TagPadding::Zeros; // ApplyTag: how newTag's texts are padded when written
    Id3v2Files id3v2Files = Id3v2Files::Locked; // how the files were read, and are read again
    std::vector<PlannedFile> files;             // in the order of the list the plan was made for

    PlanCounts counts() const;
};

// The genre byte ID3v1 readers take for "no genre" (a tag's genre otherwise 0 to 254).
constexpr USHORT TagNoGenreByte = 255;

// One field of a planned file as it is and as it will be read back after the run: texts as
// bytes of the tag character set without their padding, the genre and track as their numbers.
struct FieldChange {
    TagField field;
    std::string oldText; // texts only
    std::string newText;
    USHORT oldNumber = 0; // genre (NoGenre: none) and track
    USHORT newNumber = 0;
    bool cut = false;      // the new text was cut to fit
    bool replaced = false; // the new text holds characters the set cannot hold
};

// The fields that the run changes in planned's tag: for WriteTag each field whose value read
// back differs, for RemoveTag each field the tag held (new values empty); none otherwise.
std::vector<FieldChange> fieldChanges(const PlannedFile& planned);

// The names of actions, reasons and fields in machine-readable output (tarvo-cli --json):
// "write-tag", "remove-tag", "rename", "record-name", "leave"; "read-only", "no-tag" ...
// ("" for None); "title" ... "track".
const char* actionKey(PlanAction action);
const char* reasonKey(LeaveReason reason);
const char* fieldKey(TagField field);

// Whether the file is left alone for a reason that makes the command fail for it (it could not
// be read, it is locked, no name could be found ...), as opposed to having nothing to do (no
// tag to remove, nothing would change).
bool isRefusal(LeaveReason reason);
