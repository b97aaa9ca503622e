// Dialogs from a template and their modal loops, driven by the headless driver's scripted
// user: how a loop ends, the dialog manager's keys, posted messages and timers.
#include "pm_test_support.h"

#include <functional>
#include <optional>

namespace {
// The order of the controls matters: Tab and the arrows follow it, and the first tab stop gets the
// focus. "Keys" opens with a static text and has no WS_GROUP, so its controls form a single group.
const char* const TestDialogs = R"(
DIALOG "Test", 100, 10, 20, 200, 100
BEGIN
  ENTRYFIELD "", 12, 50, 80, 100, 8
  AUTOCHECKBOX "Check", 13, 5, 60, 80, 10
  AUTORADIOBUTTON "A", 21, 5, 40, 40, 10, WS_GROUP
  AUTORADIOBUTTON "B", 22, 50, 40, 40, 10
  AUTORADIOBUTTON "C", 23, 95, 40, 40, 10
  DEFPUSHBUTTON "OK", DID_OK, 5, 5, 40, 14, WS_GROUP
  PUSHBUTTON "Cancel", DID_CANCEL, 50, 5, 40, 14
  PUSHBUTTON "Apply", 30, 95, 5, 40, 14
END
DIALOG "Keys", 300, 0, 0, 100, 60
BEGIN
  LTEXT "~Name:", -1, 5, 40, 30, 8
  ENTRYFIELD "", 12, 40, 40, 50, 8
  AUTOCHECKBOX "~Loud", 13, 5, 25, 50, 10
  PUSHBUTTON "~Apply", 30, 5, 5, 40, 14
END
DIALOG "Inner", 200, 0, 0, 50, 30
BEGIN
  DEFPUSHBUTTON "OK", DID_OK, 5, 5, 40, 14
END
DIALOG "Main window", 400, 30, 25, 150, 80, 0, FCF_TITLEBAR | FCF_SYSMENU | FCF_TASKLIST
BEGIN
  DEFPUSHBUTTON "OK", DID_OK, 5, 5, 40, 14
END
)";

// What the test dialog procedure does beyond recording: a hook may answer a message.
std::function<std::optional<MRESULT>(HWND, ULONG, MPARAM, MPARAM)> hook;

// Records before it asks the hook, so a message that the hook answers is in the log all the same.
// An empty optional passes the message on to WinDefDlgProc.
MRESULT testDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    dialogLog.record(dialog, msg, mp1, mp2);
    if (hook) {
        // A null MRESULT is still an answer, since the optional holds a value: a hook returns
        // nullptr to keep a message from the default procedure, and nullopt to let it through.
        if (std::optional<MRESULT> answer = hook(dialog, msg, mp1, mp2))
            return *answer;
    }
    return WinDefDlgProc(dialog, msg, mp1, mp2);
}

// The hook is a global whose lambdas often refer to a test's locals. It is cleared before the base
// class tears down, so that a message sent during the teardown cannot reach locals that are gone.
class DialogTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        hook = nullptr;
        ASSERT_TRUE(useResources(TestDialogs));
        // Kinds that are not listed stay out of the log, so the tests can compare it exactly.
        // WM_ACTIVATE, for one, shows up only in the test that watches for it.
        dialogLog.watch({WM_INITDLG, WM_COMMAND, WM_CLOSE, WM_TIMER, WM_CONTROL, WM_USER});
    }
    void TearDown() override {
        hook = nullptr;
        PmTest::TearDown();
    }
    // WM_INITDLG arrives inside this call, before the caller has the handle. A hook that should
    // see it must therefore be set before load().
    HWND load(PVOID param = nullptr) {
        return WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, testDialogProc, 0, 100, param);
    }
    HWND item(HWND dialog, ULONG id) { return WinWindowFromID(dialog, id); }
};

const LoggedMessage initdlg(HWND dialog, HWND focus, ULONG param) {
    return {dialog, WM_INITDLG, focus, param};
}
// Packs mp2 as the source in the low half and a 1 in the high half for push buttons and menus.
// CMDSRC_OTHER leaves the high half 0, which is what the Esc test relies on.
LoggedMessage command(HWND dialog, ULONG id, USHORT source) {
    return {dialog, WM_COMMAND, id,
            ULONG(source) | (ULONG(source == CMDSRC_PUSHBUTTON || source == CMDSRC_MENU) << 16)};
}
} // namespace

TEST_F(DialogTest, ControlsArePlacedInPixelsOfTheDialogFont) {
    HWND dialog = load();
    ASSERT_NE(dialog, 0u);
    SWP pos;
    ASSERT_TRUE(WinQueryWindowPos(dialog, &pos));
    // Its place: in the middle of the screen, as it has no owner (template places in pixels:
    // AMainWindowInTheTaskListOpensWhereItsTemplatePutsIt).
    EXPECT_EQ(pos.x, (1920 - 400) / 2);
    // One template unit comes to two pixels each way: 200 by 100 becomes 400 by 200, and the entry
    // field at 50, 80 of size 100 by 8 lands at 100, 160 with 200 by 16.
    EXPECT_EQ(pos.cx, 400);
    EXPECT_EQ(pos.cy, 200);
    ASSERT_TRUE(WinQueryWindowPos(item(dialog, 12), &pos));
    EXPECT_EQ(pos.x, 100);
    EXPECT_EQ(pos.y, 160);
    EXPECT_EQ(pos.cx, 200);
    EXPECT_EQ(pos.cy, 16);
    char title[20];
    WinQueryWindowText(dialog, sizeof title, title);
    EXPECT_STREQ(title, "Test");
    EXPECT_EQ(WinQueryWindowUShort(dialog, QWS_ID), 100);
    EXPECT_FALSE(WinIsWindowVisible(dialog)); // until its loop runs
}

// A font given to a dialog (the person's right click, Font) grows the dialog and its controls
// with the font's dialog units, so that their texts keep fitting; the dialog's top edge stays.
// Without the font again, the template's pixels come back.
TEST_F(DialogTest, ADialogsControlsGrowWithTheFontItIsGiven) {
    HWND dialog = load();
    ASSERT_NE(dialog, 0u);
    SWP before{}, field{}, grown{}, grownField{}, after{}, afterField{};
    WinQueryWindowPos(dialog, &before);
    WinQueryWindowPos(item(dialog, 12), &field);
    char font[] = "20.Helv"; // twice the size of the headless dialog font
    ASSERT_TRUE(WinSetPresParam(dialog, PP_FONTNAMESIZE, sizeof font, font));
    WinQueryWindowPos(dialog, &grown);
    WinQueryWindowPos(item(dialog, 12), &grownField);
    EXPECT_EQ(grown.cx, 2 * before.cx);
    EXPECT_EQ(grown.cy, 2 * before.cy);
    EXPECT_EQ(grown.y + grown.cy, before.y + before.cy) << "the title bar stays";
    EXPECT_EQ(grownField.x, 2 * field.x);
    EXPECT_EQ(grownField.y, 2 * field.y);
    EXPECT_EQ(grownField.cx, 2 * field.cx);
    EXPECT_EQ(grownField.cy, 2 * field.cy);
    ASSERT_TRUE(WinRemovePresParam(dialog, PP_FONTNAMESIZE));
    WinQueryWindowPos(dialog, &after);
    WinQueryWindowPos(item(dialog, 12), &afterField);
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
    EXPECT_EQ(afterField.x, field.x);
    EXPECT_EQ(afterField.cy, field.cy);
    WinDestroyWindow(dialog);
}

// The middle of a frame as the person sees it, title bar and borders included.
struct Middle {
    LONG x, y;
};
// The seen frame runs from x - left to x + cx + right, so its middle is off by half the difference
// of the margins. y grows upwards, hence top is added and bottom taken away: margins of 30 above
// and 4 below lift the middle by 13. The halves are whole numbers, so callers allow a pixel either
// way.
Middle middleOf(HWND frame) {
    SWP pos{};
    WinQueryWindowPos(frame, &pos);
    const FrameMargins m = currentDriver()->frameMargins(frame);
    return {pos.x + (pos.cx + m.right - m.left) / 2, pos.y + (pos.cy + m.top - m.bottom) / 2};
}

// A dialog nobody owns (the directory chooser, the start notebook) opened at its template's
// place, the bottom left of the screen: it opens in the middle of the screen, and where the
// person moved it the last time in this run.
TEST_F(DialogTest, ADialogWithoutAnOwnerOpensCentredOnTheScreenOrWhereThePersonPutIt) {
    // Both the desktop and 0 count as having no owner. This part has to come before the move
    // below, as the place is remembered from then on.
    for (HWND owner : {HWND(HWND_DESKTOP), HWND(0)}) {
        SCOPED_TRACE(owner == 0 ? "owner 0" : "owner HWND_DESKTOP");
        HWND dialog = WinLoadDlg(HWND_DESKTOP, owner, testDialogProc, 0, 200, nullptr);
        const Middle middle = middleOf(dialog);
        EXPECT_NEAR(middle.x, 1920 / 2, 1);
        EXPECT_NEAR(middle.y, 1080 / 2, 1);
        WinDestroyWindow(dialog);
    }
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, testDialogProc, 0, 200, nullptr);
    // The steps are only queued here and run inside WinProcessDlg; the click is what ends that
    // loop. The window is then destroyed, so the place found by the next load cannot come from the
    // old window.
    driver.moveWindow(300, 120).click(DID_OK);
    WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    dialog = WinLoadDlg(HWND_DESKTOP, 0, testDialogProc, 0, 200, nullptr);
    SWP pos{};
    WinQueryWindowPos(dialog, &pos);
    EXPECT_EQ(pos.x, 300) << "where the person put it";
    EXPECT_EQ(pos.y, 120);
    EXPECT_NEAR(middleOf(load()).x, 1920 / 2, 1) << "another dialog is centred still";
}

// A program's main window, the one in the task list, opens at its template's place (the
// program restores where the person left it itself), in pixels of the dialog font.
TEST_F(DialogTest, AMainWindowInTheTaskListOpensWhereItsTemplatePutsIt) {
    HWND main = WinLoadDlg(HWND_DESKTOP, 0, testDialogProc, 0, 400, nullptr);
    SWP pos{};
    ASSERT_TRUE(WinQueryWindowPos(main, &pos));
    // The template's 30, 25 doubled. This dialog has no owner either, so without FCF_TASKLIST it
    // would be centred like the others.
    EXPECT_EQ(pos.x, 60);
    EXPECT_EQ(pos.y, 50);
    EXPECT_EQ(WinQueryWindowULong(main, QWL_STYLE) & FS_TASKLIST, FS_TASKLIST);
}

TEST_F(DialogTest, InitDialogGetsTheCreationParameterAndTheFirstTabStop) {
    // Only the address counts: it must arrive unchanged as the message's second parameter.
    int object = 0;
    HWND dialog = load(&object);
    ULONG param = LONGFROMMP(MPFROMP(&object));
    EXPECT_TRUE(sameSequence(dialogLog.messages, {initdlg(dialog, item(dialog, 12), param)}));
}

// The two calls report the same failure differently: WinLoadDlg has a handle to return and gives
// 0, while WinDlgBox returns a loop's result and gives DID_ERROR.
TEST_F(DialogTest, AMissingTemplateLoadsNothing) {
    EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, testDialogProc, 0, 999, nullptr), 0u);
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, testDialogProc, 0, 999, nullptr), DID_ERROR);
}

// One way to end dialog 100. The script takes the driver as an argument because the table below is
// built outside any fixture and has no driver of its own to name.
struct Ending {
    const char* name;
    std::function<void(HeadlessDriver&)> script;
    ULONG result;
    std::vector<ULONG> messages; // after WM_INITDLG: the message kinds the dialog saw
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Ending& ending, std::ostream* os) {
    *os << ending.name;
}

class DialogEnding : public DialogTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(DialogEnding, EndsTheLoopWithItsResult) {
    // Queues the steps before the dialog exists; they are carried out once WinProcessDlg runs.
    GetParam().script(driver);
    HWND dialog = load();
    EXPECT_EQ(WinProcessDlg(dialog), GetParam().result);
    // The end of the loop hides the dialog but does not destroy it, so the handle can still be
    // asked.
    EXPECT_FALSE(WinIsWindowVisible(dialog));
    std::vector<ULONG> kinds;
    // Starts at 1 to pass over the WM_INITDLG logged by load(). The rest must match exactly, so a
    // command sent twice would fail the case too.
    for (std::size_t i = 1; i < dialogLog.messages.size(); ++i)
        kinds.push_back(dialogLog.messages[i].msg);
    EXPECT_EQ(kinds, GetParam().messages);
    EXPECT_EQ(driver.pendingSteps(), 0u);
}

// Esc and the close button both end with DID_CANCEL; only the message tells them apart, WM_COMMAND
// for the key and WM_CLOSE for the button or Alt+F4. Typing "abc" counts as a single WM_CONTROL.
// The closing lambda turns each name into part of a test name, so names must be letters and digits
// without blanks.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogEnding,
    ::testing::Values(
        Ending{"PushButtonCommand", [](HeadlessDriver& d) { d.click(30); }, 30, {WM_COMMAND}},
        Ending{"CloseButton", [](HeadlessDriver& d) { d.close(); }, DID_CANCEL, {WM_CLOSE}},
        Ending{
            "AltF4", [](HeadlessDriver& d) { d.pressKey(VK_F4, KC_ALT); }, DID_CANCEL, {WM_CLOSE}},
        Ending{"Escape", [](HeadlessDriver& d) { d.pressKey(VK_ESC); }, DID_CANCEL, {WM_COMMAND}},
        Ending{"EnterPressesTheDefaultButton",
               [](HeadlessDriver& d) { d.pressKey(VK_ENTER); },
               DID_OK,
               {WM_COMMAND}},
        // Regression: Enter pressed the default button even when another one had the focus.
        Ending{"EnterPressesTheFocusedPushButton",
               [](HeadlessDriver& d) {
                   // The focus has to be moved in a step, as there is no dialog yet when the
                   // script is queued. Leaving the entry field must not log a WM_CONTROL: the case
                   // expects the command alone.
                   d.then([](HWND dialog) {
                        WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, 30));
                    }).pressKey(VK_ENTER);
               },
               30,
               {WM_COMMAND}},
        Ending{"EnterOnACheckBoxPressesTheDefaultButton",
               [](HeadlessDriver& d) {
                   // A check box is no push button, so Enter falls back to the default button.
                   // VK_NEWLINE is the main Enter key and VK_ENTER the keypad's; between them the
                   // cases cover both.
                   d.then([](HWND dialog) {
                        WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, 13));
                    }).pressKey(VK_NEWLINE);
               },
               DID_OK,
               {WM_COMMAND}},
        Ending{"TypingThenOk",
               [](HeadlessDriver& d) { d.type(12, "abc").click(DID_OK); },
               DID_OK,
               {WM_CONTROL, WM_COMMAND}}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, PushButtonSendsItsIdFromThePushButtonSource) {
    driver.click(30);
    HWND dialog = load();
    WinProcessDlg(dialog);
    ASSERT_EQ(dialogLog.messages.size(), 2u);
    EXPECT_EQ(dialogLog.messages[1], command(dialog, 30, CMDSRC_PUSHBUTTON));
}

// Esc is no accelerator: a window whose command 2 is a command of its own can tell the two apart.
TEST_F(DialogTest, EscSendsCancelFromNoButtonMenuOrAccelerator) {
    driver.pressKey(VK_ESC);
    HWND dialog = load();
    WinProcessDlg(dialog);
    ASSERT_EQ(dialogLog.messages.size(), 2u);
    // A click on Cancel would give the same id and the same result; the source in mp2 is the only
    // difference.
    EXPECT_EQ(dialogLog.messages[1], command(dialog, DID_CANCEL, CMDSRC_OTHER));
}

// Space on the button that has the focus clicks it, as the mouse would.
TEST_F(DialogTest, SpacePressesTheFocusedButton) {
    auto focusOn = [](ULONG id) {
        return [id](HWND dialog) { WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, id)); };
    };
    // -1 is neither checked nor unchecked, so a step that never ran cannot pass for a result.
    LONG checked = -1;
    // Space toggles the check box and the loop goes on, so its state can be read in the next step.
    // On push button 30 the same key ends the loop.
    driver.then(focusOn(13)).pressKey(VK_SPACE).then([&checked](HWND dialog) {
        checked = LONGFROMMR(WinSendDlgItemMsg(dialog, 13, BM_QUERYCHECK, nullptr, nullptr));
    });
    driver.then(focusOn(30)).pressKey(VK_SPACE);
    EXPECT_EQ(WinProcessDlg(load()), 30u);
    EXPECT_EQ(checked, 1);
}

TEST_F(DialogTest, TabAndShiftTabFollowTemplateOrderAndWrap) {
    std::vector<USHORT> seen;
    auto focusId = [&seen](HWND) {
        seen.push_back(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID));
    };
    // Tab goes 12, 13, 21; then Shift+Tab and VK_BACKTAB, which mean the same, lead back to 13 and
    // 12. One more step back wraps from the first control to the last, 30.
    driver.then(focusId).pressKey(VK_TAB).then(focusId).pressKey(VK_TAB).then(focusId);
    driver.pressKey(VK_TAB, KC_SHIFT).then(focusId).pressKey(VK_BACKTAB).then(focusId);
    driver.pressKey(VK_BACKTAB).then(focusId).close();
    WinProcessDlg(load());
    EXPECT_EQ(seen, (std::vector<USHORT>{12, 13, 21, 13, 12, 30}));
}

TEST_F(DialogTest, ArrowsMoveWithinARadioGroupAndCheckTheButton) {
    // Each record adds four numbers: the focused id, then the check states of 21, 22 and 23. So
    // "22, 0, 1, 0" says that the focus and the check moved together and the old button was
    // cleared.
    std::vector<ULONG> checks;
    auto record = [&checks](HWND d) {
        checks.push_back(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID));
        for (ULONG id : {21u, 22u, 23u})
            checks.push_back(LONGFROMMR(WinSendDlgItemMsg(d, id, BM_QUERYCHECK, nullptr, nullptr)));
    };
    driver.click(21).then(record).pressKey(VK_DOWN).then(record).pressKey(VK_DOWN);
    // The step onto 23 is not recorded; the second key press here wraps from 23 back to 21.
    driver.pressKey(VK_DOWN).then(record).close();
    WinProcessDlg(load());
    EXPECT_EQ(checks, (std::vector<ULONG>{21, 1, 0, 0, 22, 0, 1, 0, 21, 1, 0, 0}));
}

TEST_F(DialogTest, ALoopWithNothingScriptedFailsAtOnce) {
    std::vector<std::string> reasons;
    // Takes over the driver's failure report, so that the expected failure is collected and its
    // wording can be checked.
    driver.fail = [&reasons](const std::string& reason) { reasons.push_back(reason); };
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, testDialogProc, 0, 100, nullptr), DID_ERROR);
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0].find("dialog 100 \"Test\""), std::string::npos) << reasons[0];
}

TEST_F(DialogTest, AStepOnADisabledControlFails) {
    std::vector<std::string> reasons;
    driver.fail = [&reasons](const std::string& reason) { reasons.push_back(reason); };
    // The button is disabled during WM_INITDLG, thus before the queued click is tried. The step
    // that cannot be done ends the loop with DID_ERROR instead of being skipped.
    hook = [](HWND d, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_INITDLG)
            WinEnableWindow(WinWindowFromID(d, 30), FALSE);
        return std::nullopt;
    };
    driver.click(30);
    EXPECT_EQ(WinProcessDlg(load()), DID_ERROR);
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0].find("cannot click control 30"), std::string::npos) << reasons[0];
}

TEST_F(DialogTest, PostedMessagesArriveBeforeTheUserActs) {
    hook = [](HWND d, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_INITDLG)
            WinPostMsg(d, WM_USER, MPFROMLONG(5), nullptr);
        return std::nullopt;
    };
    // Two messages must be logged when the first step runs: WM_INITDLG, and the WM_USER posted
    // from within it, which waited in the queue until the loop started.
    std::size_t seenBeforeClick = 0;
    driver.then([&](HWND) { seenBeforeClick = dialogLog.messages.size(); }).click(30);
    HWND dialog = load();
    WinProcessDlg(dialog);
    EXPECT_EQ(seenBeforeClick, 2u);
    EXPECT_EQ(dialogLog.messages[1], (LoggedMessage{dialog, WM_USER, 5, 0}));
}

// The dialog is dismissed before WinProcessDlg is even called. The result 9 must be kept until
// then, and the loop must return it without asking for a step, since an empty script would be a
// failure.
TEST_F(DialogTest, DismissingDuringInitDialogEndsTheLoopAtOnce) {
    hook = [](HWND d, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_INITDLG)
            WinDismissDlg(d, 9);
        return std::nullopt;
    };
    EXPECT_EQ(WinProcessDlg(load()), 9u); // nothing scripted, and no failure
}

TEST_F(DialogTest, TimersFireOnTheVirtualClock) {
    int ticks = 0;
    hook = [&ticks](HWND d, ULONG msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_INITDLG)
            WinStartTimer(0, d, 5, 1000);
        // The count comes last in the condition, so only ticks of timer 5 raise it. The third tick
        // falls at 3 x 1000 = 3000 ms, and the timer is stopped before the dialog is dismissed.
        if (msg == WM_TIMER && LONGFROMMP(mp1) == 5 && ++ticks == 3) {
            WinStopTimer(0, d, 5);
            WinDismissDlg(d, 77);
        }
        return msg == WM_TIMER ? std::optional<MRESULT>(nullptr) : std::nullopt;
    };
    ULONG start = driver.currentTime();
    EXPECT_EQ(WinProcessDlg(load()), 77u);
    EXPECT_EQ(driver.currentTime() - start, 3000u); // the user waited; time passed by itself
}

TEST_F(DialogTest, AScriptedWaitShorterThanTheTimerLetsTheUserActFirst) {
    hook = [](HWND d, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_INITDLG)
            WinStartTimer(0, d, 5, 1000);
        if (msg == WM_TIMER)
            WinDismissDlg(d, 77);
        return std::nullopt;
    };
    // 400 ms pass before the timer's 1000, so the click wins and the clock stands at 400.
    driver.wait(400).click(30);
    EXPECT_EQ(WinProcessDlg(load()), 30u);
    EXPECT_EQ(driver.currentTime(), 400u);
    // The new dialog started its own timer while loading, and 1000 ms end before the scripted 2000
    // do. The unfinished wait is the one step still pending.
    driver.wait(2000);
    EXPECT_EQ(WinProcessDlg(load()), 77u); // the wait is cut where the timer falls due
    EXPECT_EQ(driver.pendingSteps(), 1u);
}

TEST_F(DialogTest, NestedDialogsTakeTheNextStepsInOrder) {
    ULONG inner = 0;
    hook = [&inner](HWND d, ULONG msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        // Opens the inner loop from within the outer one's message. Answering with null afterwards
        // keeps the command from WinDefDlgProc, which would dismiss the outer dialog with 30.
        if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == 30) {
            inner = WinDlgBox(HWND_DESKTOP, d, WinDefDlgProc, 0, 200, nullptr);
            return nullptr;
        }
        return std::nullopt;
    };
    // The first click goes to the outer dialog and the second to the inner one it opens. The close
    // is left for the outer loop, so its result is DID_CANCEL.
    driver.click(30).click(DID_OK).close();
    HWND dialog = load();
    EXPECT_EQ(WinProcessDlg(dialog), DID_CANCEL);
    EXPECT_EQ(inner, DID_OK);
}

// A dialog procedure that takes the focus into its dialog at WM_INITDLG, as dialogs that start
// on a field of their own do.
MRESULT focusingDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_INITDLG)
        return WinDefDlgProc(dialog, msg, mp1, mp2);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, DID_OK));
    return MRFROMLONG(TRUE);
}

// An owned dialog that took the focus at WM_INITDLG, before its loop began, gives the activation
// back to its owner at its end, as one that leaves the focus to the dialog manager does: the
// keys (the owner's accelerators) reach the owner again. It left no window active, so that
// Ctrl+Q reached nothing after the plan of a command had been shown.
TEST_F(DialogTest, AnOwnedDialogThatTookTheFocusAtInitReactivatesItsOwner) {
    HWND outer = 0, activeAfter = 0;
    hook = [&](HWND d, ULONG msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_COMMAND || SHORT1FROMMP(mp1) != 30)
            return std::nullopt;
        outer = d;
        HWND inner = WinLoadDlg(HWND_DESKTOP, d, focusingDialogProc, 0, 200, nullptr);
        WinProcessDlg(inner);
        WinDestroyWindow(inner);
        activeAfter = WinQueryActiveWindow(HWND_DESKTOP);
        return nullptr;
    };
    driver.click(30).click(DID_OK).close();
    WinProcessDlg(load());
    EXPECT_NE(outer, 0u);
    EXPECT_EQ(activeAfter, outer);
}

TEST_F(DialogTest, TheActiveWindowIsTheDialogWhileItsLoopRuns) {
    HWND active = 0;
    // Asked from a step, because steps run while the loop does.
    driver.then([&active](HWND) { active = WinQueryActiveWindow(HWND_DESKTOP); }).close();
    HWND dialog = load();
    WinProcessDlg(dialog);
    EXPECT_EQ(active, dialog);
}

TEST_F(DialogTest, TheDriverReadsBackWhatTheUserDid) {
    std::string typed;
    LONG checked = -1;
    // The controls are read in a step of the same script, after the typing and the click but
    // before OK ends the loop.
    driver.type(12, "Blue Train").click(13).then([&](HWND d) {
        typed = HeadlessDriver::textOf(d, 12);
        checked = HeadlessDriver::viewOf(d, 13).checkState;
    });
    driver.click(DID_OK);
    WinProcessDlg(load());
    EXPECT_EQ(typed, "Blue Train");
    EXPECT_EQ(checked, 1);
}

// Regression: the arrows moved the focus onto the static text that opens the group.
TEST_F(DialogTest, ArrowsSkipStaticTextsOfTheGroup) {
    std::vector<USHORT> seen;
    auto focusId = [&seen](HWND) {
        seen.push_back(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID));
    };
    // From 13, Up leads to 12. The next Up meets the static text, passes over it and wraps to 30;
    // Down from 30 wraps past the text again to 12.
    driver.then([](HWND d) { WinSetFocus(HWND_DESKTOP, WinWindowFromID(d, 13)); });
    driver.pressKey(VK_UP).then(focusId).pressKey(VK_UP).then(focusId);
    driver.pressKey(VK_DOWN).then(focusId).close();
    WinProcessDlg(WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, testDialogProc, 0, 300, nullptr));
    EXPECT_EQ(seen, (std::vector<USHORT>{12, 30, 12}));
}

TEST_F(DialogTest, MnemonicsPressButtonsAndMoveToLabelledFields) {
    std::vector<ULONG> seen;
    auto record = [&seen](HWND d) {
        seen.push_back(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID));
        seen.push_back(LONGFROMMR(WinSendDlgItemMsg(d, 13, BM_QUERYCHECK, nullptr, nullptr)));
    };
    // Alt+L focuses and checks "~Loud", though the letter's case differs. Alt+N belongs to a
    // static text, which cannot take the focus, so it goes to the field after it, 12, and the
    // check stays. Alt+A clicks 30 and ends the loop.
    driver.pressChar('l', KC_ALT).then(record).pressChar('N', KC_ALT).then(record);
    driver.pressChar('a', KC_ALT);
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, testDialogProc, 0, 300, nullptr);
    EXPECT_EQ(WinProcessDlg(dialog), 30u);
    EXPECT_EQ(seen, (std::vector<ULONG>{13, 1, 12, 1}));
}

// Mnemonics follow the desktop: Alt and the letter. A plain letter typed while a button has the
// focus reaches that button only (which has no use for it): it unticked a check box of the
// settings and swallowed the letters of a path being typed.
TEST_F(DialogTest, PlainLettersAreNoMnemonicsWhileAButtonHasTheFocus) {
    std::vector<ULONG> seen;
    auto record = [&seen](HWND d) {
        seen.push_back(WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID));
        seen.push_back(LONGFROMMR(WinSendDlgItemMsg(d, 13, BM_QUERYCHECK, nullptr, nullptr)));
    };
    driver.then([](HWND d) { WinSetFocus(HWND_DESKTOP, WinWindowFromID(d, 13)); });
    driver.pressChar('l').then(record).pressChar('n').then(record).pressChar('a').then(record);
    driver.pressKey(VK_ESC);
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, testDialogProc, 0, 300, nullptr);
    EXPECT_EQ(WinProcessDlg(dialog), ULONG(DID_CANCEL));
    EXPECT_EQ(seen, (std::vector<ULONG>{13, 0, 13, 0, 13, 0}));
}

// Regression: a "~" typed into a field made its next letter a mnemonic that took Alt+A from
// the Apply button.
TEST_F(DialogTest, TextsTypedIntoFieldsAreNoMnemonics) {
    // The field stands before the button in the template, so a search that took its text for a
    // label would stop there and the loop would not end with 30.
    driver.type(12, "~apply").pressChar('a', KC_ALT);
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, testDialogProc, 0, 300, nullptr);
    EXPECT_EQ(WinProcessDlg(dialog), 30u);
}

// A timer that never ends the loop must not keep an unscripted test running for ever.
TEST_F(DialogTest, AnEndlessTimerWithNothingScriptedStillFails) {
    std::vector<std::string> reasons;
    driver.fail = [&reasons](const std::string& reason) { reasons.push_back(reason); };
    // The hook never dismisses the dialog, and an interval of 0 keeps the timer firing. The driver
    // must still give up, though not at the first tick: TimersFireOnTheVirtualClock runs three
    // with nothing scripted.
    hook = [](HWND d, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_INITDLG)
            WinStartTimer(0, d, 1, 0);
        return std::nullopt;
    };
    EXPECT_EQ(WinProcessDlg(load()), DID_ERROR);
    EXPECT_EQ(reasons.size(), 1u);
}

// What a dialog procedure sees from WinDlgBox to its end, in order.
TEST_F(DialogTest, DialogBoxSequenceFromInitToDestroy) {
    dialogLog.watch({WM_INITDLG, WM_CLOSE, WM_DESTROY, WM_ACTIVATE});
    HWND dialog = 0, first = 0;
    // WinDlgBox returns the result and not the window, so the handles needed for the comparison
    // are caught here, while the dialog exists.
    hook = [&](HWND d, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_INITDLG)
            dialog = d, first = WinWindowFromID(d, 12);
        return std::nullopt;
    };
    driver.close();
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, testDialogProc, 0, 100, nullptr), DID_CANCEL);
    // Activation comes after WM_INITDLG, and the dialog loses it again before WM_DESTROY, so a
    // procedure can still use its window when it is told.
    EXPECT_TRUE(sameSequence(dialogLog.messages, {
                                                     {dialog, WM_INITDLG, first, 0},
                                                     {dialog, WM_ACTIVATE, TRUE, 0},
                                                     {dialog, WM_CLOSE, 0, 0},
                                                     {dialog, WM_ACTIVATE, FALSE, 0},
                                                     {dialog, WM_DESTROY, 0, 0},
                                                 }));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), 0u);
}
