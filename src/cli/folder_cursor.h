// Paths taken one after another as a name in their folder, the folder opened once a second
// path in a row shares it and kept open while the paths that follow do: the kernel then walks
// one name per file, not the whole path. Paths that take turns between folders open none.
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
    // the result), where the path before it lay in the same folder. Else, and for a path
    // without a folder, one ending in "/", one too long for the kernel or one whose folder
    // cannot be opened: AT_FDCWD and path itself, so that every outcome and error is that of
    // the whole path.
    FileInFolder locate(const std::string& path);

private:
    void forget();
    std::string folder; // the last path's folder with its last "/", as the paths give it
    int fd = -1;        // that folder open with O_PATH, or -1
    bool tried = false; // the folder was opened, or could not be
};
