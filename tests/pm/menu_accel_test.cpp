// Menus loaded onto a dialog and accelerator tables: attributes, and which commands a menu
// choice and a key produce.
#include "pm_test_support.h"

namespace {
const char* const MenuDialog = R"(
DIALOG "Main", 1, 0, 0, 100, 50
BEGIN
  ENTRYFIELD "", 12, 5, 30, 60, 8
  PUSHBUTTON "Go", 30, 5, 5, 40, 14
END
MENU 1
BEGIN
  SUBMENU "~File", 50
  BEGIN
    MENUITEM "~Open\tCtrl+O", 51
    MENUITEM SEPARATOR
    MENUITEM "~Save", 52
  END
  MENUITEM "~Buttons", 66, , MIA_CHECKED
END
ACCELTABLE 1
BEGIN
  "o", 51, AF_CONTROL
  VK_F2, 52
  "s", 52, AF_CONTROL
END
)";

// Records commands and keeps the dialog open, so that one run can see several.
MRESULT keepOpenProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    dialogLog.record(dialog, msg, mp1, mp2);
    return msg == WM_COMMAND ? nullptr : WinDefDlgProc(dialog, msg, mp1, mp2);
}

class MenuTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        ASSERT_TRUE(useResources(MenuDialog));
        dialogLog.watch({WM_COMMAND});
        dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, keepOpenProc, 0, 1, nullptr);
        ASSERT_NE(dialog, 0u);
        menu = WinLoadMenu(dialog, 0, WinQueryWindowUShort(dialog, QWS_ID));
        ASSERT_NE(menu, 0u);
        accel = WinLoadAccelTable(0, 0, 1);
        ASSERT_NE(accel, 0u);
        ASSERT_TRUE(WinSetAccelTable(0, accel, dialog));
    }
    bool setAttr(USHORT id, USHORT mask, USHORT value) {
        return LONGFROMMR(WinSendMsg(WinWindowFromID(dialog, FID_MENU), MM_SETITEMATTR,
                                     MPFROM2SHORT(id, TRUE), MPFROM2SHORT(mask, value))) != 0;
    }
    USHORT attr(USHORT id, USHORT mask) {
        return static_cast<USHORT>(LONGFROMMR(
            WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(mask))));
    }
    // The commands the dialog received while its loop ran the script.
    std::vector<LoggedMessage> run() {
        driver.close();
        WinProcessDlg(dialog);
        return dialogLog.messages;
    }
    LoggedMessage command(USHORT id, USHORT source) {
        return {dialog, WM_COMMAND, id, ULONG(source) | (source == CMDSRC_MENU ? 0x10000u : 0)};
    }
    HWND dialog = 0, menu = 0;
    HACCEL accel = 0;
};
} // namespace

TEST_F(MenuTest, MenuIsTheFrameMenuAndKeepsAttributes) {
    EXPECT_EQ(WinWindowFromID(dialog, FID_MENU), menu);
    EXPECT_EQ(attr(66, MIA_CHECKED), MIA_CHECKED);
    EXPECT_TRUE(setAttr(66, MIA_CHECKED, 0));
    EXPECT_EQ(attr(66, MIA_CHECKED), 0);
    EXPECT_TRUE(setAttr(52, MIA_DISABLED, MIA_DISABLED)); // found in its submenu
    EXPECT_EQ(attr(52, MIA_DISABLED | MIA_CHECKED), MIA_DISABLED);
    EXPECT_TRUE(setAttr(52, MIA_DISABLED, 0));
    EXPECT_EQ(attr(52, MIA_DISABLED), 0);
    EXPECT_FALSE(setAttr(99, MIA_DISABLED, MIA_DISABLED));
    // Without searching submenus only the bar's own items are found.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(52, FALSE),
                                    MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED))),
              0u);
    char text[40];
    WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(51, sizeof text), MPFROMP(text));
    EXPECT_STREQ(text, "~Open\tCtrl+O");
}

TEST_F(MenuTest, LoadingAgainReplacesTheMenu) {
    setAttr(66, MIA_CHECKED, 0);
    HWND again = WinLoadMenu(dialog, 0, 1);
    EXPECT_NE(again, menu);
    EXPECT_FALSE(WinIsWindow(0, menu));
    menu = again;
    EXPECT_EQ(attr(66, MIA_CHECKED), MIA_CHECKED);
    EXPECT_EQ(WinLoadMenu(dialog, 0, 2), 0u); // no menu 2: the old one stays
    EXPECT_EQ(WinWindowFromID(dialog, FID_MENU), menu);
}

TEST_F(MenuTest, ChoosingAMenuItemSendsItsCommand) {
    driver.chooseMenu(52).chooseMenu(66);
    EXPECT_TRUE(sameSequence(run(), {command(52, CMDSRC_MENU), command(66, CMDSRC_MENU)}));
}

TEST_F(MenuTest, ADisabledOrMissingItemCannotBeChosen) {
    std::vector<std::string> reasons;
    driver.fail = [&reasons](const std::string& reason) { reasons.push_back(reason); };
    setAttr(52, MIA_DISABLED, MIA_DISABLED);
    driver.chooseMenu(52);
    EXPECT_TRUE(sameSequence(run(), {}));
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0].find("cannot choose menu item 52"), std::string::npos);
}

TEST_F(MenuTest, AcceleratorKeysSendTheirCommands) {
    driver.pressChar('o', KC_CTRL).pressChar('O', KC_CTRL | KC_SHIFT).pressKey(VK_F2);
    driver.pressChar('o');             // without Ctrl it is a plain character
    driver.pressChar('\x0f', KC_CTRL); // Ctrl+O as the control character a keyboard gives
    EXPECT_TRUE(
        sameSequence(run(), {command(51, CMDSRC_ACCELERATOR), command(51, CMDSRC_ACCELERATOR),
                             command(52, CMDSRC_ACCELERATOR), command(51, CMDSRC_ACCELERATOR)}));
}

// A key whose menu item is disabled must not run the command the menu refuses.
TEST_F(MenuTest, AcceleratorOfADisabledMenuItemIsSwallowed) {
    setAttr(52, MIA_DISABLED, MIA_DISABLED);
    driver.pressKey(VK_F2).pressChar('s', KC_CTRL).pressChar('o', KC_CTRL);
    EXPECT_TRUE(sameSequence(run(), {command(51, CMDSRC_ACCELERATOR)}));
}

TEST_F(MenuTest, MissingTablesAndMenusLoadNothing) {
    EXPECT_EQ(WinLoadAccelTable(0, 0, 9), 0u);
    EXPECT_EQ(WinLoadMenu(dialog, 0, 9), 0u);
    EXPECT_FALSE(WinSetAccelTable(0, 0x12345, dialog));
    EXPECT_EQ(WinQueryAccelTable(0, dialog), accel);
}
