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
