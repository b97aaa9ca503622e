// The start of the program on the screen (run it under Xvfb; first_paint.sh does): the steps
// of the program's entry, with a fresh profile of the default settings (but for the warning
// about files without a frame header, which the generated trees are), and a start path when
// one is given. Prints, in milliseconds from TARVO_BENCH_T0 (nanoseconds of the realtime
// clock, taken by the caller just before it started this program; else from the entry):
//   entry  - the entry function runs
//   paint  - the main window first paints on the screen
//   loaded - the start path is listed and nothing but the main window is shown any more
// then closes the window. The paint must come within 100 ms whatever the start path holds.
//   first_paint_bench [START_PATH]
#include "base/globals.h"
#include "mainwindow/application.h"
#include "platform/dos/executable_resources.h"
#include "platform/dos/module.h"
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/window_class.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_driver_class.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double startMs = 0; // TARVO_BENCH_T0, or the entry
double paintMs = -1;
double loadedMs = -1;

// The main window's frame on the screen, or nullptr.
QWidget* mainFrame() {
    const Application* app = currentApplication();
    QtDriver* driver = runningQtDriver();
    return app != nullptr && app->mainWindow != 0 && driver != nullptr
               ? driver->widgetOf(app->mainWindow)
               : nullptr;
}

// Notes the first paint of the main window (or of one of its controls) on the screen.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (paintMs < 0 && event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget* frame = mainFrame();
            if (frame != nullptr && static_cast<QWidget*>(watched)->window() == frame)
                paintMs = nowMs();
        }
        return false;
    }
};

// The number of top-level windows shown.
int shownWindows() {
    int shown = 0;
    for (HWND window : topLevelWindows())
        shown += WinIsWindowVisible(window) ? 1 : 0;
    return shown;
}

// Looks every 10 ms: once the load is over and its notice gone, notes the time and closes.
MRESULT watcherProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_TIMER)
        return WinDefWindowProc(window, msg, mp1, mp2);
    Application* app = currentApplication();
    if (paintMs < 0 || app == nullptr || app->mainWindow == 0 || shownWindows() != 1 ||
        (app->startPath != nullptr && app->fileCount == 0))
        return 0;
    char title[64] = "";
    WinQueryWindowText(app->mainWindow, sizeof title, title);
    if (std::string(title) != "Tarvo 2.52")
        return 0;
    WinStopTimer(anchorBlock, window, 1);
    loadedMs = nowMs();
    WinPostMsg(app->mainWindow, WM_CLOSE, 0, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* given = std::getenv("TARVO_BENCH_T0");
    startMs = given != nullptr ? double(std::strtoll(given, nullptr, 10)) / 1e6 : nowMs();
    double entryMs = nowMs();
    std::string error;
    if (!startQtDriver(argc, argv, error)) {
        std::fprintf(stderr, "first_paint_bench: %s\n", error.c_str());
        return EXIT_FAILURE;
    }
    FirstPaint firstPaint;
    qApp->installEventFilter(&firstPaint);
    std::string pattern = (fs::temp_directory_path() / "tarvo-paint-XXXXXX").string();
    fs::path profile = ::mkdtemp(pattern.data());
    std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
    std::snprintf(profileDirectory, PathBufferSize, "%s", profile.c_str());
    {
        // The defaults, but for the warning about files without frames (the generated trees).
        AppSettings settings((profile / "tarvo.ini").c_str());
        settings.setFlag(SettingNoInvalidMp3Warning, 1);
    }
    registerExecutableResources(executableResources, executableResourcesSize);
    anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    HWND watcher = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 99,
                                   nullptr, nullptr);
    WinSubclassWindow(watcher, watcherProc);
    WinStartTimer(anchorBlock, watcher, 1, 10);
    languageModuleHandle = 0;
    int status = Application(argc > 1 ? argv[1] : nullptr).run();
    WinDestroyWindow(watcher);
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    stopQtDriver();
    fs::remove_all(profile);
    std::printf("entry %.1f ms\npaint %.1f ms\nloaded %.1f ms\n", entryMs - startMs,
                paintMs - startMs, loadedMs - startMs);
    return status;
}
