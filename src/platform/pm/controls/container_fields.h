// The columns of a container: the field infos it hands out, the inserted ones in order with
// their titles copied, and what a column shows of a record. Internal to controls/.
#pragma once

#include "platform/pm/container.h"
#include "platform/pm/controls/container_records.h"

#include <memory>
#include <string>
#include <vector>

namespace controls {

class FieldTable {
public:
    // count zeroed field infos chained through pNextFieldInfo, or nullptr for 0.
    FIELDINFO* allocate(ULONG count);
    bool isInserted(const FIELDINFO* field) const { return indexOf(field) >= 0; }
    // CM_INSERTDETAILFIELDINFO: the columns now, or 0 (nothing inserted) when refused.
    ULONG insert(FIELDINFO* first, const FIELDINFOINSERT* where);
    // CM_QUERYDETAILFIELDINFO: the inserted column in that order, or nullptr.
    FIELDINFO* query(const FIELDINFO* reference, USHORT order) const;
    // The titles again from the field infos (CM_INVALIDATEDETAILFIELDINFO).
    void copyTitles();
    ULONG size() const { return static_cast<ULONG>(inserted_.size()); }

    // The columns shown (not CFA_INVISIBLE), by index among them.
    LONG shownCount() const;
    FIELDINFO* shownAt(LONG column) const;
    LONG shownIndexOf(const FIELDINFO* field) const;
    const std::string& titleOf(const FIELDINFO* field) const;

    FIELDINFO* sortField = nullptr; // the column the heading shows as sorted, or nullptr
    bool sortDescending = false;

private:
    struct Column {
        FIELDINFO* field;
        std::string title; // copied from pTitleData
    };
    bool allocatedHere(const FIELDINFO* field) const;
    LONG indexOf(const FIELDINFO* field) const;

    std::vector<std::unique_ptr<FIELDINFO>> allocated_; // every field info handed out
    std::vector<Column> inserted_;                      // in column order
};

// A column's value in a record, read at offStruct; a value that does not lie inside the
// record reads as null or 0.
PCSZ cellString(const RecordInfo& record, const FIELDINFO& field);
ULONG cellNumber(const RecordInfo& record, const FIELDINFO& field);
// What the cell shows: the text, the number in decimal or the time as m:ss (minutes
// unbounded); "" for a number 0 of a CFA_BLANKZERO column.
std::string cellText(const RecordInfo& record, const FIELDINFO& field);

} // namespace controls
