#include "audio/rename_no_replace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Errors of link(2) that mean the file system keeps no hard links (FAT: EPERM).
bool noHardLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EMLINK;
}

} // namespace

// rename(2) silently replaces its target; renameat2 with RENAME_NOREPLACE refuses (EEXIST).
bool renameNoReplace(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (renameByLink(from, to)) {
        return true;
    }
    if (!noHardLinks(errno)) {
        return false;
    }
    return renameOverPlaceholder(from, to);
}

bool renameByLink(const char* from, const char* to) {
    if (link(from, to) != 0) {
        return false;
    }
    if (unlink(from) != 0) {
        // Saved because the unlink below may change errno.
        int error = errno;
        unlink(to);
        errno = error;
        return false;
    }
    return true;
}

bool renameOverPlaceholder(const char* from, const char* to) {
    // O_EXCL takes the name only while nothing has it, in any letter case the file system
    // counts as the same; the rename then replaces nothing but the empty file made here.
    int placeholder = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (placeholder < 0) {
        return false;
    }
    close(placeholder);
    if (rename(from, to) != 0) {
        int error = errno;
        unlink(to);
        errno = error;
        return false;
    }
    return true;
}
