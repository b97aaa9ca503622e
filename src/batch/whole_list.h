// The operations over every file of the main window's file list, each in the same frame: every
// listed file read and the command's plan made (nothing is written), the plan shown and
// confirmed (Cancel the default), then the plan run with the current file let go, the wait
// pointer and a progress text in the title, the selected entry shown again, and the result told:
// a notice (settings 23, 21 and 22) when every planned change was made, else a box that lists
// each file that was not changed with its reason. None does anything while the main window
// does not exist or the list is empty.
#pragma once

struct ListExport;

// Writes the tag fields the user has filled in into every listed file (each comment's
// $-codes expanded for that file); the plan's dialog lets the person leave fields out.
void applyTagToAll(ListExport& list);
// Removes the tag of every listed file that has one.
void removeAllTags(ListExport& list);
// Renames every listed file after the rename template (settings 29 to 32): the rename dialog
// shows the new name of every listed file while its options are edited and is the
// confirmation. Each renamed entry takes the new path in its place, so the list keeps its
// order, and pathWidth becomes the longest path of the list.
void renameAll(ListExport& list);
// Writes into every listed file's tag what a pattern reads of its name and folders: dialog 16
// shows the pattern (setting 40) with what it gives the shown file and the plan of every listed
// file as it is edited, and is the confirmation; its plan shown last is run. The shown file's
// unsaved edits are asked about first.
void tagAllFromNames(ListExport& list);
// Copies every listed file's ID3v2 texts into its ID3v1 tag (the files with an ID3v2 tag,
// while setting 37 tags them); the plan's dialog lets the person leave fields out. The shown
// file's unsaved edits are asked about first.
void copyAllFromId3v2(ListExport& list);
// Undoes the newest entry of the undo journal that can be undone (not an undo itself, not
// undone): its plan of the way back (planUndo) is shown and confirmed, then run and kept as an
// entry of its own. Entries of the list that name a file renamed back take its old name.
// Beeps when there is nothing to undo; tells a journal that cannot be read.
void undoLastEntry(ListExport& list);
