// What the person does to a container: clicks on rows and headings, a column dragged wider,
// scrolling, and the keys of file managers (container.h).
#include "platform/pm/controls/container_state.h"
#include "platform/pm/controls/control_util.h"
#include "platform/pm/pmwin.h"

#include <algorithm>

namespace controls {

namespace {

// After an action: the driver shows it, then the owner hears what changed.
MRESULT report(HWND window, RecordInfo* record, ULONG changes, bool scrolled) {
    controlChanged(window);
    if (changes)
        notifyEmphasis(window, record, changes);
    if (scrolled)
        notifyScroll(window);
    return boolResult(true);
}

SelectionStyle styleOf(HWND window) {
    return selectionStyle(windowStyle(window));
}

// The cursor goes to a row, picking as the keys do.
MRESULT moveTo(HWND window, Container& self, LONG row, Pick pick) {
    if (self.records.rowCount() == 0)
        return boolResult(true);
    const ULONG changes = pickRow(self.selection, self.records, row, pick);
    const bool scrolled = scrollToRow(window, self, row);
    return report(window, self.records.rowAt(row), changes, scrolled);
}

// The row a cursor key leads to, from the cursor's row (none: the first row).
LONG keyTarget(HWND window, Container& self, USHORT key) {
    const LONG rows = LONG(self.records.rowCount());
    const LONG from = self.selection.cursor ? self.records.rowOf(*self.selection.cursor) : LONG(-1);
    const LONG page = std::max<LONG>(1, visibleRows(window) - 1);
    if (key == VK_END)
        return rows - 1;
    if (from < 0 || key == VK_HOME)
        return 0;
    switch (key) {
    case VK_UP:
        return std::max<LONG>(0, from - 1);
    case VK_DOWN:
        return std::min<LONG>(rows - 1, from + 1);
    case VK_PAGEUP:
        return std::max<LONG>(0, from - page);
    default:
        return std::min<LONG>(rows - 1, from + page);
    }
}

// F2: the cursor's cell, or the first editable cell of its row after it, then before it.
MRESULT editCursorCell(HWND window, Container& self) {
    RecordInfo* record = self.selection.cursor;
    const LONG columns = self.fields.shownCount();
    for (LONG i = 0; record && i < columns; ++i) {
        const LONG column = (self.cursorColumn + i) % columns;
        FIELDINFO* field = self.fields.shownAt(column);
        if (isEditable(window, *record, *field)) {
            self.cursorColumn = column;
            beginEdit(window, *record, *field);
            return boolResult(true);
        }
    }
    return boolResult(true);
}

// Enter and F1 tell the owner; what it does not take goes on to the dialog.
MRESULT tellOwner(HWND window, Container& self, USHORT key, MPARAM mp1, MPARAM mp2) {
    RECORDCORE* cursor = self.selection.cursor ? self.selection.cursor->record : nullptr;
    MRESULT answer = nullptr;
    if (key == VK_F1) {
        answer = notifyContainerOwner(window, CN_HELP, cursor);
    } else if (cursor) {
        NOTIFYRECORDENTER data{window, TRUE, cursor};
        answer = notifyContainerOwner(window, CN_ENTER, &data);
    }
    if (LONGFROMMR(answer) != FALSE)
        return boolResult(true);
    return WinDefWindowProc(window, WM_CHAR, mp1, mp2);
}

MRESULT virtualKey(HWND window, Container& self, USHORT flags, USHORT key, MPARAM mp1, MPARAM mp2) {
    const USHORT modifiers = flags & (KC_SHIFT | KC_CTRL);
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PAGEUP:
    case VK_PAGEDOWN:
    case VK_HOME:
    case VK_END:
        return moveTo(window, self, keyTarget(window, self, key),
                      movePick(styleOf(window), modifiers));
    case VK_LEFT:
    case VK_RIGHT:
        self.cursorColumn = std::clamp<LONG>(self.cursorColumn + (key == VK_LEFT ? -1 : 1), 0,
                                             std::max<LONG>(0, self.fields.shownCount() - 1));
        controlChanged(window);
        return boolResult(true);
    case VK_SPACE:
        if (!self.selection.cursor)
            return boolResult(true);
        return moveTo(window, self, self.records.rowOf(*self.selection.cursor),
                      spacePick(styleOf(window), modifiers));
    case VK_F2:
        return modifiers ? WinDefWindowProc(window, WM_CHAR, mp1, mp2)
                         : editCursorCell(window, self);
    case VK_NEWLINE:
    case VK_ENTER:
    case VK_F1:
        if (flags & (KC_CTRL | KC_ALT | KC_SHIFT))
            return WinDefWindowProc(window, WM_CHAR, mp1, mp2);
        return tellOwner(window, self, key, mp1, mp2);
    default:
        return WinDefWindowProc(window, WM_CHAR, mp1, mp2);
    }
}

// The keys while a cell is edited (they come from its editor): Enter takes the text, Esc
// drops it, Tab takes it and moves on; the others the editor does not use are not the
// container's to act on meanwhile.
MRESULT editingKey(HWND window, USHORT key, MPARAM mp1, MPARAM mp2) {
    switch (key) {
    case VK_NEWLINE:
    case VK_ENTER:
        endEdit(window, true);
        return boolResult(true);
    case VK_ESC:
        endEdit(window, false);
        return boolResult(true);
    case VK_TAB:
    case VK_BACKTAB:
        endEdit(window, true);
        return WinDefWindowProc(window, WM_CHAR, mp1, mp2);
    case VK_F1:
        return WinDefWindowProc(window, WM_CHAR, mp1, mp2);
    default:
        return boolResult(true);
    }
}

bool isSelectAll(USHORT flags, USHORT character) {
    return (flags & KC_CHAR) && (flags & KC_CTRL) && !(flags & KC_ALT) &&
           (character == 'a' || character == 'A');
}

} // namespace

MRESULT containerKey(HWND window, MPARAM mp1, MPARAM mp2) {
    Container* self = containerOf(window);
    const USHORT flags = SHORT1FROMMP(mp1);
    const USHORT character = SHORT1FROMMP(mp2);
    const USHORT key = (flags & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
    if (self == nullptr || (flags & KC_KEYUP))
        return WinDefWindowProc(window, WM_CHAR, mp1, mp2);
    if (self->edit.record)
        return editingKey(window, key, mp1, mp2);
    if (isSelectAll(flags, character) && styleOf(window) != SelectionStyle::single) {
        const bool changed = selectAllRows(self->selection, self->records);
        return report(window, nullptr, changed ? CRA_SELECTED : 0, false);
    }
    if (key != 0)
        return virtualKey(window, *self, flags, key, mp1, mp2);
    return WinDefWindowProc(window, WM_CHAR, mp1, mp2);
}

MRESULT inputClickRow(HWND window, MPARAM mp1, MPARAM mp2) {
    endEdit(window, true);
    Container* self = containerOf(window);
    if (self == nullptr)
        return boolResult(false);
    const LONG row = static_cast<LONG>(LONGFROMMP(mp1));
    const LONG column = static_cast<SHORT>(SHORT1FROMMP(mp2));
    const USHORT modifiers = SHORT2FROMMP(mp2) & (KC_SHIFT | KC_CTRL);
    if (column >= 0 && column < self->fields.shownCount())
        self->cursorColumn = column;
    RecordInfo* target = self->records.rowAt(row);
    if (target == nullptr) {
        // Below the rows: a plain click deselects them, as in file managers.
        const bool deselects = modifiers == 0 && styleOf(window) != SelectionStyle::single;
        const bool changed = deselects && deselectAll(self->selection, self->records);
        return report(window, nullptr, changed ? CRA_SELECTED : 0, false);
    }
    const ULONG changes =
        pickRow(self->selection, self->records, row, clickPick(styleOf(window), modifiers));
    const bool scrolled = scrollToRow(window, *self, row);
    return report(window, target, changes, scrolled);
}

MRESULT inputDoubleClickRow(HWND window, MPARAM mp1, MPARAM mp2) {
    endEdit(window, true);
    Container* self = containerOf(window);
    RecordInfo* record = self ? self->records.rowAt(static_cast<LONG>(LONGFROMMP(mp1))) : nullptr;
    if (record == nullptr)
        return boolResult(false);
    const LONG column = static_cast<LONG>(LONGFROMMP(mp2));
    FIELDINFO* field = self->fields.shownAt(column);
    if (field && isEditable(window, *record, *field)) {
        self->cursorColumn = column;
        beginEdit(window, *record, *field);
        return boolResult(true);
    }
    NOTIFYRECORDENTER data{window, FALSE, record->record};
    notifyContainerOwner(window, CN_ENTER, &data);
    return boolResult(true);
}

MRESULT inputHeadingClick(HWND window, MPARAM mp1) {
    endEdit(window, true);
    Container* self = containerOf(window);
    FIELDINFO* field = self ? self->fields.shownAt(static_cast<LONG>(LONGFROMMP(mp1))) : nullptr;
    if (field == nullptr)
        return boolResult(false);
    const MRESULT taken = notifyContainerOwner(window, CN_HEADINGCLICK, field);
    self = containerOf(window);
    if (LONGFROMMR(taken) != FALSE || self == nullptr || !self->fields.isInserted(field))
        return boolResult(true);
    const bool descending = self->fields.sortField == field && !self->fields.sortDescending;
    sortByField(window, *self, {field, descending ? TRUE : FALSE, nullptr, nullptr});
    return boolResult(true);
}

MRESULT inputWidth(HWND window, MPARAM mp1, MPARAM mp2) {
    Container* self = containerOf(window);
    FIELDINFO* field = self ? self->fields.shownAt(static_cast<LONG>(LONGFROMMP(mp1))) : nullptr;
    const LONG width = static_cast<LONG>(LONGFROMMP(mp2));
    if (field == nullptr || width <= 0)
        return boolResult(false);
    field->cxWidth = static_cast<ULONG>(width);
    placeEditor(window, *self);
    controlChanged(window);
    return boolResult(true);
}

MRESULT inputScrollTo(HWND window, MPARAM mp1) {
    Container* self = containerOf(window);
    const LONG top = static_cast<LONG>(LONGFROMMP(mp1));
    if (self == nullptr || top < 0 || (top > 0 && top >= LONG(self->records.rowCount())))
        return boolResult(false);
    if (top == self->topRow)
        return boolResult(true);
    self->topRow = top;
    placeEditor(window, *self);
    controlChanged(window);
    notifyScroll(window);
    return boolResult(true);
}

} // namespace controls
