// What a folder holds, to compare before a command and after its undo: every file under it by
// its path relative to the folder, with its bytes and its extended attributes.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/xattr.h>

struct SnapshotFile {
    std::string bytes;
    std::map<std::string, std::string> attributes; // name -> value

    bool operator==(const SnapshotFile&) const = default;
};

using FolderSnapshot = std::map<std::string, SnapshotFile>;

inline std::map<std::string, std::string> attributesOf(const std::string& path) {
    std::map<std::string, std::string> attributes;
    char names[4096];
    ssize_t length = llistxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < length; at += ssize_t(std::strlen(names + at)) + 1) {
        char value[4096];
        ssize_t size = lgetxattr(path.c_str(), names + at, value, sizeof value);
        attributes[names + at] = std::string(value, size > 0 ? std::size_t(size) : 0);
    }
    return attributes;
}

inline FolderSnapshot snapshotOf(const std::filesystem::path& folder) {
    FolderSnapshot snapshot;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        snapshot[std::filesystem::relative(entry.path(), folder).string()] = {
            bytes.str(), attributesOf(entry.path().string())};
    }
    return snapshot;
}

// The differences of two snapshots, one line a file, for a failure message ("" when none).
inline std::string differences(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::string lines;
    for (const auto& [name, file] : before) {
        auto found = after.find(name);
        if (found == after.end())
            lines += "gone: " + name + "\n";
        else if (found->second.bytes != file.bytes)
            lines += "other bytes: " + name + "\n";
        else if (found->second.attributes != file.attributes)
            lines += "other attributes: " + name + "\n";
    }
    for (const auto& [name, file] : after)
        if (before.count(name) == 0)
            lines += "new: " + name + "\n";
    return lines;
}
