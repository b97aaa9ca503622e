// A directory that even root cannot list: another process's map_files needs more than
// permission bits (it opens, but reading it fails). Not every system has one.
#pragma once

#include <cerrno>
#include <dirent.h>

constexpr const char* UnreadableDirectory = "/proc/1/map_files";

// True when UnreadableDirectory exists here and listing it fails with EACCES.
inline bool haveUnreadableDirectory() {
    DIR* dir = opendir(UnreadableDirectory);
    if (dir == nullptr)
        return errno == EACCES;
    errno = 0;
    while (readdir(dir) != nullptr) {
    }
    bool denied = errno == EACCES;
    closedir(dir);
    return denied;
}
