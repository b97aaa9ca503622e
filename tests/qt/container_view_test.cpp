// A container on the screen: a table of 100,000 records reads only the rows it shows, also
// when scrolled far beyond 16 bits of rows; a heading click sorts; clicks with Shift and Ctrl
// select as the container says; a double click edits the cell in place, the editor over it.
#include "platform/qt/container_widget.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <deque>
#include <string>

namespace {
const char* const Dialogs = R"(
DIALOG "Table", 100, 10, 20, 300, 200
BEGIN
  CONTAINER 60, 5, 25, 290, 170, CCS_EXTENDSEL
  DEFPUSHBUTTON "OK", DID_OK, 250, 5, 40, 14
END
)";

constexpr ULONG Table = 60;
// More than the 65,536 rows that 16 bits can number.
constexpr ULONG Records = 100'000;

// core comes first so that a RECORDCORE pointer of the container can be cast to File and back.
struct File {
    RECORDCORE core;
    PSZ name;
    ULONG number;
};

// The records point into these strings, and a deque does not move them when it grows.
std::deque<std::string> texts;

// Takes every edit the person makes, as a file table's owner does.
MRESULT tableProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL && SHORT1FROMMP(mp1) == Table && SHORT2FROMMP(mp1) == CN_REALLOCPSZ) {
        auto* edit = static_cast<CNREDITDATA*>(PVOIDFROMMP(mp2));
        texts.emplace_back(edit->pszText);
        *edit->ppszText = texts.back().data();
        // TRUE accepts the edit. The record's pointer has to be set before that, as the lines
        // above do.
        return MRFROMLONG(TRUE);
    }
    return recordingDialogProc(dialog, msg, mp1, mp2);
}

// Counts the cells the screen reads, and passes every message on.
long cellReads = 0;
// The container's own procedure, kept when countingProc takes its place. It has to be set before
// the next message arrives. It is a global, like the counter, because a window procedure carries
// no state of its own.
PFNWP tableProcedure = nullptr;
MRESULT countingProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == CM_QUERYCELLTEXT)
        ++cellReads;
    return tableProcedure(window, msg, mp1, mp2);
}

// Each test starts with an open dialog whose table has two columns and no rows. It adds rows,
// sends mouse or keys to the Qt widgets, calls settle, and then compares what the screen shows
// with what the container answers.
class ContainerViewTest : public QtDriverTest {
protected:
    void SetUp() override {
        QtDriverTest::SetUp();
        texts.clear();
        dialog = showDialogOf(Dialogs, 100, tableProc);
        ASSERT_NE(dialog, 0u);
        table = WinWindowFromID(dialog, Table);
        addColumns();
    }
    void TearDown() override {
        // Events still waiting are handled while the dialog is there, before the base class takes
        // things down.
        QApplication::processEvents();
        QtDriverTest::TearDown();
    }
    void addColumns() {
        auto* field = static_cast<FIELDINFO*>(
            PVOIDFROMMP(WinSendMsg(table, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(2), nullptr)));
        FIELDINFO* first = field;
        field->pTitleData = "Name";
        field->flData = CFA_STRING;
        field->offStruct = offsetof(File, name);
        field->cxWidth = 200;
        field = field->pNextFieldInfo;
        field->pTitleData = "Number";
        field->flData = CFA_ULONG | CFA_RIGHT;
        field->flTitle = CFA_RIGHT;
        field->offStruct = offsetof(File, number);
        FIELDINFOINSERT where{sizeof where, reinterpret_cast<FIELDINFO*>(CMA_END), 2};
        WinSendMsg(table, CM_INSERTDETAILFIELDINFO, MPFROMP(first), MPFROMP(&where));
    }
    // Records named "file N" numbered count - N, inserted in one batch.
    void addFiles(ULONG count) {
        auto* first = static_cast<File*>(PVOIDFROMMP(
            WinSendMsg(table, CM_ALLOCRECORD, MPFROMLONG(sizeof(File) - sizeof(RECORDCORE)),
                       MPFROMLONG(count))));
        File* file = first;
        for (ULONG i = 0; i < count;
             ++i, file = reinterpret_cast<File*>(file->core.preccNextRecord)) {
            texts.push_back("file " + std::to_string(i));
            file->name = texts.back().data();
            // Runs against the names: of 20 files, "file 0" has 20 and "file 19" has 1, so sorting
            // by number visibly turns the rows round.
            file->number = count - i;
        }
        RECORDINSERT where{sizeof where, reinterpret_cast<RECORDCORE*>(CMA_END), count};
        WinSendMsg(table, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&where));
        // The widget learns of the new rows only here; without it a test would look at an empty
        // table.
        driver->flush();
        QApplication::processEvents();
    }
    ContainerTable* view() const { return control<ContainerTable>(dialog, Table); }
    std::string shown(int row, int column) const {
        return view()->model()->index(row, column).data().toString().toStdString();
    }
    // In coordinates of the viewport, so clicks at this point go to viewport() and not to the
    // table around it. The row has to be scrolled into view.
    QPoint cellCentre(int row, int column) const {
        return view()->visualRect(view()->model()->index(row, column)).center();
    }
    // The person's input reaches the model, and the screen shows what the model made of it.
    void settle() {
        // The order matters: first the input goes to the model, then the model's changes to the
        // widgets, then Qt handles the events this caused. Comparing earlier would see the state
        // before the input.
        deliverInput(dialog);
        driver->flush();
        QApplication::processEvents();
    }
    std::vector<int> selectedOnScreen() const {
        std::vector<int> rows;
        for (const QModelIndex& index : view()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        // Qt does not promise an order for selected rows, and the tests compare whole lists.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    HWND dialog = 0;
    HWND table = 0;
};

TEST_F(ContainerViewTest, AHundredThousandRecordsReadOnlyTheRowsOnTheScreen) {
    // Before the records are added, so that cells read during the insertion count as well.
    tableProcedure = WinSubclassWindow(table, countingProc);
    cellReads = 0;
    addFiles(Records);
    // Hides the member of the same name, which is why the query further down says this->table.
    ContainerTable* table = view();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), int(Records));
    table->viewport()->repaint();
    const int pageRows =
        table->viewport()->height() / table->verticalHeader()->defaultSectionSize();
    EXPECT_GT(cellReads, 0);
    // The 2 extra rows allow for rows cut off at the edges. With a page of 10 rows the limit is 4
    // * 12 * 2 = 96 reads, against 200,000 cells in the table.
    EXPECT_LE(cellReads, 4 * (pageRows + 2) * 2); // a few paints of one page of two columns
    // Counted afresh, so reading the rows skipped on the way to 70,000 would show.
    cellReads = 0;
    table->scrollTo(table->model()->index(70'000, 0), QAbstractItemView::PositionAtTop);
    table->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_GT(cellReads, 0);
    EXPECT_LE(cellReads, 4 * (pageRows + 2) * 2);
    // Rows 65,532 to 65,535 are where a 16-bit index would hold the LIT_ codes.
    for (int row : {0, 65'532, 65'535, 65'536, int(Records) - 1})
        EXPECT_EQ(shown(row, 0), "file " + std::to_string(row)) << "row " << row;
    // The view's scrolling reached the container.
    settle();
    ContainerView model;
    WinSendMsg(this->table, CM_QUERYVIEW, MPFROMP(&model), nullptr);
    // Cut to 16 bits this would be 4,464.
    EXPECT_EQ(model.topRow, 70'000);
    EXPECT_EQ(table->rowAt(0), 70'000);
}

TEST_F(ContainerViewTest, AHeadingClickSortsAndShowsTheDirection) {
    addFiles(20);
    QHeaderView* headings = view()->horizontalHeader();
    // 20 pixels into the second heading, away from its edge, where a press would take hold of the
    // column's width instead of sorting.
    const QPoint number(headings->sectionViewportPosition(1) + 20, headings->height() / 2);
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, Qt::NoModifier, number);
    settle();
    EXPECT_EQ(shown(0, 1), "1");
    EXPECT_EQ(shown(0, 0), "file 19");
    EXPECT_EQ(headings->sortIndicatorSection(), 1);
    EXPECT_EQ(headings->sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, Qt::NoModifier, number);
    settle();
    // The numbers are compared as numbers: as texts, "9" would come first in descending order.
    EXPECT_EQ(shown(0, 1), "20");
    EXPECT_EQ(headings->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(ContainerViewTest, ClicksWithShiftAndCtrlSelectAsInFileManagers) {
    addFiles(20);
    QWidget* rows = view()->viewport();
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, cellCentre(1, 0));
    settle();
    QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, cellCentre(3, 0));
    settle();
    EXPECT_EQ(selectedOnScreen(), (std::vector<int>{1, 3}));
    // The range starts at row 3, the last one clicked without Shift, and replaces the selection,
    // so row 1 drops out. The click is in the other column to show that whole rows are selected.
    QTest::mouseClick(rows, Qt::LeftButton, Qt::ShiftModifier, cellCentre(5, 1));
    settle();
    EXPECT_EQ(selectedOnScreen(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(view()->currentIndex().row(), 5);
    // The cursor goes from 5 to 6 while the range still starts at row 3.
    QTest::keyClick(view(), Qt::Key_Down, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(selectedOnScreen(), (std::vector<int>{3, 4, 5, 6}));
    QTest::keyClick(view(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(selectedOnScreen().size(), 20u);
    // The container is asked too, since the screen alone could show a selection the model does not
    // have.
    CNRINFO info{};
    WinSendMsg(table, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMLONG(sizeof info));
    EXPECT_EQ(info.cRecordsSelected, 20u);
}

TEST_F(ContainerViewTest, ADoubleClickEditsTheCellInPlace) {
    addFiles(20);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 0));
    settle();
    // The editor is a child window of the container, found by its fixed id.
    auto* editor = dynamic_cast<QLineEdit*>(widget(WinWindowFromID(table, CID_CNREDIT)));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text().toStdString(), "file 2");
    EXPECT_EQ(editor->geometry(), view()->visualRect(view()->model()->index(2, 0)));
    // Typing then replaces "file 2" instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, "renamed");
    settle();
    // Return ends the edit. The new name comes back to the screen through tableProc, which points
    // the record at its own copy of the text.
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(shown(2, 0), "renamed");
}

} // namespace
