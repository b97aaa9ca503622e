// The main window as the list export and the whole-list operations see it. The main window
// implements it, so that this room knows no more of the window than what is here.
#pragma once

#include "batch/plan_tag.h"
#include "platform/os2types.h"

#include <memory>
#include <string>
#include <vector>

class AudioFile;
class GenreList;
class SettingsRegistry;
class WorkPool;

// The tag fields of the main window as Apply tag to all offers them.
struct ApplyOffer {
    FieldValues values;   // every field that holds something to write (bytes of the tag set)
    FieldSet offered = 0; // the fields of values, which the person may leave out
    FieldSet ticked = 0;  // what Apply writes unless the person leaves a field out: each field
                          // filled in, but a title the window took from the shown file's
                          // name (it belongs to that file alone) unless the person edited it
};

class ListHost {
public:
    virtual ~ListHost() = default;

    // The main window, 0 before it exists; its file list (combo box 24) and the number of
    // entries.
    virtual HWND mainWindow() const = 0;
    virtual HWND fileList() const = 0;
    virtual ULONG fileCount() const = 0;
    virtual SettingsRegistry& settings() const = 0;
    virtual const GenreList& genres() const = 0;

    // A fresh AudioFile for path, its load told as the window tells it (a file that cannot be
    // opened, the invalid-stream warning unless setting 6 is on; nothing for a missing file).
    virtual std::unique_ptr<AudioFile> loadFile(const std::string& path) = 0;
    // Tells what the load of file found as loadFile does.
    virtual void reportLoaded(const AudioFile& file) = 0;
    // The pool whose workers read files for the window (as many as its setting says), and how
    // many files may wait between them and the window.
    virtual WorkPool& readers() = 0;
    virtual std::size_t filesAhead() const = 0;
    // Lets go of the shown file (closing its stream) before the listed files are changed.
    virtual void releaseCurrentFile() = 0;
    // The tag fields as Apply tag to all writes them.
    virtual ApplyOffer tagFieldsToApply() = 0;
    // Whether the shown file may be left: true when its fields hold no edit, or the person
    // saved or discarded the edits when asked; false when the person chose Cancel.
    virtual bool mayLeaveShownFile() = 0;
    // Loads the selected entry anew and refreshes every display.
    virtual void showCurrent() = 0;
    // Keeps the shown file's unsaved edits before a run over the list changes files; returns
    // the shown file's path ("" when none is shown).
    virtual std::string keepShownEdits() = 0;
    // After such a run: showCurrent, then each kept edit of a field outside written (what the
    // run wrote into the shown file) that holds something to write back in its field as an
    // unsaved edit, unless the file holds that now. The kept edits are let go.
    virtual void showCurrentKeepingEdits(FieldSet written) = 0;
};

// The number of entries of a file list, and the text (a path) of entry index.
ULONG entryCount(HWND fileList);
std::string entryText(HWND fileList, ULONG index);
// The text of every entry, in the list's order.
std::vector<std::string> entryTexts(HWND fileList);
