// What the operations of an AudioFile did, as values. The audio room shows nothing: each front
// end turns these into its own words (the main window's error boxes, tarvo-cli's messages).
#pragma once

// How the last load of an AudioFile ended.
enum class LoadState {
    Loaded,     // opened for reading and read (readOnly when it may not be written)
    Missing,    // no file exists at the path; nothing was read
    Unopenable, // a file exists but cannot be opened for reading; nothing was read
    NotRegular, // something other than a regular file is at the path (a directory, a FIFO, a
                // device, also behind a link): it is not opened, nothing was read
};

struct LoadResult {
    LoadState state = LoadState::Loaded;
    int error = 0;              // Missing, Unopenable: errno of the open that failed; else 0
    bool noFrameHeader = false; // Loaded, but no valid MPEG audio frame header was found
};

enum class TagWriteOutcome {
    Written,     // the tag is in the file
    Refused,     // read-only, an ID3v2 tag in front, or no stream: nothing was written
    Failed,      // a system call failed (error); an appended tag was cut off again
    TagVanished, // the old tag is no longer at the end, or the path names another file now
                 // (the file changed since it was read): nothing was written, since those 128
                 // bytes may be audio now
};

struct TagWriteResult {
    TagWriteOutcome outcome = TagWriteOutcome::Written;
    int error = 0;          // Failed: errno of the call that failed; else 0
    bool unchanged = false; // Written: the same 128 bytes were there already; nothing was touched
    bool succeeded() const { return outcome == TagWriteOutcome::Written; }
};

enum class TagRemoveOutcome {
    Removed,     // the last 128 bytes were cut off
    NoTag,       // the file had no tag: nothing to do
    Refused,     // an ID3v2 tag in front, or read-only: nothing was cut
    CannotOpen,  // the file could not be opened a second time (error)
    SizeUnknown, // its size could not be queried (error)
    CutFailed,   // it could not be shortened (error)
    TagVanished, // the last 128 bytes no longer begin with "TAG": nothing was cut
    NotRegular,  // the path no longer names a regular file: nothing was cut
    CannotLock,  // another process held the file's lock too long (error): nothing was cut
};

struct TagRemoveResult {
    TagRemoveOutcome outcome = TagRemoveOutcome::Removed;
    int error = 0; // CannotOpen, SizeUnknown, CutFailed, CannotLock: errno of the call that
                   // failed; else 0
    // True when the file has no tag afterwards.
    bool succeeded() const {
        return outcome == TagRemoveOutcome::Removed || outcome == TagRemoveOutcome::NoTag;
    }
};

enum class FileRenameOutcome {
    Renamed,                // renamed, and .LONGNAME records the new name
    RenamedWithoutLongName, // renamed, but the .LONGNAME attribute could not be written (error)
    NotRenamed,             // the rename failed (error); the object is reloaded under its old path
    NotRegular,             // the path names no regular file: nothing was renamed (reloaded)
};

struct FileRenameResult {
    FileRenameOutcome outcome = FileRenameOutcome::Renamed;
    int error = 0;     // NotRenamed: the rename's errno; RenamedWithoutLongName: the attribute's
    LoadResult reload; // the load that followed, under the new path or the old one
    bool renamed() const {
        return outcome == FileRenameOutcome::Renamed ||
               outcome == FileRenameOutcome::RenamedWithoutLongName;
    }
};
