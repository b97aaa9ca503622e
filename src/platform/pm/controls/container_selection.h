// The selection of a container: the selected records (CRA_SELECTED in the records
// themselves), the cursor and the anchor, and what the person's clicks and keys pick by the
// container's selection style. Only shown rows are ever selected. Internal to controls/.
#pragma once

#include "platform/pm/controls/container_records.h"

namespace controls {

struct Selection {
    RecordInfo* cursor = nullptr; // the record with CRA_CURSORED, or nullptr
    RecordInfo* anchor = nullptr; // where a Shift range starts, or nullptr
    std::size_t count = 0;        // records selected
};

enum class SelectionStyle { single, extended, multiple };
SelectionStyle selectionStyle(ULONG style);

// What an action does with the row it names; the cursor always goes to it.
enum class Pick {
    alone,      // the row is selected alone (a click, an arrow)
    flip,       // the row's selection flips (Ctrl+click)
    add,        // the row is selected, the others stay (Space)
    range,      // the rows from the anchor to it are selected alone (Shift+click)
    addRange,   // the rows from the anchor to it are selected, the others stay
    cursorOnly, // nothing else changes (Ctrl+arrow)
};
// The pick of a click, of a cursor key and of Space, with the modifiers held (KC_SHIFT,
// KC_CTRL).
Pick clickPick(SelectionStyle style, USHORT modifiers);
Pick movePick(SelectionStyle style, USHORT modifiers);
Pick spacePick(SelectionStyle style, USHORT modifiers);

// Each returns whether anything changed.
bool setSelected(Selection& selection, RecordInfo& record, bool selected);
bool deselectAll(Selection& selection, RecordTable& records);
bool selectAllRows(Selection& selection, RecordTable& records);
bool setCursor(Selection& selection, RecordInfo* record);
// Applies a pick to a shown row: the emphasis that changed (CRA_SELECTED, CRA_CURSORED).
ULONG pickRow(Selection& selection, RecordTable& records, LONG row, Pick pick);

} // namespace controls
