// Containers: state tables of the selection, the anchor, the cursor and the row count after
// each action of the person or the owner, for each selection style, with what each action
// reports. One runner plays every table. The container starts with eight rows r0 .. r7, of
// which seven fit below the headings.
#include "container_test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using pmtest::Owner;
using pmtest::Sent;
using pmtest::Track;
using pmtest::TrackContainer;

enum class Act {
    click,       // the person clicks the row (-1: below the rows) with `keys` held
    key,         // the person presses `key` with `keys` held
    selectAll,   // Ctrl+A
    select,      // CM_SETRECORDEMPHASIS CRA_SELECTED on the row's record
    setCursor,   // CM_SETRECORDEMPHASIS CRA_CURSORED on the row's record
    deselectAll, // CM_SETRECORDEMPHASIS FALSE, CRA_SELECTED on every row (a null record)
    hide,        // CM_FILTER hiding record rN (N = row) and no other
    showAll,     // CM_FILTER without a filter
    remove,      // CM_REMOVERECORD of record rN (N = row)
};

struct Step {
    Act act;
    LONG row;
    USHORT key;
    USHORT keys;                 // KC_SHIFT, KC_CTRL
    std::vector<LONG> selection; // selected rows afterwards
    LONG anchor;
    LONG cursor;
    LONG count;
    std::vector<USHORT> reports; // notification codes the action sent
};

const std::vector<USHORT> quiet;
const std::vector<USHORT> emphasis{CN_EMPHASIS};
const std::vector<USHORT> scrolled{CN_EMPHASIS, CN_SCROLL};
constexpr USHORT none = 0, shift = KC_SHIFT, ctrl = KC_CTRL;

const Step extended[] = {
    {Act::click, 2, 0, none, {2}, 2, 2, 8, emphasis},
    {Act::click, 2, 0, none, {2}, 2, 2, 8, quiet}, // nothing changed
    {Act::click, 4, 0, ctrl, {2, 4}, 4, 4, 8, emphasis},
    {Act::click, 6, 0, shift, {4, 5, 6}, 4, 6, 8, emphasis},
    {Act::click, 1, 0, ctrl | shift, {1, 2, 3, 4, 5, 6}, 4, 1, 8, emphasis},
    {Act::click, 3, 0, ctrl, {1, 2, 4, 5, 6}, 3, 3, 8, emphasis},
    {Act::key, 0, VK_DOWN, none, {4}, 4, 4, 8, emphasis},
    {Act::key, 0, VK_DOWN, shift, {4, 5}, 4, 5, 8, emphasis},
    {Act::key, 0, VK_DOWN, shift, {4, 5, 6}, 4, 6, 8, emphasis},
    {Act::key, 0, VK_UP, ctrl, {4, 5, 6}, 4, 5, 8, emphasis}, // the cursor alone moves
    {Act::key, 0, VK_SPACE, ctrl, {4, 6}, 5, 5, 8, emphasis},
    {Act::key, 0, VK_SPACE, none, {4, 5, 6}, 5, 5, 8, emphasis},
    {Act::selectAll, 0, 0, none, {0, 1, 2, 3, 4, 5, 6, 7}, 5, 5, 8, emphasis},
    {Act::selectAll, 0, 0, none, {0, 1, 2, 3, 4, 5, 6, 7}, 5, 5, 8, quiet},
    {Act::key, 0, VK_END, none, {7}, 7, 7, 8, scrolled}, // row 7 was out of sight
    {Act::key, 0, VK_HOME, shift, {0, 1, 2, 3, 4, 5, 6, 7}, 7, 0, 8, scrolled},
    {Act::click, -1, 0, none, {}, 7, 0, 8, emphasis}, // below the rows
    {Act::click, -1, 0, none, {}, 7, 0, 8, quiet},
    {Act::select, 3, 0, none, {3}, 7, 0, 8, emphasis},
    {Act::setCursor, 5, 0, none, {3}, 5, 5, 8, emphasis},
    // Hiding the cursor's record moves the cursor (and the anchor on it) to the next row.
    {Act::hide, 5, 0, none, {3}, 5, 5, 7, quiet},
    {Act::click, 1, 0, shift, {1, 2, 3, 4, 5}, 5, 1, 7, emphasis},
    // r0 r1 r2 r3 r4 r6 r7: removing r1, the cursor's, moves it to r2.
    {Act::remove, 1, 0, none, {1, 2, 3, 4}, 4, 1, 6, quiet},
    // r5 shows again, deselected when it was hidden.
    {Act::showAll, 0, 0, none, {1, 2, 3, 5}, 5, 1, 7, quiet},
    {Act::deselectAll, 0, 0, none, {}, 5, 1, 7, emphasis},
};

const Step single[] = {
    {Act::click, 2, 0, none, {2}, 2, 2, 8, emphasis},
    {Act::click, 4, 0, ctrl, {4}, 4, 4, 8, emphasis},
    {Act::click, 6, 0, shift, {6}, 6, 6, 8, emphasis},
    {Act::key, 0, VK_DOWN, ctrl, {7}, 7, 7, 8, scrolled},
    {Act::selectAll, 0, 0, none, {7}, 7, 7, 8, quiet}, // Ctrl+A goes on to the owner
    {Act::key, 0, VK_SPACE, ctrl, {7}, 7, 7, 8, quiet},
    {Act::click, -1, 0, none, {7}, 7, 7, 8, quiet},
    {Act::select, 1, 0, none, {1}, 7, 7, 8, emphasis}, // the other row loses its selection
    {Act::deselectAll, 0, 0, none, {}, 7, 7, 8, emphasis},
    {Act::remove, 7, 0, none, {}, 6, 6, 7, quiet}, // the last row's cursor goes up
};

const Step multiple[] = {
    {Act::click, 2, 0, none, {2}, 2, 2, 8, emphasis},
    {Act::click, 4, 0, none, {2, 4}, 4, 4, 8, emphasis},
    {Act::click, 2, 0, none, {4}, 2, 2, 8, emphasis},
    {Act::key, 0, VK_DOWN, none, {4}, 2, 3, 8, emphasis}, // the cursor alone moves
    {Act::key, 0, VK_SPACE, none, {3, 4}, 3, 3, 8, emphasis},
    {Act::click, 6, 0, shift, {3, 4, 5, 6}, 3, 6, 8, emphasis},
    {Act::selectAll, 0, 0, none, {0, 1, 2, 3, 4, 5, 6, 7}, 3, 6, 8, emphasis},
    {Act::hide, 0, 0, none, {0, 1, 2, 3, 4, 5, 6}, 2, 5, 7, quiet},
    {Act::deselectAll, 0, 0, none, {}, 2, 5, 7, emphasis},
};

BOOL keepAllBut(RECORDCORE* record, PVOID hidden) {
    return std::strcmp(reinterpret_cast<Track*>(record)->name, static_cast<const char*>(hidden));
}

RECORDCORE* recordAt(const TrackContainer& c, LONG row) {
    RECORDCORE* record = static_cast<RECORDCORE*>(
        PVOIDFROMMP(WinSendMsg(c.window, CM_QUERYRECORD, nullptr, MPFROM2SHORT(CMA_FIRST, 0))));
    for (; record && (record->flRecordAttr & CRA_FILTERED || row-- > 0);)
        record = static_cast<RECORDCORE*>(PVOIDFROMMP(
            WinSendMsg(c.window, CM_QUERYRECORD, MPFROMP(record), MPFROM2SHORT(CMA_NEXT, 0))));
    return record;
}

void perform(TrackContainer& c, const std::vector<Track*>& records, const Step& step) {
    const std::string name = "r" + std::to_string(step.row);
    switch (step.act) {
    case Act::click:
        inputClickItem(c.window, step.row, 0, step.keys);
        break;
    case Act::key:
        inputKey(KC_VIRTUALKEY | step.keys, step.key == VK_SPACE ? ' ' : 0, step.key);
        break;
    case Act::selectAll:
        inputKey(KC_CHAR | KC_CTRL, 'a', 0);
        break;
    case Act::select:
        WinSendMsg(c.window, CM_SETRECORDEMPHASIS, MPFROMP(recordAt(c, step.row)),
                   MPFROM2SHORT(TRUE, CRA_SELECTED));
        break;
    case Act::setCursor:
        WinSendMsg(c.window, CM_SETRECORDEMPHASIS, MPFROMP(recordAt(c, step.row)),
                   MPFROM2SHORT(TRUE, CRA_CURSORED));
        break;
    case Act::deselectAll:
        WinSendMsg(c.window, CM_SETRECORDEMPHASIS, nullptr, MPFROM2SHORT(FALSE, CRA_SELECTED));
        break;
    case Act::hide:
        WinSendMsg(c.window, CM_FILTER, MPFROMP(reinterpret_cast<void*>(keepAllBut)),
                   MPFROMP(name.c_str()));
        break;
    case Act::showAll:
        WinSendMsg(c.window, CM_FILTER, nullptr, nullptr);
        break;
    case Act::remove: {
        RECORDCORE* record = &records[std::size_t(step.row)]->core;
        WinSendMsg(c.window, CM_REMOVERECORD, MPFROMP(&record), MPFROM2SHORT(1, 0));
        break;
    }
    }
}

void runTable(const char* name, ULONG style, std::span<const Step> steps) {
    Owner owner;
    TrackContainer c(owner, style);
    std::vector<pmtest::TrackText> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back({"r" + std::to_string(i), ULONG(i), 0, ""});
    const std::vector<Track*> records = c.add(rows);
    WinSetFocus(HWND_DESKTOP, c.window);
    for (std::size_t n = 0; n < steps.size(); ++n) {
        const Step& step = steps[n];
        const std::string where = std::string(name) + " step " + std::to_string(n + 1);
        owner.clear();
        perform(c, records, step);
        const ContainerView view = c.view();
        EXPECT_EQ(c.selectedRows(), step.selection) << where;
        EXPECT_EQ(view.anchorRow, step.anchor) << where;
        EXPECT_EQ(view.cursorRow, step.cursor) << where;
        EXPECT_EQ(view.rows, step.count) << where;
        std::vector<USHORT> codes;
        for (const Sent& s : owner.sent) {
            EXPECT_EQ(s.msg, WM_CONTROL) << where;
            EXPECT_EQ(s.id, TrackContainer::Id) << where;
            codes.push_back(s.code);
        }
        EXPECT_EQ(codes, step.reports) << where;
        // What the records say agrees with what the container shows.
        EXPECT_EQ(c.selectedRecords().size(), step.selection.size()) << where;
    }
}

TEST(ContainerStates, ExtendedSelectionAsInFileManagers) {
    runTable("extended", CCS_EXTENDSEL, extended);
}
TEST(ContainerStates, SingleSelection) {
    runTable("single", CCS_SINGLESEL, single);
}
TEST(ContainerStates, MultipleSelection) {
    runTable("multiple", CCS_MULTIPLESEL, multiple);
}

} // namespace
