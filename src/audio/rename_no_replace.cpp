/*
 * Renames in one kernel call where that is supported, else by a link and unlink pair.
 */
#include "audio/rename_no_replace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// rename(2) silently replaces its target; renameat2 with RENAME_NOREPLACE refuses (EEXIST).
bool renameNoReplace(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only these two errors lead to the fallback; others, such as EEXIST, are final.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    return renameByLink(from, to);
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
