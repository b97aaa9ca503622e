// Only regular files are opened for writing, tagged, stripped or renamed: a FIFO or a device
// (also behind a link) that takes a listed file's name is left alone. Internal to the audio room.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

// True when name in the open folder (AT_FDCWD: the working directory) names something
// (following links) that is not a regular file; false also when nothing is there or its
// status cannot be read (the open that follows says why).
inline bool namesOtherThanARegularFileAt(int folder, const char* name) {
    struct stat status;
    return fstatat(folder, name, &status, 0) == 0 && !S_ISREG(status.st_mode);
}

// The same of a path.
inline bool namesOtherThanARegularFile(const char* path) {
    return namesOtherThanARegularFileAt(AT_FDCWD, path);
}

// True when the open file fd is a regular file: what a path named at the time of its open.
inline bool isRegularFile(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}
