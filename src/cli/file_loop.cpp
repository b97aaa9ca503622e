#include "cli/file_loop.h"

#include "base/globals.h"
#include "cli/cli_report.h"
#include "cli/folder_cursor.h"

#include <cstring>

namespace {

bool visit(const NamedPath& named, FolderCursor& cursor,
           const std::function<bool(const NamedPath&, FileInFolder)>& onFile,
           const std::function<bool(const std::string&)>& onMissing) {
    switch (named.kind) {
    case NamedPath::File:
        return onFile(named, cursor.locate(named.path));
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
    for (const std::string& path : paths) {
        for (const NamedPath& named : expandPath(path, cursor.locate(path))) {
            if (!visit(named, cursor, onFile, onMissing))
                allSucceeded = false;
        }
    }
    return allSucceeded ? ExitSuccess : ExitFailure;
}
