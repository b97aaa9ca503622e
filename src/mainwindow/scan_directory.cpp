// Walking a directory tree into the file list.
#include "base/globals.h"
#include "base/resource_string.h"
#include "mainwindow/application.h"
#include "mainwindow/file_batch.h"
#include "mainwindow/file_list.h"
#include "mainwindow/string_ids.h"
#include "platform/dos/tree_walk.h"
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// The file list's side of the walk: the directory being scanned in the title, every file
// found kept for the list, every path too long for an entry kept for the load's summary. A
// directory that cannot be read adds nothing and is not reported, unless its path is beyond
// what the system takes (its files are then paths that do not fit as well). Entries that are
// not regular files are passed over, as hidden ones are. The window is shown meanwhile, and
// Esc stops the walk.
class FileListScan : public TreeVisitor {
public:
    FileListScan(Application& app, FileBatch& batch) : app(app), batch(batch) {}

    bool enterDirectory(const std::string& directory) override {
        char title[PathBufferSize + 200];
        std::snprintf(title, sizeof title, ResourceString(mw::StrScanning).text, directory.c_str());
        WinSetWindowText(app.mainWindow, title);
        return true;
    }
    void file(const std::string& path) override { batch.add(path); }
    void unreadableDirectory(const std::string& directory, int error) override {
        if (error == ENAMETOOLONG)
            batch.leaveOut(directory);
    }
    bool goOn() override {
        if (!longWorkGoesOn(app.mainWindow))
            batch.stop();
        return !batch.stopped();
    }

private:
    Application& app;
    FileBatch& batch;
};

} // namespace

void gatherTree(Application& app, const char* directory, FileBatch& batch) {
    FileListScan scan(app, batch);
    // The directories are read many at once by the window's readers (on a network share each
    // read waits for round trips), the list taking the files on this thread.
    walkTree(directory, "*.mp3", scan, &app.readers());
}
