// The plan of an undo: for each change an entry of the journal made, the change that puts the
// file back as it was before, for each file that is still as the entry left it. It runs as
// every plan does (runJournaled), and so is an entry of its own, which can be undone in turn.
#pragma once

#include "batch/plan.h"
#include "journal/journal_entry.h"

// What undoing entry (read with its changes and results) would do, reading each file as it is
// now (files with an ID3v2 tag tagged, as the entry's command may have tagged them):
// - a tag written over a tag gets its old 128 bytes back, a first tag is cut off again, a tag
//   removed comes back as it was, a renamed file takes its old name and its old .LONGNAME
//   (none, where it had none), a .LONGNAME recorded gets its old value back;
// - a file is put back only while it is what the change left: the same file (device and
//   inode) at the path the change gave it, its size, its tag's bytes as written, and its
//   modification time as the change left it where the journal kept that (a command killed
//   before it kept its results: the rest of it); else it is left alone (ChangedSince, or
//   Missing and the like for a file that is gone);
// - a file that is as it was before the change (the change never happened, or was put back)
//   is left alone (AsBefore); a change the journal says was not made is not planned at all.
// Renames are put back last to first, so that names taken in turn are given back in turn.
Plan planUndo(const JournalEntry& entry);
