/*
 * Hands each file that the PATH arguments lead to over to a callback and folds the outcomes into
 * one exit code. A FolderCursor locates each argument, expandPathInto turns it into NamedPaths,
 * and visit sends each of these to the file callback, the missing callback or an error report. The
 * quiet walk shares the locating and expanding but keeps only the regular files, and it touches
 * neither progress nor exit code.
 */
#include "cli/file_loop.h"

#include "base/globals.h"
#include "cli/cli_report.h"
#include "cli/folder_cursor.h"
#include "cli/progress_line.h"
#include "cli/standard_output.h"

#include <cstring>

bool reportNotAFile(const NamedPath& named) {
    switch (named.kind) {
    case NamedPath::File:
        return true;
    case NamedPath::Missing:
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
    // error is 0 when the status query worked but found, say, a FIFO given by name; strerror(0)
    // would then describe no failure at all.
    reportFileError(named.path, named.error != 0 ? std::strerror(named.error)
                                                 : "neither a regular file nor a directory");
    return false;
}

namespace {

// at: where named is found (valid during the call only).
bool visit(const NamedPath& named, FileInFolder at,
           const std::function<bool(const NamedPath&, FileInFolder)>& onFile,
           const std::function<bool(const std::string&)>& onMissing) {
    if (named.kind == NamedPath::File)
        return onFile(named, at);
    // An empty std::function throws when called, so without onMissing the path falls through to
    // the report, which counts as a failure.
    if (named.kind == NamedPath::Missing && onMissing)
        return onMissing(named.path);
    return reportNotAFile(named);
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
    // Goes from true to false only: one failed path fails the run, while the paths after it are
    // still visited.
    bool allSucceeded = true;
    startProgress();
    FolderCursor cursor;
    std::vector<NamedPath> found; // kept from path to path with the memory of its paths
    for (const std::string& path : paths) {
        FileInFolder given = cursor.locate(path);
        expandPathInto(path, given, found);
        for (const NamedPath& named : found) {
            if (standardOutputFailed()) { // what was done could no longer be told
                clearProgress();
                return ExitFailure;
            }
            // A path given alone is found where its status was just asked; what a walk found
            // is located in turn.
            FileInFolder at = named.path == path ? given : cursor.locate(named.path);
            if (!visit(named, at, onFile, onMissing))
                allSucceeded = false;
            countProgress();
        }
    }
    clearProgress();
    // A readable directory without any "*.mp3" leaves found empty and so counts as success.
    return allSucceeded ? ExitSuccess : ExitFailure;
}

void forEachFileQuietly(const std::vector<std::string>& paths,
                        const std::function<bool(const NamedPath&, FileInFolder)>& onFile) {
    FolderCursor cursor;
    std::vector<NamedPath> found;
    for (const std::string& path : paths) {
        FileInFolder given = cursor.locate(path);
        expandPathInto(path, given, found);
        for (const NamedPath& named : found) {
            if (named.kind != NamedPath::File)
                continue;
            // Locating path again would count as a second path in the same folder: for "a/x.mp3"
            // alone, the cursor would open "a/" for nothing.
            FileInFolder at = named.path == path ? given : cursor.locate(named.path);
            if (!onFile(named, at))
                return;
        }
    }
}
