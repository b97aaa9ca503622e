// Sorting the records of a container. Every sort is stable and takes O(n log n) comparisons;
// a comparison of the owner's that contradicts itself gives some order, never a fault. Texts
// sort by collation keys (strxfrm, the C library's LC_COLLATE), made once per record and sort
// rather than once per comparison. Internal to controls/.
#pragma once

#include "platform/pm/controls/container_records.h"

namespace controls {

// Sorts the order with the owner's comparison.
void sortRecords(RecordTable& records, PFNCNRSORT compare, PVOID storage, bool descending);
// Sorts the order by a column with the comparison of its kind: texts by collation (then
// byte for byte), numbers and times as numbers.
void sortByKind(RecordTable& records, const FIELDINFO& field, bool descending);

} // namespace controls
