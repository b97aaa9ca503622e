// Walking a directory tree into the file list.
#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/file_list.h"
#include "mainwindow/string_ids.h"
#include "platform/dos/tree_walk.h"
#include "platform/pm/pmwin.h"

#include <cstdio>
#include <string>

namespace {

// The file list's side of the walk: the directory being scanned in the title, every file
// found added. A directory whose path does not fit an entry of the list holds no file that
// could be listed; an unreadable directory adds nothing and is not reported.
class FileListScan : public TreeVisitor {
public:
    explicit FileListScan(Application& app) : app(app) {}

    bool enterDirectory(const std::string& directory) override {
        if (directory.size() > std::size_t(MaxPathLength))
            return false;
        char title[PathBufferSize + 200];
        std::snprintf(title, sizeof title, ResourceString(mw::StrScanning).text, directory.c_str());
        WinSetWindowText(app.mainWindow, title);
        return true;
    }
    void file(const std::string& path) override { addFile(app, path.c_str()); }

private:
    Application& app;
};

} // namespace

ULONG scanDirectory(Application& app, const char* directory) {
    ULONG before = app.fileCount;
    FileListScan scan(app);
    walkTree(directory, "*.mp3", scan);
    return app.fileCount - before;
}
