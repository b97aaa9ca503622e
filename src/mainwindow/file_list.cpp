#include "mainwindow/file_list.h"

#include "app/notify.h"
#include "app/show_error.h"
#include "audio/audio_file.h"
#include "base/globals.h"
#include "base/resource_string.h"
#include "batch/id3v2_files.h"
#include "mainwindow/application.h"
#include "mainwindow/audio_reports.h"
#include "mainwindow/commands.h"
#include "mainwindow/file_batch.h"
#include "mainwindow/id3v2_line.h"
#include "mainwindow/leave_file.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/stream_panel.h"
#include "mainwindow/string_ids.h"
#include "mainwindow/tag_edits.h"
#include "mainwindow/tag_fields.h"
#include "mainwindow/window_helpers.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

HWND fileListOf(const Application& app) {
    return control(app.mainWindow, mw::IdFileList);
}

// Indexes of the file list travel as whole LONGs: the list may hold far more than 32,767 files.
LONG selectedEntry(const Application& app) {
    return LONG(LONGFROMMR(
        WinSendMsg(fileListOf(app), LM_QUERYSELECTION, MPFROMLONG(ULONG(LIT_FIRST)), 0)));
}

// Selects entry index and closes the drop-down list; the selection runs showCurrent.
void selectEntry(Application& app, LONG index) {
    HWND list = fileListOf(app);
    WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(ULONG(index)), MPFROMLONG(TRUE));
    WinSendMsg(list, CBM_SHOWLIST, MPFROMLONG(FALSE), 0);
}

} // namespace

void PathsNotListed::add(const std::string& path) {
    if (count == 0 || path < first)
        first = path;
    ++count;
}

void reportNotListed(const PathsNotListed& notListed) {
    if (notListed.count == 0)
        return;
    showError(ResourceString(mw::StrErrorCaption).text, ResourceString(mw::StrPathsNotListed).text,
              notListed.count, notListed.first.c_str());
}

void addFile(Application& app, const char* path, PathsNotListed& notListed) {
    FileBatch batch(notListed);
    batch.add(path);
    batch.insertInto(app);
}

void gatherPath(Application& app, const char* path, FileBatch& batch) {
    if (batch.stopped())
        return; // the person stopped the load
    struct stat status = {};
    // The error number is the status query's own; a status that was read (a pipe, a device)
    // has none, rather than whatever an earlier call left in errno.
    int error = stat(path, &status) == 0 ? 0 : errno;
    if (error == 0 && S_ISREG(status.st_mode))
        batch.add(path);
    else if (error == 0 && S_ISDIR(status.st_mode))
        gatherTree(app, path, batch);
    else
        reportNotFileOrDirectory(path, error);
}

ULONG addPath(Application& app, const char* path, PathsNotListed& notListed) {
    FileBatch batch(notListed);
    gatherPath(app, path, batch);
    return batch.insertInto(app);
}

ULONG addPath(Application& app, const char* path) {
    PathsNotListed notListed;
    ULONG added = addPath(app, path, notListed);
    reportNotListed(notListed);
    return added;
}

void notifyLoaded(ULONG added) {
    if (added == 0) // a text without placeholders is shown as it stands, even with a "%" in it
        notify(ResourceString(mw::StrNothingAddedCaption).text, "%s",
               ResourceString(mw::StrNothingAdded).text);
    else if (added == 1)
        notify(ResourceString(mw::StrFilesAddedCaption).text, ResourceString(mw::StrFileAdded).text,
               1);
    else
        notify(ResourceString(mw::StrFilesAddedCaption).text,
               ResourceString(mw::StrFilesAdded).text, added);
}

ULONG loadPath(Application& app, const char* path) {
    HPOINTER previous = WinQueryPointer(HWND_DESKTOP);
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
    ULONG added = addPath(app, path);
    selectFirstOrShow(app);
    if (app.settings->getFlag(SettingNotifyLoad))
        notifyLoaded(added);
    app.settings->setWorkDirectory(path);
    WinSetPointer(HWND_DESKTOP, previous);
    showWindowTitle(app);
    return added;
}

bool querySelectedPath(const Application& app, char* path) {
    path[0] = '\0';
    LONG index = selectedEntry(app);
    if (index == LIT_NONE)
        return false;
    WinSendMsg(fileListOf(app), LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(index, PathBufferSize),
               MPFROMP(path));
    return true;
}

void selectFirstOrShow(Application& app) {
    if (app.fileCount != 0 && selectedEntry(app) == LIT_NONE)
        selectEntry(app, 0);
    else
        showSelectedEntry(app);
}

void removeSelected(Application& app) {
    if (app.mainWindow == 0 || app.fileCount == 0)
        return;
    LONG index = selectedEntry(app);
    if (index == LIT_NONE || !mayLeaveShownFile(app))
        return;
    app.currentFile.reset();
    LONG left =
        LONG(LONGFROMMR(WinSendMsg(fileListOf(app), LM_DELETEITEM, MPFROMLONG(ULONG(index)), 0)));
    --app.fileCount;
    if (app.fileCount == 0)
        enableControl(app.mainWindow, mw::IdFileList, false);
    if (left <= 0) {
        showCurrent(app);
        return;
    }
    selectEntry(app, index < left ? index : left - 1);
}

void clearList(Application& app) {
    if (!mayLeaveShownFile(app))
        return;
    app.currentFile.reset();
    WinSendMsg(fileListOf(app), LM_DELETEALL, 0, 0);
    app.fileCount = 0;
    showCurrent(app);
}

// While an entry of a vanished file is replaced by its neighbour: the neighbour's selection
// reports itself, and loadSelected shows it.
static bool replacingVanished = false;

// Makes a fresh AudioFile of the selected entry current; without a selection no file is
// current. A file that vanished is reported and its entry leaves the list; the entry that takes
// its place (the one before, when it was the last) is selected and made current instead, as
// after Remove entry, so that the count, the selection and the displays agree.
static void loadSelected(Application& app) {
    HWND list = fileListOf(app);
    app.currentFile.reset();
    for (LONG index = selectedEntry(app); index != LIT_NONE; index = selectedEntry(app)) {
        char path[PathBufferSize] = "";
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(index, PathBufferSize),
                   MPFROMP(path));
        auto file =
            std::make_unique<AudioFile>(path, PathLook::lookFirst, id3v2FilesOf(*app.settings));
        reportLoad(*file, !app.settings->getFlag(SettingNoInvalidMp3Warning));
        LoadState state = file->loadResult.state;
        if (state != LoadState::Missing && state != LoadState::NotRegular) {
            app.currentFile = std::move(file);
            return;
        }
        // Gone, or something other than a regular file took its name: the entry leaves.
        if (state == LoadState::Missing)
            reportCannotOpen(path, file->loadResult.error);
        WinSendMsg(list, LM_DELETEITEM, MPFROMLONG(ULONG(index)), 0);
        if (--app.fileCount == 0)
            return;
        replacingVanished = true;
        WinSendMsg(list, LM_SELECTITEM,
                   MPFROMLONG(ULONG(index < LONG(app.fileCount) ? index : LONG(app.fileCount) - 1)),
                   MPFROMLONG(TRUE));
        replacingVanished = false;
    }
}

void showCurrent(Application& app) {
    if (app.mainWindow == 0 || replacingVanished)
        return;
    if (app.fileCount != 0) {
        // The count is on the screen behind any box that reading the file brings up.
        showCount(app);
        loadSelected(app);
    } else {
        app.currentFile.reset();
        app.trackCounter = 0;
    }
    showCount(app);
    showStreamInfo(app);
    showId3v2Texts(app);
    showTagFields(app);
    updateCommands(app);
}

void showCount(Application& app) {
    enableControl(app.mainWindow, mw::IdFileList, app.fileCount != 0);
    char text[MaxMessageLength + 1];
    if (app.fileCount == 0)
        std::snprintf(text, sizeof text, "%s", ResourceString(mw::StrNoFiles).text);
    else if (app.fileCount == 1)
        std::snprintf(text, sizeof text, "%s", ResourceString(mw::StrOneFile).text);
    else
        std::snprintf(text, sizeof text, ResourceString(mw::StrFiles).text, app.fileCount);
    setControlText(app.mainWindow, mw::IdFileCount, text);
}
