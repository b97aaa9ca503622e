// Only regular files are opened for writing, tagged, stripped or renamed: a FIFO or a device
// (also behind a link) that takes a listed file's name is left alone. Internal to the audio room.
#pragma once

#include <sys/stat.h>

// True when path names something (following links) that is not a regular file; false also
// when nothing is there or its status cannot be read (the open that follows says why).
inline bool namesOtherThanARegularFile(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 && !S_ISREG(status.st_mode);
}

// True when the open file fd is a regular file: what a path named at the time of its open.
inline bool isRegularFile(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}
