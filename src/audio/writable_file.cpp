#include "audio/writable_file.h"

#include "audio/regular_file.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr mode_t AnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

constexpr std::uint64_t UnchangeableAttributes = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;

// The flags that stop a tag being overwritten or cut (chattr +i, chattr +a): in the status
// where the file system tells them there, else from the file system; one without such flags
// has none.
bool hasUnchangeableFlag(int fd, const struct statx& status) {
    if ((status.stx_attributes_mask & UnchangeableAttributes) == UnchangeableAttributes)
        return (status.stx_attributes & UnchangeableAttributes) != 0;
    int flags = 0;
    return ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

// access(2) for writing as the effective user: asked of the open file itself, else (a system
// without faccessat2) of its path.
bool accessAllowsWriting(int fd, const char* path) {
    if (faccessat(fd, "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
}

bool isSameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool mayBeWritten(int fd, const char* path, const struct statx& status) {
    return (status.stx_mode & AnyWriteBit) != 0 && !hasUnchangeableFlag(fd, status) &&
           accessAllowsWriting(fd, path);
}

int openSameFileForWriting(int fd, const char* path) {
    struct stat loaded;
    if (fstat(fd, &loaded) != 0)
        return -1;
    if (namesOtherThanARegularFile(path)) {
        errno = 0;
        return -1;
    }
    // No O_CREAT: only an existing file is opened. O_NONBLOCK: a FIFO put there since the look
    // must not hang the open.
    int writer = open(path, O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (writer < 0)
        return -1;
    struct stat now;
    int error = fstat(writer, &now) != 0 ? errno : 0;
    if (error == 0 && S_ISREG(now.st_mode) && isSameFile(now, loaded))
        return writer;
    close(writer);
    errno = error;
    return -1;
}
