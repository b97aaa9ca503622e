#include "platform/dos/drives.h"

#include "platform/dos/mount_table.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
const char* const DefaultMountTable = "/proc/self/mounts";
std::string mountTableFile = DefaultMountTable;

// The drives of the last DosQueryCurrentDisk, which drive numbers refer to.
std::vector<std::string> knownDrives;
bool drivesKnown = false;

// Reads the drives of the mount table now; 0, or the errno when the table cannot be read.
int readDrives(std::vector<std::string>& drives) {
    const int fd = open(mountTableFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    std::string text;
    char chunk[8192];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            const int error = got < 0 ? errno : 0;
            close(fd);
            if (error != 0)
                return error;
            break;
        }
        text.append(chunk, std::size_t(got));
    }
    drives = drivesOfMountTable(text);
    return 0;
}

// The process's current directory; false with errno when it has none (it was removed).
bool currentDirectory(std::string& path) {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        return false;
    path = buffer;
    return true;
}

bool isDotName(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// NO_ERROR when the directory can be opened and read (up to its first entry other than "."
// and "..", which some file systems give before they refuse the rest), else its drive error.
APIRET checkReadable(const std::string& path) {
    DIR* directory = opendir(path.c_str());
    if (directory == nullptr)
        return driveError(errno);
    const dirent* entry = nullptr;
    do {
        errno = 0;
        entry = readdir(directory);
    } while (entry != nullptr && isDotName(entry->d_name));
    const int error = entry == nullptr ? errno : 0;
    closedir(directory);
    return error == 0 ? NO_ERROR : driveError(error);
}

// The directory a drive shows: the current one when the drive holds it, else its mount point.
APIRET directoryOfDrive(ULONG driveNumber, std::string& path) {
    if (!drivesKnown) {
        ULONG ignored = 0;
        if (APIRET rc = DosQueryCurrentDisk(&ignored, nullptr); rc != NO_ERROR)
            return rc;
    }
    if (driveNumber > knownDrives.size())
        return ERROR_INVALID_DRIVE;
    const std::string& mountPoint = knownDrives[driveNumber - 1];
    std::vector<std::string> now;
    if (const int error = readDrives(now); error != 0)
        return driveError(error);
    const auto found = std::find(now.begin(), now.end(), mountPoint);
    if (found == now.end())
        return ERROR_NOT_READY; // unmounted since the drives were listed
    const std::size_t index = std::size_t(found - now.begin());
    std::string current;
    const bool known = currentDirectory(current);
    path = known && driveHolding(now, current) == index ? current : mountPoint;
    return NO_ERROR;
}
} // namespace

void setMountTableFile(const std::string& path) {
    mountTableFile = path.empty() ? DefaultMountTable : path;
    knownDrives.clear();
    drivesKnown = false;
}

APIRET DosQueryCurrentDisk(ULONG* driveNumber, std::vector<std::string>* drives) {
    if (driveNumber == nullptr)
        return ERROR_INVALID_PARAMETER;
    *driveNumber = 0;
    if (drives != nullptr)
        drives->clear();
    knownDrives.clear();
    drivesKnown = false;
    if (const int error = readDrives(knownDrives); error != 0)
        return driveError(error);
    drivesKnown = true;
    std::string current;
    if (currentDirectory(current)) {
        const std::size_t index = driveHolding(knownDrives, current);
        *driveNumber = index == NoDrive ? 0 : ULONG(index + 1);
    }
    if (drives != nullptr)
        *drives = knownDrives;
    return NO_ERROR;
}

APIRET DosQueryCurrentDir(ULONG driveNumber, char* buffer, ULONG* bufferSize) {
    if (buffer == nullptr || bufferSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::string path;
    if (driveNumber == 0) {
        if (!currentDirectory(path))
            return driveError(errno);
    } else if (APIRET rc = directoryOfDrive(driveNumber, path); rc != NO_ERROR) {
        return rc;
    }
    if (APIRET rc = checkReadable(path); rc != NO_ERROR)
        return rc;
    if (path.size() + 1 > *bufferSize) {
        *bufferSize = ULONG(path.size() + 1);
        return ERROR_BUFFER_OVERFLOW;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return NO_ERROR;
}
