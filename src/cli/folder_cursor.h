// Paths taken one after another as a name in their folder, the folder kept open while the
// paths that follow share it: the kernel then walks one name per file, not the whole path.
#pragma once

#include "audio/audio_file.h"

#include <string>
#include <string_view>

class FolderCursor {
public:
    FolderCursor() = default;
    ~FolderCursor();
    FolderCursor(const FolderCursor&) = delete;
    FolderCursor& operator=(const FolderCursor&) = delete;

    // path as its folder's descriptor and its last name (pointing into path, which must outlive
    // the result). A path without a folder, one ending in "/", one too long for the kernel or
    // one whose folder cannot be opened gives AT_FDCWD and path itself, so that every outcome
    // and error is that of the whole path.
    FileInFolder locate(const std::string& path);

private:
    void openFolder(std::string_view folderPath);
    std::string folder; // the open folder's path with its last "/", as the paths give it
    int fd = -1;        // the folder open with O_PATH, or -1
};
