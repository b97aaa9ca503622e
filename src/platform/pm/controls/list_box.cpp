// The list box class (WC_LISTBOX), with single or multiple selection (LS_MULTIPLESEL or
// LS_EXTENDEDSEL). LM_SELECTITEM on an item, or the person choosing one, reports LN_SELECT
// once, also when the item's state does not change; LM_SELECTITEM with LIT_NONE reports once
// when it deselected anything. A double click or Enter on an item selects it (reporting
// LN_SELECT when it was not selected) and then reports LN_ENTER. Enter pressed in the list
// reports LN_ENTER too; an owner that acts on it answers TRUE, else the key goes on to the
// dialog (its default button).
// The cursor (LM_QUERYSELECTION with LIT_CURSOR) is the item last selected or deselected and
// moves with it when items are inserted or deleted before it.
#include "platform/pm/controls/control_util.h"
#include "platform/pm/controls/list_messages.h"
#include "platform/pm/controls/registry.h"

#include <memory>

namespace controls {

namespace {

struct ListBox : ControlData {
    ListItems list;         // items, handles, selection flags and top index
    bool multiple = false;  // any number of items may be selected, else at most one
    LONG cursor = LIT_NONE; // the item last selected or deselected, or LIT_NONE
};

MRESULT create(HWND window) {
    auto state = std::make_unique<ListBox>();
    state->multiple = (windowStyle(window) & (LS_MULTIPLESEL | LS_EXTENDEDSEL)) != 0;
    setControlData(window, std::move(state));
    return 0;
}

MRESULT insertItem(HWND window, ListBox& self, MPARAM mp1, MPARAM mp2) {
    const LONG index = listInsertItem(self.list, mp1, mp2);
    if (index >= 0) {
        if (self.cursor >= index)
            ++self.cursor;
        controlChanged(window);
    }
    return longResult(index);
}

// The cursor stays on its item, wherever the batch puts the new ones.
MRESULT insertItems(HWND window, ListBox& self, MPARAM mp1, MPARAM mp2) {
    const ListStore::ItemId cursorItem =
        self.cursor >= 0 ? self.list.store.idAt(static_cast<std::size_t>(self.cursor)) : 0;
    const LONG inserted = listInsertItems(self.list, mp1, mp2);
    if (inserted > 0) {
        if (cursorItem != 0)
            self.cursor = static_cast<LONG>(self.list.store.indexOf(cursorItem));
        controlChanged(window);
    }
    return longResult(inserted);
}

MRESULT deleteItem(HWND window, ListBox& self, MPARAM mp1) {
    const LONG index = listValidIndex(self.list, mp1);
    if (index < 0)
        return longResult(LIT_ERROR);
    self.list.store.erase(static_cast<std::size_t>(index));
    if (self.cursor == index)
        self.cursor = LIT_NONE;
    else if (self.cursor > index)
        --self.cursor;
    controlChanged(window);
    return longResult(static_cast<LONG>(self.list.store.size()));
}

MRESULT deleteAll(HWND window, ListBox& self) {
    self.list.store.clear();
    self.list.topIndex = 0;
    self.cursor = LIT_NONE;
    controlChanged(window);
    return boolResult(true);
}

// Selects or deselects one item and reports it; a single-selection list loses its other item.
void changeSelection(HWND window, ListBox& self, LONG index, bool select) {
    const auto item = static_cast<std::size_t>(index);
    if (select && !self.multiple)
        self.list.store.clearSelection();
    self.list.store.setSelected(item, select);
    self.cursor = index;
    controlChanged(window);
    notifyOwner(window, LN_SELECT);
}

// LIT_NONE deselects every item, reporting once when there was a selection.
MRESULT deselectAll(HWND window, ListBox& self) {
    if (self.list.store.selectedCount() == 0)
        return boolResult(true);
    self.list.store.clearSelection();
    controlChanged(window);
    notifyOwner(window, LN_SELECT);
    return boolResult(true);
}

MRESULT selectItem(HWND window, ListBox& self, MPARAM mp1, MPARAM mp2) {
    if (indexFromMP(mp1) == LIT_NONE)
        return deselectAll(window, self);
    const LONG index = listValidIndex(self.list, mp1);
    if (index < 0)
        return boolResult(false);
    changeSelection(window, self, index, LONGFROMMP(mp2) != 0);
    return boolResult(true);
}

// The person chose (or in a multiple-selection list unchose) an item.
MRESULT inputSelect(HWND window, ListBox& self, MPARAM mp1, MPARAM mp2) {
    const LONG index = listValidIndex(self.list, mp1);
    const bool select = LONGFROMMP(mp2) != 0;
    if (index < 0 || (!select && !self.multiple))
        return boolResult(false);
    changeSelection(window, self, index, select);
    return boolResult(true);
}

MRESULT inputEnter(HWND window, ListBox& self, MPARAM mp1) {
    const LONG index = listValidIndex(self.list, mp1);
    if (index < 0)
        return boolResult(false);
    if (!self.list.store.isSelected(static_cast<std::size_t>(index)))
        changeSelection(window, self, index, true);
    notifyOwner(window, LN_ENTER);
    return boolResult(true);
}

// Enter in the list: LN_ENTER, and the key goes on unless the owner used it.
MRESULT enterKey(HWND window, MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    const USHORT key = SHORT2FROMMP(mp2);
    const bool enter = (flags & KC_VIRTUALKEY) && (key == VK_NEWLINE || key == VK_ENTER) &&
                       !(flags & (KC_KEYUP | KC_ALT | KC_CTRL));
    if (enter && LONGFROMMR(notifyOwner(window, LN_ENTER)) != FALSE)
        return boolResult(true);
    return WinDefWindowProc(window, WM_CHAR, mp1, mp2);
}

MRESULT setItemText(HWND window, ListBox& self, MPARAM mp1, MPARAM mp2) {
    const LONG index = listValidIndex(self.list, mp1);
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    if (index < 0 || !text)
        return boolResult(false);
    self.list.store.setText(static_cast<std::size_t>(index), text);
    controlChanged(window);
    return boolResult(true);
}

MRESULT queryView(const ListBox& self, MPARAM mp1) {
    if (auto* view = static_cast<ControlView*>(PVOIDFROMMP(mp1)))
        listFillView(self.list, *view);
    return boolResult(true);
}

MRESULT listBoxProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE)
        return create(window);
    auto* self = controlDataAs<ListBox>(window);
    if (!self)
        return WinDefWindowProc(window, msg, mp1, mp2);
    switch (msg) {
    case LM_INSERTITEM:
        return insertItem(window, *self, mp1, mp2);
    case LM_INSERTMULTITEMS:
        return insertItems(window, *self, mp1, mp2);
    case LM_DELETEITEM:
        return deleteItem(window, *self, mp1);
    case LM_DELETEALL:
        return deleteAll(window, *self);
    case LM_SELECTITEM:
        return selectItem(window, *self, mp1, mp2);
    case LM_QUERYSELECTION:
        return listQuerySelection(self->list, self->cursor, mp1);
    case LM_SETITEMTEXT:
        return setItemText(window, *self, mp1, mp2);
    case WM_INPUTSELECT:
        return inputSelect(window, *self, mp1, mp2);
    case WM_INPUTENTER:
        return inputEnter(window, *self, mp1);
    case WM_CHAR:
        return enterKey(window, mp1, mp2);
    case WM_QUERYCONTROLVIEW:
        return queryView(*self, mp1);
    default:
        break;
    }
    MRESULT answer = nullptr;
    if (listCommonMessage(window, self->list, msg, mp1, mp2, answer))
        return answer;
    return WinDefWindowProc(window, msg, mp1, mp2);
}

} // namespace

void registerListBox() {
    WinRegisterClass(0, WC_LISTBOX, listBoxProc, 0, 0);
}

} // namespace controls
