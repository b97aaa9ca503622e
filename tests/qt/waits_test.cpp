// The driver waits on Qt's events: a tone plays while the screen goes on, a window shown just
// before long work is on the screen when the work begins, a notice during the work shows the
// model's change without running Qt's events, and what the model lets go is freed by the next
// wait.
#include "platform/dos/beep.h"
#include "platform/qt/widgets.h"
#include "qt_test_support.h"
#include "support/temp_dir.h"

#include <QMenuBar>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
const char* const Dialogs = R"(
DIALOG "Waits", 100, 10, 20, 200, 100
BEGIN
  DEFPUSHBUTTON "OK", DID_OK, 150, 5, 40, 14
END
DIALOG "Shown late", 101, 30, 30, 120, 60
BEGIN
  PUSHBUTTON "Cancel", DID_CANCEL, 5, 5, 40, 14
END
MENU 7
BEGIN
  SUBMENU "~File", 100
  BEGIN
    MENUITEM "~Open", 40
  END
END
)";

class WaitsTest : public QtDriverTest {
protected:
    void SetUp() override {
        QtDriverTest::SetUp();
        dialog = showDialogOf(Dialogs, 100);
        ASSERT_NE(dialog, 0u);
    }
    void TearDown() override {
        setWaitPointer(false);
        QtDriverTest::TearDown();
    }
    static void setWaitPointer(bool wait) {
        WinSetPointer(HWND_DESKTOP,
                      WinQuerySysPointer(HWND_DESKTOP, wait ? SPTR_WAIT : SPTR_ARROW, FALSE));
    }
    FrameWidget* frame(HWND window) const { return dynamic_cast<FrameWidget*>(widget(window)); }

    HWND dialog = 0;
};

// A player of its own first on PATH for the test's time.
class PlayerOnPath {
public:
    explicit PlayerOnPath(const std::string& script) {
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        std::ofstream(folder.file("aplay")) << script;
        ::chmod(folder.file("aplay").c_str(), 0755);
        ::setenv("PATH", (folder.path().string() + ":" + savedPath).c_str(), 1);
    }
    ~PlayerOnPath() { ::setenv("PATH", savedPath.c_str(), 1); }
    std::string file(const char* name) const { return folder.file(name); }

private:
    TempDir folder;
    std::string savedPath;
};

// The player plays only once the screen's thread has run a timer: were the thread asleep while
// the tone sounds, the player would wait until it is stopped, and the tone would not count.
TEST_F(WaitsTest, TheScreenGoesOnWhileATonePlays) {
    TempDir marks;
    const std::string go = marks.file("go"), played = marks.file("played");
    PlayerOnPath player("#!/bin/sh\ncat >/dev/null\nwhile [ ! -e '" + go +
                        "' ]; do sleep 0.01; done\ntouch '" + played + "'\n");
    bool ranDuringTheTone = false;
    QTimer::singleShot(0, [&] {
        std::ofstream{go};
        ranDuringTheTone = true;
    });
    EXPECT_EQ(DosBeep(440, 20), 0u);
    EXPECT_TRUE(ranDuringTheTone);
    EXPECT_TRUE(fs::exists(played)) << "the tone was not played to its end";
}

// The work that follows the wait pointer keeps the screen's thread busy: a window shown just
// before it must already be on the screen, painted.
TEST_F(WaitsTest, AWindowShownJustBeforeLongWorkIsOnTheScreenWhenTheWorkBegins) {
    HWND late = WinLoadDlg(HWND_DESKTOP, dialog, recordingDialogProc, 0, 101, nullptr);
    ASSERT_NE(late, 0u);
    WinShowWindow(late, TRUE);
    setWaitPointer(true);
    FrameWidget* shown = frame(late);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->windowHandle(), nullptr);
    EXPECT_TRUE(shown->windowHandle()->isExposed());
    WinDestroyWindow(late);
}

// A notice comes in the middle of the model's work: the title shows at once, and nothing of Qt
// runs meanwhile that could reach the model (a timer, a queued call, a drag).
TEST_F(WaitsTest, ANoticeDuringLongWorkShowsTheTitleAndRunsNoneOfQtsEvents) {
    setWaitPointer(true);
    QThread::msleep(60); // past the 50 ms within which the driver shows no further title
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    WinSetWindowText(dialog, "Scanning /music/Album 1");
    EXPECT_EQ(widget(dialog)->windowTitle().toStdString(), "Scanning /music/Album 1");
    EXPECT_FALSE(ran);
    deliverInput(dialog);
    EXPECT_TRUE(ran) << "the wait runs it";
}

// A new menu replaces the frame's bar; the old bar goes off the screen at once and is freed
// by the next wait, as a loop of Qt's own frees what was let go.
TEST_F(WaitsTest, AReplacedMenuBarIsFreedByTheNextWait) {
    ASSERT_NE(WinLoadMenu(dialog, 0, 7), 0u);
    driver->flush();
    QPointer<QMenuBar> old = frame(dialog)->menuBar();
    ASSERT_FALSE(old.isNull());
    ASSERT_NE(WinLoadMenu(dialog, 0, 7), 0u);
    driver->flush();
    EXPECT_NE(frame(dialog)->menuBar(), old.data());
    EXPECT_TRUE(old.isNull() || !old->isVisible());
    deliverInput(dialog);
    EXPECT_TRUE(old.isNull());
}

} // namespace
