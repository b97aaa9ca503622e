// Whether a file may be written, answered from what the status of the open file already says,
// for reading many files where each question to the file system would cost a round trip on a
// network share. A file about to be written is still asked about in full (writable_file.h),
// and its open for writing stays the real test.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// The status a load asks for, so that allows() has what it needs.
constexpr unsigned StatusWriteCheckWanted = STATX_UID | STATX_GID | STATX_MNT_ID;

class StatusWriteCheck {
public:
    // Takes the effective user's ids and groups as they are now.
    StatusWriteCheck();

    // True unless the status of the regular file open as fd (a statx with at least STATX_MODE
    // and StatusWriteCheckWanted) shows that it may not be written: no write permission bit at
    // all (which stops root too); for anyone but root no write bit of the class the user falls
    // in (owner, group or others, as the mode gives them); the immutable or append-only flag
    // where the status tells them; a read-only mount, asked once per mount (statvfs) while the
    // object lives. Not looked at: access control lists, capabilities other than root's and a
    // server's own refusal (the open for writing finds those). May be called from any thread.
    bool allows(int fd, const struct statx& status);

private:
    bool permissionAllows(const struct statx& status) const;
    bool mountIsReadOnly(int fd, const struct statx& status);

    uid_t user;
    gid_t group;
    std::vector<gid_t> groups;                    // supplementary
    std::mutex lock;                              // guards readOnlyMounts
    std::map<std::uint64_t, bool> readOnlyMounts; // by mount id: whether it is read-only
};
