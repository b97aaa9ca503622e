// A block device for tests of walks over trees that hold one. Making a device node needs
// privileges, so a test links to a device that already exists under /dev; the tests only walk
// such a link or ask for its status, never write through it.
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
