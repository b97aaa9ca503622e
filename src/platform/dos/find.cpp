#include "platform/dos/find.h"

#include "platform/dos/name_pattern.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// One open search.
struct Search {
    DIR* directory = nullptr; // the directory stream
    std::string path;         // the directory, ending with "/" (empty: the current one)
    std::string pattern;      // the name pattern
    ULONG attribute = 0;      // may-have bits (low byte) and must-have bits (high byte)
    dev_t device = 0;         // identity of the directory, for the link-cycle rule
    ino_t inode = 0;
    ~Search() {
        if (directory != nullptr)
            closedir(directory);
    }
};

std::map<HDIR, std::unique_ptr<Search>>& searches() {
    static std::map<HDIR, std::unique_ptr<Search>> table;
    return table;
}

// The next free handle; HDIR_SYSTEM is never handed out by HDIR_CREATE.
HDIR newHandle() {
    HDIR handle = HDIR_SYSTEM + 1;
    while (searches().count(handle) != 0)
        ++handle;
    return handle;
}

// Whether an open search is walking the directory with this identity.
bool beingWalked(dev_t device, ino_t inode) {
    for (const auto& [handle, search] : searches()) {
        if (search->device == device && search->inode == inode)
            return true;
    }
    return false;
}

bool isDotName(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Attributes of the entry name of search, following links; false when it is not listable.
// The entry is looked up relative to the open directory, which spares the kernel a walk of the
// whole path for every entry of a large tree.
bool entryAttributes(const Search& search, const char* name, struct stat& status, ULONG& attr) {
    if (fstatat(dirfd(search.directory), name, &status, 0) != 0)
        return false;
    attr = FILE_NORMAL;
    if (S_ISDIR(status.st_mode))
        attr |= FILE_DIRECTORY;
    if (name[0] == '.' && !isDotName(name))
        attr |= FILE_HIDDEN;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attr |= FILE_READONLY;
    return true;
}

bool wanted(const Search& search, ULONG attr) {
    ULONG mayHave = search.attribute & 0xFF;
    ULONG mustHave = (search.attribute >> 8) & 0xFF;
    ULONG special = attr & (FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY);
    return (special & ~mayHave) == 0 && (attr & mustHave) == mustHave;
}

void fill(FILEFINDBUF3& record, const char* name, const struct stat& status, ULONG attr) {
    std::memset(&record, 0, sizeof record);
    bool directory = (attr & FILE_DIRECTORY) != 0;
    record.cbFile = directory ? 0 : static_cast<ULONG>(status.st_size);
    record.cbFileAlloc = directory ? 0 : static_cast<ULONG>(status.st_blocks * 512);
    record.attrFile = attr;
    size_t length = std::strlen(name);
    record.cchName = static_cast<UCHAR>(length);
    std::memcpy(record.achName, name, length + 1);
}

APIRET readError(int error) {
    if (error == EACCES || error == EPERM)
        return ERROR_ACCESS_DENIED;
    return ERROR_PATH_NOT_FOUND;
}

// Reads entries until one is listed (NO_ERROR, record filled) or the directory ends
// (ERROR_NO_MORE_FILES); a directory that can be opened but not read gives its error.
APIRET nextEntry(Search& search, FILEFINDBUF3& record) {
    for (;;) {
        errno = 0;
        dirent* entry = readdir(search.directory);
        if (entry == nullptr)
            return errno == 0 ? ERROR_NO_MORE_FILES : readError(errno);
        const char* name = entry->d_name;
        if (std::strlen(name) >= CCHMAXPATHCOMP || !matchesPattern(search.pattern.c_str(), name))
            continue;
        struct stat status;
        ULONG attr = 0;
        if (!entryAttributes(search, name, status, attr) || !wanted(search, attr))
            continue;
        if ((attr & FILE_DIRECTORY) != 0 && !isDotName(name) &&
            beingWalked(status.st_dev, status.st_ino))
            continue;
        fill(record, name, status, attr);
        return NO_ERROR;
    }
}

// Opens the directory of fileSpec into search.
APIRET openSearch(PCSZ fileSpec, ULONG attribute, Search& search) {
    const char* slash = std::strrchr(fileSpec, '/');
    search.path = slash == nullptr ? "" : std::string(fileSpec, slash + 1);
    search.pattern = slash == nullptr ? fileSpec : slash + 1;
    search.attribute = attribute;
    std::string directory = search.path.empty() ? "." : search.path;
    search.directory = opendir(directory.c_str());
    if (search.directory == nullptr)
        return readError(errno);
    struct stat status;
    if (fstat(dirfd(search.directory), &status) != 0)
        return ERROR_PATH_NOT_FOUND;
    search.device = status.st_dev;
    search.inode = status.st_ino;
    return NO_ERROR;
}

} // namespace

APIRET DosFindFirst(PCSZ fileSpec, HDIR* dir, ULONG attribute, PVOID findBuf, ULONG bufLength,
                    ULONG* searchCount, ULONG infoLevel) {
    if (fileSpec == nullptr || dir == nullptr || findBuf == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (infoLevel != FIL_STANDARD)
        return ERROR_INVALID_LEVEL;
    if (bufLength < sizeof(FILEFINDBUF3))
        return ERROR_BUFFER_OVERFLOW;
    if (*dir != HDIR_CREATE)
        searches().erase(*dir);
    HDIR handle = *dir == HDIR_CREATE ? newHandle() : *dir;
    auto search = std::make_unique<Search>();
    APIRET rc = openSearch(fileSpec, attribute, *search);
    if (rc != NO_ERROR)
        return rc;
    // Registered before reading, so the directory itself counts as being walked.
    Search& opened = *search;
    searches()[handle] = std::move(search);
    rc = nextEntry(opened, *static_cast<FILEFINDBUF3*>(findBuf));
    if (rc != NO_ERROR) {
        searches().erase(handle);
        return rc;
    }
    *dir = handle;
    if (searchCount != nullptr)
        *searchCount = 1;
    return NO_ERROR;
}

APIRET DosFindNext(HDIR dir, PVOID findBuf, ULONG bufLength, ULONG* searchCount) {
    auto found = searches().find(dir);
    if (found == searches().end())
        return ERROR_INVALID_HANDLE;
    if (findBuf == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (bufLength < sizeof(FILEFINDBUF3))
        return ERROR_BUFFER_OVERFLOW;
    APIRET rc = nextEntry(*found->second, *static_cast<FILEFINDBUF3*>(findBuf));
    if (searchCount != nullptr)
        *searchCount = rc == NO_ERROR ? 1 : 0;
    return rc;
}

APIRET DosFindClose(HDIR dir) {
    return searches().erase(dir) != 0 ? NO_ERROR : ERROR_INVALID_HANDLE;
}
