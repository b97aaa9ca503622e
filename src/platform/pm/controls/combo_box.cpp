// The combo box class (WC_COMBOBOX): an entry field with a drop-down list (CBS_DROPDOWN), or
// a drop-down list whose field the person cannot edit (CBS_DROPDOWNLIST). It takes the LM_
// messages for its list and the EM_ messages for its field.
//
// Selecting an item, with LM_SELECTITEM or by the person, puts its text into the field and
// reports CBN_EFCHANGE and then CBN_LBSELECT, each exactly once, also when the item was
// selected already. Deselecting, deleting items and changing item texts report nothing; the
// field is emptied when the item it shows is deleted, and follows a new text of that item.
#include "platform/pm/controls/control_util.h"
#include "platform/pm/controls/edit_input.h"
#include "platform/pm/controls/edit_state.h"
#include "platform/pm/controls/list_messages.h"
#include "platform/pm/controls/registry.h"
#include "platform/pm/window.h"

#include <memory>
#include <string_view>

namespace controls {

namespace {

struct ComboBox : ControlData {
    ListItems list;           // the drop-down list's items; at most one is selected
    EditState edit;           // the entry field: limit, read-only, selection, first character
    bool listShowing = false; // the drop-down list is open
};

bool fieldEditable(HWND window, const ComboBox& self) {
    return !(windowStyle(window) & CBS_DROPDOWNLIST) && !self.edit.readOnly;
}

LONG selectedIndex(const ComboBox& self) {
    return itemResult(self.list.store.nextSelected(0));
}

MRESULT create(HWND window) {
    setControlData(window, std::make_unique<ComboBox>());
    return 0;
}

// Shows text in the field without reporting it.
void showInField(HWND window, ComboBox& self, std::string_view text) {
    editReplaceText(window, self.edit, text, 0);
}

MRESULT insertItem(HWND window, ComboBox& self, MPARAM mp1, MPARAM mp2) {
    const LONG index = listInsertItem(self.list, mp1, mp2);
    if (index >= 0)
        controlChanged(window);
    return longResult(index);
}

MRESULT insertItems(HWND window, ComboBox& self, MPARAM mp1, MPARAM mp2) {
    const LONG inserted = listInsertItems(self.list, mp1, mp2);
    if (inserted > 0)
        controlChanged(window);
    return longResult(inserted);
}

MRESULT deleteItem(HWND window, ComboBox& self, MPARAM mp1) {
    const LONG index = listValidIndex(self.list, mp1);
    if (index < 0)
        return longResult(LIT_ERROR);
    const bool wasShown = self.list.store.isSelected(static_cast<std::size_t>(index));
    self.list.store.erase(static_cast<std::size_t>(index));
    if (wasShown)
        showInField(window, self, {});
    controlChanged(window);
    return longResult(static_cast<LONG>(self.list.store.size()));
}

MRESULT deleteAll(HWND window, ComboBox& self) {
    self.list.store.clear();
    self.list.topIndex = 0;
    showInField(window, self, {});
    controlChanged(window);
    return boolResult(true);
}

// Makes item index the selection, shows it in the field and reports both changes.
void choose(HWND window, ComboBox& self, LONG index) {
    const auto item = static_cast<std::size_t>(index);
    self.list.store.clearSelection();
    self.list.store.setSelected(item, true);
    showInField(window, self, *self.list.store.textAt(item));
    controlChanged(window);
    notifyOwner(window, CBN_EFCHANGE);
    notifyOwner(window, CBN_LBSELECT);
}

MRESULT selectItem(HWND window, ComboBox& self, MPARAM mp1, MPARAM mp2) {
    if (indexFromMP(mp1) == LIT_NONE) {
        self.list.store.clearSelection();
        controlChanged(window);
        return boolResult(true);
    }
    const LONG index = listValidIndex(self.list, mp1);
    if (index < 0)
        return boolResult(false);
    if (LONGFROMMP(mp2) != 0) {
        choose(window, self, index);
    } else {
        self.list.store.setSelected(static_cast<std::size_t>(index), false);
        controlChanged(window);
    }
    return boolResult(true);
}

MRESULT setItemText(HWND window, ComboBox& self, MPARAM mp1, MPARAM mp2) {
    const LONG index = listValidIndex(self.list, mp1);
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    if (index < 0 || !text)
        return boolResult(false);
    const auto item = static_cast<std::size_t>(index);
    self.list.store.setText(item, text);
    if (self.list.store.isSelected(item))
        showInField(window, self, text);
    controlChanged(window);
    return boolResult(true);
}

// Opens or closes the drop-down list; opening reports CBN_SHOWLIST.
MRESULT showList(HWND window, ComboBox& self, MPARAM mp1) {
    const bool show = LONGFROMMP(mp1) != 0;
    if (show == self.listShowing)
        return boolResult(true);
    self.listShowing = show;
    controlChanged(window);
    if (show)
        notifyOwner(window, CBN_SHOWLIST);
    return boolResult(true);
}

// WinSetWindowText: the program's text for the field, reported as a change of the field.
MRESULT setText(HWND window, ComboBox& self, MPARAM mp1) {
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp1));
    showInField(window, self, text ? text : "");
    notifyOwner(window, CBN_EFCHANGE);
    return boolResult(true);
}

// What the person typed or pasted into the field (editInput), as in an entry field.
MRESULT inputText(HWND window, ComboBox& self, MPARAM mp1, MPARAM mp2) {
    if (!fieldEditable(window, self))
        return boolResult(false);
    const char* text = static_cast<const char*>(PVOIDFROMMP(mp1));
    const InputOutcome outcome = editInput(window, self.edit, text ? text : "", mp2 != nullptr);
    if (outcome.changed)
        notifyOwner(window, CBN_EFCHANGE);
    if (outcome.refused())
        WinAlarm(HWND_DESKTOP, WA_WARNING);
    return boolResult(true);
}

// The person chose an item in the open list: it is selected and the list closes.
MRESULT inputSelect(HWND window, ComboBox& self, MPARAM mp1, MPARAM mp2) {
    const LONG index = listValidIndex(self.list, mp1);
    if (index < 0 || LONGFROMMP(mp2) == 0)
        return boolResult(false);
    choose(window, self, index);
    showList(window, self, MPFROMLONG(FALSE));
    return boolResult(true);
}

MRESULT inputEnter(HWND window, ComboBox& self, MPARAM mp1) {
    const LONG index = listValidIndex(self.list, mp1);
    if (index < 0)
        return boolResult(false);
    if (selectedIndex(self) != index)
        choose(window, self, index);
    showList(window, self, MPFROMLONG(FALSE));
    notifyOwner(window, CBN_ENTER);
    return boolResult(true);
}

MRESULT queryView(const ComboBox& self, MPARAM mp1) {
    if (auto* view = static_cast<ControlView*>(PVOIDFROMMP(mp1))) {
        editFillView(self.edit, *view);
        listFillView(self.list, *view);
        view->listShowing = self.listShowing;
    }
    return boolResult(true);
}

MRESULT comboBoxProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE)
        return create(window);
    auto* self = controlDataAs<ComboBox>(window);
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
        return listQuerySelection(self->list, selectedIndex(*self), mp1);
    case LM_SETITEMTEXT:
        return setItemText(window, *self, mp1, mp2);
    case CBM_SHOWLIST:
        return showList(window, *self, mp1);
    case CBM_ISLISTSHOWING:
        return boolResult(self->listShowing);
    case WM_SETWINDOWTEXT:
        return setText(window, *self, mp1);
    case WM_INPUTTEXT:
        return inputText(window, *self, mp1, mp2);
    case WM_INPUTSELECT:
        return inputSelect(window, *self, mp1, mp2);
    case WM_INPUTENTER:
        return inputEnter(window, *self, mp1);
    case WM_INPUTSHOWLIST:
        return showList(window, *self, mp1);
    case WM_QUERYCONTROLVIEW:
        return queryView(*self, mp1);
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_ENTRYFIELD);
    default:
        break;
    }
    MRESULT answer = nullptr;
    if (listCommonMessage(window, self->list, msg, mp1, mp2, answer) ||
        editCommonMessage(window, self->edit, msg, mp1, answer))
        return answer;
    return WinDefWindowProc(window, msg, mp1, mp2);
}

} // namespace

void registerComboBox() {
    WinRegisterClass(0, WC_COMBOBOX, comboBoxProc, 0, 0);
}

} // namespace controls
