// The container class (WC_CONTAINER, platform/pm/container.h) in its details view: the
// window procedure and the messages on columns, records, emphasis, sorting and filtering. The
// person's input is in container_input.cpp, editing in place in container_edit.cpp.
#include "platform/pm/controls/container_sort.h"
#include "platform/pm/controls/container_state.h"
#include "platform/pm/controls/control_util.h"
#include "platform/pm/controls/registry.h"
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace controls {

namespace {

// setEmphasis accepts a mask made of these bits only; a mask with a further bit, such as
// CRA_FILTERED, is refused whole.
constexpr USHORT ShownEmphasis = CRA_SELECTED | CRA_CURSORED;
// FirstRecord and EndRecord are codes dressed as pointers: they are compared with what the program
// passes and must not be dereferenced.
const auto FirstRecord = reinterpret_cast<RECORDCORE*>(std::uintptr_t(CMA_FIRST));
const auto EndRecord = reinterpret_cast<RECORDCORE*>(std::uintptr_t(CMA_END));
// The error answer of queryEmphasis, kept apart from null, which there means that no further
// record has the emphasis.
const auto BadRecord = reinterpret_cast<RECORDCORE*>(std::uintptr_t(-1));

// The count of CM_REMOVERECORD and CM_INVALIDATERECORD, in either packing.
ULONG recordCountOf(MPARAM mp2) {
    // A nonzero upper half is the count; otherwise the low 16 bits are. So 0x0000000300000000
    // gives 3, and 0x00020005 gives 5, its upper short being left for the flags.
    const auto v = reinterpret_cast<std::uintptr_t>(mp2);
    return (v >> 32) != 0 ? static_cast<ULONG>(v >> 32) : SHORT1FROMMP(mp2);
}

MRESULT recordResult(const RecordInfo* info) {
    return MRFROMP(info ? info->record : nullptr);
}

MRESULT create(HWND window) {
    // Until this state is attached, containerOf finds nothing and containerProc leaves messages to
    // the default procedure.
    setControlData(window, std::make_unique<Container>());
    return 0;
}

// The rows, the columns or the values changed: the driver shows them again, and an open
// editor follows its cell.
void changed(HWND window, Container& self) {
    // With 5 rows topRow stays within 0 to 4. With none the upper bound is 0 rather than -1, so
    // topRow is 0 although no such row exists, and readers of rowAt(topRow) have to check for
    // null.
    self.topRow =
        std::clamp<LONG>(self.topRow, 0, std::max<LONG>(0, LONG(self.records.rowCount()) - 1));
    self.cursorColumn =
        std::clamp<LONG>(self.cursorColumn, 0, std::max<LONG>(0, self.fields.shownCount() - 1));
    // The editor is placed after both clamps, so that it is positioned against the final top row.
    if (self.edit.record)
        placeEditor(window, self);
    controlChanged(window);
}

MRESULT insertFields(HWND window, Container& self, MPARAM mp1, MPARAM mp2) {
    const ULONG count = self.fields.insert(static_cast<FIELDINFO*>(PVOIDFROMMP(mp1)),
                                           static_cast<const FIELDINFOINSERT*>(PVOIDFROMMP(mp2)));
    if (count > 0)
        changed(window, self);
    return MRFROMLONG(count);
}

MRESULT invalidateFields(HWND window, Container& self) {
    // Titles are copied before the change is announced, so that a view fetched in response already
    // has them.
    self.fields.copyTitles();
    changed(window, self);
    return boolResult(true);
}

// The records of an allocated chain, each the container's and not inserted; false when not.
bool chainOf(Container& self, RECORDCORE* first, ULONG count, std::vector<RecordInfo*>& chain) {
    RECORDCORE* record = first;
    // The next pointer is read only from a record that find has recognised, so the loop does not
    // follow a foreign pointer. Just count records are taken; the chain may go on beyond them.
    for (ULONG i = 0; i < count; ++i, record = record->preccNextRecord) {
        RecordInfo* info = self.records.find(record);
        if (info == nullptr || info->inserted) {
            // Takes back the marks set so far, leaving the records as they were. For A, B, A with
            // count 3, the third step meets the marked A, and A and B are unmarked.
            for (RecordInfo* taken : chain)
                taken->inserted = false;
            return false;
        }
        info->inserted = true; // marks it, so a chain that loops back is refused
        chain.push_back(info);
    }
    // The marks come off on success too: the records are not in the list yet, and insertRecords
    // can still refuse.
    for (RecordInfo* taken : chain)
        taken->inserted = false;
    return true;
}

MRESULT insertRecords(HWND window, Container& self, MPARAM mp1, MPARAM mp2) {
    // Everything is checked before anything changes, so a refused call inserts no record and
    // answers 0; success answers the new total, not the number added.
    const auto* where = static_cast<const RECORDINSERT*>(PVOIDFROMMP(mp2));
    std::vector<RecordInfo*> chain;
    if (where == nullptr || where->cRecordsInsert == 0 ||
        !chainOf(self, static_cast<RECORDCORE*>(PVOIDFROMMP(mp1)), where->cRecordsInsert, chain))
        return MRFROMLONG(0);
    // The end is the default and serves EndRecord. An ordinary reference puts the chain right
    // behind itself: a reference at position 2 gives 3.
    std::size_t at = self.records.size();
    if (where->pRecordOrder == FirstRecord) {
        at = 0;
    } else if (where->pRecordOrder != EndRecord) {
        RecordInfo* after = self.records.find(where->pRecordOrder);
        // A record of the chain itself cannot be the reference, as chainOf has left its inserted
        // flag false.
        if (after == nullptr || !after->inserted)
            return MRFROMLONG(0);
        at = self.records.positionOf(*after) + 1;
    }
    // Bits left in the record by the program would bring in a selection or cursor that
    // self.selection knows nothing of. Clearing CRA_FILTERED also means that new records are shown
    // until the next CM_FILTER judges them.
    for (RecordInfo* info : chain)
        info->record->flRecordAttr &= ~(CRA_SELECTED | CRA_CURSORED | CRA_FILTERED);
    self.records.insert(chain, at);
    changed(window, self);
    return MRFROMLONG(static_cast<ULONG>(self.records.size()));
}

// The inserted records of an array (every inserted one for count 0), each once; false when
// one is not inserted.
bool insertedOf(Container& self, MPARAM mp1, ULONG count, std::vector<RecordInfo*>& records) {
    // Count 0 ignores the array and yields the records in list order; a given array comes back in
    // address order instead.
    if (count == 0) {
        records = self.records.order();
        return true;
    }
    const auto* array = static_cast<RECORDCORE* const*>(PVOIDFROMMP(mp1));
    if (array == nullptr)
        return false;
    for (ULONG i = 0; i < count; ++i) {
        RecordInfo* info = self.records.find(array[i]);
        if (info == nullptr || !info->inserted)
            return false;
        records.push_back(info);
    }
    // Sorting by address brings duplicates together for unique, so A, B, A becomes A, B and no
    // record is handled twice.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return true;
}

// The shown record that takes a going cursor's place: the next row that stays, else the one
// before.
RecordInfo* survivorOf(Container& self, RecordInfo& cursor) {
    // Works on positions, so it must run before the records leave the list, with the going ones
    // already marked as not inserted. With rows A B C D, the cursor on B, and B and C going, the
    // answer is D; if D goes too, it is A.
    const std::vector<RecordInfo*>& order = self.records.order();
    const std::size_t at = self.records.positionOf(cursor);
    auto stays = [](const RecordInfo* info) { return info->inserted && !info->hidden(); };
    for (std::size_t i = at; i < order.size(); ++i) {
        if (stays(order[i]))
            return order[i];
    }
    // Tests i before lowering it, so the unsigned index runs from at - 1 down to 0 and the body is
    // skipped when at is 0.
    for (std::size_t i = at; i-- > 0;) {
        if (stays(order[i]))
            return order[i];
    }
    return nullptr;
}

MRESULT removeRecords(HWND window, Container& self, MPARAM mp1, MPARAM mp2) {
    std::vector<RecordInfo*> going;
    // One unknown or uninserted record refuses the whole request before anything is touched.
    if (!insertedOf(self, mp1, recordCountOf(mp2), going))
        return longResult(-1);
    for (RecordInfo* info : going) {
        // Deselecting goes through setSelected so that self.selection stays in step; its count is
        // what the view loops use to stop early.
        setSelected(self.selection, *info, false);
        info->inserted = false; // marked as going while the cursor's successor is found
    }
    // The editor is dropped while its record still exists, since the record may be freed below.
    if (self.edit.record && !self.edit.record->inserted)
        dropEdit(window, self);
    RecordInfo* cursor = self.selection.cursor;
    if (cursor && !cursor->inserted) {
        // The successor may be null, when no shown record stays; the container then has no cursor.
        cursor = survivorOf(self, *cursor);
        setCursor(self.selection, cursor);
    }
    // Comes after the cursor is settled, because an anchor that goes takes the cursor's new place.
    if (self.selection.anchor && !self.selection.anchor->inserted)
        self.selection.anchor = cursor;
    // The marking served only the search above. The flag must agree with the list again before
    // remove is called.
    for (RecordInfo* info : going)
        info->inserted = true;
    self.records.remove(going);
    // CRA_SELECTED is already gone through setSelected. This must come before the free below, as
    // it writes to the records themselves.
    for (RecordInfo* info : going)
        info->record->flRecordAttr &= ~(CRA_CURSORED | CRA_FILTERED);
    // Without CMA_FREE the records stay allocated, and the program can insert them again or pass
    // them to CM_FREERECORD.
    if (SHORT2FROMMP(mp2) & CMA_FREE)
        self.records.free(going);
    changed(window, self);
    return longResult(static_cast<LONG>(self.records.size()));
}

MRESULT freeRecords(Container& self, MPARAM mp1, MPARAM mp2) {
    const auto* array = static_cast<RECORDCORE* const*>(PVOIDFROMMP(mp1));
    const ULONG count = LONGFROMMP(mp2);
    std::vector<RecordInfo*> records;
    // The whole array is checked before anything is freed, so one inserted or unknown record means
    // that none is.
    for (ULONG i = 0; array && i < count; ++i) {
        RecordInfo* info = self.records.find(array[i]);
        if (info == nullptr || info->inserted)
            return boolResult(false);
        records.push_back(info);
    }
    // A record named twice must be freed once only.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    self.records.free(records);
    // A null array is an error only with a nonzero count; nothing has been freed in that case.
    return boolResult(array != nullptr || count == 0);
}

MRESULT queryRecord(Container& self, MPARAM mp1, MPARAM mp2) {
    // Steps through all inserted records, filtered ones included, whereas rowAt counts shown rows
    // only. CMA_FIRST and CMA_LAST ignore the reference record.
    const USHORT order = SHORT1FROMMP(mp2);
    if (order == CMA_FIRST)
        return recordResult(self.records.at(0));
    // The size is tested first because size() - 1 would wrap round on an empty list.
    if (order == CMA_LAST)
        return recordResult(self.records.size() ? self.records.at(self.records.size() - 1)
                                                : nullptr);
    RecordInfo* reference = self.records.find(static_cast<RECORDCORE*>(PVOIDFROMMP(mp1)));
    if (reference == nullptr || !reference->inserted || (order != CMA_NEXT && order != CMA_PREV))
        return recordResult(nullptr);
    const std::size_t at = self.records.positionOf(*reference);
    if (order == CMA_PREV)
        return recordResult(at == 0 ? nullptr : self.records.at(at - 1));
    // After the last record this asks for the position one past the end, as CMA_FIRST does on an
    // empty list; the code relies on records.at to accept that.
    return recordResult(self.records.at(at + 1));
}

MRESULT queryEmphasis(Container& self, MPARAM mp1, MPARAM mp2) {
    const auto* reference = static_cast<RECORDCORE*>(PVOIDFROMMP(mp1));
    // The search starts behind the reference, so a program can pass each answer back in. With
    // positions 1 and 4 selected, FirstRecord finds 1, the next call starts at 2 and finds 4, and
    // the one after starts at 5 and answers null.
    std::size_t from = 0;
    if (reference != FirstRecord) {
        RecordInfo* info = self.records.find(reference);
        if (info == nullptr || !info->inserted)
            return MRFROMP(BadRecord);
        from = self.records.positionOf(*info) + 1;
    }
    const USHORT emphasis = SHORT1FROMMP(mp2);
    if (emphasis == CRA_CURSORED) {
        RecordInfo* cursor = self.selection.cursor;
        // The cursor counts only if it lies behind the reference; passing the cursor record itself
        // answers null.
        return recordResult(cursor && self.records.positionOf(*cursor) >= from ? cursor : nullptr);
    }
    if (emphasis != CRA_SELECTED)
        return MRFROMP(BadRecord);
    const std::vector<RecordInfo*>& order = self.records.order();
    for (std::size_t i = from; i < order.size() && self.selection.count > 0; ++i) {
        if (order[i]->selected())
            return recordResult(order[i]);
    }
    return recordResult(nullptr);
}

// CM_SETRECORDEMPHASIS on every row at once (a null record).
ULONG setEveryRow(HWND window, Container& self, bool on, USHORT mask, bool& done) {
    // done tells whether the request is allowed, the return value whether anything changed.
    // Deselecting all works in any style, selecting all needs a style with multiple selection, and
    // the cursor bit is refused because it belongs to one record.
    done = mask == CRA_SELECTED && (!on || windowStyle(window) & (CCS_EXTENDSEL | CCS_MULTIPLESEL));
    if (!done)
        return 0;
    return (on ? selectAllRows(self.selection, self.records)
               : deselectAll(self.selection, self.records))
               ? CRA_SELECTED
               : 0;
}

ULONG setOneRecord(HWND window, Container& self, RecordInfo& info, bool on, USHORT mask,
                   bool& scrolled) {
    ULONG changes = 0;
    if (mask & CRA_SELECTED) {
        const bool single = selectionStyle(windowStyle(window)) == SelectionStyle::single;
        // In a single selection the others are cleared before info is selected; the other way
        // round info would be cleared as well.
        if (on && single && !info.selected() && deselectAll(self.selection, self.records))
            changes |= CRA_SELECTED;
        if (setSelected(self.selection, info, on))
            changes |= CRA_SELECTED;
    }
    if (mask & CRA_CURSORED) {
        if (on) {
            if (setCursor(self.selection, &info))
                changes |= CRA_CURSORED;
            // Anchor and scrolling follow even if the cursor was on this record already, so a
            // repeated call can scroll without reporting emphasis.
            self.selection.anchor = &info;
            scrolled = scrollToRow(window, self, self.records.rowOf(info));
        } else if (self.selection.cursor == &info && setCursor(self.selection, nullptr)) {
            changes |= CRA_CURSORED;
        }
    }
    return changes;
}

MRESULT setEmphasis(HWND window, Container& self, MPARAM mp1, MPARAM mp2) {
    const bool on = SHORT1FROMMP(mp2) != 0;
    const USHORT mask = SHORT2FROMMP(mp2);
    if (mask == 0 || (mask & ~ShownEmphasis))
        return boolResult(false);
    const auto* record = static_cast<RECORDCORE*>(PVOIDFROMMP(mp1));
    RecordInfo* info = nullptr;
    ULONG changes = 0;
    bool scrolled = false;
    if (record == nullptr) {
        bool done = false;
        changes = setEveryRow(window, self, on, mask, done);
        if (!done)
            return boolResult(false);
    } else {
        info = self.records.find(record);
        // A hidden record can take neither selection nor cursor, which keeps to what filter
        // establishes.
        if (info == nullptr || !info->inserted || info->hidden())
            return boolResult(false);
        changes = setOneRecord(window, self, *info, on, mask, scrolled);
    }
    // The driver is told first, then the owner of the emphasis, then of the scrolling, so an owner
    // that queries the container from a notification finds the finished state. For a null record,
    // info is still null and the notification names no record.
    if (changes)
        controlChanged(window);
    if (changes)
        notifyEmphasis(window, info, changes);
    if (scrolled)
        notifyScroll(window);
    return boolResult(true);
}

MRESULT invalidateRecords(HWND window, Container& self, MPARAM mp1, MPARAM mp2) {
    std::vector<RecordInfo*> records;
    if (!insertedOf(self, mp1, recordCountOf(mp2), records))
        return boolResult(false);
    // Cell texts are read from the records on demand, so nothing stored needs refreshing. The row
    // count is the same, so the clamping in changed is not needed.
    controlChanged(window);
    return boolResult(true);
}

MRESULT sortWith(HWND window, Container& self, MPARAM mp1, MPARAM mp2) {
    const auto compare = reinterpret_cast<PFNCNRSORT>(PVOIDFROMMP(mp1));
    if (compare == nullptr)
        return boolResult(false);
    sortRecords(self.records, compare, PVOIDFROMMP(mp2), false);
    // The order no longer belongs to a column, so fillColumns marks none as sorted.
    self.fields.sortField = nullptr;
    changed(window, self);
    return boolResult(true);
}

MRESULT sortByFieldMessage(HWND window, Container& self, MPARAM mp1) {
    const auto* sort = static_cast<const CNRSORTFIELD*>(PVOIDFROMMP(mp1));
    // sortByField uses the field without checking it, so an unknown one has to stop here.
    if (sort == nullptr || !self.fields.isInserted(sort->pFieldInfo))
        return boolResult(false);
    sortByField(window, self, *sort);
    return boolResult(true);
}

MRESULT filter(HWND window, Container& self, MPARAM mp1, MPARAM mp2) {
    const auto keep = reinterpret_cast<PFNCNRFILTER>(PVOIDFROMMP(mp1));
    // A copy, since keep is the program's function: if it inserts records, the loop still runs
    // over the old list, and the new records are not judged.
    const std::vector<RecordInfo*> order = self.records.order();
    for (RecordInfo* info : order) {
        // A null function keeps every record, which removes the filter.
        if (!keep || keep(info->record, PVOIDFROMMP(mp2))) {
            info->record->flRecordAttr &= ~CRA_FILTERED;
            continue;
        }
        // A hidden record must not stay selected: the view loops look for selection.count records
        // among the shown rows.
        setSelected(self.selection, *info, false);
        info->record->flRecordAttr |= CRA_FILTERED;
    }
    // The flags were written straight into the records, so the rows must be rebuilt before
    // shownNear and changed rely on them.
    self.records.rowsChanged();
    if (self.edit.record && self.edit.record->hidden())
        dropEdit(window, self);
    if (RecordInfo* cursor = self.selection.cursor; cursor && cursor->hidden())
        setCursor(self.selection, self.records.shownNear(self.records.positionOf(*cursor)));
    // Uses the cursor just moved, so it has to follow that step.
    if (self.selection.anchor && self.selection.anchor->hidden())
        self.selection.anchor = self.selection.cursor;
    changed(window, self);
    return boolResult(true);
}

MRESULT queryInfo(HWND window, Container& self, MPARAM mp1, MPARAM mp2) {
    CNRINFO info{};
    info.cb = sizeof info;
    info.cRecords = static_cast<ULONG>(self.records.size());
    info.cFields = self.fields.size();
    info.cRecordsShown = static_cast<ULONG>(self.records.rowCount());
    info.cRecordsSelected = static_cast<ULONG>(self.selection.count);
    info.pSortField = self.fields.sortField;
    info.fSortDescending = self.fields.sortDescending ? TRUE : FALSE;
    const RecordInfo* top = self.records.rowAt(self.topRow);
    info.pTopRecord = top ? top->record : nullptr;
    info.cRowsVisible = static_cast<ULONG>(visibleRows(window));
    // Copies no more than the caller's size, so a caller that gives 8 gets the first 8 bytes and
    // the answer 8, while cb still holds the full size.
    const std::size_t bytes = std::min<std::size_t>(sizeof info, LONGFROMMP(mp2));
    if (mp1 == nullptr)
        return MRFROMLONG(0);
    std::memcpy(PVOIDFROMMP(mp1), &info, bytes);
    return MRFROMLONG(static_cast<ULONG>(bytes));
}

MRESULT openEdit(HWND window, Container& self, MPARAM mp1) {
    const auto* data = static_cast<const CNREDITDATA*>(PVOIDFROMMP(mp1));
    RecordInfo* info = data ? self.records.find(data->pRecord) : nullptr;
    // A found record implies that data is not null, so the later reads of data are reached only
    // when it exists. A field that is not a shown column is refused.
    if (info == nullptr || !info->inserted || info->hidden() ||
        self.fields.shownIndexOf(data->pFieldInfo) < 0)
        return boolResult(false);
    return boolResult(beginEdit(window, *info, *data->pFieldInfo));
}

void fillColumns(HWND window, const Container& self, ContainerView& view) {
    const bool readOnly = windowStyle(window) & CCS_READONLY;
    for (LONG c = 0; c < self.fields.shownCount(); ++c) {
        const FIELDINFO& field = *self.fields.shownAt(c);
        ContainerColumn column;
        column.title = self.fields.titleOf(&field);
        column.width = columnWidth(field, column.title);
        column.align = field.flData & CFA_ALIGNMASK;
        column.titleAlign = field.flTitle & CFA_ALIGNMASK;
        // The style makes all columns read-only; otherwise each column's own flag decides.
        column.readOnly = readOnly || (field.flData & CFA_FIREADONLY);
        if (self.fields.sortField == &field)
            column.sorted = self.fields.sortDescending ? -1 : 1;
        view.columns.push_back(std::move(column));
    }
}

// Runs of selected rows.
void fillSelection(Container& self, ContainerView& view) {
    const LONG rows = LONG(self.records.rowCount());
    std::size_t found = 0;
    // Stops once all selected records are found. Rows 2, 3, 4 and 7 become the runs (2, 4) and (7,
    // 7).
    for (LONG row = 0; row < rows && found < self.selection.count; ++row) {
        if (!self.records.rowAt(row)->selected())
            continue;
        ++found;
        if (!view.selected.empty() && view.selected.back().second == row - 1)
            view.selected.back().second = row;
        else
            view.selected.emplace_back(row, row);
    }
}

MRESULT queryView(HWND window, Container& self, MPARAM mp1) {
    auto* view = static_cast<ContainerView*>(PVOIDFROMMP(mp1));
    if (view == nullptr)
        return boolResult(false);
    *view = ContainerView{};
    fillColumns(window, self, *view);
    view->rows = LONG(self.records.rowCount());
    fillSelection(self, *view);
    // Rows, not positions in the whole list: filtered records are not counted. -1 stands for none.
    view->cursorRow = self.selection.cursor ? self.records.rowOf(*self.selection.cursor) : -1;
    view->anchorRow = self.selection.anchor ? self.records.rowOf(*self.selection.anchor) : -1;
    view->cursorColumn = self.cursorColumn;
    view->topRow = self.topRow;
    view->rowHeight = rowHeightOf(window);
    if (self.edit.record) {
        view->editRow = self.records.rowOf(*self.edit.record);
        view->editColumn = self.fields.shownIndexOf(self.edit.field);
    }
    return boolResult(true);
}

MRESULT queryCell(Container& self, MPARAM mp1) {
    auto* cell = static_cast<ContainerCell*>(PVOIDFROMMP(mp1));
    if (cell == nullptr)
        return boolResult(false);
    const RecordInfo* record = self.records.rowAt(cell->row);
    const FIELDINFO* field = self.fields.shownAt(cell->column);
    // A row or column outside the view empties the text and answers false, so an old text is not
    // left in the caller's cell.
    cell->text = record && field ? cellText(*record, *field) : std::string();
    return boolResult(record && field);
}

MRESULT queryControlView(Container& self, MPARAM mp1) {
    auto* view = static_cast<ControlView*>(PVOIDFROMMP(mp1));
    if (view == nullptr)
        return boolResult(false);
    view->itemCount = LONG(self.records.rowCount());
    // The caller's view may be used again, so old indices are removed first. Here each selected
    // row is listed singly, not as runs.
    view->selected.clear();
    for (LONG row = 0; row < view->itemCount && view->selected.size() < self.selection.count;
         ++row) {
        if (self.records.rowAt(row)->selected())
            view->selected.push_back(row);
    }
    view->topIndex = self.topRow;
    return boolResult(true);
}

MRESULT inputEnterRow(HWND window, Container& self, MPARAM mp1) {
    RecordInfo* info = self.records.rowAt(static_cast<LONG>(LONGFROMMP(mp1)));
    if (info == nullptr)
        return boolResult(false);
    // Lives on the stack, so the owner may use it only during the notification. Neither cursor nor
    // selection is changed here.
    NOTIFYRECORDENTER data{window, FALSE, info->record};
    notifyContainerOwner(window, CN_ENTER, &data);
    return boolResult(true);
}

MRESULT recordMessage(HWND window, Container& self, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case CM_ALLOCRECORD:
        return MRFROMP(self.records.allocate(LONGFROMMP(mp1), LONGFROMMP(mp2)));
    case CM_FREERECORD:
        return freeRecords(self, mp1, mp2);
    case CM_INSERTRECORD:
        return insertRecords(window, self, mp1, mp2);
    case CM_REMOVERECORD:
        return removeRecords(window, self, mp1, mp2);
    case CM_QUERYRECORD:
        return queryRecord(self, mp1, mp2);
    case CM_QUERYRECORDEMPHASIS:
        return queryEmphasis(self, mp1, mp2);
    case CM_SETRECORDEMPHASIS:
        return setEmphasis(window, self, mp1, mp2);
    case CM_INVALIDATERECORD:
        return invalidateRecords(window, self, mp1, mp2);
    case CM_SORTRECORD:
        return sortWith(window, self, mp1, mp2);
    case CM_SORTBYFIELD:
        return sortByFieldMessage(window, self, mp1);
    case CM_FILTER:
        return filter(window, self, mp1, mp2);
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

MRESULT containerProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Handled before the lookup, because this message is what creates the state.
    if (msg == WM_CREATE)
        return create(window);
    Container* self = containerOf(window);
    if (!self)
        return WinDefWindowProc(window, msg, mp1, mp2);
    switch (msg) {
    case CM_ALLOCDETAILFIELDINFO:
        return MRFROMP(self->fields.allocate(LONGFROMMP(mp1)));
    case CM_INSERTDETAILFIELDINFO:
        return insertFields(window, *self, mp1, mp2);
    case CM_QUERYDETAILFIELDINFO:
        return MRFROMP(self->fields.query(static_cast<FIELDINFO*>(mp1), SHORT1FROMMP(mp2)));
    case CM_INVALIDATEDETAILFIELDINFO:
        return invalidateFields(window, *self);
    case CM_QUERYCNRINFO:
        return queryInfo(window, *self, mp1, mp2);
    case CM_OPENEDIT:
        return openEdit(window, *self, mp1);
    case CM_CLOSEEDIT:
        return boolResult(endEdit(window, LONGFROMMP(mp1) != 0));
    case CM_QUERYVIEW:
        return queryView(window, *self, mp1);
    case CM_QUERYCELLTEXT:
        return queryCell(*self, mp1);
    case WM_QUERYCONTROLVIEW:
        return queryControlView(*self, mp1);
    case WM_INPUTCLICKITEM:
        return inputClickRow(window, mp1, mp2);
    case WM_INPUTDBLCLKITEM:
        return inputDoubleClickRow(window, mp1, mp2);
    case WM_INPUTENTER:
        return inputEnterRow(window, *self, mp1);
    case WM_INPUTHEADING:
        return inputHeadingClick(window, mp1);
    case WM_INPUTCOLUMNWIDTH:
        return inputWidth(window, mp1, mp2);
    case WM_INPUTSCROLL:
        return inputScrollTo(window, mp1);
    case WM_CHAR:
        return containerKey(window, mp1, mp2);
    case WM_SIZE:
        // A new size can move the edited cell, so the editor is placed again before the default
        // handling.
        changed(window, *self);
        return WinDefWindowProc(window, msg, mp1, mp2);
    default:
        return recordMessage(window, *self, msg, mp1, mp2);
    }
}

} // namespace

Container* containerOf(HWND window) {
    // The class is checked first, so that another control's data is not taken for a Container.
    return windowClassName(window) == WC_CONTAINER ? controlDataAs<Container>(window) : nullptr;
}

MRESULT notifyContainerOwner(HWND window, USHORT code, void* data) {
    return notifyOwner(window, code, MPFROMP(data));
}

void notifyEmphasis(HWND window, RecordInfo* record, ULONG mask) {
    NOTIFYRECORDEMPHASIS data{window, record ? record->record : nullptr, mask};
    notifyContainerOwner(window, CN_EMPHASIS, &data);
}

void notifyScroll(HWND window) {
    // Looks the container up again instead of taking it from the caller, since an owner may have
    // acted on an earlier notification.
    Container* self = containerOf(window);
    if (self == nullptr)
        return;
    RecordInfo* top = self->records.rowAt(self->topRow);
    notifyContainerOwner(window, CN_SCROLL, top ? top->record : nullptr);
}

void sortByField(HWND window, Container& self, const CNRSORTFIELD& sort) {
    const bool descending = sort.fDescending != FALSE;
    // The program's comparison takes precedence over the one for the field's kind. The column is
    // recorded in both cases, so its heading shows the direction.
    if (sort.pfnCompare)
        sortRecords(self.records, sort.pfnCompare, sort.pStorage, descending);
    else
        sortByKind(self.records, *sort.pFieldInfo, descending);
    self.fields.sortField = sort.pFieldInfo;
    self.fields.sortDescending = descending;
    changed(window, self);
}

void registerContainer() {
    WinRegisterClass(0, WC_CONTAINER, containerProc, 0, 0);
}

} // namespace controls
