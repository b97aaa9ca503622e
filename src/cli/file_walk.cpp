#include "cli/file_walk.h"

#include "platform/dos/find.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Calls visit with every name that the search for spec lists, one entry per call. Returns
// false when the directory could not be read (an empty match is no failure).
template <typename Visit> bool forEachEntry(const std::string& spec, ULONG attribute, Visit visit) {
    HDIR dir = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    APIRET rc =
        DosFindFirst(spec.c_str(), &dir, attribute, &found, sizeof found, &count, FIL_STANDARD);
    if (rc != NO_ERROR)
        return rc == ERROR_NO_MORE_FILES;
    while (rc == NO_ERROR) {
        visit(found.achName);
        count = 1;
        rc = DosFindNext(dir, &found, sizeof found, &count);
    }
    DosFindClose(dir);
    return rc == ERROR_NO_MORE_FILES;
}

// Subdirectories first, then the "*.mp3" files of directory itself; the search of directory
// stays open while its subdirectories are walked, which is what ends link cycles. A directory
// that cannot be read is added to unreadable.
void scanDirectory(const std::string& directory, std::vector<NamedPath>& files,
                   std::vector<NamedPath>& unreadable) {
    std::string separator = !directory.empty() && directory.back() == '/' ? "" : "/";
    bool readable = forEachEntry(
        directory + separator + "*", MUST_HAVE_DIRECTORY | FILE_DIRECTORY, [&](const char* name) {
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                scanDirectory(directory + separator + name, files, unreadable);
        });
    if (!readable) {
        unreadable.push_back({directory, NamedPath::Other, EACCES});
        return;
    }
    forEachEntry(directory + separator + "*.mp3", FILE_NORMAL, [&](const char* name) {
        files.push_back({directory + separator + name, NamedPath::File, 0});
    });
}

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
    std::vector<NamedPath> files;
    std::vector<NamedPath> unreadable;
    scanDirectory(argument, files, unreadable);
    auto byPath = [](const NamedPath& a, const NamedPath& b) { return a.path < b.path; };
    auto samePath = [](const NamedPath& a, const NamedPath& b) { return a.path == b.path; };
    std::sort(files.begin(), files.end(), byPath);
    files.erase(std::unique(files.begin(), files.end(), samePath), files.end());
    files.insert(files.end(), unreadable.begin(), unreadable.end());
    return files;
}
