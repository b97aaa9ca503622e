// What a file was when it was read: which file (device and inode), how long and when it was
// last modified. A command that plans a change from what it read changes the file later only
// while it is still the same.
#pragma once

#include <cstdint>

struct FileIdentity {
    std::uint64_t device = 0; // the file system's device number (major and minor)
    std::uint64_t inode = 0;
    std::uint64_t size = 0;                // bytes
    std::int64_t modifiedSeconds = 0;      // the modification time ...
    std::uint32_t modifiedNanoseconds = 0; // ... and its fraction
    bool known = false;                    // false when the file could not be opened and looked at

    bool operator==(const FileIdentity&) const = default;
};

struct statx;

// The statx(2) mask of what an identity needs besides the size (the device comes with every
// answer).
constexpr unsigned FileIdentityStatus = 0x100U | 0x40U; // STATX_INO | STATX_MTIME

// The identity that status (asked with at least FileIdentityStatus and the size) tells; unknown
// where the file system does not tell the inode or the modification time.
FileIdentity identityOfStatus(const struct statx& status);

// The identity of what path names now, following links; unknown when it cannot be looked at.
FileIdentity fileIdentityAt(const char* path);
