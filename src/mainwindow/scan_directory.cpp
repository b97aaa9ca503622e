// Walking a directory tree into the file list.
#include "app/globals.h"
#include "app/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/file_list.h"
#include "platform/dos/find.h"
#include "platform/pm/pmwin.h"

#include <cstdio>
#include <cstring>
#include <string>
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
    void scanSubdirectories(const std::string& prefix);
    void addFiles(const std::string& prefix);
    bool enter(const std::string& directory);

    Application& app;
    std::vector<DirectoryId> walking; // the directories from the root of the walk down
};

// Calls visit with every name that matches spec with the given attributes.
template <typename Visit> void findEach(const std::string& spec, ULONG attributes, Visit visit) {
    HDIR handle = HDIR_CREATE;
    FILEFINDBUF3 found = {};
    ULONG count = 1;
    APIRET rc =
        DosFindFirst(spec.c_str(), &handle, attributes, &found, sizeof found, &count, FIL_STANDARD);
    if (rc != NO_ERROR)
        return; // nothing found, or the directory cannot be read; no handle is open
    while (rc == NO_ERROR && count == 1) {
        visit(found.achName);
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
    scanSubdirectories(prefix);
    addFiles(prefix);
    walking.pop_back();
}

void TreeScan::scanSubdirectories(const std::string& prefix) {
    std::vector<std::string> names;
    findEach(prefix + "*", MUST_HAVE_DIRECTORY | FILE_DIRECTORY, [&](const char* name) {
        if (name[0] != '.') // ".", ".." and hidden directories
            names.emplace_back(name);
    });
    for (const std::string& name : names)
        scan(prefix + name);
}

void TreeScan::addFiles(const std::string& prefix) {
    findEach(prefix + "*.mp3", FILE_NORMAL | FILE_READONLY | FILE_ARCHIVED,
             [&](const char* name) { addFile(app, (prefix + name).c_str()); });
}

} // namespace

ULONG scanDirectory(Application& app, const char* directory) {
    ULONG before = app.fileCount;
    TreeScan(app).scan(directory);
    return app.fileCount - before;
}
