// A notebook in a dialog with page dialogs inside it, as a settings dialog builds one, used by
// the scripted user: the keyboard across the dialog and its pages, turning pages, and the order
// in which closing destroys the pages.
#include "pm_test_support.h"

#include <functional>

namespace {

const char* const NotebookDialogs = R"(
DIALOG "Settings", 4, 10, 10, 220, 150
BEGIN
  NOTEBOOK 89, 4, 24, 212, 122
  DEFPUSHBUTTON "~OK", 43, 4, 4, 50, 14
  PUSHBUTTON "Cancel", DID_CANCEL, 58, 4, 50, 14
  PUSHBUTTON "~Undo", 108, 112, 4, 50, 14
END
DIALOG "", 41, 0, 0, 200, 90, NOT FS_DLGBORDER, 0
BEGIN
  AUTOCHECKBOX "~Loud", 58, 6, 60, 80, 10
  AUTOCHECKBOX "Quiet", 59, 6, 45, 80, 10
END
DIALOG "", 42, 0, 0, 200, 90, NOT FS_DLGBORDER, 0
BEGIN
  LTEXT "~Genres file:", DID_STATIC, 6, 62, 60, 8
  ENTRYFIELD "", 84, 70, 60, 120, 8
  PUSHBUTTON "~Browse", 110, 70, 40, 50, 14
END
)";

constexpr USHORT Book = 89;

HWND settingsDialog = 0;
MessageLog pageLog;
// Check box 58 as each page saw it while it was being destroyed (-1: the page has none).
std::vector<LONG> destroyedWith;

// As a settings page does: Cancel inside the page cancels the whole dialog, other commands
// stay with the page.
MRESULT pageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
    pageLog.record(page, msg, mp1, mp2);
    switch (msg) {
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_CANCEL)
            WinPostMsg(settingsDialog, WM_COMMAND, mp1, mp2);
        return nullptr;
    case WM_DESTROY: {
        HWND box = WinWindowFromID(page, 58);
        destroyedWith.push_back(box ? LONG(LONGFROMMR(WinSendMsg(box, BM_QUERYCHECK, 0, 0))) : -1);
        return nullptr;
    }
    default:
        return WinDefDlgProc(page, msg, mp1, mp2);
    }
}

// The settings dialog's own procedure: Undo (108) leaves it open, as it does there.
MRESULT settingsProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    dialogLog.record(dialog, msg, mp1, mp2);
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == 108)
        return nullptr;
    return WinDefDlgProc(dialog, msg, mp1, mp2);
}

class NotebookDialog : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        ASSERT_TRUE(useResources(NotebookDialogs));
        dialogLog.watch({WM_COMMAND, WM_DESTROY});
        pageLog = MessageLog{};
        pageLog.watch({WM_COMMAND, WM_DESTROY});
        destroyedWith.clear();
        dialog = settingsDialog =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, settingsProc, 0, 4, nullptr);
        ASSERT_NE(dialog, 0u);
        book = WinWindowFromID(dialog, Book);
        for (ULONG id : {41u, 42u}) {
            const ULONG page = LONGFROMMR(WinSendMsg(
                book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
            pages.push_back(WinLoadDlg(book, book, pageProc, 0, id, nullptr));
            WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(page), MPFROMHWND(pages.back()));
        }
    }
    void TearDown() override {
        settingsDialog = 0;
        PmTest::TearDown();
    }
    // The id of the control with the focus, 0 when it is none of the dialog's.
    static USHORT focusId() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID); }
    // Records the focus after each step; the last step closes the dialog.
    void recordFocus(std::vector<USHORT>& seen) {
        driver.then([&seen](HWND) { seen.push_back(focusId()); });
    }

    HWND dialog = 0;
    HWND book = 0;
    std::vector<HWND> pages;
};

TEST_F(NotebookDialog, TabWalksThroughThePageOnTopBetweenTheNotebookAndTheButtons) {
    std::vector<USHORT> forward, back, onSecondPage;
    driver.then([this](HWND) { WinSetFocus(HWND_DESKTOP, book); });
    for (int i = 0; i < 6; ++i)
        driver.pressKey(VK_TAB), recordFocus(forward);
    for (int i = 0; i < 3; ++i)
        driver.pressKey(VK_TAB, KC_SHIFT), recordFocus(back);
    driver.turnPage(Book, 1);
    for (int i = 0; i < 3; ++i)
        driver.pressKey(VK_TAB), recordFocus(onSecondPage);
    driver.close();
    WinProcessDlg(dialog);
    EXPECT_EQ(forward, (std::vector<USHORT>{58, 59, 43, DID_CANCEL, 108, Book}));
    EXPECT_EQ(back, (std::vector<USHORT>{108, DID_CANCEL, 43}));
    EXPECT_EQ(onSecondPage, (std::vector<USHORT>{84, 110, 43})) << "the static text is skipped";
}

TEST_F(NotebookDialog, EnterInAPagePressesTheDialogsDefaultButtonOrThePagesOwnButton) {
    driver.turnPage(Book, 1);
    driver.then([this](HWND) { WinSetFocus(HWND_DESKTOP, WinWindowFromID(pages[1], 110)); });
    driver.pressKey(VK_ENTER);
    driver.click(84).pressKey(VK_ENTER);
    EXPECT_EQ(WinProcessDlg(dialog), 43u);
    EXPECT_TRUE(sameSequence(pageLog.messages,
                             {{pages[1], WM_COMMAND, 110, CMDSRC_PUSHBUTTON | (TRUE << 16)}}));
}

TEST_F(NotebookDialog, EscInAPageCancelsThroughThePage) {
    driver.click(58).pressKey(VK_ESC);
    EXPECT_EQ(WinProcessDlg(dialog), ULONG(DID_CANCEL));
    EXPECT_TRUE(sameSequence(pageLog.messages, {{pages[0], WM_COMMAND, DID_CANCEL, CMDSRC_OTHER}}));
}

TEST_F(NotebookDialog, MnemonicsReachAcrossTheDialogAndItsPage) {
    bool loudAfterAltL = false;
    driver.click(58);              // focus into the page (and check Loud)
    driver.pressChar('u', KC_ALT); // the dialog's Undo from inside the page
    driver.then([this](HWND) { WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, 108)); });
    driver.pressChar('l', KC_ALT); // the page's Loud from the dialog's button
    driver.then([&](HWND) { loudAfterAltL = HeadlessDriver::viewOf(dialog, 58).checkState == 0; });
    driver.pressChar('o', KC_ALT);
    std::vector<LoggedMessage> commands;
    EXPECT_EQ(WinProcessDlg(dialog), 43u);
    for (const LoggedMessage& m : dialogLog.messages)
        if (m.msg == WM_COMMAND)
            commands.push_back(m);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].mp1, 108u);
    EXPECT_TRUE(loudAfterAltL) << "the click checked it, Alt+L unchecked it again";
}

TEST_F(NotebookDialog, PageKeysFromInsideAPageGoOnInTheNextPage) {
    USHORT focusAfter = 0;
    driver.click(59).pressKey(VK_PAGEDOWN, KC_CTRL);
    driver.then([&](HWND) { focusAfter = focusId(); });
    driver.pressKey(VK_TAB, KC_CTRL).close();
    WinProcessDlg(dialog);
    EXPECT_EQ(focusAfter, 84);
    EXPECT_EQ(HeadlessDriver::viewOf(dialog, Book).selected, std::vector<LONG>{0}) << "wrapped";
}

// The notebook opens with the focus on OK: the page keys must turn pages from the dialog's own
// buttons as well, and leave the focus on the button (they did nothing there).
TEST_F(NotebookDialog, PageKeysTurnPagesFromEveryButtonOfTheDialog) {
    struct PageKey {
        const char* name;
        USHORT virtualKey, flags;
    };
    const PageKey keys[] = {
        {"Ctrl+PgDn", VK_PAGEDOWN, KC_CTRL},
        {"Ctrl+Tab", VK_TAB, KC_CTRL},
        {"Ctrl+PgUp", VK_PAGEUP, KC_CTRL},
        {"Ctrl+Shift+Tab", VK_BACKTAB, KC_CTRL | KC_SHIFT},
    };
    for (USHORT button : {USHORT(43), USHORT(DID_CANCEL), USHORT(108)}) {
        for (const PageKey& key : keys) {
            SCOPED_TRACE(std::string(key.name) + " from button " + std::to_string(button));
            driver.then([&](HWND) {
                const ULONG first =
                    LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
                WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(first), 0);
                WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, button));
            });
            std::vector<LONG> shown;
            USHORT focusAfter = 0;
            driver.pressKey(key.virtualKey, key.flags).then([&](HWND) {
                shown = HeadlessDriver::viewOf(dialog, Book).selected;
                focusAfter = focusId();
            });
            driver.pressKey(VK_TAB, KC_CTRL | KC_ALT).close(); // Alt: no page key
            WinProcessDlg(dialog);
            EXPECT_EQ(shown, std::vector<LONG>{1});
            EXPECT_EQ(focusAfter, button);
            EXPECT_EQ(HeadlessDriver::viewOf(dialog, Book).selected, std::vector<LONG>{1});
        }
    }
}

TEST_F(NotebookDialog, AScriptUsesOnlyTheControlsOfThePageOnTop) {
    std::vector<std::string> failures;
    std::string typed, loudOnHiddenPage = "?";
    driver.fail = [&](const std::string& reason) { failures.push_back(reason); };
    driver.turnPage(Book, 1).type(84, "genres.txt").then([&](HWND) {
        typed = HeadlessDriver::textOf(dialog, 84);
        loudOnHiddenPage = HeadlessDriver::textOf(dialog, 58);
    });
    driver.click(58);
    EXPECT_EQ(WinProcessDlg(dialog), DID_ERROR);
    EXPECT_EQ(typed, "genres.txt");
    EXPECT_EQ(loudOnHiddenPage, "");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("click control 58"), std::string::npos) << failures[0];
}

TEST_F(NotebookDialog, DestroyingTheDialogDestroysThePagesWhileTheirControlsStillAnswer) {
    driver.click(58).close();
    WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    EXPECT_EQ(destroyedWith, (std::vector<LONG>{1, -1}));
    EXPECT_TRUE(sameSequence(dialogLog.messages, {{dialog, WM_DESTROY, 0, 0}}));
}

} // namespace
