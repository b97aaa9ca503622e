// A container in a dialog of a resource script, used by the scripted user as a person uses a
// file table: clicks with Shift and Ctrl, Ctrl+A, a heading click, F2 and typing, Enter, and
// Enter once more for the dialog's default button.
#include "pm_test_support.h"

#include <cstddef>
#include <deque>
#include <string>

namespace {

// Checks a details-view container from both sides: what it shows and which notifications its owner
// gets. Loading the dialog sends WM_INITDLG to filesProc, which inserts the columns and records.
// The queued script then runs inside WinProcessDlg, where filesProc logs notifications in heard
// and supplies storage for edited text. Records point into texts, so that list must outlive the
// dialog's use of them.
const char* const Dialogs = R"(
DIALOG "Files", 30, 10, 10, 220, 150
BEGIN
  CONTAINER 60, 4, 24, 212, 122, CCS_EXTENDSEL
  DEFPUSHBUTTON "~OK", DID_OK, 4, 4, 50, 14
END
)";

constexpr ULONG Table = 60;

struct File {
    // Must stay first: the code casts between RECORDCORE* and File*, which needs both to share one
    // address.
    RECORDCORE core;
    PSZ name;
    ULONG track;
};

// The dialog's owner side: two columns over records it fills at WM_INITDLG, the texts it keeps,
// and every container notification it hears.
std::deque<std::string> texts;
std::vector<USHORT> heard;

void addColumns(HWND table) {
    auto* field = static_cast<FIELDINFO*>(
        PVOIDFROMMP(WinSendMsg(table, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(2), nullptr)));
    // Kept because field moves on along the linked list, while the insert needs its head.
    FIELDINFO* first = field;
    field->pTitleData = "Name";
    field->flData = CFA_STRING;
    field->offStruct = offsetof(File, name);
    field = field->pNextFieldInfo;
    field->pTitleData = "Track";
    field->flData = CFA_ULONG | CFA_RIGHT;
    field->offStruct = offsetof(File, track);
    FIELDINFOINSERT where{sizeof where, reinterpret_cast<FIELDINFO*>(CMA_END), 2};
    WinSendMsg(table, CM_INSERTDETAILFIELDINFO, MPFROMP(first), MPFROMP(&where));
}

void addFiles(HWND table) {
    const char* names[] = {"c.mp3", "a.mp3", "b.mp3"};
    // The message takes only the bytes beyond RECORDCORE, hence the subtraction.
    auto* first = static_cast<File*>(PVOIDFROMMP(WinSendMsg(
        table, CM_ALLOCRECORD, MPFROMLONG(sizeof(File) - sizeof(RECORDCORE)), MPFROMLONG(3))));
    File* file = first;
    for (ULONG i = 0; i < 3; ++i, file = reinterpret_cast<File*>(file->core.preccNextRecord)) {
        texts.emplace_back(names[i]);
        // A deque leaves existing elements in place when it grows at the end, so this pointer
        // survives later additions; a vector could move the strings.
        file->name = texts.back().data();
        // Gives c, a, b the tracks 3, 2, 1, so sorting by track yields b, a, c, unlike both
        // insertion and alphabetical order.
        file->track = 3 - i;
    }
    RECORDINSERT where{sizeof where, reinterpret_cast<RECORDCORE*>(CMA_END), 3};
    WinSendMsg(table, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&where));
}

MRESULT filesProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        addColumns(WinWindowFromID(dialog, Table));
        addFiles(WinWindowFromID(dialog, Table));
    }
    if (msg == WM_CONTROL && SHORT1FROMMP(mp1) == Table) {
        heard.push_back(SHORT2FROMMP(mp1));
        if (SHORT2FROMMP(mp1) == CN_REALLOCPSZ) {
            auto* edit = static_cast<CNREDITDATA*>(PVOIDFROMMP(mp2));
            // The edit gets a new string because the old buffer may be too short: "b.mp3" has 5
            // characters, "first.mp3" has 9.
            texts.emplace_back(edit->pszText);
            *edit->ppszText = texts.back().data();
            return MRFROMLONG(TRUE);
        }
        return MRFROMLONG(FALSE);
    }
    return WinDefDlgProc(dialog, msg, mp1, mp2);
}

class ContainerDialog : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        ASSERT_TRUE(useResources(Dialogs));
        // Cleared before loading, since WM_INITDLG fills texts during WinLoadDlg; clearing later
        // would leave the records dangling.
        texts.clear();
        heard.clear();
        dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, filesProc, 0, 30, nullptr);
        ASSERT_NE(dialog, 0u);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (LONG row = 0; row < HeadlessDriver::containerViewOf(dialog, Table).rows; ++row)
            shown.push_back(HeadlessDriver::cellOf(dialog, Table, row, 0));
        return shown;
    }
    HWND dialog = 0;
};

TEST_F(ContainerDialog, APersonSelectsSortsEditsAndPressesEnter) {
    std::vector<std::pair<LONG, LONG>> selectedAfterClicks, selectedAfterCtrlA;
    std::vector<std::string> sorted;
    // Only queues steps. Click selects row 0, Shift extends to 0-2, Ctrl takes row 1 out again,
    // leaving {0,0} and {2,2}.
    driver.clickItem(Table, 0)
        .clickItem(Table, 2, 0, KC_SHIFT)
        .clickItem(Table, 1, 0, KC_CTRL)
        .then([&](HWND d) {
            selectedAfterClicks = HeadlessDriver::containerViewOf(d, Table).selected;
        })
        .pressChar('a', KC_CTRL)
        .then([&](HWND d) {
            selectedAfterCtrlA = HeadlessDriver::containerViewOf(d, Table).selected;
        })
        .clickHeading(Table, 1)
        .then([&](HWND) { sorted = names(); })
        .clickItem(Table, 0, 0)
        .pressKey(VK_F2)
        .type(CID_CNREDIT, "first.mp3")
        .pressKey(VK_NEWLINE)
        .pressKey(VK_NEWLINE); // CN_ENTER, not taken: the default button
    EXPECT_EQ(WinProcessDlg(dialog), ULONG(DID_OK));
    EXPECT_EQ(driver.pendingSteps(), 0u);
    EXPECT_EQ(selectedAfterClicks, (std::vector<std::pair<LONG, LONG>>{{0, 0}, {2, 2}}));
    EXPECT_EQ(selectedAfterCtrlA, (std::vector<std::pair<LONG, LONG>>{{0, 2}}));
    EXPECT_EQ(sorted, (std::vector<std::string>{"b.mp3", "a.mp3", "c.mp3"}));
    // Still readable because the loop's end doesn't destroy the dialog. Row 0 was b.mp3 after the
    // sort, so that record was renamed.
    EXPECT_EQ(names(), (std::vector<std::string>{"first.mp3", "a.mp3", "c.mp3"}));
    // Selection changes count once per action, not per record: the Shift click adds two rows but
    // sends one CN_EMPHASIS.
    const std::vector<USHORT> expected = {
        CN_EMPHASIS,     CN_EMPHASIS,   CN_EMPHASIS, CN_EMPHASIS, // three clicks, Ctrl+A
        CN_HEADINGCLICK, CN_EMPHASIS,                             // the sort; a click
        CN_BEGINEDIT,    CN_REALLOCPSZ, CN_ENDEDIT,  CN_ENTER};
    EXPECT_EQ(heard, expected);
    WinDestroyWindow(dialog);
}

} // namespace
