// The person's actions on the screen arrive in the model as the messages a real click, key
// or choice sends: push buttons, typing (cut to the byte limit), check boxes, lists, spin
// buttons, keys and accelerators, the menu bar, the close button and the mouse; and the
// modal loop waits on Qt's event loop.
#include "platform/qt/control_widgets.h"
#include "platform/qt/widgets.h"
#include "qt_test_support.h"
#include "support/qt_background_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {
const char* const Dialogs = R"(
DIALOG "Input", 100, 10, 20, 200, 100
BEGIN
  ENTRYFIELD "", 12, 50, 80, 100, 8
  AUTOCHECKBOX "Auto", 13, 5, 60, 80, 10
  CHECKBOX "Manual", 17, 100, 60, 80, 10
  CHECKBOX "Shown only", 18, 100, 70, 80, 10, NOT WS_TABSTOP | BS_NOPOINTERFOCUS
  LISTBOX 14, 105, 20, 85, 35
  COMBOBOX "", 15, 5, 5, 60, 35
  SPINBUTTON 16, 70, 5, 30, 12
  DEFPUSHBUTTON "OK", DID_OK, 150, 5, 40, 14
  PUSHBUTTON "Apply", 30, 5, 30, 40, 14
END
MENU 7
BEGIN
  SUBMENU "~File", 100
  BEGIN
    MENUITEM "~Open...\tCtrl+O", 40
  END
END
ACCELTABLE 8
BEGIN
  "^K", 77
END
)";

// The log entry expected for a WM_COMMAND. The second parameter holds the source in its low half
// and, for push buttons and menus, a 1 in its high half; an accelerator leaves the high half 0.
Logged command(ULONG id, USHORT source) {
    return {WM_COMMAND, id,
            ULONG(source) | (ULONG(source == CMDSRC_PUSHBUTTON || source == CMDSRC_MENU) << 16)};
}
// The log entry expected for a WM_CONTROL: the control's id in the low half of the first
// parameter, the notification code in the high half, and the control's window as the second.
Logged notification(USHORT id, USHORT code, HWND window) {
    return {WM_CONTROL, ULONG(id) | (ULONG(code) << 16), window};
}

// Each test acts on the Qt widgets, calls deliverInput() so that the model takes the queued input,
// and then compares the model's state and the messages in dialogLog. Where the model is changed
// first, driver->flush() brings the change to the widgets.
class InputTest : public QtDriverTest {
protected:
    void SetUp() override {
        QtDriverTest::SetUp();
        dialog = showDialogOf(Dialogs, 100);
        ASSERT_NE(dialog, 0u);
    }
    HWND item(ULONG id) const { return WinWindowFromID(dialog, id); }
    // Reads the model's text, not the widget's, so a test can tell whether the two agree. Texts
    // here must fit the 64 bytes of the buffer, including the final zero.
    std::string text(ULONG id) const {
        char buffer[64] = {};
        WinQueryDlgItemText(dialog, id, sizeof buffer, buffer);
        return buffer;
    }
    FrameWidget* frame() const { return dynamic_cast<FrameWidget*>(widget(dialog)); }

    HWND dialog = 0;
};

TEST_F(InputTest, ClickOnAPushButtonSendsItsCommand) {
    QTest::mouseClick(control<QPushButton>(dialog, 30), Qt::LeftButton);
    EXPECT_TRUE(dialogLog.empty()); // queued until the model waits for input
    deliverInput(dialog);
    EXPECT_EQ(dialogLog, (std::vector<Logged>{command(30, CMDSRC_PUSHBUTTON)}));
}

TEST_F(InputTest, TypedTextReachesTheFieldAndItsOwner) {
    QTest::keyClicks(control<QLineEdit>(dialog, 12), "ab");
    deliverInput(dialog);
    EXPECT_EQ(text(12), "ab");
    // One EN_CHANGE for each key typed, not one for the whole text.
    const Logged change = notification(12, EN_CHANGE, item(12));
    EXPECT_EQ(dialogLog, (std::vector<Logged>{change, change}));
}

// A box that only shows a state (the stream panel's header bits) takes no focus, and a click
// does not tick it on the screen even for a moment: only the model changes a box.
TEST_F(InputTest, ABoxWithoutTabStopAndPointerFocusTakesNoFocusAndKeepsItsState) {
    QCheckBox* box = control<QCheckBox>(dialog, 18);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->hasFocus());
}

// The limit is kept by the model. After the input is delivered, the widget has to show the model's
// "abcd", whatever it showed while the person typed.
TEST_F(InputTest, TypingBeyondTheByteLimitIsCutAndTheFieldShowsTheModelsText) {
    WinSendDlgItemMsg(dialog, 12, EM_SETTEXTLIMIT, MPFROMSHORT(4), nullptr);
    QLineEdit* field = control<QLineEdit>(dialog, 12);
    QTest::keyClicks(field, "abcdef");
    deliverInput(dialog);
    EXPECT_EQ(text(12), "abcd");
    EXPECT_EQ(field->text(), QString("abcd"));
}

TEST_F(InputTest, CheckBoxesShowTheModelsStateAfterAClick) {
    for (ULONG id : {13, 17}) {
        QCheckBox* box = control<QCheckBox>(dialog, id);
        // The click is aimed at the box itself near the left edge, since a check box need not
        // react over its whole width.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    }
    deliverInput(dialog);
    // The auto check box checks itself; the manual one only reports the click, and the
    // widget that Qt toggled shows the model's unchecked state again.
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 13, BM_QUERYCHECK, nullptr, nullptr)), 1u);
    EXPECT_TRUE(control<QCheckBox>(dialog, 13)->isChecked());
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 17, BM_QUERYCHECK, nullptr, nullptr)), 0u);
    EXPECT_FALSE(control<QCheckBox>(dialog, 17)->isChecked());
    EXPECT_EQ(dialogLog, (std::vector<Logged>{notification(13, BN_CLICKED, item(13)),
                                              notification(17, BN_CLICKED, item(17))}));
}

TEST_F(InputTest, ChoosingAListItemSelectsItInTheModel) {
    for (const char* t : {"one", "two", "three"})
        WinSendDlgItemMsg(dialog, 14, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_END)), MPFROMP(t));
    driver->flush();
    // Filling the list may have logged messages; only those of the click are to be compared.
    dialogLog.clear();
    auto* list = control<QListView>(dialog, 14);
    // Row 1 is "two", the second entry, and LM_QUERYSELECTION counts from 0 as well, hence the
    // expected 1.
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    deliverInput(dialog);
    EXPECT_EQ(LONG(LONGFROMMR(WinSendDlgItemMsg(dialog, 14, LM_QUERYSELECTION,
                                                MPFROMSHORT(USHORT(LIT_FIRST)), nullptr))),
              1);
    EXPECT_EQ(dialogLog, (std::vector<Logged>{notification(14, LN_SELECT, item(14))}));
}

// Enter in a list tells the list's owner (LN_ENTER) and, as the owner makes nothing of it
// here, presses the dialog's default button; a letter finds the item it begins.
TEST_F(InputTest, EnterInAListPressesTheDefaultButtonAndALetterFindsAnItem) {
    for (const char* t : {"one", "two", "three"})
        WinSendDlgItemMsg(dialog, 14, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_END)), MPFROMP(t));
    driver->flush();
    auto* list = control<QListView>(dialog, 14);
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    deliverInput(dialog);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, 14));
    dialogLog.clear();
    QTest::keyClick(list, Qt::Key_O);
    deliverInput(dialog);
    EXPECT_EQ(LONG(LONGFROMMR(WinSendDlgItemMsg(dialog, 14, LM_QUERYSELECTION,
                                                MPFROMSHORT(USHORT(LIT_FIRST)), nullptr))),
              0);
    QTest::keyClick(list, Qt::Key_Return);
    deliverInput(dialog);
    EXPECT_EQ(dialogLog,
              (std::vector<Logged>{notification(14, LN_SELECT, item(14)),
                                   notification(14, LN_ENTER, item(14)),
                                   {WM_COMMAND, DID_OK, CMDSRC_PUSHBUTTON | (TRUE << 16)}}));
}

TEST_F(InputTest, ComboBoxChoiceAndSpinArrowsReportLikeThePersonsActions) {
    for (const char* t : {"red", "green"})
        WinSendDlgItemMsg(dialog, 15, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_END)), MPFROMP(t));
    // The upper limit comes first, then the lower one. The button starts at 0, so one step up
    // gives 1.
    WinSendDlgItemMsg(dialog, 16, SPBM_SETLIMITS, MPFROMLONG(9), MPFROMLONG(0));
    driver->flush();
    dialogLog.clear();
    // activated() is the signal Qt sends for a person's choice, not for a change made by the
    // program, so emitting it stands for picking "green" without opening the list.
    emit control<QComboBox>(dialog, 15)->activated(1);
    control<QSpinBox>(dialog, 16)->stepUp();
    deliverInput(dialog);
    EXPECT_EQ(text(15), "green");
    // A value outside the limits, so that a query that writes nothing cannot pass for a result.
    LONG value = -1;
    WinSendDlgItemMsg(dialog, 16, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, 0));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(control<QSpinBox>(dialog, 16)->value(), 1);
    // The order matters: the combo box reports its changed text before the selection, and the spin
    // button the arrow before the new value.
    EXPECT_EQ(dialogLog, (std::vector<Logged>{notification(15, CBN_EFCHANGE, item(15)),
                                              notification(15, CBN_LBSELECT, item(15)),
                                              notification(16, SPBN_UPARROW, item(16)),
                                              notification(16, SPBN_CHANGE, item(16))}));
}

TEST_F(InputTest, EscapeAndAcceleratorKeysGoToTheModelWhileTypingStaysInTheField) {
    HACCEL accel = WinLoadAccelTable(0, 0, 8);
    ASSERT_NE(accel, 0u);
    // The table is set for the dialog, while the keys go to its field: the accelerator must work
    // although a child has the focus.
    WinSetAccelTable(0, accel, dialog);
    QLineEdit* field = control<QLineEdit>(dialog, 12);
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Escape);
    deliverInput(dialog);
    ASSERT_EQ(dialogLog.size(), 2u) << ::testing::PrintToString(dialogLog);
    EXPECT_EQ(dialogLog[0], command(77, CMDSRC_ACCELERATOR));
    // For Escape only the message and the id are compared, so the source it reports is left open
    // here.
    EXPECT_EQ(dialogLog[1].msg, ULONG(WM_COMMAND));
    EXPECT_EQ(dialogLog[1].mp1, DID_CANCEL);
    EXPECT_EQ(text(12), ""); // neither key typed anything
}

// The Tab key must not move Qt's focus on its own: the model picks the next tab stop, here from
// the field 12 to the check box 13, and the model's focus is what is checked.
TEST_F(InputTest, TabMovesTheFocusThroughTheModelsTabStops) {
    WinSetFocus(HWND_DESKTOP, item(12));
    driver->flush();
    QTest::keyClick(control<QLineEdit>(dialog, 12), Qt::Key_Tab);
    deliverInput(dialog);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(13));
}

TEST_F(InputTest, MenuItemsAndTheCloseButtonReachTheFrame) {
    ASSERT_NE(WinLoadMenu(dialog, 0, 7), 0u);
    driver->flush();
    // The first item of the first menu is "Open", id 40. Triggering its action stands for a choice
    // by mouse or keyboard.
    frame()->menuBar()->actions().front()->menu()->actions().front()->trigger();
    frame()->close();
    deliverInput(dialog);
    ASSERT_EQ(dialogLog.size(), 2u) << ::testing::PrintToString(dialogLog);
    EXPECT_EQ(dialogLog[0], command(40, CMDSRC_MENU));
    EXPECT_EQ(dialogLog[1].msg, ULONG(WM_CLOSE));
    // A click on the close button is only a request, and the dialog decides. The widget may be
    // gone from the screen only if the model's window is hidden too.
    EXPECT_TRUE(frame()->isVisible() || !WinIsWindowVisible(dialog));
}

TEST_F(InputTest, TheMenuBarIsNotPartOfTheDialogAreaAndSurvivesTheInput) {
    ASSERT_NE(WinLoadMenu(dialog, 0, 7), 0u);
    driver->flush();
    // A QPointer turns null when its object is deleted, which is how the last check notices a bar
    // that was rebuilt.
    QPointer<QMenuBar> bar = frame()->menuBar();
    // A press that opens a menu must not reach the dialog as a mouse message, and showing
    // the dialog again after an input must not rebuild the bar (closing an open menu).
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(control<QPushButton>(dialog, 30), Qt::LeftButton);
    deliverInput(dialog);
    EXPECT_EQ(dialogLog, (std::vector<Logged>{command(30, CMDSRC_PUSHBUTTON)}));
    EXPECT_FALSE(bar.isNull());
}

// Typing "ac", going one to the left and typing "b" leaves the cursor at 2, behind the "b".
// Writing the model's text back into the field must not send it to the end, which would be 3.
TEST_F(InputTest, TypingInTheMiddleKeepsTheCursorWhereThePersonIs) {
    QLineEdit* field = control<QLineEdit>(dialog, 12);
    QTest::keyClicks(field, "ac");
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClicks(field, "b");
    deliverInput(dialog);
    EXPECT_EQ(text(12), "abc");
    EXPECT_EQ(field->cursorPosition(), 2);
}

TEST_F(InputTest, ReadOnlyFieldsAndTheWaitPointerFollowTheModel) {
    WinSendDlgItemMsg(dialog, 12, EM_SETREADONLY, MPFROMLONG(TRUE), nullptr);
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
    driver->flush();
    EXPECT_TRUE(control<QLineEdit>(dialog, 12)->isReadOnly());
    // The next line dereferences the cursor, so the test has to stop here if there is none.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The wait pointer is an override for the whole application, so the arrow has to remove it;
    // otherwise it would stay over every window.
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(InputTest, MouseButtonsOnTheBackgroundArriveInTheWindowsCoordinates) {
    QWidget* client = frame()->client();
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(10, 20));
    deliverInput(dialog);
    ASSERT_EQ(dialogLog.size(), 1u);
    EXPECT_EQ(dialogLog[0].msg, ULONG(WM_BUTTON1DOWN));
    // Qt counts rows from the top and the model from the bottom. In an area 200 high, row 20
    // becomes 200 - 1 - 20 = 179. The message packs x into the low half and y into the high half.
    const ULONG y = ULONG(client->height() - 1 - 20);
    EXPECT_EQ(dialogLog[0].mp1, 10u | (y << 16));
}

// The menu of the background offers the colour and the font in the model's screen texts (English
// until the program gives its own), each mnemonic shown as in every menu; closed without a
// choice, it changes nothing.
TEST_F(InputTest, TheBackgroundMenuShowsTheScreenTextsOfTheModel) {
    QWidget* client = frame()->client();
    EXPECT_EQ(backgroundMenuTexts(client), (QStringList{"&Colour...", "&Font..."}));
    ASSERT_TRUE(WinSetScreenText(STX_COLOURITEM, "~Farbe..."));
    ASSERT_TRUE(WinSetScreenText(STX_FONTITEM, "Schrift & ~Gr\xC3\xB6\xC3\x9F"
                                               "e..."));
    EXPECT_EQ(backgroundMenuTexts(client),
              (QStringList{"&Farbe...", QString::fromUtf8("Schrift && &Gr\xC3\xB6\xC3\x9F"
                                                          "e...")}));
    deliverInput(dialog);
    EXPECT_TRUE(dialogLog.empty());
}

TEST_F(InputTest, MovingTheWindowOnTheScreenMovesItInTheModel) {
    SWP before{};
    WinQueryWindowPos(dialog, &before);
    // The window system reports where the window went; the model follows in its own
    // coordinates (25 pixels right, 10 pixels up).
    frame()->move(frame()->pos() + QPoint(25, -10));
    deliverInput(dialog);
    SWP after{};
    WinQueryWindowPos(dialog, &after);
    // Moving right adds in both systems, but Qt's y grows downwards, so -10 on the screen is +10
    // in the model. The size must stay as it was.
    EXPECT_EQ(after.x, before.x + 25);
    EXPECT_EQ(after.y, before.y + 10);
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
}

TEST_F(InputTest, TheModalLoopWaitsForTheClickThatEndsIt) {
    // The timer can fire only once an event loop runs, so the click happens inside WinProcessDlg.
    // A modal loop that did not serve Qt's events would never return.
    QTimer::singleShot(
        0, [this] { QTest::mouseClick(control<QPushButton>(dialog, DID_OK), Qt::LeftButton); });
    EXPECT_EQ(WinProcessDlg(dialog), DID_OK);
}

// No button is pressed here: the loop must end by itself, and DID_ERROR lets the caller tell this
// from an answer such as DID_OK.
TEST_F(InputTest, TheEndOfTheDesktopSessionAbandonsTheModalLoop) {
    QTimer::singleShot(0, [this] { driver->endSession(); });
    EXPECT_EQ(WinProcessDlg(dialog), DID_ERROR);
}
} // namespace
