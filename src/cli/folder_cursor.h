// Paths taken one after another as a name in their folder, the folder opened once a second
// path in a row shares it and kept open while the paths that follow do: the kernel then walks
// one name per file, not the whole path. Paths that take turns between folders open none.
#pragma once

#include "audio/audio_file.h"

#include <fcntl.h>
#include <memory>
#include <string>
#include <string_view>

// A folder open with O_PATH, closed when the last holder lets it go.
class OpenFolder {
public:
    explicit OpenFolder(int fd) : fd(fd) {}
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    const int fd;
};

// Where a path is found: its last name in an open folder, or the whole path (no folder).
struct LocatedPath {
    std::shared_ptr<const OpenFolder> folder; // held while the path is used, on any thread
    std::size_t nameAt = 0;                   // where the name begins in the path
    // The path as a name in its folder (pointing into path, which must outlive the result).
    FileInFolder in(const std::string& path) const {
        return folder ? FileInFolder{folder->fd, path.c_str() + nameAt}
                      : FileInFolder{AT_FDCWD, path.c_str()};
    }
};

class FolderCursor {
public:
    FolderCursor() = default;
    FolderCursor(const FolderCursor&) = delete;
    FolderCursor& operator=(const FolderCursor&) = delete;

    // path as its folder's descriptor and its last name (pointing into path, which must outlive
    // the result), where the path before it lay in the same folder. Else, and for a path
    // without a folder, one ending in "/", one too long for the kernel or one whose folder
    // cannot be opened: AT_FDCWD and path itself, so that every outcome and error is that of
    // the whole path. The descriptor is valid until the next call.
    FileInFolder locate(const std::string& path);
    // The same as a holder of the folder, which stays open as long as the result is kept.
    LocatedPath share(const std::string& path);

private:
    void forget();
    std::string folder; // the last path's folder with its last "/", as the paths give it
    std::shared_ptr<const OpenFolder> open; // that folder open with O_PATH, or none
    bool tried = false;                     // the folder was opened, or could not be
};
