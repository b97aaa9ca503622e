// Windows of the model: handles, words, positions, texts, visibility, presentation
// parameters and the order of destruction.
#include "platform/pm/window_class.h"
#include "pm_test_support.h"

#include <cstring>

namespace {
// Kept apart from dialogLog, because these tests record ordinary windows and not dialogs.
MessageLog windowLog;

MRESULT recordingWindowProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    windowLog.record(window, msg, mp1, mp2);
    return WinDefWindowProc(window, msg, mp1, mp2);
}

// Gives each test a hidden frame with one child. The child's style is visible and its procedure
// records what arrives.
class WindowTest : public PmTest {
protected:
    void SetUp() override {
        // The base must run first: it installs the driver that the windows below are created
        // under.
        PmTest::SetUp();
        WinRegisterClass(0, "Recorder", recordingWindowProc, 0, 0);
        // Drops messages and watched kinds left by the test before, so nothing is recorded until
        // this test calls watch.
        windowLog = MessageLog{};
        frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Frame", 0, 10, 20, 300, 200, 0, HWND_TOP,
                                1, nullptr, nullptr);
        child = WinCreateWindow(frame, "Recorder", "child", WS_VISIBLE, 5, 6, 50, 20, frame,
                                HWND_TOP, 42, nullptr, nullptr);
    }
    HWND frame = 0;
    HWND child = 0;
};
} // namespace

TEST_F(WindowTest, HandlesAreFoundByIdAndStaleHandlesAnswerNothing) {
    EXPECT_EQ(WinWindowFromID(frame, 42), child);
    EXPECT_EQ(WinWindowFromID(frame, 43), 0u);
    EXPECT_EQ(WinQueryWindowUShort(child, QWS_ID), 42);
    EXPECT_EQ(WinQueryWindow(child, QW_PARENT), frame);
    EXPECT_EQ(WinQueryWindow(child, QW_OWNER), frame);
    ASSERT_TRUE(WinDestroyWindow(child));
    EXPECT_FALSE(WinIsWindow(0, child));
    EXPECT_FALSE(WinSetWindowText(child, "x"));
    // Sending to a handle that is gone gives a null result; the window procedure is not reached.
    EXPECT_EQ(WinSendMsg(child, WM_USER, nullptr, nullptr), nullptr);
    EXPECT_EQ(WinCreateWindow(frame, "NoSuchClass", "", 0, 0, 0, 1, 1, frame, HWND_TOP, 2, nullptr,
                              nullptr),
              0u);
}

TEST_F(WindowTest, WindowWordsKeepTheirValuesAndRefuseBadOffsets) {
    EXPECT_TRUE(WinSetWindowUShort(frame, QWS_XRESTORE, 11));
    EXPECT_TRUE(WinSetWindowUShort(frame, QWS_YMINIMIZE, 66));
    EXPECT_EQ(WinQueryWindowUShort(frame, QWS_XRESTORE), 11);
    EXPECT_EQ(WinQueryWindowUShort(frame, QWS_YMINIMIZE), 66);
    // A word that was not set reads as 0.
    EXPECT_EQ(WinQueryWindowUShort(frame, QWS_CXRESTORE), 0);
    EXPECT_TRUE(WinSetWindowULong(frame, QWL_USER, 0xDEADBEEF));
    EXPECT_EQ(WinQueryWindowULong(frame, QWL_USER), 0xDEADBEEFu);
    int object = 0;
    // Uses the same place as the number above, which it overwrites.
    EXPECT_TRUE(WinSetWindowPtr(frame, QWL_USER, &object));
    EXPECT_EQ(WinQueryWindowPtr(frame, QWL_USER), &object);
    // Only two bytes are left at this offset and a ULONG needs four, so the write is refused. A
    // read far outside gives 0.
    EXPECT_FALSE(WinSetWindowULong(frame, WindowUserBytes - 2, 1));
    EXPECT_EQ(WinQueryWindowULong(frame, 1000), 0u);
    EXPECT_EQ(WinQueryWindowULong(child, QWL_STYLE) & WS_VISIBLE, WS_VISIBLE);
}

TEST_F(WindowTest, PositionsAreKeptAsGivenAndOnlyTheFlaggedPartsChange) {
    SWP pos;
    ASSERT_TRUE(WinQueryWindowPos(child, &pos));
    EXPECT_EQ(pos.x, 5);
    EXPECT_EQ(pos.y, 6);
    EXPECT_EQ(pos.cx, 50);
    EXPECT_EQ(pos.cy, 20);
    EXPECT_EQ(pos.hwnd, child);
    // The size 7 by 8 is passed too but must be ignored, since only SWP_MOVE is set. The next call
    // does the reverse: it sizes and ignores the position 1, 2.
    WinSetWindowPos(child, HWND_TOP, 100, 200, 7, 8, SWP_MOVE);
    ASSERT_TRUE(WinQueryWindowPos(child, &pos));
    EXPECT_EQ(pos.x, 100);
    EXPECT_EQ(pos.cx, 50);
    WinSetWindowPos(child, HWND_TOP, 1, 2, 7, 8, SWP_SIZE);
    ASSERT_TRUE(WinQueryWindowPos(child, &pos));
    EXPECT_EQ(pos.x, 100);
    EXPECT_EQ(pos.cx, 7);
    EXPECT_EQ(pos.cy, 8);
}

TEST_F(WindowTest, VisibleNeedsEveryParentVisible) {
    // The child has WS_VISIBLE from the start, so the answer depends on its parent alone.
    EXPECT_FALSE(WinIsWindowVisible(child)); // the frame is hidden
    WinShowWindow(frame, TRUE);
    EXPECT_TRUE(WinIsWindowVisible(child));
    WinEnableWindow(child, FALSE);
    EXPECT_FALSE(WinIsWindowEnabled(child));
    // Disabling goes no further up: the parent stays enabled.
    EXPECT_TRUE(WinIsWindowEnabled(frame));
}

TEST_F(WindowTest, TextsAreCutToTheBufferWithTheirNul) {
    WinSetWindowText(child, "Hello world");
    char buffer[6];
    // Filled with x so that the NUL after "Hello" can only come from the call. Six bytes hold five
    // letters and the NUL, and the result counts the letters only.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(WinQueryWindowText(child, sizeof buffer, buffer), 5);
    EXPECT_STREQ(buffer, "Hello");
    // The length is that of the whole text, not of the part that fitted the buffer.
    EXPECT_EQ(WinQueryWindowTextLength(child), 11);
    char big[40];
    EXPECT_EQ(WinQueryDlgItemText(frame, 42, sizeof big, big), 11u);
    EXPECT_TRUE(WinSetDlgItemText(frame, 42, ""));
    EXPECT_EQ(WinQueryWindowTextLength(child), 0);
}

TEST_F(WindowTest, PresParamsInheritFromParentsAndReportTheirChange) {
    // Only the child records. Its own change is the single entry, so a child is not told when a
    // colour it inherits changes on the frame.
    windowLog.watch({WM_PRESPARAMCHANGED});
    ULONG colour = 0x00E0C080;
    WinSetPresParam(frame, PP_BACKGROUNDCOLOR, 4, &colour);
    // The length counts the NUL: "10.Helv" has 7 characters, so 8 bytes go in and 8 come back
    // below.
    WinSetPresParam(child, PP_FONTNAMESIZE, 8, const_cast<char*>("10.Helv"));
    EXPECT_TRUE(
        sameSequence(windowLog.messages, {{child, WM_PRESPARAMCHANGED, PP_FONTNAMESIZE, 0}}));
    ULONG read = 0, found = 0;
    // The child has no colour of its own, so the search goes on to the frame. The result is the
    // number of bytes read, and found receives the kind that matched.
    EXPECT_EQ(WinQueryPresParam(child, PP_BACKGROUNDCOLOR, 0, &found, 4, &read, 0), 4u);
    EXPECT_EQ(read, colour);
    EXPECT_EQ(found, PP_BACKGROUNDCOLOR);
    // With QPF_NOINHERIT the frame is not asked, so the result is 0 bytes.
    EXPECT_EQ(WinQueryPresParam(child, PP_BACKGROUNDCOLOR, 0, nullptr, 4, &read, QPF_NOINHERIT),
              0u);
    char font[80];
    EXPECT_EQ(WinQueryPresParam(child, PP_FONTNAMESIZE, 0, nullptr, sizeof font, font, 0), 8u);
    EXPECT_STREQ(font, "10.Helv");
}

// The tooltip is the window's own: the driver shows it for that window, never for its children,
// and takes it away when it is removed or the window goes.
TEST_F(WindowTest, ATooltipBelongsToItsWindowUntilItIsRemoved) {
    HWND other = WinCreateWindow(frame, "Recorder", "", WS_VISIBLE, 60, 6, 50, 20, frame, HWND_TOP,
                                 43, nullptr, nullptr);
    WinSetPresParam(frame, PP_TOOLTIPTEXT, 6, const_cast<char*>("Frame"));
    WinSetPresParam(child, PP_TOOLTIPTEXT, 9, const_cast<char*>("Save tag"));
    WinSetPresParam(other, PP_TOOLTIPTEXT, 5, const_cast<char*>("Next"));
    EXPECT_EQ(driver.tooltips, (std::map<HWND, std::string>{
                                   {frame, "Frame"}, {child, "Save tag"}, {other, "Next"}}));
    // Takes away the frame's text only; the child's stays. The other window loses its text by
    // being destroyed.
    WinRemovePresParam(frame, PP_TOOLTIPTEXT);
    WinDestroyWindow(other);
    EXPECT_EQ(driver.tooltips, (std::map<HWND, std::string>{{child, "Save tag"}}));
}

TEST_F(WindowTest, DestroyingSendsWmDestroyParentFirstAndFreesChildren) {
    HWND grandchild =
        WinCreateWindow(child, "Recorder", "", 0, 0, 0, 1, 1, child, HWND_TOP, 1, nullptr, nullptr);
    // Set after the grandchild is created, so the log holds only what the destruction sends.
    windowLog.watch({WM_DESTROY});
    WinDestroyWindow(child);
    EXPECT_TRUE(sameSequence(windowLog.messages,
                             {{child, WM_DESTROY, 0, 0}, {grandchild, WM_DESTROY, 0, 0}}));
    EXPECT_FALSE(WinIsWindow(0, grandchild));
    // The parent no longer finds the id once the child is gone.
    EXPECT_EQ(WinWindowFromID(frame, 42), 0u);
}

// The message posted first must be missing from the log, because no message loop runs in this
// test. The sent one has already arrived when WinSendMsg returns.
TEST_F(WindowTest, PostedMessagesWaitForTheLoopAndSentOnesArriveAtOnce) {
    windowLog.watch({WM_USER, WM_USER + 1});
    EXPECT_TRUE(WinPostMsg(child, WM_USER + 1, MPFROMLONG(1), nullptr));
    WinSendMsg(child, WM_USER, MPFROMLONG(2), nullptr);
    EXPECT_TRUE(sameSequence(windowLog.messages, {{child, WM_USER, 2, 0}}));
}

TEST_F(WindowTest, FocusMovesWithSetFocusAndActivatesTheFrame) {
    WinShowWindow(frame, TRUE);
    windowLog.watch({WM_SETFOCUS});
    WinSetFocus(HWND_DESKTOP, child);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), child);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
    // The TRUE in mp2 says that the window gains the focus.
    EXPECT_TRUE(sameSequence(windowLog.messages, {{child, WM_SETFOCUS, 0, TRUE}}));
}

// The frame placement cases below are worked out from this screen of 1920 by 1080.
TEST_F(WindowTest, SystemValuesComeFromTheDriver) {
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1920);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 1080);
}

// The frame in SetUp has no menu: its margins are the borders (1) and a title bar of 22.
struct FramePlaceCase {
    const char* name;
    LONG x, y, cx, cy;     // asked for
    LONG placedX, placedY; // where it lands
};
// Positions count from the bottom left. The left and bottom limits are 1, the border. On the right
// a frame 300 wide may start at 1919 - 300 = 1619. At the top, border and title bar take 1 + 22 =
// 23, so a height of 200 allows y up to 857. A frame too big for the screen keeps its left edge at
// 1 and its title bar on the screen, so its bottom goes below: 1080 - 23 - 1500 = -443.
const FramePlaceCase FramePlaces[] = {
    {"fits", 100, 100, 300, 200, 100, 100},
    {"off the left and the bottom", -40, -30, 300, 200, 1, 1},
    {"past the right", 1800, 100, 300, 200, 1919 - 300, 100},
    {"title bar above the top", 100, 1000, 300, 200, 100, 1080 - 23 - 200},
    {"wider and higher than the screen", 50, 50, 2500, 1500, 1, 1080 - 23 - 1500},
};

TEST_F(WindowTest, AFrameThatTheProgramPlacesStaysWhollyOnTheScreen) {
    for (const FramePlaceCase& c : FramePlaces) {
        SCOPED_TRACE(c.name);
        // Sets position and size together, so a case does not depend on where the one before left
        // the frame.
        WinSetWindowPos(frame, 0, c.x, c.y, c.cx, c.cy, SWP_MOVE | SWP_SIZE);
        SWP pos{};
        WinQueryWindowPos(frame, &pos);
        EXPECT_EQ(pos.x, c.placedX);
        EXPECT_EQ(pos.y, c.placedY);
        EXPECT_EQ(pos.cx, c.cx) << "the size stays as asked";
        // The child's position is relative to the frame and must not follow the correction.
        WinQueryWindowPos(child, &pos);
        EXPECT_EQ(pos.x, 5) << "children keep their places in the frame";
    }
}

TEST_F(WindowTest, AFramePutPartlyOffTheScreenByThePersonStaysThere) {
    WinShowWindow(frame, TRUE);
    // Asks for the same place as the second case above, but as input from the person, so it is not
    // moved to 1, 1.
    ASSERT_TRUE(inputMoveWindow(frame, -40, -30, 300, 200));
    SWP pos{};
    WinQueryWindowPos(frame, &pos);
    EXPECT_EQ(pos.x, -40);
    EXPECT_EQ(pos.y, -30);
}
