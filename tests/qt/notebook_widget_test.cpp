// The notebook on the screen: a tab widget with the model's tabs whose pages are the page
// dialogs, placed exactly in the model's page area; a click on a tab and the page keys turn
// the model's pages.
#include "platform/qt/notebook_widget.h"
#include "qt_test_support.h"

#include <QCheckBox>
#include <QTest>

namespace {
// Dialog 4 holds the notebook (89) and the OK button (43). Dialogs 41 and 42 have no border and
// serve as the two pages. Their check boxes have different ids, 58 and 59, so press() must pick
// the one that belongs to the page on top.
const char* const Dialogs = R"(
DIALOG "Settings", 4, 10, 10, 220, 150
BEGIN
  NOTEBOOK 89, 4, 24, 212, 122
  DEFPUSHBUTTON "~OK", 43, 4, 4, 50, 14
END
DIALOG "", 41, 0, 0, 200, 90, NOT FS_DLGBORDER, 0
BEGIN
  AUTOCHECKBOX "~Loud", 58, 6, 60, 80, 10
END
DIALOG "", 42, 0, 0, 200, 90, NOT FS_DLGBORDER, 0
BEGIN
  AUTOCHECKBOX "~Quiet", 59, 6, 60, 80, 10
END
)";

class NotebookWidgetTest : public QtDriverTest {
protected:
    // Builds the notebook through window messages only, as a program would, and looks for the Qt
    // widget afterwards.
    void SetUp() override {
        QtDriverTest::SetUp();
        dialog = showDialogOf(Dialogs, 4);
        ASSERT_NE(dialog, 0u);
        book = WinWindowFromID(dialog, 89);
        // The first test reads these numbers back from the tab bar: 25 as the exact tab height, 80
        // as the least width.
        WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(80, 25), MPFROMSHORT(BKA_MAJORTAB));
        // BKA_LAST appends, so dialog 41 becomes page id 1 and dialog 42 page id 2. The tests
        // compare topPage() with these ids.
        for (ULONG id : {41u, 42u}) {
            const ULONG page = LONGFROMMR(WinSendMsg(
                book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
            WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(page),
                       MPFROMP(id == 41 ? "Notify" : "Keep"));
            // The notebook is both parent and owner of the page dialog, which is why the page's
            // widget is later expected to be a child of the notebook's widget.
            pages.push_back(WinLoadDlg(book, book, nullptr, 0, id, nullptr));
            WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(page), MPFROMHWND(pages.back()));
        }
        // The flush has to come before the lookup: control() yields null when the window has no
        // widget yet or one of another class.
        driver->flush();
        notebook = control<NotebookWidget>(dialog, 89);
        ASSERT_NE(notebook, nullptr);
    }
    ULONG topPage() const {
        return LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0)));
    }
    // Presses a key on the check box of the page on top, as the person would.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // Page ids start at 1 and the vector at 0: with page 2 on top this takes pages[1] and
        // check box 59.
        pressOn(WinWindowFromID(pages[topPage() - 1], topPage() == 1 ? 58 : 59), key, modifiers);
    }
    // Sets the focus in the model and flushes it to the screen before the key is sent. The key is
    // only queued by then; deliverInput() lets the model act on it, so topPage() can be read right
    // after the call.
    void pressOn(HWND control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        WinSetFocus(HWND_DESKTOP, control);
        driver->flush();
        QTest::keyClick(widget(control), key, modifiers);
        deliverInput(dialog);
    }

    HWND dialog = 0;
    HWND book = 0;
    // Page dialogs in insertion order: pages[i] is the window of page id i + 1.
    std::vector<HWND> pages;
    NotebookWidget* notebook = nullptr;
};

TEST_F(NotebookWidgetTest, ShowsTheTabsAndThePageOnTopInThePageArea) {
    QTabBar* tabs = notebook->tabBar();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QString("Notify"));
    EXPECT_EQ(tabs->tabText(1), QString("Keep"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabRect(0).height(), 25);
    EXPECT_GE(tabs->tabRect(1).width(), 80) << "at least the model's tab width";
    QWidget* first = widget(pages[0]);
    QWidget* second = widget(pages[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->parentWidget(), notebook);
    // Both rectangles are in the notebook's coordinates, because the page is its direct child.
    EXPECT_EQ(first->geometry(), notebook->pageArea());
    EXPECT_GE(notebook->pageArea().top(), tabs->geometry().bottom()) << "below the tabs";
    // isVisibleTo() leaves out whether the notebook itself is on the screen, so it tells a hidden
    // page from a shown one.
    EXPECT_TRUE(first->isVisibleTo(notebook));
    EXPECT_FALSE(second->isVisibleTo(notebook));
}

TEST_F(NotebookWidgetTest, AClickOnATabTurnsTheModelsPage) {
    QTabBar* tabs = notebook->tabBar();
    // tabRect() and mouseClick() both use the tab bar's own coordinates, so the centre needs no
    // mapping.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    deliverInput(dialog);
    EXPECT_EQ(topPage(), 2u);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(widget(pages[0])->isVisibleTo(notebook));
    EXPECT_TRUE(widget(pages[1])->isVisibleTo(notebook));
    // A click on a tab gives the focus to the notebook, not to a control on the new page.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), book);
}

// The page on top goes 1, 2, 1, 2, 1, 2. Each press() goes to the check box of the page then
// showing, so the keys must work from both pages.
TEST_F(NotebookWidgetTest, CtrlTabAndCtrlPageKeysTurnPagesBothWays) {
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(topPage(), 2u);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(topPage(), 1u) << "wraps around";
    // Qt reports Shift+Tab as Key_Backtab. Going back from page 1 wraps to page 2.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(topPage(), 2u);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(topPage(), 1u);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(topPage(), 2u);
    EXPECT_EQ(notebook->tabBar()->currentIndex(), 1);
    EXPECT_TRUE(widget(pages[1])->isVisibleTo(notebook));
}

// The settings notebook opens with the focus on OK: the page keys work from there too.
TEST_F(NotebookWidgetTest, PageKeysTurnPagesFromTheDialogsButton) {
    HWND ok = WinWindowFromID(dialog, 43);
    pressOn(ok, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(topPage(), 2u);
    pressOn(ok, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(topPage(), 1u);
    pressOn(ok, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(topPage(), 2u);
    pressOn(ok, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(topPage(), 1u);
    EXPECT_EQ(notebook->tabBar()->currentIndex(), 0);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ok) << "the focus stays on the button";
}

TEST_F(NotebookWidgetTest, PagesTakeTheDialogBackgroundWhenTheModelAsksForIt) {
    // Three pixels in from the corner, to sample the page's face and not its edge.
    const QPoint inside = notebook->pageArea().bottomRight() - QPoint(3, 3);
    // grab() draws child widgets too, so the pixel shows what the person sees there, the page
    // dialog included.
    const QColor page = QColor(notebook->grab().toImage().pixel(inside));
    EXPECT_EQ(page, notebook->palette().color(QPalette::Base));
    WinSendMsg(book, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(ULONG(SYSCLR_DIALOGBACKGROUND)),
               MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX));
    driver->flush();
    const QColor dialogColour = QColor(notebook->grab().toImage().pixel(inside));
    EXPECT_EQ(dialogColour, notebook->palette().color(QPalette::Window));
}

} // namespace
