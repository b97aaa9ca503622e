// The screen driver itself (internal: startQtDriver in qt_driver.h makes and installs it;
// tests reach it through runningQtDriver).
#pragma once

#include "platform/dos/sound.h"
#include "platform/pm/driver.h"
#include "platform/qt/window_mirror.h"

#include <QElapsedTimer>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>

class HelpViewer;
class HelpViewers;

class QtDriver : public Driver, public Sound {
public:
    QtDriver(); // a QApplication must exist
    ~QtDriver() override;

    void windowChanged(HWND window, WindowChange change) override;
    void pointerChanged(HPOINTER pointer) override;
    ULONG messageBox(HWND owner, const std::string& text, const std::string& caption, ULONG id,
                     ULONG style) override;
    FileDialogAnswer fileDialog(const FileDialogRequest& request) override;
    void beep(ULONG frequency, ULONG duration) override; // a tone, else the desktop's bell
    Sound* sound() override { return this; }
    WaitResult waitForInput(HWND dialog, ULONG timeout) override;
    ULONG currentTime() override;
    LONG screenWidth() override;
    LONG screenHeight() override;
    FontMetrics dialogFont() override;
    FontMetrics fontMetrics(const std::string& font) override;
    void showHelp(const HelpRequest& request) override; // help_viewers.cpp
    void helpInstanceDestroyed(HWND instance) override; // help_viewers.cpp
    FrameMargins frameMargins(HWND frame) override;
    bool workGoesOn(HWND window) override; // busy_input.cpp

    // Queues an action of the person on window (input_queue.h), which ends the current wait.
    void post(HWND window, std::function<void()> action);
    // Shows every change of the model now (waitForInput does it before it waits).
    void flush() { mirror.flush(); }
    // The widget of a window (a FrameWidget for a top-level window), or nullptr.
    QWidget* widgetOf(HWND window) const { return mirror.widgetOf(window); }
    // The desktop session ends: every wait from now on is abandoned, open message boxes and
    // file dialogs are answered with Esc and no new one is shown.
    void endSession();
    // The help viewer of a help instance, or nullptr.
    HelpViewer* helpViewerOf(HWND instance) const;
    // The session goes on again (for tests that ended it).
    void resumeSession() { sessionEnded = false; }

private:
    struct Action {
        HWND window;
        std::function<void()> run;
    };
    void runActions();
    // Shows the model's changes while the model works (it waits for nothing meanwhile).
    void showNow();

    WindowMirror mirror;
    std::unique_ptr<QObject> inputFilter;
    std::unique_ptr<HelpViewers> helpViewers;
    std::unique_ptr<QObject> stopSignals;
    std::deque<Action> actions;
    QElapsedTimer clock;
    bool sessionEnded = false;
    bool waitPointer = false;
    qint64 lastProgressPaint = -1; // clock time of the last progress title shown during work
    qint64 lastWorkLook = -1;      // clock time long work last let the screen catch up
};

// The driver that startQtDriver installed, or nullptr.
QtDriver* runningQtDriver();
