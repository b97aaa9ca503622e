#include "cli/file_walk.h"

#include "base/globals.h"
#include "platform/dos/tree_walk.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace {

// A regular file: File, or TooLong when its path does not fit an entry of the window's list.
NamedPath::Kind regularFileKind(const std::string& path) {
    return path.size() <= std::size_t(MaxPathLength) ? NamedPath::File : NamedPath::TooLong;
}

// A regular file a walk found by its directory entry.
NamedPath walkedFile(const std::string& path) {
    return {path, regularFileKind(path), 0, true};
}

// found holding argument alone, its path copied into the memory found already had.
void foundAlone(std::vector<NamedPath>& found, const std::string& argument, NamedPath::Kind kind,
                int error, bool seenRegular = false) {
    found.resize(1);
    NamedPath& named = found.front();
    named.path.assign(argument);
    named.kind = kind;
    named.error = error;
    named.seenRegular = seenRegular;
}

// Every "*.mp3" of the tree and each entry of that name that is not a regular file; each
// directory or entry that could not be read (as Other).
class NamedFiles : public TreeVisitor {
public:
    void file(const std::string& path) override { files.push_back(walkedFile(path)); }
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
    std::vector<NamedPath> found;
    expandPathInto(argument, at, found);
    return found;
}

void expandPathInto(const std::string& argument, FileInFolder at, std::vector<NamedPath>& found) {
    struct stat status;
    if (fstatat(at.folder, at.name, &status, 0) != 0) {
        int error = errno;
        NamedPath::Kind kind =
            error == ENOENT || error == ENOTDIR ? NamedPath::Missing : NamedPath::Other;
        foundAlone(found, argument, kind, error);
        return;
    }
    if (S_ISREG(status.st_mode)) {
        foundAlone(found, argument, regularFileKind(argument), 0, true);
        return;
    }
    if (!S_ISDIR(status.st_mode)) {
        foundAlone(found, argument, NamedPath::Other, 0);
        return;
    }
    NamedFiles walked;
    walkTree(argument, "*.mp3", walked);
    std::vector<NamedPath>& files = walked.files;
    auto byPath = [](const NamedPath& a, const NamedPath& b) { return a.path < b.path; };
    auto samePath = [](const NamedPath& a, const NamedPath& b) { return a.path == b.path; };
    std::sort(files.begin(), files.end(), byPath);
    files.erase(std::unique(files.begin(), files.end(), samePath), files.end());
    files.insert(files.end(), walked.unreadable.begin(), walked.unreadable.end());
    found = std::move(files);
}
