#include "platform/pm/controls/container_selection.h"

#include "platform/pm/messages.h"

#include <algorithm>

namespace controls {

SelectionStyle selectionStyle(ULONG style) {
    if (style & CCS_EXTENDSEL)
        return SelectionStyle::extended;
    if (style & CCS_MULTIPLESEL)
        return SelectionStyle::multiple;
    return SelectionStyle::single;
}

Pick clickPick(SelectionStyle style, USHORT modifiers) {
    const bool shift = modifiers & KC_SHIFT, ctrl = modifiers & KC_CTRL;
    switch (style) {
    case SelectionStyle::extended:
        return shift ? (ctrl ? Pick::addRange : Pick::range) : (ctrl ? Pick::flip : Pick::alone);
    case SelectionStyle::multiple:
        return shift ? Pick::addRange : Pick::flip;
    default:
        return Pick::alone;
    }
}

Pick movePick(SelectionStyle style, USHORT modifiers) {
    const bool shift = modifiers & KC_SHIFT, ctrl = modifiers & KC_CTRL;
    switch (style) {
    case SelectionStyle::extended:
        if (shift)
            return ctrl ? Pick::addRange : Pick::range;
        return ctrl ? Pick::cursorOnly : Pick::alone;
    case SelectionStyle::multiple:
        return shift ? Pick::addRange : Pick::cursorOnly;
    default:
        return Pick::alone;
    }
}

Pick spacePick(SelectionStyle style, USHORT modifiers) {
    switch (style) {
    case SelectionStyle::extended:
        return (modifiers & KC_CTRL) ? Pick::flip : Pick::add;
    case SelectionStyle::multiple:
        return Pick::flip;
    default:
        return Pick::alone;
    }
}

bool setSelected(Selection& selection, RecordInfo& record, bool selected) {
    if (record.selected() == selected)
        return false;
    if (selected) {
        record.record->flRecordAttr |= CRA_SELECTED;
        ++selection.count;
    } else {
        record.record->flRecordAttr &= ~CRA_SELECTED;
        --selection.count;
    }
    return true;
}

bool deselectAll(Selection& selection, RecordTable& records) {
    if (selection.count == 0)
        return false;
    for (RecordInfo* info : records.order())
        info->record->flRecordAttr &= ~CRA_SELECTED;
    selection.count = 0;
    return true;
}

bool selectAllRows(Selection& selection, RecordTable& records) {
    bool changed = false;
    for (RecordInfo* info : records.order()) {
        if (!info->hidden())
            changed |= setSelected(selection, *info, true);
    }
    return changed;
}

bool setCursor(Selection& selection, RecordInfo* record) {
    if (selection.cursor == record)
        return false;
    if (selection.cursor)
        selection.cursor->record->flRecordAttr &= ~CRA_CURSORED;
    selection.cursor = record;
    if (record)
        record->record->flRecordAttr |= CRA_CURSORED;
    return true;
}

namespace {
bool selectRows(Selection& selection, RecordTable& records, LONG from, LONG to) {
    bool changed = false;
    for (LONG row = std::min(from, to); row <= std::max(from, to); ++row)
        changed |= setSelected(selection, *records.rowAt(row), true);
    return changed;
}

// Selects the rows from `from` to `to` and deselects every other one.
bool selectRowsAlone(Selection& selection, RecordTable& records, LONG from, LONG to) {
    const LONG first = std::min(from, to), last = std::max(from, to);
    if (selection.count == 0)
        return selectRows(selection, records, first, last);
    bool changed = false;
    for (RecordInfo* info : records.order()) {
        const LONG row = records.rowOf(*info);
        if (row >= 0)
            changed |= setSelected(selection, *info, row >= first && row <= last);
    }
    return changed;
}

// The selection part of a pick.
bool pickSelection(Selection& selection, RecordTable& records, RecordInfo& target, Pick pick) {
    const LONG row = records.rowOf(target);
    const LONG anchorRow = selection.anchor ? records.rowOf(*selection.anchor) : row;
    switch (pick) {
    case Pick::alone:
        if (selection.count == 1 && target.selected())
            return false;
        return selectRowsAlone(selection, records, row, row);
    case Pick::flip:
        return setSelected(selection, target, !target.selected());
    case Pick::add:
        return setSelected(selection, target, true);
    case Pick::range:
        return selectRowsAlone(selection, records, anchorRow, row);
    case Pick::addRange:
        return selectRows(selection, records, anchorRow, row);
    default:
        return false;
    }
}
} // namespace

ULONG pickRow(Selection& selection, RecordTable& records, LONG row, Pick pick) {
    RecordInfo* target = records.rowAt(row);
    if (target == nullptr)
        return 0;
    if (selection.anchor && selection.anchor->hidden())
        selection.anchor = nullptr;
    ULONG changed = pickSelection(selection, records, *target, pick) ? CRA_SELECTED : 0;
    if (setCursor(selection, target))
        changed |= CRA_CURSORED;
    const bool keepsAnchor =
        pick == Pick::range || pick == Pick::addRange || pick == Pick::cursorOnly;
    if (!keepsAnchor || selection.anchor == nullptr)
        selection.anchor = target;
    return changed;
}

} // namespace controls
