#include "cli/folder_cursor.h"

#include <climits>
#include <fcntl.h>
#include <unistd.h>

OpenFolder::~OpenFolder() {
    close(fd);
}

void FolderCursor::forget() {
    open.reset();
    tried = false;
    folder.clear();
}

FileInFolder FolderCursor::locate(const std::string& path) {
    return share(path).in(path);
}

LocatedPath FolderCursor::share(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size() || path.size() >= PATH_MAX) {
        forget();
        return {};
    }
    std::string_view folderPath(path.data(), slash + 1);
    if (folderPath != folder) {
        forget();
        folder.assign(folderPath);
        return {}; // opened only should the next path share it
    }
    if (!tried) {
        // O_PATH: the folder itself is not opened for reading, only kept to look names up in.
        int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            open = std::make_shared<const OpenFolder>(fd);
        tried = true;
    }
    if (!open)
        return {};
    return {open, slash + 1};
}
