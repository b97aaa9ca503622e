// Internal to the drive functions (drives.h): the mount table read as drives, and the return
// codes of drive failures.
#pragma once

#include "platform/os2types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The mount points of a mount table's text (the format of /proc/self/mounts: device, mount
// point, type, options ... separated by blanks, with blanks, tabs, newlines and backslashes
// of a field written as octal escapes such as "\040"), in its order: only the file systems
// that hold files (not proc, sysfs, cgroup, devpts and the other kernel interfaces, nor
// anything mounted inside /proc or /sys), each mount point once. Lines that are not understood
// are skipped.
std::vector<std::string> drivesOfMountTable(std::string_view text);

// The index of the drive that holds path (an absolute path): the longest mount point that is
// the path or a directory above it; npos when none does.
constexpr std::size_t NoDrive = std::size_t(-1);
std::size_t driveHolding(const std::vector<std::string>& drives, std::string_view path);

// The return code for an errno of reaching a drive: the codes that the drive functions name
// (drives.h) where one fits, else the errno itself.
APIRET driveError(int error);
