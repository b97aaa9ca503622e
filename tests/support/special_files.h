// anyBlockDevice() finds a block device node under /dev, so that a test can put a link to it
// in a temporary folder (creating a node of our own would need root). Callers only list or
// look at that link; nothing opens the device or writes to it.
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
