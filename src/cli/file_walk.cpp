#include "cli/file_walk.h"

#include "platform/dos/tree_walk.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// Every "*.mp3" of the tree, and each directory that could not be read (as Other).
class NamedFiles : public TreeVisitor {
public:
    void file(const std::string& path) override { files.push_back({path, NamedPath::File, 0}); }
    void unreadableDirectory(const std::string& directory, int error) override {
        unreadable.push_back({directory, NamedPath::Other, error});
    }

    std::vector<NamedPath> files;
    std::vector<NamedPath> unreadable;
};

} // namespace

std::vector<NamedPath> expandPath(const std::string& argument) {
    struct stat status;
    if (stat(argument.c_str(), &status) != 0) {
        int error = errno;
        NamedPath::Kind kind =
            error == ENOENT || error == ENOTDIR ? NamedPath::Missing : NamedPath::Other;
        return {{argument, kind, error}};
    }
    if (S_ISREG(status.st_mode))
        return {{argument, NamedPath::File, 0}};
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
