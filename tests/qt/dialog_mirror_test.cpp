// A dialog of the model on the screen: its frame and controls where the template puts them
// (in Qt's coordinates), the widget of each class, and the model's later changes.
#include "platform/qt/control_widgets.h"
#include "platform/qt/widgets.h"
#include "qt_test_support.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocumentFragment>
#include <QWindow>

namespace {
// Puts one template dialog on the screen through the Qt driver and compares the widgets with the
// model's windows. Each test starts with the dialog shown, changes the model through Win calls,
// lets driver->flush() carry the changes over and then reads the widgets; destroying windows is
// checked without a flush. Expected places come from the template's numbers, turned into pixels
// with the driver's dialog font and from a bottom-left into a top-left origin. The numbers in the
// tests repeat this template, so a change here needs the same change there.
const char* const Dialogs = R"(
DIALOG "Mirror", 100, 10, 20, 200, 100
BEGIN
  LTEXT "Name:", 10, 5, 80, 40, 8
  ENTRYFIELD "start", 12, 50, 80, 100, 8
  AUTOCHECKBOX "~Check", 13, 5, 60, 80, 10
  AUTORADIOBUTTON "A", 21, 5, 45, 40, 10, WS_GROUP
  AUTORADIOBUTTON "B", 22, 50, 45, 40, 10
  GROUPBOX "Group", 30, 100, 20, 95, 55
  LISTBOX 14, 105, 25, 85, 40
  COMBOBOX "", 15, 5, 5, 60, 35
  SPINBUTTON 16, 70, 5, 30, 12
  DEFPUSHBUTTON "OK", DID_OK, 150, 5, 40, 14
END
MENU 7
BEGIN
  SUBMENU "~File", 100
  BEGIN
    MENUITEM "~Open...\tCtrl+O", 2
    MENUITEM SEPARATOR
    MENUITEM "~Save", 3, , MIA_DISABLED
    MENUITEM "~Wrap", 4, , MIA_CHECKED
  END
END
)";

class DialogMirrorTest : public QtDriverTest {
protected:
    // The base class goes first, because showing the dialog and asking for the font both need its
    // driver. A failed assertion in SetUp() keeps the test's body from running, so the tests use
    // the dialog without asking again.
    void SetUp() override {
        QtDriverTest::SetUp();
        dialog = showDialogOf(Dialogs, 100);
        ASSERT_NE(dialog, 0u);
        // px() and py() divide by this font's measures, so no expected place may be worked out
        // before this.
        font = driver->dialogFont();
    }
    // Four horizontal units make one average character width: at a width of 8 pixels, 40 units are
    // 80 pixels. The cast drops any fraction.
    int px(int units) const { return int(units * font.averageCharWidth / 4); }
    // Eight vertical units make one character height: at a height of 16 pixels, 100 units are 200
    // pixels.
    int py(int units) const { return int(units * font.charHeight / 8); }
    // Null when the dialog's widget is of another class, which the first test asserts against
    // before it uses the frame.
    FrameWidget* frame() const { return dynamic_cast<FrameWidget*>(widget(dialog)); }
    // Where a control of the template lies in the dialog area, in Qt's coordinates.
    QRect expected(int x, int y, int cx, int cy) const {
        // The template's y is the control's bottom edge counted upwards, so the Qt top is the
        // area's height less y and less the control's height. With a character of 8 by 16 pixels
        // the OK button (150, 5, 40, 14) lies at x 300, y 200 - 10 - 28 = 162, and is 80 by 28.
        // Each measure is rounded on its own: at a height of 17, py(5) + py(14) is 10 + 29 = 39,
        // but py(19) would be 40.
        return QRect(px(x), py(100) - py(y) - py(cy), px(cx), py(cy));
    }

    HWND dialog = 0;
    FontMetrics font{};
};

TEST_F(DialogMirrorTest, FrameIsATopLevelWindowWhoseClientAreaIsTheDialogArea) {
    FrameWidget* f = frame();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isWindow());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QString("Mirror"));
    // The template's size is that of the client area; title bar, borders and menu come on top of
    // it.
    EXPECT_EQ(f->client()->size(), QSize(px(200), py(100)));
    // The model's bottom-left origin becomes the top left of the client area (the dialog has
    // no owner: the model opens it in the middle of the screen).
    SWP pos{};
    WinQueryWindowPos(dialog, &pos);
    const QPoint topLeft = f->client()->mapToGlobal(QPoint(0, 0));
    // pos.y is the height of the dialog's bottom edge above the screen's bottom. On a screen 1080
    // high, with pos.y 400 and a dialog area 200 high, the Qt top is 1080 - 400 - 200 = 480.
    EXPECT_EQ(topLeft, QPoint(pos.x, int(driver->screenHeight()) - pos.y - py(100)));
}

// One control with its place in dialog units, as the template states it; y is its bottom edge.
struct PlacedControl {
    const char* name;
    ULONG id;
    int x, y, cx, cy;
};
// The combo box is not in this table, since its widget may be lower than its template rectangle;
// it has a test of its own.
const PlacedControl Placed[] = {
    {"static text", 10, 5, 80, 40, 8},    {"entry field", 12, 50, 80, 100, 8},
    {"check box", 13, 5, 60, 80, 10},     {"radio button", 22, 50, 45, 40, 10},
    {"group frame", 30, 100, 20, 95, 55}, {"list box", 14, 105, 25, 85, 40},
    {"spin button", 16, 70, 5, 30, 12},   {"push button", DID_OK, 150, 5, 40, 14},
};

TEST_F(DialogMirrorTest, ControlsLieWhereTheTemplatePutsThem) {
    for (const PlacedControl& c : Placed) {
        SCOPED_TRACE(c.name);
        QWidget* w = widget(WinWindowFromID(dialog, c.id));
        ASSERT_NE(w, nullptr);
        // The list box too is a child of the client area, not of the group frame drawn around it.
        // Geometry in Qt is relative to the parent, so the comparison with expected() holds only
        // while this does.
        EXPECT_EQ(w->parentWidget(), frame()->client());
        EXPECT_EQ(w->geometry(), expected(c.x, c.y, c.cx, c.cy));
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(DialogMirrorTest, ComboBoxShowsItsFieldAtTheTopOfItsRectangle) {
    auto* combo = control<QComboBox>(dialog, 15);
    ASSERT_NE(combo, nullptr);
    // The template's height of 35 units has to hold the drop-down list as well as the field. The
    // closed widget therefore matches in its top left corner and width, while its height is only
    // bounded.
    const QRect whole = expected(5, 5, 60, 35);
    EXPECT_EQ(combo->geometry().topLeft(), whole.topLeft());
    EXPECT_EQ(combo->width(), whole.width());
    EXPECT_LE(combo->height(), whole.height());
    EXPECT_TRUE(combo->isEditable());
}

TEST_F(DialogMirrorTest, EachClassHasItsWidgetWithTheTemplateTexts) {
    EXPECT_EQ(control<QLabel>(dialog, 10)->text(), QString("Name:"));
    EXPECT_EQ(control<QLineEdit>(dialog, 12)->text(), QString("start"));
    // The model marks the mnemonic letter with a tilde, Qt with an ampersand.
    EXPECT_EQ(control<QCheckBox>(dialog, 13)->text(), QString("&Check"));
    EXPECT_NE(control<QRadioButton>(dialog, 21), nullptr);
    EXPECT_EQ(control<QGroupBox>(dialog, 30)->title(), QString("Group"));
    EXPECT_NE(control<QListView>(dialog, 14), nullptr);
    EXPECT_NE(control<QSpinBox>(dialog, 16), nullptr);
    auto* ok = control<QPushButton>(dialog, DID_OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QString("OK"));
    EXPECT_TRUE(ok->isDefault());
}

TEST_F(DialogMirrorTest, ModelChangesReachTheWidgets) {
    HWND list = WinWindowFromID(dialog, 14);
    // Sorted insertion puts the items in the order alpha, beta, gamma, whatever order they arrive
    // in, so index 2 selected below is gamma.
    for (const char* text : {"beta", "alpha", "gamma"})
        WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_SORTASCENDING)), MPFROMP(text));
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
    WinSendDlgItemMsg(dialog, 13, BM_SETCHECK, MPFROMSHORT(1), nullptr);
    WinSetDlgItemText(dialog, 12, "changed");
    // The upper limit is the first parameter, the lower one the second. The limits go before the
    // value, so that 42 is set when the range is already 10 to 50.
    WinSendDlgItemMsg(dialog, 16, SPBM_SETLIMITS, MPFROMLONG(50), MPFROMLONG(10));
    WinSendDlgItemMsg(dialog, 16, SPBM_SETCURRENTVALUE, MPFROMLONG(42), nullptr);
    WinEnableWindow(WinWindowFromID(dialog, DID_OK), FALSE);
    WinShowWindow(WinWindowFromID(dialog, 10), FALSE);
    // The widgets are read only after this flush, which brings the whole batch of changes to the
    // screen.
    driver->flush();

    auto* view = control<QListView>(dialog, 14);
    ASSERT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QString("alpha"));
    EXPECT_EQ(view->model()->index(2, 0).data().toString(), QString("gamma"));
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 2);
    EXPECT_TRUE(control<QCheckBox>(dialog, 13)->isChecked());
    EXPECT_EQ(control<QLineEdit>(dialog, 12)->text(), QString("changed"));
    EXPECT_EQ(control<QSpinBox>(dialog, 16)->value(), 42);
    EXPECT_EQ(control<QSpinBox>(dialog, 16)->maximum(), 50);
    EXPECT_FALSE(control<QPushButton>(dialog, DID_OK)->isEnabled());
    EXPECT_FALSE(control<QLabel>(dialog, 10)->isVisible());
}

TEST_F(DialogMirrorTest, MovingAndResizingInTheModelKeepsControlsAtTheirDistanceFromTheBottom) {
    SWP pos{};
    WinQueryWindowPos(dialog, &pos);
    // y stays and cy grows, so the bottom edge keeps its place and the new 40 pixels appear at the
    // top.
    WinSetWindowPos(dialog, 0, pos.x + 30, pos.y, pos.cx, pos.cy + 40, SWP_MOVE | SWP_SIZE);
    driver->flush();
    EXPECT_EQ(frame()->client()->height(), py(100) + 40);
    // y up: a control keeps its distance from the bottom, so its Qt top moves down by 40.
    EXPECT_EQ(widget(WinWindowFromID(dialog, DID_OK))->geometry(),
              expected(150, 5, 40, 14).translated(0, 40));
    EXPECT_EQ(frame()->client()->mapToGlobal(QPoint(0, 0)).x(), pos.x + 30);
}

TEST_F(DialogMirrorTest, MenuBarSitsAboveTheDialogAreaWithTheItemsAttributes) {
    ASSERT_NE(WinLoadMenu(dialog, 0, 7), 0u);
    driver->flush();
    QMenuBar* bar = frame()->menuBar();
    ASSERT_NE(bar, nullptr);
    // The menu bar takes no room from the dialog area: the client keeps its size and starts right
    // below the bar.
    EXPECT_EQ(frame()->client()->size(), QSize(px(200), py(100)));
    EXPECT_EQ(frame()->client()->y(), bar->height());
    ASSERT_EQ(bar->actions().size(), 1);
    QAction* file = bar->actions().front();
    EXPECT_EQ(file->text(), QString("&File"));
    const QList<QAction*> items = file->menu()->actions();
    ASSERT_EQ(items.size(), 4);
    // The part behind the tab, the shortcut's text, stays in the action's text.
    EXPECT_EQ(items[0]->text(), QString("&Open...\tCtrl+O"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_TRUE(items[3]->isChecked());

    // An attribute changed later reaches the bar.
    HWND menu = WinWindowFromID(dialog, FID_MENU);
    // Item 3 lies inside the submenu, so TRUE asks for submenus to be searched too. The second
    // parameter is a mask and the new value of the masked bits: MIA_DISABLED with 0 clears that
    // bit and so enables the item.
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(3, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
    driver->flush();
    // The actions are fetched anew from the bar, since the earlier pointers hold only if the bar
    // was not rebuilt. Index 2 is "Save", as the separator counts.
    EXPECT_TRUE(frame()->menuBar()->actions().front()->menu()->actions()[2]->isEnabled());
}

TEST_F(DialogMirrorTest, PresentationParametersColourAndFontTheWindow) {
    // Red, green and blue from the high byte down, so 0x00336699 is QColor(0x33, 0x66, 0x99).
    ULONG rgb = 0x00336699;
    WinSetPresParam(dialog, PP_BACKGROUNDCOLOR, sizeof rgb, &rgb);
    // Point size, a dot and the face name. The array hides the fixture's font of the same name,
    // and its sizeof counts the closing zero.
    const char font[] = "14.Helv";
    WinSetPresParam(dialog, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font));
    driver->flush();
    EXPECT_EQ(frame()->client()->palette().color(QPalette::Window), QColor(0x33, 0x66, 0x99));
    // Controls inherit the font of their dialog.
    EXPECT_EQ(control<QLabel>(dialog, 10)->font().pointSize(), 14);

    WinRemovePresParam(dialog, PP_FONTNAMESIZE);
    driver->flush();
    // With the parameter gone, the label falls back to the application's font size.
    EXPECT_EQ(control<QLabel>(dialog, 10)->font().pointSize(), QApplication::font().pointSize());
}

// A tooltip shows its text as it stands, markup and all, and goes when it is removed.
TEST_F(DialogMirrorTest, ATooltipShowsItsTextAsItStands) {
    HWND check = WinWindowFromID(dialog, 13);
    char tip[] = "Keep <b>both</b> & more";
    WinSetPresParam(check, PP_TOOLTIPTEXT, sizeof tip, tip);
    driver->flush();
    const QString shown = widget(check)->toolTip();
    // Qt reads a tooltip that looks like markup as rich text, so the text has to arrive escaped.
    // Handed over raw, the tags would vanish here and leave "Keep both & more".
    EXPECT_EQ(QTextDocumentFragment::fromHtml(shown).toPlainText(), QString(tip));
    EXPECT_TRUE(widget(WinWindowFromID(dialog, 12))->toolTip().isEmpty()) << "not inherited";
    WinRemovePresParam(check, PP_TOOLTIPTEXT);
    driver->flush();
    EXPECT_TRUE(widget(check)->toolTip().isEmpty());
}

TEST_F(DialogMirrorTest, DestroyedWindowsLoseTheirWidgets) {
    // QPointer turns null when its widget is deleted; a plain pointer would dangle and could not
    // be asked.
    QPointer<QWidget> field = widget(WinWindowFromID(dialog, 12));
    QPointer<QWidget> top = frame();
    WinDestroyWindow(WinWindowFromID(dialog, 12));
    // No flush comes before this check: the widget has to be gone when WinDestroyWindow() returns.
    EXPECT_TRUE(field.isNull());
    WinDestroyWindow(dialog);
    EXPECT_TRUE(top.isNull());
}

TEST_F(DialogMirrorTest, ADialogOwnedByAnotherWindowStaysAboveIt) {
    // The desktop is the parent and the first dialog the owner; it is the owner that becomes the
    // transient parent on the screen.
    HWND owned = WinLoadDlg(HWND_DESKTOP, dialog, recordingDialogProc, 0, 100, nullptr);
    ASSERT_NE(owned, 0u);
    WinShowWindow(owned, TRUE);
    driver->flush();
    QWidget* top = widget(owned);
    ASSERT_NE(top, nullptr);
    // A widget has a window handle only once its native window exists, hence the showing and
    // flushing before.
    ASSERT_NE(top->windowHandle(), nullptr);
    EXPECT_EQ(top->windowHandle()->transientParent(), frame()->windowHandle());
    EXPECT_EQ(top->windowType(), Qt::Dialog);
}

TEST_F(DialogMirrorTest, TheFocusFollowsTheModel) {
    frame()->activateWindow();
    // focusWidget() tells the focus of the active window only, so the frame is made active before
    // the model's focus is compared.
    QApplication::setActiveWindow(frame());
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, 13));
    driver->flush();
    EXPECT_EQ(QApplication::focusWidget(), widget(WinWindowFromID(dialog, 13)));
}
// The model may give the focus to a control that is still disabled (a window's first control,
// enabled once its content is loaded); the screen cannot focus it then, and does once enabled.
TEST_F(DialogMirrorTest, AFocusedControlThatWasDisabledTakesTheFocusWhenEnabled) {
    frame()->activateWindow();
    QApplication::setActiveWindow(frame());
    HWND list = WinWindowFromID(dialog, 14);
    WinEnableWindow(list, FALSE);
    WinSetFocus(HWND_DESKTOP, list);
    // This flush brings the focus to the screen while the list is still disabled. Without it,
    // focus and enabling would arrive together and the case would not be tested.
    driver->flush();
    WinEnableWindow(list, TRUE);
    driver->flush();
    EXPECT_EQ(QApplication::focusWidget(), widget(list));
}
} // namespace
