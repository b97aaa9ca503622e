// List boxes: state tables of the selection, the cursor (the item last selected or
// deselected, LIT_CURSOR) and the item count after each action, for each selection style,
// with what each action reports. One runner plays every table.
#include "control_test_support.h"

#include <string>
#include <vector>

namespace {

using pmtest::idx;
using pmtest::Owner;
using pmtest::send;
using pmtest::Sent;

enum class Act {
    select,       // LM_SELECTITEM index, TRUE
    deselect,     // LM_SELECTITEM index, FALSE
    selectNone,   // LM_SELECTITEM LIT_NONE
    userSelect,   // the person chooses the item
    userDeselect, // the person unchooses it
    userEnter,    // double click or Enter on the item
    insertAt,     // LM_INSERTITEM at index
    deleteAt,     // LM_DELETEITEM index
    deleteAll,    // LM_DELETEALL
    insertBatch,  // LM_INSERTMULTITEMS of batchTexts at index (a LIT_ code), LIF_UNIQUE
};

// Three new texts and one that the tables' lists hold already.
const char* const batchTexts[] = {"2a", "00", "9", "1"};

struct Step {
    Act act;
    LONG index;
    LONG result;                 // the message's result (TRUE/FALSE for the person's actions)
    std::vector<LONG> selection; // selected items afterwards, ascending
    LONG cursor;                 // LM_QUERYSELECTION with LIT_CURSOR afterwards
    LONG count;                  // items afterwards
    std::vector<USHORT> reports; // notification codes the action sent
};

constexpr LONG none = LIT_NONE;
const std::vector<USHORT> quiet;
const std::vector<USHORT> selected{LN_SELECT};
const std::vector<USHORT> entered{LN_SELECT, LN_ENTER};
const std::vector<USHORT> enteredAgain{LN_ENTER};

// Five items 0..4 to start with, none selected.
const Step singleSelection[] = {
    {Act::select, 2, TRUE, {2}, 2, 5, selected},
    {Act::select, 4, TRUE, {4}, 4, 5, selected},
    {Act::select, 4, TRUE, {4}, 4, 5, selected}, // selecting again reports again
    {Act::insertAt, 0, 0, {5}, 5, 6, quiet},     // selection and cursor move with the item
    {Act::deleteAt, 1, 5, {4}, 4, 5, quiet},
    {Act::userDeselect, 4, FALSE, {4}, 4, 5, quiet}, // a single selection cannot be unchosen
    {Act::userSelect, 0, TRUE, {0}, 0, 5, selected},
    {Act::deselect, 0, TRUE, {}, 0, 5, selected},
    {Act::userEnter, 3, TRUE, {3}, 3, 5, entered},
    {Act::userEnter, 3, TRUE, {3}, 3, 5, enteredAgain},
    {Act::deleteAt, 3, 4, {}, none, 4, quiet}, // deleting the cursor item drops the cursor
    {Act::selectNone, 0, TRUE, {}, none, 4, quiet},
    {Act::select, 9, FALSE, {}, none, 4, quiet},
    {Act::deleteAt, 4, LIT_ERROR, {}, none, 4, quiet},
    {Act::select, 1, TRUE, {1}, 1, 4, selected},
    // "new" 1 2 4, unsorted: the new texts go before "new", the first item after each of them.
    {Act::insertBatch, LIT_SORTASCENDING, 3, {4}, 4, 7, quiet},
    {Act::deleteAll, 0, TRUE, {}, none, 0, quiet},
};

const Step multipleSelection[] = {
    {Act::select, 1, TRUE, {1}, 1, 5, selected},
    {Act::select, 3, TRUE, {1, 3}, 3, 5, selected},
    {Act::userSelect, 4, TRUE, {1, 3, 4}, 4, 5, selected},
    {Act::deselect, 3, TRUE, {1, 4}, 3, 5, selected},
    {Act::userDeselect, 1, TRUE, {4}, 1, 5, selected},
    {Act::insertAt, 0, 0, {5}, 2, 6, quiet},
    {Act::select, 0, TRUE, {0, 5}, 0, 6, selected},
    {Act::selectNone, 0, TRUE, {}, 0, 6, selected}, // reported once for all items
    {Act::selectNone, 0, TRUE, {}, 0, 6, quiet},    // nothing was selected
    {Act::userEnter, 2, TRUE, {2}, 2, 6, entered},
    {Act::deleteAt, 0, 5, {1}, 1, 5, quiet},
    {Act::select, 7, FALSE, {1}, 1, 5, quiet},
    {Act::insertBatch, LIT_SORTASCENDING, 3, {2}, 2, 8, quiet}, // 0 00 1 2 2a 3 4 9
    {Act::insertBatch, LIT_SORTASCENDING, 0, {2}, 2, 8, quiet}, // all listed now
    {Act::deleteAll, 0, TRUE, {}, none, 0, quiet},
};

LONG perform(HWND list, const Step& step) {
    switch (step.act) {
    case Act::select:
        return send(list, LM_SELECTITEM, idx(step.index), MPFROMLONG(TRUE));
    case Act::deselect:
        return send(list, LM_SELECTITEM, idx(step.index), MPFROMLONG(FALSE));
    case Act::selectNone:
        return send(list, LM_SELECTITEM, idx(LIT_NONE), MPFROMLONG(FALSE));
    case Act::userSelect:
        return inputSelect(list, step.index, true);
    case Act::userDeselect:
        return inputSelect(list, step.index, false);
    case Act::userEnter:
        return inputEnter(list, step.index);
    case Act::insertAt:
        return send(list, LM_INSERTITEM, idx(step.index), MPFROMP("new"));
    case Act::deleteAt:
        return send(list, LM_DELETEITEM, idx(step.index));
    case Act::deleteAll:
        return send(list, LM_DELETEALL);
    case Act::insertBatch: {
        LISTINSERT batch{step.index, 4, LIF_UNIQUE, nullptr};
        return send(list, LM_INSERTMULTITEMS, MPFROMP(&batch), MPFROMP(batchTexts));
    }
    }
    return 0;
}

// The selection read the way the list export reads it: the first selected item after each.
std::vector<LONG> selectionOf(HWND list) {
    std::vector<LONG> out;
    for (LONG i = send(list, LM_QUERYSELECTION, idx(LIT_FIRST)); i >= 0;
         i = send(list, LM_QUERYSELECTION, idx(i)))
        out.push_back(i);
    return out;
}

void runTable(const char* name, ULONG style, std::span<const Step> steps) {
    Owner owner;
    const HWND list = owner.create(WC_LISTBOX, style, 48);
    for (const char* text : {"0", "1", "2", "3", "4"})
        send(list, LM_INSERTITEM, idx(LIT_END), MPFROMP(text));
    for (std::size_t n = 0; n < steps.size(); ++n) {
        const Step& step = steps[n];
        const std::string where = std::string(name) + " step " + std::to_string(n + 1);
        owner.clear();
        EXPECT_EQ(perform(list, step), step.result) << where;
        EXPECT_EQ(selectionOf(list), step.selection) << where;
        EXPECT_EQ(send(list, LM_QUERYSELECTION, idx(LIT_CURSOR)), step.cursor) << where;
        EXPECT_EQ(send(list, LM_QUERYITEMCOUNT), step.count) << where;
        std::vector<USHORT> codes;
        for (const Sent& s : owner.sent) {
            EXPECT_EQ(s.msg, WM_CONTROL) << where;
            EXPECT_EQ(s.id, 48) << where;
            codes.push_back(s.code);
        }
        EXPECT_EQ(codes, step.reports) << where;
    }
}

TEST(ListBoxStates, SingleSelection) {
    runTable("single", 0, singleSelection);
}
TEST(ListBoxStates, MultipleSelection) {
    runTable("multiple", LS_MULTIPLESEL, multipleSelection);
}
TEST(ListBoxStates, ExtendedSelectionSelectsLikeMultiple) {
    runTable("extended", LS_EXTENDEDSEL, multipleSelection);
}

// The directory list reads the selected entry inside LN_ENTER.
TEST(ListBox, EnterReportsAfterTheItemIsSelected) {
    Owner owner;
    const HWND list = owner.create(WC_LISTBOX, 0, 1002);
    for (const char* text : {"..", "music", "video"})
        send(list, LM_INSERTITEM, idx(LIT_SORTASCENDING), MPFROMP(text));
    LONG selectedAtEnter = LIT_ERROR;
    owner.onNotify = [&](const Sent& s) {
        if (s.code == LN_ENTER)
            selectedAtEnter = send(list, LM_QUERYSELECTION, idx(LIT_FIRST));
    };
    inputEnter(list, 2);
    EXPECT_EQ(selectedAtEnter, 2);
}

TEST(ListBox, TopIndexFollowsTheItemCount) {
    Owner owner;
    const HWND list = owner.create(WC_LISTBOX, 0, 104);
    EXPECT_EQ(send(list, LM_QUERYTOPINDEX), LIT_NONE);
    for (const char* text : {"a", "b", "c"})
        send(list, LM_INSERTITEM, idx(LIT_END), MPFROMP(text));
    EXPECT_EQ(send(list, LM_SETTOPINDEX, idx(2)), TRUE);
    EXPECT_EQ(send(list, LM_SETTOPINDEX, idx(3)), FALSE); // out of range: the old one stays
    EXPECT_EQ(send(list, LM_QUERYTOPINDEX), 2);
    send(list, LM_DELETEITEM, idx(2));
    EXPECT_EQ(send(list, LM_QUERYTOPINDEX), 1);
}

} // namespace
