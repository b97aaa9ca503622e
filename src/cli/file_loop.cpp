#include "cli/file_loop.h"

#include "base/globals.h"
#include "cli/cli_report.h"
#include "cli/folder_cursor.h"

#include <cstring>

namespace {

// at: where named is found (valid during the call only).
bool visit(const NamedPath& named, FileInFolder at,
           const std::function<bool(const NamedPath&, FileInFolder)>& onFile,
           const std::function<bool(const std::string&)>& onMissing) {
    switch (named.kind) {
    case NamedPath::File:
        return onFile(named, at);
    case NamedPath::Missing:
        if (onMissing)
            return onMissing(named.path);
        reportFileError(named.path, "no such file or directory");
        return false;
    case NamedPath::NotRegular:
        reportFileError(named.path, "not a regular file");
        return false;
    case NamedPath::TooLong:
        reportFileError(named.path,
                        "the path is longer than " + std::to_string(MaxPathLength) + " bytes");
        return false;
    case NamedPath::Other:
        break;
    }
    reportFileError(named.path, named.error != 0 ? std::strerror(named.error)
                                                 : "neither a regular file nor a directory");
    return false;
}

// Asks the processor to bring into its cache the item after next and the path of the next one:
// the kernel's work for each file pushes the list out of the cache, and every file then
// waited on memory for its path.
template <typename Item, typename PathOf>
void fetchAhead(const std::vector<Item>& items, std::size_t current, PathOf pathOf) {
    if (current + 2 < items.size())
        __builtin_prefetch(&items[current + 2]);
    if (current + 1 < items.size())
        __builtin_prefetch(pathOf(items[current + 1]).data());
}

} // namespace

int forEachNamedFile(const std::vector<std::string>& paths,
                     const std::function<bool(const std::string&)>& onFile,
                     const std::function<bool(const std::string&)>& onMissing) {
    return forEachNamedPath(
        paths, [&](const NamedPath& named, FileInFolder) { return onFile(named.path); }, onMissing);
}

int forEachNamedPath(const std::vector<std::string>& paths,
                     const std::function<bool(const NamedPath&, FileInFolder)>& onFile,
                     const std::function<bool(const std::string&)>& onMissing) {
    bool allSucceeded = true;
    FolderCursor cursor;
    std::vector<NamedPath> found; // kept from path to path with the memory of its paths
    for (std::size_t i = 0; i < paths.size(); ++i) {
        fetchAhead(paths, i, [](const std::string& path) -> const std::string& { return path; });
        const std::string& path = paths[i];
        FileInFolder given = cursor.locate(path);
        expandPathInto(path, given, found);
        for (std::size_t f = 0; f < found.size(); ++f) {
            fetchAhead(
                found, f, [](const NamedPath& named) -> const auto& { return named.path; });
            const NamedPath& named = found[f];
            // A path given alone is found where its status was just asked; what a walk found
            // is located in turn.
            FileInFolder at = named.path == path ? given : cursor.locate(named.path);
            if (!visit(named, at, onFile, onMissing))
                allSucceeded = false;
        }
    }
    return allSucceeded ? ExitSuccess : ExitFailure;
}
