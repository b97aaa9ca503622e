// The operations over every file of the main window's file list, in one frame: a confirmation
// (Cancel the default) for the destructive ones, the current file let go, the wait pointer,
// each file in list order with a progress text in the title, the count of successes told
// (settings 23, 21 and 22), then the selected entry shown again. None does anything while
// the main window does not exist or the list is empty.
#pragma once

struct ListExport;

// Stores the tag fields the user has filled in into every listed file and writes each tag
// (its comment's $-codes expanded for that file). Asks first (strings 60 and 61).
void applyTagToAll(ListExport& list);
// Removes the tag of every listed file that has one. Asks first (strings 72 and 73).
void removeAllTags(ListExport& list);
// Renames every listed file after the rename template (settings 29 to 32, read anew for each
// file); each renamed entry takes the new path in its place, so the list keeps its order, and
// pathWidth becomes the longest path of the list. A file that cannot be renamed is reported
// (strings 9 and 68) and keeps its entry. The rename dialog is the confirmation.
void renameAll(ListExport& list);
