#include "dialogs/start_directory.h"

#include "platform/dos/drives.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isRegularFile(const std::string& path) {
    struct stat status = {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The start path as an absolute path; the directory of the file it names.
std::string directoryOfStart(const char* start) {
    std::string path = start;
    char current[PATH_MAX];
    if (path[0] != '/' && getcwd(current, sizeof current) != nullptr)
        path = std::string(current) + (current[1] == '\0' ? "" : "/") + path;
    if (isRegularFile(path)) {
        const std::size_t separator = path.rfind('/');
        if (separator != std::string::npos)
            path.erase(separator == 0 ? 1 : separator);
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The current directory of the current drive, or "" when it cannot be read or would not fit.
std::string currentDirectory(ULONG capacity) {
    ULONG drive = 0;
    if (DosQueryCurrentDisk(&drive, nullptr) != NO_ERROR)
        return "";
    std::string directory(capacity, '\0');
    ULONG size = capacity;
    if (DosQueryCurrentDir(drive, directory.data(), &size) != NO_ERROR)
        return "";
    directory.resize(directory.find('\0'));
    return directory;
}

} // namespace

std::string startDirectory(const char* start, ULONG capacity) {
    if (start != nullptr && start[0] != '\0') {
        std::string directory = directoryOfStart(start);
        if (directory.size() < capacity)
            return directory;
    }
    std::string directory = currentDirectory(capacity);
    return directory.empty() ? "/" : directory;
}
