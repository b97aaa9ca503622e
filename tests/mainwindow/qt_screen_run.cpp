/*
 * Lets a test callback look at the real main window from inside its blocking modal loop. A hidden
 * watcher window is subclassed and given a timer; the loop dispatches the tick to the watcher's
 * procedure, which calls the callback held in a file-level pointer. That pointer is shared state,
 * so runs cannot overlap.
 */
#include "qt_screen_run.h"

#include "base/globals.h"
#include "mainwindow/application.h"
#include "platform/pm/window_class.h"
#include "platform/qt/qt_driver.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

void (*firstTick)(HWND) = nullptr;

// A window of its own whose timer hands the running main window to the test once.
MRESULT watcherProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_TIMER)
        return WinDefWindowProc(window, msg, mp1, mp2);
    // Stopped before the callback, so that a callback that dispatches messages or outlasts 300 ms
    // is not entered again.
    WinStopTimer(anchorBlock, window, 1);
    firstTick(currentApplication() != nullptr ? currentApplication()->mainWindow : 0);
    return 0;
}

} // namespace

fs::path makeScreenTestRoot(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so it needs the writable buffer of pattern.
    return ::mkdtemp(pattern.data());
}

bool runMainWindowOnScreen(const fs::path& root, const fs::path& folder,
                           void (*atFirstTick)(HWND mainWindow)) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "tarvo";
    char* argv[] = {name, nullptr};
    std::string error;
    if (!startQtDriver(argc, argv, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
    std::snprintf(profileDirectory, PathBufferSize, "%s", root.c_str());
    anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    {
        // The block destroys this settings object before Application is constructed.
        AppSettings settings((root / "tarvo.ini").c_str());
        settings.setInt(SettingNotifyStyle, NotifyStyleBeeps);
    }
    HWND watcher = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 99,
                                   nullptr, nullptr);
    EXPECT_NE(watcher, 0u);
    firstTick = atFirstTick;
    WinSubclassWindow(watcher, watcherProc);
    WinStartTimer(anchorBlock, watcher, 1, 300);
    std::string path = folder.string();
    // Blocks until the main window closes; the temporary Application is destroyed at the end of
    // this statement, before the queue goes.
    Application(path.c_str()).run();
    WinDestroyWindow(watcher);
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    stopQtDriver();
    return true;
}
