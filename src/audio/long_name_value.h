// The .LONGNAME attribute of a file as its bytes stand, whoever wrote it: kept before a change
// that rewrites it (a rename), so that the change can be undone exactly.
#pragma once

#include <string>

struct LongNameValue {
    bool present = false; // the file has the attribute
    std::string bytes;    // its value, as it is (any bytes)

    bool operator==(const LongNameValue&) const = default;
};

// The attribute of path (a link itself, not followed); not present when it has none, when the
// file system keeps no user attributes, or when it cannot be read.
LongNameValue readLongNameValue(const char* path);

// Makes the attribute of path (a link itself) hold value, or removes it when value is not
// present (an attribute already missing counts as removed). 0, or the errno of what failed.
int putLongNameValue(const char* path, const LongNameValue& value);
