#include "cli/folder_cursor.h"

#include <climits>
#include <fcntl.h>
#include <unistd.h>

FolderCursor::~FolderCursor() {
    if (fd >= 0)
        close(fd);
}

void FolderCursor::openFolder(std::string_view folderPath) {
    if (fd >= 0)
        close(fd);
    folder.assign(folderPath);
    // O_PATH: the folder itself is not opened for reading, only kept to look names up in.
    fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

FileInFolder FolderCursor::locate(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size() || path.size() >= PATH_MAX)
        return {AT_FDCWD, path.c_str()};
    std::string_view folderPath(path.data(), slash + 1);
    if (fd < 0 || folderPath != folder)
        openFolder(folderPath);
    if (fd < 0)
        return {AT_FDCWD, path.c_str()};
    return {fd, path.c_str() + slash + 1};
}
