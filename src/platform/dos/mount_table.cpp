#include "platform/dos/mount_table.h"

#include "platform/dos/drives.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace {
// Kernel interfaces and other file systems without files of a person.
constexpr std::array<std::string_view, 27> PseudoTypes = {
    "proc",      "sysfs",    "cgroup",      "cgroup2",    "devpts",     "devtmpfs", "mqueue",
    "hugetlbfs", "debugfs",  "tracefs",     "securityfs", "pstore",     "bpf",      "configfs",
    "fusectl",   "efivarfs", "binfmt_misc", "autofs",     "rpc_pipefs", "nsfs",     "selinuxfs",
    "smackfs",   "nfsd",     "usbfs",       "xenfs",      "cpuset",     "ipathfs"};

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// A field with its octal escapes ("\040") decoded; a backslash without three octal digits
// stays as it is.
std::string decodeField(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            text += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                         (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// The first `count` blank-separated fields of a line; fewer when the line has fewer.
std::vector<std::string_view> fieldsOf(std::string_view line, std::size_t count) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (fields.size() < count) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

bool isInside(std::string_view path, std::string_view directory) {
    if (directory == "/")
        return !path.empty() && path[0] == '/';
    return path.substr(0, directory.size()) == directory &&
           (path.size() == directory.size() || path[directory.size()] == '/');
}

bool holdsFiles(std::string_view type, std::string_view mountPoint) {
    if (std::find(PseudoTypes.begin(), PseudoTypes.end(), type) != PseudoTypes.end())
        return false;
    return mountPoint.size() > 0 && mountPoint[0] == '/' && !isInside(mountPoint, "/proc") &&
           !isInside(mountPoint, "/sys");
}
} // namespace

std::vector<std::string> drivesOfMountTable(std::string_view text) {
    std::vector<std::string> drives;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::vector<std::string_view> fields = fieldsOf(text.substr(start, end - start), 3);
        start = end + 1;
        if (fields.size() < 3)
            continue;
        std::string mountPoint = decodeField(fields[1]);
        if (holdsFiles(decodeField(fields[2]), mountPoint) &&
            std::find(drives.begin(), drives.end(), mountPoint) == drives.end())
            drives.push_back(std::move(mountPoint));
    }
    return drives;
}

std::size_t driveHolding(const std::vector<std::string>& drives, std::string_view path) {
    std::size_t found = NoDrive;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        if (isInside(path, drives[i]) &&
            (found == NoDrive || drives[i].size() > drives[found].size()))
            found = i;
    }
    return found;
}

APIRET driveError(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ERROR_INVALID_DRIVE; // the drive's directory is not there
    case ENOMEDIUM:
    case EIO:
    case ENODEV:
    case ENXIO:
    case ENOTCONN: // a file system process that ended
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNREFUSED:
    case ECONNRESET:
    case ESHUTDOWN:
        return ERROR_NOT_READY;
    case EMEDIUMTYPE:
    case EUCLEAN: // a damaged file system
        return ERROR_NOT_DOS_DISK;
    case ENOKEY: // an encrypted directory whose key is not loaded
    case EKEYEXPIRED:
    case EKEYREVOKED:
    case EKEYREJECTED:
        return ERROR_DRIVE_LOCKED;
    case ENAMETOOLONG:
        return ERROR_BUFFER_OVERFLOW;
    case ENOTBLK:
    case EISDIR:
    case ETXTBSY:
        // Never met reading a directory, but equal to codes above (15, 21, 26): passed on as
        // themselves they would show those codes' texts.
        return ERROR_NOT_READY;
    default:
        return APIRET(error);
    }
}
