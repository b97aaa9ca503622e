// Lists of a file collection's size on the screen: a list box and a combo box of 100,000
// entries filled in one batch show every entry, also those whose index needs more than 16
// bits, and read only the entries they show.
#include "platform/qt/control_widgets.h"
#include "qt_test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <string>
#include <vector>

namespace {
const char* const Dialogs = R"(
DIALOG "Lists", 100, 10, 20, 300, 200
BEGIN
  LISTBOX 14, 5, 60, 290, 135
  COMBOBOX "", 24, 5, 5, 290, 50
END
)";

constexpr int Entries = 100'000;

// Counts the item texts read from a list, and passes every message on.
long itemReads = 0;
PFNWP listProcedure = nullptr;
MRESULT countingProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == LM_QUERYITEMTEXT)
        ++itemReads;
    return listProcedure(window, msg, mp1, mp2);
}

class ListViewTest : public QtDriverTest {
protected:
    void SetUp() override {
        QtDriverTest::SetUp();
        dialog = showDialogOf(Dialogs, 100);
        ASSERT_NE(dialog, 0u);
        for (int i = 0; i < Entries; ++i)
            paths.push_back("/music/" + std::to_string(1'000'000 + i) + ".mp3");
    }
    // Fills a list with every path in one LM_INSERTMULTITEMS and counts what it reads after.
    HWND fill(ULONG id) {
        const HWND list = WinWindowFromID(dialog, id);
        std::vector<const char*> texts;
        for (const std::string& path : paths)
            texts.push_back(path.c_str());
        LISTINSERT batch{LIT_SORTASCENDING, ULONG(texts.size()), LIF_UNIQUE, nullptr};
        EXPECT_EQ(LONG(LONGFROMMR(WinSendMsg(list, LM_INSERTMULTITEMS, MPFROMP(&batch),
                                             MPFROMP(texts.data())))),
                  Entries);
        listProcedure = WinSubclassWindow(list, countingProc);
        itemReads = 0;
        return list;
    }
    void TearDown() override {
        QApplication::processEvents();
        QtDriverTest::TearDown();
    }

    HWND dialog = 0;
    std::vector<std::string> paths;
};

TEST_F(ListViewTest, ListBoxShowsEntriesBeyondSixteenBitsAndReadsOnlyWhatItShows) {
    fill(14);
    driver->flush();
    auto* view = control<QListView>(dialog, 14);
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    EXPECT_LT(itemReads, 1000);
    const QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), Entries);
    // Rows 65,532 to 65,535 are where a 16-bit index holds the LIT_ codes.
    for (int row : {0, 65'531, 65'532, 65'533, 65'534, 65'535, 65'536, Entries - 1})
        EXPECT_EQ(model->index(row, 0).data().toString().toStdString(), paths[std::size_t(row)])
            << "row " << row;
    itemReads = 0;
    view->scrollTo(model->index(70'000, 0), QAbstractItemView::PositionAtTop);
    view->viewport()->repaint();
    EXPECT_LT(itemReads, 1000);
}

TEST_F(ListViewTest, OpeningTheFileListReadsOnlyTheEntriesItShows) {
    fill(24);
    driver->flush();
    auto* combo = control<QComboBox>(dialog, 24);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), Entries);
    QApplication::processEvents();
    itemReads = 0;
    combo->showPopup();
    QApplication::processEvents();
    EXPECT_LT(itemReads, 1000);
    EXPECT_EQ(combo->model()->index(65'533, 0).data().toString().toStdString(), paths[65'533]);
    combo->hidePopup();
}

} // namespace
