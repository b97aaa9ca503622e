// The change notices a screen driver mirrors the model from: which change is told, in which
// order, and none while updates of a window are off.
#include "platform/pm/window_class.h"
#include "pm_test_support.h"

namespace {
// A notice names the window and the kind of change but not the new value.
struct Notice {
    HWND window;
    WindowChange change;
    bool operator==(const Notice&) const = default;
};

class NoticeDriver : public HeadlessDriver {
public:
    std::vector<Notice> notices;
    void windowChanged(HWND window, WindowChange change) override {
        // The base driver handles the change first, so scripts and loops work as without the
        // recording.
        HeadlessDriver::windowChanged(window, change);
        notices.push_back({window, change});
    }
};

class NoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is installed before any window exists, so it hears of them from their
        // creation on.
        setCurrentDriver(&driver);
        frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "F", 0, 0, 0, 100, 100, 0, HWND_TOP, 1,
                                nullptr, nullptr);
        child = WinCreateWindow(frame, WC_FRAME, "c", WS_VISIBLE, 0, 0, 10, 10, frame, HWND_TOP, 2,
                                nullptr, nullptr);
        // Creating the windows produced notices of its own; each test starts from an empty list.
        driver.notices.clear();
    }
    void TearDown() override {
        // The windows go while the driver is still installed. The pointer is then cleared, because
        // the driver is a member and dies with the fixture.
        WinTerminate(0);
        setCurrentDriver(nullptr);
    }
    NoticeDriver driver;
    HWND frame = 0, child = 0;
};
} // namespace

// Eight calls give seven notices, in call order: the second move changes nothing and is not told.
TEST_F(NoticeTest, EachChangeIsToldOnceAndOnlyWhenSomethingChanged) {
    // With SWP_MOVE alone the zero width and height are ignored, so only a move is told.
    WinSetWindowPos(child, HWND_TOP, 5, 5, 0, 0, SWP_MOVE);
    WinSetWindowPos(child, HWND_TOP, 5, 5, 0, 0, SWP_MOVE); // same place: nothing
    WinSetWindowText(child, "new");
    WinShowWindow(child, FALSE);
    WinEnableWindow(child, FALSE);
    ULONG colour = 0xFF;
    WinSetPresParam(child, PP_BACKGROUNDCOLOR, 4, &colour);
    controlChanged(child);
    WinDestroyWindow(child);
    using C = WindowChange;
    EXPECT_EQ(driver.notices, (std::vector<Notice>{{child, C::moved},
                                                   {child, C::text},
                                                   {child, C::visible},
                                                   {child, C::enabled},
                                                   {child, C::presParam},
                                                   {child, C::controlState},
                                                   {child, C::destroyed}}));
}

// Turning updates off for the frame silences its child as well.
TEST_F(NoticeTest, NothingIsToldWhileUpdatesAreOffAndEverythingWhenTheyResume) {
    WinEnableWindowUpdate(frame, FALSE);
    WinSetWindowText(child, "quiet");
    EXPECT_TRUE(driver.notices.empty());
    // Showing the frame is what resumes the updates here; there is no call that enables them
    // again.
    WinShowWindow(frame, TRUE);
    // The whole state of both windows follows, the frame first.
    ASSERT_FALSE(driver.notices.empty());
    EXPECT_EQ(driver.notices.front(), (Notice{frame, WindowChange::moved}));
    // The text set during the silence is not lost, but told now.
    EXPECT_NE(
        std::find(driver.notices.begin(), driver.notices.end(), Notice{child, WindowChange::text}),
        driver.notices.end());
}

TEST_F(NoticeTest, ADialogIsToldBeforeItsControlsAndItsLoopIsBracketed) {
    ASSERT_TRUE(useResources("DIALOG \"D\", 5, 0, 0, 50, 50 { PUSHBUTTON \"x\", 7, 0, 0, 9, 9 }"));
    // Queued now and run by WinProcessDlg below, which would otherwise have no step to end it.
    driver.close();
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, 0, 5, nullptr);
    ASSERT_NE(dialog, 0u);
    ASSERT_GE(driver.notices.size(), 2u);
    EXPECT_EQ(driver.notices[0], (Notice{dialog, WindowChange::created}));
    EXPECT_EQ(driver.notices[1], (Notice{WinWindowFromID(dialog, 7), WindowChange::created}));
    // Leaves only the notices of the loop for the order checks.
    driver.notices.clear();
    WinProcessDlg(dialog);
    // Gives the position of a notice, or the size of the list when it is absent.
    auto at = [&](Notice n) {
        return std::find(driver.notices.begin(), driver.notices.end(), n) - driver.notices.begin();
    };
    EXPECT_LT(at({dialog, WindowChange::visible}), at({dialog, WindowChange::modalStart}));
    EXPECT_LT(at({dialog, WindowChange::modalStart}), at({dialog, WindowChange::modalEnd}));
    // Catches a missing modalEnd: its position would equal the size and still pass the check
    // above.
    EXPECT_LT(at({dialog, WindowChange::modalEnd}), static_cast<long>(driver.notices.size()));
}
