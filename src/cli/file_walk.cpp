#include "cli/file_walk.h"

#include "base/globals.h"
#include "platform/dos/tree_walk.h"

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

// Every "*.mp3" of the tree and each entry of that name that is not a regular file, as found
// in the order by path; each directory or entry that could not be read (as Other), after them.
class NamedFiles : public TreeVisitor {
public:
    NamedFiles(const std::function<void(NamedPath&&)>& found, const std::function<bool()>& goOn)
        : found(found), stillWanted(goOn) {}
    void file(const std::string& path) override { found(walkedFile(path)); }
    void notRegularFile(const std::string& path) override {
        found({path, NamedPath::NotRegular, 0});
    }
    void unreadableDirectory(const std::string& directory, int error) override {
        found({directory, NamedPath::Other, error});
    }
    void unreadableEntry(const std::string& path, int error) override {
        found({path, NamedPath::Other, error});
    }
    bool goOn() override { return !stillWanted || stillWanted(); }

private:
    const std::function<void(NamedPath&&)>& found;
    const std::function<bool()>& stillWanted;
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

bool namesDirectory(FileInFolder at, NamedPath& named) {
    struct stat status;
    named.error = 0;
    named.seenRegular = false;
    if (fstatat(at.folder, at.name, &status, 0) != 0) {
        int error = errno;
        named.kind = error == ENOENT || error == ENOTDIR ? NamedPath::Missing : NamedPath::Other;
        named.error = error;
        return false;
    }
    if (S_ISREG(status.st_mode)) {
        named.kind = regularFileKind(named.path);
        named.seenRegular = true;
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        named.kind = NamedPath::Other;
        return false;
    }
    return true;
}

void walkNamedPaths(const std::string& directory, WorkPool* pool,
                    const std::function<void(NamedPath&&)>& found,
                    const std::function<bool()>& goOn) {
    NamedFiles walked(found, goOn);
    walkTree(directory, "*.mp3", walked, pool, WalkOrder::byPath);
}

void expandPathInto(const std::string& argument, FileInFolder at, std::vector<NamedPath>& found) {
    found.resize(1);
    found.front().path.assign(argument);
    if (!namesDirectory(at, found.front()))
        return;
    found.clear();
    walkNamedPaths(argument, nullptr,
                   [&found](NamedPath&& named) { found.push_back(std::move(named)); });
}
