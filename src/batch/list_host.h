// The main window as the list export and the whole-list operations see it. The main window
// implements it, so that this room knows no more of the window than what is here.
#pragma once

#include "audio/audio_results.h"
#include "platform/os2types.h"

#include <memory>
#include <string>

class AudioFile;
class GenreList;
class SettingsRegistry;
class WorkPool;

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
    // The window's current file: the file being handled by a whole-list operation, or none
    // (nullptr releases the one there, closing its stream).
    virtual void setCurrentFile(std::unique_ptr<AudioFile> file) = 0;
    virtual AudioFile* currentFile() = 0;
    // The tag fields the user has filled in, stored into the current file's tag: empty fields
    // leave the file's values, the no-genre entry leaves a tagged file's genre (a file without
    // a tag gets genre 12), track 0 leaves the file's track.
    virtual void storeFilledFields() = 0;
    // What went wrong with a tag write or removal, or after a rename (the .LONGNAME attribute
    // unless -e, a file that could not be opened again), told in the window's boxes.
    virtual void reportTagWrite(const TagWriteResult& result, const std::string& path) = 0;
    virtual void reportTagRemove(const TagRemoveResult& result, const std::string& path) = 0;
    virtual void reportRenamed(const FileRenameResult& result, const std::string& path) = 0;
    // Loads the selected entry anew and refreshes every display.
    virtual void showCurrent() = 0;
};

// The number of entries of a file list, and the text (a path) of entry index.
ULONG entryCount(HWND fileList);
std::string entryText(HWND fileList, ULONG index);
