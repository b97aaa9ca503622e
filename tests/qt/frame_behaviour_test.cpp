// Frames behave as desktop windows: a frame without a sizing border keeps its size, the menu
// bar is walked with the arrow keys, the focused control shows its focus, and a frame the
// program places keeps its menu bar on the screen.
#include "platform/qt/widgets.h"
#include "qt_test_support.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

namespace {
// Dialog 100 names no frame flags and so stands for the fixed frame; 101 and 102 both have a
// sizing border and differ in FCF_TASKLIST, which decides between main window and dialog. Menu 7
// needs two submenus so that the arrow keys have a neighbour to move to.
const char* const Dialogs = R"(
DIALOG "Fixed", 100, 10, 20, 200, 100
BEGIN
  PUSHBUTTON "One", 30, 5, 30, 40, 14
  PUSHBUTTON "Two", 31, 50, 30, 40, 14
END
DIALOG "Sizeable", 101, 10, 20, 200, 100, WS_VISIBLE, FCF_TITLEBAR | FCF_SIZEBORDER | FCF_TASKLIST
BEGIN
  PUSHBUTTON "One", 30, 5, 30, 40, 14
END
DIALOG "Sizeable dialog", 102, 10, 20, 200, 100, WS_VISIBLE, FCF_TITLEBAR | FCF_SIZEBORDER
BEGIN
  PUSHBUTTON "One", 30, 5, 30, 40, 14
END
MENU 7
BEGIN
  SUBMENU "~File", 100
  BEGIN
    MENUITEM "~Open", 40
  END
  SUBMENU "~View", 101
  BEGIN
    MENUITEM "~Panel", 41
  END
END
)";

class FrameBehaviourTest : public QtDriverTest {
protected:
    void SetUp() override {
        QtDriverTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // templates.
        ASSERT_TRUE(useResources(Dialogs));
    }
    // Gives null when the widget is not a FrameWidget.
    FrameWidget* frame(HWND dialog) const { return dynamic_cast<FrameWidget*>(widget(dialog)); }
};

TEST_F(FrameBehaviourTest, AFrameWithoutASizingBorderKeepsItsSize) {
    HWND dialog = showDialog(100);
    FrameWidget* f = frame(dialog);
    ASSERT_NE(f, nullptr);
    const QSize size = f->size();
    // Equal minimum and maximum sizes are what fix the frame: Qt clamps the resize below to them,
    // so the request for 100 by 80 more pixels changes nothing.
    EXPECT_EQ(f->minimumSize(), size);
    EXPECT_EQ(f->maximumSize(), size);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    f->resize(size + QSize(100, 80));
    EXPECT_EQ(f->size(), size);
}

// A main window (in the task list) with a sizing border can be maximised; a dialog, sizeable
// or not, is a dialog window without minimise or maximise buttons.
TEST_F(FrameBehaviourTest, AFrameWithASizingBorderCanBeResizedAndAMainWindowMaximized) {
    HWND dialog = showDialog(101);
    FrameWidget* f = frame(dialog);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(WinQueryWindowULong(dialog, QWL_STYLE) & FS_SIZEBORDER);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f->windowType(), Qt::Window);
    HWND owned = showDialog(102);
    ASSERT_NE(frame(owned), nullptr);
    EXPECT_EQ(frame(owned)->windowType(), Qt::Dialog);
    // The mask joins both hints, so a single one of them left set fails the check.
    EXPECT_FALSE(frame(owned)->windowFlags() &
                 (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    const QSize size = f->size();
    f->resize(size + QSize(100, 80));
    EXPECT_EQ(f->size(), size + QSize(100, 80));
}

TEST_F(FrameBehaviourTest, LeftAndRightWalkTheMenuBar) {
    HWND dialog = showDialog(100);
    ASSERT_NE(WinLoadMenu(dialog, 0, 7), 0u);
    // The menu is loaded in the model first; the flush brings it to the widgets, so the bar is
    // fetched only afterwards.
    driver->flush();
    QMenuBar* bar = frame(dialog)->menuBar();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), 2);
    bar->setActiveAction(menus[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menus[0]->menu()->isVisible(); }));
    // The key goes to the open popup, not to the bar. "Open" has no submenu to enter, so Right
    // passes on to the next menu of the bar.
    QTest::keyClick(menus[0]->menu(), Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), menus[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menus[1]->menu()->isVisible(); }));
    QTest::keyClick(menus[1]->menu(), Qt::Key_Left);
    EXPECT_EQ(bar->activeAction(), menus[0]);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    deliverInput(dialog);
    // Walking the menus and leaving with Escape chooses nothing, so no message may reach the
    // dialog.
    EXPECT_TRUE(dialogLog.empty()) << ::testing::PrintToString(dialogLog);
}

TEST_F(FrameBehaviourTest, TheFocusedButtonShowsItsFocus) {
    HWND dialog = showDialog(100);
    // The second button is taken, so that focus resting on the first control cannot pass the test.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, 31));
    driver->flush();
    auto* button = control<QPushButton>(dialog, 31);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }));
    // What a style draws the focus frame from.
    QStyleOptionButton option;
    option.initFrom(button);
    EXPECT_TRUE(option.state & QStyle::State_HasFocus);
    // Qt sets this state from the window, not the button, and many styles draw no focus frame
    // without it.
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);
}

TEST_F(FrameBehaviourTest, AFramePutAtTheTopOfTheScreenKeepsItsMenuBarOnIt) {
    HWND dialog = showDialog(100);
    ASSERT_NE(WinLoadMenu(dialog, 0, 7), 0u);
    driver->flush();
    SWP pos{};
    WinQueryWindowPos(dialog, &pos);
    // The model counts y upwards from the bottom of the screen: with a screen 600 high and a frame
    // 150 high, y is 450 and the top edge lies at 600. SWP_MOVE alone leaves the size as it is,
    // despite the zeros.
    WinSetWindowPos(dialog, 0, pos.x, LONG(driver->screenHeight()) - pos.cy, 0, 0, SWP_MOVE);
    driver->flush();
    FrameWidget* f = frame(dialog);
    // Qt counts y downwards from the top, so a negative value would mean that the title bar or
    // menu bar is cut off.
    EXPECT_GE(f->frameGeometry().top(), 0);
    EXPECT_GE(f->menuBar()->mapToGlobal(QPoint(0, 0)).y(), 0);
}
} // namespace
