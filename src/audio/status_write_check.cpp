/*
 * Judges from a file's status and an open descriptor whether this process may write the file,
 * without trying a write. The user and group ids are read once, at construction, and serve every
 * later call. Answers about mounts are kept in a map shared between threads under a lock.
 */
#include "audio/status_write_check.h"

#include <algorithm>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr mode_t AnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

constexpr std::uint64_t UnchangeableAttributes = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;

// The immutable or append-only flag, where the status tells them (local file systems do; a
// network share has neither).
bool hasUnchangeableFlag(const struct statx& status) {
    // A flag counts only if the mask says the file system reports it.
    return (status.stx_attributes & status.stx_attributes_mask & UnchangeableAttributes) != 0;
}

bool isReadOnlyMount(int fd) {
    struct statvfs mount;
    return fstatvfs(fd, &mount) == 0 && (mount.f_flag & ST_RDONLY) != 0;
}

} // namespace

StatusWriteCheck::StatusWriteCheck() : user(geteuid()), group(getegid()) {
    int count = getgroups(0, nullptr);
    if (count > 0) {
        groups.resize(std::size_t(count));
        count = getgroups(count, groups.data());
        groups.resize(count > 0 ? std::size_t(count) : 0);
    }
}

// The first matching class decides alone, as in the kernel: an owner with mode 0466 is refused
// although group and others may write.
bool StatusWriteCheck::permissionAllows(const struct statx& status) const {
    if (user == 0)
        return true;
    if (status.stx_uid == user)
        return (status.stx_mode & S_IWUSR) != 0;
    if (status.stx_gid == group ||
        std::find(groups.begin(), groups.end(), gid_t(status.stx_gid)) != groups.end())
        return (status.stx_mode & S_IWGRP) != 0;
    return (status.stx_mode & S_IWOTH) != 0;
}

bool StatusWriteCheck::mountIsReadOnly(int fd, const struct statx& status) {
    if ((status.stx_mask & STATX_MNT_ID) == 0)
        return isReadOnlyMount(fd); // a kernel that names no mount: asked for each file
    {
        std::lock_guard<std::mutex> guard(lock);
        if (auto known = readOnlyMounts.find(status.stx_mnt_id); known != readOnlyMounts.end())
            return known->second;
    }
    // Asked without holding the lock, so two threads may both ask; emplace then keeps the first
    // answer.
    bool readOnly = isReadOnlyMount(fd);
    std::lock_guard<std::mutex> guard(lock);
    readOnlyMounts.emplace(status.stx_mnt_id, readOnly);
    return readOnly;
}

bool StatusWriteCheck::allows(int fd, const struct statx& status) {
    // The write-bit test comes first and binds root too: mode 0444 is refused before
    // permissionAllows can accept user 0.
    return (status.stx_mode & AnyWriteBit) != 0 && !hasUnchangeableFlag(status) &&
           permissionAllows(status) && !mountIsReadOnly(fd, status);
}
