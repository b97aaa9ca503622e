#include "cli/folder_cursor.h"

#include <climits>
#include <fcntl.h>
#include <unistd.h>

FolderCursor::~FolderCursor() {
    forget();
}

void FolderCursor::forget() {
    if (fd >= 0)
        close(fd);
    fd = -1;
    tried = false;
    folder.clear();
}

FileInFolder FolderCursor::locate(const std::string& path) {
    FileInFolder whole = {AT_FDCWD, path.c_str()};
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size() || path.size() >= PATH_MAX) {
        forget();
        return whole;
    }
    std::string_view folderPath(path.data(), slash + 1);
    if (folderPath != folder) {
        forget();
        folder.assign(folderPath);
        return whole; // opened only should the next path share it
    }
    if (!tried) {
        // O_PATH: the folder itself is not opened for reading, only kept to look names up in.
        fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        tried = true;
    }
    return fd >= 0 ? FileInFolder{fd, path.c_str() + slash + 1} : whole;
}
