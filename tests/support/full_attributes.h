// A regular file whose extended attributes leave no room for another one, so that recording
// .LONGNAME after a rename fails while the rename itself works (file systems without user
// attributes are rare now; FIFOs refuse them, but FIFOs are not renamed).
#pragma once

#include <cerrno>
#include <string>
#include <sys/xattr.h>

// Fills the user attributes of path with ever smaller values until not even a one-byte value
// under a two-letter name fits. Returns the errno of the last refusal (ENOSPC, E2BIG ...), or
// 0 when the file system takes no user attributes at all or never refused.
inline int fillUserAttributes(const std::string& path) {
    if (setxattr(path.c_str(), "user.t", "1", 1, 0) != 0)
        return 0;
    std::string value(2000, 'x');
    int count = 0;
    int refusal = 0;
    while (!value.empty() && count < 100000) {
        std::string name = "user." + std::to_string(count);
        if (setxattr(path.c_str(), name.c_str(), value.data(), value.size(), XATTR_CREATE) == 0) {
            ++count;
            continue;
        }
        refusal = errno;
        value.resize(value.size() / 2);
    }
    return refusal;
}
