/*
 * Turns statx results into FileIdentity values, from a path or a status already fetched, through
 * one shared check.
 */
#include "audio/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

static_assert(FileIdentityStatus == (STATX_INO | STATX_MTIME));

FileIdentity identityOfStatus(const struct statx& status) {
    // statx can succeed without filling every requested field; stx_mask tells which ones hold
    // values.
    if ((status.stx_mask & FileIdentityStatus) != FileIdentityStatus ||
        (status.stx_mask & STATX_SIZE) == 0) {
        // Two unknown identities compare equal, so known must be checked too.
        return {};
    }
    return {makedev(status.stx_dev_major, status.stx_dev_minor),
            status.stx_ino,
            status.stx_size,
            status.stx_mtime.tv_sec,
            status.stx_mtime.tv_nsec,
            true};
}

FileIdentity fileIdentityAt(const char* path) {
    struct statx status;
    // Flags 0 follow a symbolic link to its target.
    if (statx(AT_FDCWD, path, 0, FileIdentityStatus | STATX_SIZE, &status) != 0) {
        return {};
    }
    return identityOfStatus(status);
}
