// The file list (combo box 24 of the main window): the only store of the listed files, kept
// sorted and without duplicates; its selected entry is the current file.
#pragma once

#include "platform/os2types.h"

#include <string>

class Application;
class FileBatch;

// Paths that a load could not list because they are longer than an entry holds (259 bytes):
// how many, and the first of them in the list's order. Told in one box at the end of the load.
struct PathsNotListed {
    ULONG count = 0;
    std::string first;
    void add(const std::string& path);
};
// The box of string 130 (caption 9) when a load left paths out; nothing otherwise.
void reportNotListed(const PathsNotListed& notListed);

// Adds path to the list unless an entry of exactly that text is there. Paths are kept as
// given (Linux file names tell case apart). A path longer than an entry holds is never cut:
// it is added to notListed instead. Raises the list export's pathWidth. Nothing happens
// before the main window exists.
void addFile(Application& app, const char* path, PathsNotListed& notListed);
// Gathers every "*.mp3" regular file (any case of the extension) of the tree below directory
// into batch, which puts them into the list later in one step: subdirectories first; hidden
// entries, FIFOs and devices are skipped and a directory already being walked is not entered
// again. Shows the directory being scanned in the title meanwhile, with the directories read
// many at once by the application's readers; Esc stops the walk (batch.stop), what was found
// until then staying in the batch.
void gatherTree(Application& app, const char* directory, FileBatch& batch);
// Adds a regular file or the tree of a directory; anything else (a FIFO, a device, also
// behind a link) or an unreadable status is reported with the box of string 104. Returns the
// number of files added. The second form is one load: it tells the paths it could not list.
ULONG addPath(Application& app, const char* path, PathsNotListed& notListed);
ULONG addPath(Application& app, const char* path);
// What addPath adds, kept for batch, so that several paths (a drop) go into the list
// together; what is neither gets its box at once. Nothing once the batch was stopped.
void gatherPath(Application& app, const char* path, FileBatch& batch);
// addPath with the wait pointer, then selects and shows, notifies (setting 20), stores the
// path as the work directory and puts the title back. Returns the number of files added.
ULONG loadPath(Application& app, const char* path);
// Tells the user how many files were added, in the style of setting 24.
void notifyLoaded(ULONG added);
// Runs the file dialog and adds the files chosen. Returns 1 when files were taken, else 0.
ULONG addFilesFromDialog(Application& app);
// Removes the selected entry and selects its neighbour, after asking about unsaved edits
// (mayLeaveShownFile: nothing happens when the person cancels).
void removeSelected(Application& app);
// Deletes every entry and shows the empty state, after asking the same.
void clearList(Application& app);
// Rebuilds the current file from the selected entry and refreshes every display; a file that
// vanished is reported and leaves the list.
void showCurrent(Application& app);
// Enables the list when it has entries and sets the count text.
void showCount(Application& app);
// Copies the text of the selected entry into path, a buffer of PathBufferSize bytes; false,
// with path empty, when no entry is selected.
bool querySelectedPath(const Application& app, char* path);
// Selects entry 0 when nothing is selected (which shows it), else shows the selected entry
// (showSelectedEntry: the shown file, still selected, keeps its edits).
void selectFirstOrShow(Application& app);
