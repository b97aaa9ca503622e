// Walking a directory tree into the file list.
#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/file_list.h"
#include "platform/dos/find.h"
#include "platform/pm/pmwin.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// Identity of a directory, so that a link back into the walk is not followed again.
using DirectoryId = std::pair<dev_t, ino_t>;

class TreeScan {
public:
    explicit TreeScan(Application& app) : app(app) {}
    void scan(const std::string& directory);

private:
    bool enter(const std::string& directory);

    Application& app;
    std::vector<DirectoryId> walking; // the directories from the root of the walk down
};

// True for a name ending in ".mp3" in any case of the extension.
bool isMp3Name(const char* name) {
    std::size_t length = std::strlen(name);
    return length >= 4 && strcasecmp(name + length - 4, ".mp3") == 0;
}

// Calls visit with every entry that matches spec with the given attributes.
template <typename Visit> void findEach(const std::string& spec, ULONG attributes, Visit visit) {
    HDIR handle = HDIR_CREATE;
    FILEFINDBUF3 found = {};
    ULONG count = 1;
    APIRET rc =
        DosFindFirst(spec.c_str(), &handle, attributes, &found, sizeof found, &count, FIL_STANDARD);
    if (rc != NO_ERROR)
        return; // nothing found, or the directory cannot be read; no handle is open
    while (rc == NO_ERROR && count == 1) {
        visit(found);
        count = 1;
        rc = DosFindNext(handle, &found, sizeof found, &count);
    }
    DosFindClose(handle);
}

bool TreeScan::enter(const std::string& directory) {
    struct stat status = {};
    if (stat(directory.c_str(), &status) != 0)
        return false;
    DirectoryId id{status.st_dev, status.st_ino};
    for (const DirectoryId& open : walking)
        if (open == id)
            return false; // a link cycle: this directory is being walked already
    walking.push_back(id);
    return true;
}

void TreeScan::scan(const std::string& directory) {
    if (directory.size() > std::size_t(MaxPathLength) || !enter(directory))
        return;
    std::string prefix = directory;
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    char title[PathBufferSize + 200];
    std::snprintf(title, sizeof title, ResourceString(14).text, directory.c_str());
    WinSetWindowText(app.mainWindow, title);
    // One pass over the directory finds both its subdirectories and its "*.mp3" files (hidden
    // entries are not listed); the subdirectories are walked first, then the files added.
    std::vector<std::string> subdirectories;
    std::vector<std::string> files;
    findEach(prefix + "*", FILE_DIRECTORY | FILE_READONLY | FILE_ARCHIVED,
             [&](const FILEFINDBUF3& found) {
                 if (found.achName[0] == '.')
                     return; // ".", ".." and hidden entries
                 if (found.attrFile & FILE_DIRECTORY)
                     subdirectories.emplace_back(found.achName);
                 else if (isMp3Name(found.achName))
                     files.emplace_back(found.achName);
             });
    for (const std::string& name : subdirectories)
        scan(prefix + name);
    for (const std::string& name : files)
        addFile(app, (prefix + name).c_str());
    walking.pop_back();
}

} // namespace

ULONG scanDirectory(Application& app, const char* directory) {
    ULONG before = app.fileCount;
    TreeScan(app).scan(directory);
    return app.fileCount - before;
}
