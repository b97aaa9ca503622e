// Entries that are not regular files, for tests of what may be read, written or renamed. A test
// cannot create a block device unprivileged, so it links to one the system has, if any; such a
// link is only ever walked or looked at, never written through.
#pragma once

#include <dirent.h>
#include <string>
#include <sys/stat.h>

// The path of some block device under /dev, or "" when there is none.
inline std::string anyBlockDevice() {
    DIR* dev = opendir("/dev");
    if (dev == nullptr)
        return "";
    std::string found;
    while (dirent* entry = readdir(dev)) {
        std::string path = std::string("/dev/") + entry->d_name;
        struct stat status;
        if (lstat(path.c_str(), &status) == 0 && S_ISBLK(status.st_mode)) {
            found = path;
            break;
        }
    }
    closedir(dev);
    return found;
}
