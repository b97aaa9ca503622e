#include "cli/file_walk.h"

#include "base/globals.h"
#include "platform/dos/tree_walk.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A regular file: File, or TooLong when its path does not fit an entry of the window's list.
NamedPath regularFile(const std::string& path, bool seenJustNow) {
    bool fits = path.size() <= std::size_t(MaxPathLength);
    return {path, fits ? NamedPath::File : NamedPath::TooLong, 0, seenJustNow};
}

// Every "*.mp3" of the tree and each entry of that name that is not a regular file; each
// directory or entry that could not be read (as Other).
class NamedFiles : public TreeVisitor {
public:
    void file(const std::string& path) override { files.push_back(regularFile(path, false)); }
    void notRegularFile(const std::string& path) override {
        files.push_back({path, NamedPath::NotRegular, 0});
    }
    void unreadableDirectory(const std::string& directory, int error) override {
        unreadable.push_back({directory, NamedPath::Other, error});
    }
    void unreadableEntry(const std::string& path, int error) override {
        unreadable.push_back({path, NamedPath::Other, error});
    }

    std::vector<NamedPath> files;
    std::vector<NamedPath> unreadable;
};

} // namespace

std::vector<NamedPath> expandPath(const std::string& argument) {
    return expandPath(argument, {AT_FDCWD, argument.c_str()});
}

std::vector<NamedPath> expandPath(const std::string& argument, FileInFolder at) {
    struct stat status;
    if (fstatat(at.folder, at.name, &status, 0) != 0) {
        int error = errno;
        NamedPath::Kind kind =
            error == ENOENT || error == ENOTDIR ? NamedPath::Missing : NamedPath::Other;
        return {{argument, kind, error}};
    }
    if (S_ISREG(status.st_mode))
        return {regularFile(argument, true)};
    if (!S_ISDIR(status.st_mode))
        return {{argument, NamedPath::Other, 0}};
    NamedFiles found;
    walkTree(argument, "*.mp3", found);
    std::vector<NamedPath>& files = found.files;
    auto byPath = [](const NamedPath& a, const NamedPath& b) { return a.path < b.path; };
    auto samePath = [](const NamedPath& a, const NamedPath& b) { return a.path == b.path; };
    std::sort(files.begin(), files.end(), byPath);
    files.erase(std::unique(files.begin(), files.end(), samePath), files.end());
    files.insert(files.end(), found.unreadable.begin(), found.unreadable.end());
    return files;
}
