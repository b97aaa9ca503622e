// The state of a container window (container.cpp) and what its parts share: the person's
// input (container_input.cpp) and editing in place (container_edit.cpp). Internal to
// controls/.
#pragma once

#include "platform/pm/controls/container_fields.h"
#include "platform/pm/controls/container_records.h"
#include "platform/pm/controls/container_selection.h"
#include "platform/pm/window_class.h"

#include <string>

namespace controls {

// The cell being edited in place.
struct CellEdit {
    HWND editor = 0;              // the entry field CID_CNREDIT, made at the first edit
    RecordInfo* record = nullptr; // the cell's record, nullptr while nothing is edited
    FIELDINFO* field = nullptr;   // the cell's column
    std::string before;           // what the cell showed when the edit began
};

struct Container : ControlData {
    FieldTable fields;     // the columns, their titles and the sort indicator
    RecordTable records;   // the records, their order and the rows shown
    Selection selection;   // selected records, cursor and anchor
    CellEdit edit;         // the cell being edited
    LONG cursorColumn = 0; // the shown column that F2 edits and Left/Right move through
    LONG topRow = 0;       // the row shown at the top
};

Container* containerOf(HWND window);

// Every notification of the container goes through here: WM_CONTROL to the owner with the
// code and data; the owner's answer.
MRESULT notifyContainerOwner(HWND window, USHORT code, void* data);
// CN_EMPHASIS for what changed (CRA_SELECTED, CRA_CURSORED) on a record (null: every row).
void notifyEmphasis(HWND window, RecordInfo* record, ULONG mask);
// CN_SCROLL with the record in the top row (when the window is still a container).
void notifyScroll(HWND window);

// Geometry as the container counts it: the height of a row and of the headings, the rows that
// fit below the headings (at least 1), and a cell's rectangle (bottom-left origin) while its
// row is between the top row and the window's bottom.
LONG rowHeightOf(HWND window);
// A column's width: the owner's or the person's (cxWidth), else room for the heading.
LONG columnWidth(const FIELDINFO& field, const std::string& title);
LONG visibleRows(HWND window);
RECTL cellRect(HWND window, const Container& self, LONG row, LONG column);
// Moves the top row so that the row shows; true when it moved.
bool scrollToRow(HWND window, Container& self, LONG row);

// Whether the cell can be edited in place.
bool isEditable(HWND window, const RecordInfo& record, const FIELDINFO& field);
// Opens the editor on a cell (see container.h); false when it cannot be edited.
bool beginEdit(HWND window, RecordInfo& record, FIELDINFO& field);
// Closes the editor, taking (keep) or dropping its text, with the notifications; false when
// nothing was edited.
bool endEdit(HWND window, bool keep);
// The edited record went (removed or hidden): the editor closes without a notification.
void dropEdit(HWND window, Container& self);
// Places the editor over its cell again (the rows or columns moved).
void placeEditor(HWND window, Container& self);

// The person's actions (container_input.cpp); each returns the message's result.
MRESULT inputClickRow(HWND window, MPARAM mp1, MPARAM mp2);
MRESULT inputDoubleClickRow(HWND window, MPARAM mp1, MPARAM mp2);
MRESULT inputHeadingClick(HWND window, MPARAM mp1);
MRESULT inputWidth(HWND window, MPARAM mp1, MPARAM mp2);
MRESULT inputScrollTo(HWND window, MPARAM mp1);
MRESULT containerKey(HWND window, MPARAM mp1, MPARAM mp2);

// Sorts by a column (CM_SORTBYFIELD) and shows it on the heading.
void sortByField(HWND window, Container& self, const CNRSORTFIELD& sort);

} // namespace controls
