#include "cli/file_walk.h"

#include "platform/dos/find.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Calls visit with every name that the search for spec lists, one entry per call.
template <typename Visit> void forEachEntry(const std::string& spec, ULONG attribute, Visit visit) {
    HDIR dir = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    APIRET rc =
        DosFindFirst(spec.c_str(), &dir, attribute, &found, sizeof found, &count, FIL_STANDARD);
    while (rc == NO_ERROR) {
        visit(found.achName);
        count = 1;
        rc = DosFindNext(dir, &found, sizeof found, &count);
    }
    DosFindClose(dir);
}

// Subdirectories first, then the "*.mp3" files of directory itself; the search of directory
// stays open while its subdirectories are walked, which is what ends link cycles.
void scanDirectory(const std::string& directory, std::vector<std::string>& files) {
    std::string separator = !directory.empty() && directory.back() == '/' ? "" : "/";
    forEachEntry(directory + separator + "*", MUST_HAVE_DIRECTORY | FILE_DIRECTORY,
                 [&](const char* name) {
                     if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                         scanDirectory(directory + separator + name, files);
                 });
    forEachEntry(directory + separator + "*.mp3", FILE_NORMAL | FILE_READONLY | FILE_ARCHIVED,
                 [&](const char* name) { files.push_back(directory + separator + name); });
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
    std::vector<std::string> files;
    scanDirectory(argument, files);
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    std::vector<NamedPath> named;
    for (std::string& file : files)
        named.push_back({std::move(file), NamedPath::File, 0});
    return named;
}
