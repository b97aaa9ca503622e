/*
 * Adapts the Application to the ListHost interface, mostly by passing calls on to its members and
 * to the main window's free functions. Loading a file also reports on it. Besides the application
 * it holds only the edits saved by keepShownEdits, which showCurrentKeepingEdits puts back once
 * the file is shown anew.
 */
#include "mainwindow/window_list_host.h"

#include "batch/id3v2_files.h"
#include "mainwindow/application.h"
#include "mainwindow/audio_reports.h"
#include "mainwindow/file_list.h"
#include "mainwindow/leave_file.h"
#include "mainwindow/main_window_ids.h"
#include "mainwindow/tag_edits.h"
#include "mainwindow/window_helpers.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

HWND WindowListHost::mainWindow() const {
    return app.mainWindow;
}

HWND WindowListHost::fileList() const {
    return control(app.mainWindow, mw::IdFileList);
}

ULONG WindowListHost::fileCount() const {
    return app.fileCount;
}

SettingsRegistry& WindowListHost::settings() const {
    return *app.settings;
}

const GenreList& WindowListHost::genres() const {
    return *app.genres;
}

std::unique_ptr<AudioFile> WindowListHost::loadFile(const std::string& path) {
    auto file =
        std::make_unique<AudioFile>(path.c_str(), PathLook::lookFirst, id3v2FilesOf(*app.settings));
    reportLoaded(*file);
    return file;
}

void WindowListHost::reportLoaded(const AudioFile& file) {
    // The setting turns the warning off, hence the negation.
    reportLoad(file, !app.settings->getFlag(SettingNoInvalidMp3Warning));
}

WorkPool& WindowListHost::readers() {
    return app.readers();
}

std::size_t WindowListHost::filesAhead() const {
    return app.filesAhead();
}

void WindowListHost::releaseCurrentFile() {
    app.currentFile.reset();
}

ApplyOffer WindowListHost::tagFieldsToApply() {
    // The leading :: names the free function; without it the lookup would stop at this member.
    return ::tagFieldsToApply(app);
}

bool WindowListHost::mayLeaveShownFile() {
    return ::mayLeaveShownFile(app);
}

void WindowListHost::showCurrent() {
    ::showCurrent(app);
}

std::string WindowListHost::keepShownEdits() {
    // Replaces edits kept earlier. The returned path is empty when there is no current file.
    kept = keepEdits(app);
    return app.currentFile ? app.currentFile->path : std::string();
}

void WindowListHost::showCurrentKeepingEdits(FieldSet written) {
    ::showCurrent(app);
    restoreEditsLeftOut(app, kept, written);
    // The edits are used up: a second call without a new keepShownEdits has none to restore.
    kept = {};
}
