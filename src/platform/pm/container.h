// The container control (class WC_CONTAINER) in its details view: records shown as rows, the
// columns described by field infos, a heading above each column.
//
// Records and field infos are memory the container allocates (CM_ALLOCRECORD,
// CM_ALLOCDETAILFIELDINFO) and frees (CM_FREERECORD, CM_REMOVERECORD with CMA_FREE, the
// container's destruction). A record is a RECORDCORE followed by the owner's bytes; a column
// shows the value at offStruct of each record (counted from the RECORDCORE's start): for
// CFA_STRING a PSZ (null shows as an empty text) that the owner keeps alive while the record
// is inserted, for CFA_ULONG and CFA_TIME a ULONG. The owner changes these values in place and
// tells the container with CM_INVALIDATERECORD.
//
// Order: the records keep the order they were inserted in until a sort (CM_SORTRECORD with
// the owner's comparison, CM_SORTBYFIELD with the comparison of a column's kind: texts in the
// collation of the C library's LC_COLLATE, the person's locale once the program has set it,
// numbers and times as numbers). Every sort is stable. A filter (CM_FILTER) hides records
// (CRA_FILTERED) without removing them; the rows are the inserted records not hidden.
//
// Selection, cursor and anchor, by style: CCS_SINGLESEL (the default) one selected record, the
// cursor's; CCS_EXTENDSEL as in file managers (a click selects the row alone, Ctrl+click
// flips it, Shift+click selects the rows from the anchor to it, Ctrl+Shift+click adds them;
// the arrows, PgUp, PgDn, Home and End move the cursor and select as a click does, with Shift
// as a Shift+click and with Ctrl moving the cursor alone; Space adds the cursor's row,
// Ctrl+Space flips it, Ctrl+A selects every row); CCS_MULTIPLESEL a click flips a row and the
// keys move the cursor alone (Space flips, Ctrl+A selects every row). Left and Right move the
// cursor's column. A click on no row deselects every row (not with CCS_SINGLESEL).
//
// What the owner hears (WM_CONTROL with mp2 as noted), each after the container has changed:
//   CN_EMPHASIS (NOTIFYRECORDEMPHASIS*): once per action of the person and per
//     CM_SETRECORDEMPHASIS that changed anything; fEmphasisMask tells what (CRA_SELECTED,
//     CRA_CURSORED), pRecord the record acted on (null for every row at once). Insertion,
//     removal and filtering change the selection quietly.
//   CN_ENTER (NOTIFYRECORDENTER*): Enter (fKey TRUE) on the cursor's record, or a double click
//     on a cell that cannot be edited. An owner that acts answers TRUE; else Enter goes on to
//     the dialog (its default button).
//   CN_HELP (the cursor's record): F1; answered FALSE, the key goes on to the help manager.
//   CN_HEADINGCLICK (FIELDINFO*): a click on a heading. An owner that answers FALSE lets the
//     container sort by that column (CM_SORTBYFIELD), ascending, or descending when it is
//     sorted ascending by it already.
//   CN_SCROLL (the record in the top row): the rows shown moved (the person scrolled, or the
//     cursor moved out of sight).
//   CN_BEGINEDIT, CN_REALLOCPSZ, CN_ENDEDIT (CNREDITDATA*): editing in place, below.
//
// Editing in place: F2 (on the cursor's cell), a double click or CM_OPENEDIT opens an entry
// field (id CID_CNREDIT, a child of the container) over the cell, with the cell's text
// selected, unless the container is CCS_READONLY, the column CFA_FIREADONLY or the record
// CRA_RECORDREADONLY. CN_BEGINEDIT comes first, while the owner may still set the field's text
// limit and code page (EM_SETTEXTLIMIT, EM_SETCODEPAGE). Enter (or a click elsewhere, the focus
// leaving the field, CM_CLOSEEDIT TRUE) takes the text: when it differs from the cell's,
// CN_REALLOCPSZ asks the owner to store it (for a text cell, *ppszText must then point at the
// owner's copy) and to answer TRUE, or FALSE to refuse it (the cell keeps its value). Esc (or
// CM_CLOSEEDIT FALSE) drops it. CN_ENDEDIT ends every edit, with pszText the text taken or null
// (and pRecord null when the owner removed the record meanwhile).
// An edited record that is removed or hidden ends its edit without any notification.
#pragma once

#include "platform/os2types.h"

#include <string>
#include <utility>
#include <vector>

// A record: this header, then the owner's bytes (zero-filled when allocated).
struct RECORDCORE {
    ULONG cb;                    // sizeof(RECORDCORE)
    ULONG flRecordAttr;          // CRA_*: the container keeps CRA_SELECTED, CRA_CURSORED and
                                 // CRA_FILTERED; the owner sets CRA_RECORDREADONLY
    RECORDCORE* preccNextRecord; // the next record of an allocated chain
};
using PRECORDCORE = RECORDCORE*;

// A column of the details view.
struct FIELDINFO {
    ULONG cb;                  // sizeof(FIELDINFO)
    ULONG flData;              // kind (CFA_STRING, CFA_ULONG, CFA_TIME), alignment of the cells
                               // (CFA_LEFT, CFA_RIGHT, CFA_CENTER), CFA_FIREADONLY,
                               // CFA_INVISIBLE, CFA_BLANKZERO
    ULONG flTitle;             // alignment of the heading (CFA_LEFT, CFA_RIGHT, CFA_CENTER)
    PCSZ pTitleData;           // the heading's text, copied when the column is inserted or
                               // invalidated
    ULONG offStruct;           // where each record holds the column's value
    ULONG cxWidth;             // pixels; 0 is wide enough for the heading. The person's
                               // resizing of the column sets it.
    FIELDINFO* pNextFieldInfo; // the next field info of an allocated chain
    PVOID pUserData;           // the owner's
};
using PFIELDINFO = FIELDINFO*;

// CM_INSERTDETAILFIELDINFO: where the chain's first cFieldInfoInsert field infos go.
struct FIELDINFOINSERT {
    ULONG cb;                   // sizeof(FIELDINFOINSERT)
    FIELDINFO* pFieldInfoOrder; // (FIELDINFO*)CMA_FIRST, (FIELDINFO*)CMA_END, or the inserted
                                // column they follow
    ULONG cFieldInfoInsert;
};

// CM_INSERTRECORD: where the chain's first cRecordsInsert records go.
struct RECORDINSERT {
    ULONG cb;                 // sizeof(RECORDINSERT)
    RECORDCORE* pRecordOrder; // (RECORDCORE*)CMA_FIRST, (RECORDCORE*)CMA_END, or the inserted
                              // record they follow
    ULONG cRecordsInsert;
};

// CM_QUERYCNRINFO.
struct CNRINFO {
    ULONG cb;               // sizeof(CNRINFO)
    ULONG cRecords;         // records inserted, hidden ones too
    ULONG cFields;          // columns inserted
    ULONG cRecordsShown;    // ours: rows (inserted records not hidden)
    ULONG cRecordsSelected; // ours
    FIELDINFO* pSortField;  // ours: the column the heading shows as sorted, or null
    BOOL fSortDescending;   // ours
    RECORDCORE* pTopRecord; // ours: the record in the top row, or null
    ULONG cRowsVisible;     // ours: rows that fit below the headings
};

struct NOTIFYRECORDEMPHASIS {
    HWND hwndCnr;
    RECORDCORE* pRecord; // the record acted on, null for every row at once
    ULONG fEmphasisMask; // what changed: CRA_SELECTED, CRA_CURSORED
};

struct NOTIFYRECORDENTER {
    HWND hwndCnr;
    ULONG fKey; // TRUE: the Enter key; FALSE: a double click
    RECORDCORE* pRecord;
};

struct CNREDITDATA {
    ULONG cb; // sizeof(CNREDITDATA)
    HWND hwndCnr;
    RECORDCORE* pRecord;   // the cell's record
    FIELDINFO* pFieldInfo; // the cell's column
    PSZ* ppszText;         // CFA_STRING: the record's text pointer; else null
    ULONG cbText;          // CN_REALLOCPSZ: the new text's bytes with its NUL
    PCSZ pszText;          // CN_REALLOCPSZ, CN_ENDEDIT: the text taken (valid meanwhile), or
                           // null when it was dropped
};

// A comparison of two records: <0, 0 or >0 (CM_SORTRECORD, CNRSORTFIELD).
using PFNCNRSORT = SHORT (*)(RECORDCORE* first, RECORDCORE* second, PVOID storage);
// A filter: TRUE keeps the record shown (CM_FILTER).
using PFNCNRFILTER = BOOL (*)(RECORDCORE* record, PVOID storage);

// CM_SORTBYFIELD.
struct CNRSORTFIELD {
    FIELDINFO* pFieldInfo; // the column; its heading shows the direction
    BOOL fDescending;
    PFNCNRSORT pfnCompare; // null: the comparison of the column's kind
    PVOID pStorage;        // passed to pfnCompare
};

// Messages. A record or field info the container did not hand out, or has freed, makes a
// message fail as noted and changes nothing.
// mp1 = count: a chain of count zeroed field infos (cb set), or null when count is 0.
constexpr ULONG CM_ALLOCDETAILFIELDINFO = 0x0330;
// mp1 = first field info of a chain, mp2 = FIELDINFOINSERT*: the columns now, 0 when refused
// (a field info not allocated here or inserted already, a chain too short, a bad order).
constexpr ULONG CM_INSERTDETAILFIELDINFO = 0x0331;
// mp1 = reference column (for CMA_NEXT, CMA_PREV), mp2 = MPFROMSHORT(CMA_FIRST, CMA_LAST,
// CMA_NEXT or CMA_PREV): that inserted column, or null.
constexpr ULONG CM_QUERYDETAILFIELDINFO = 0x0332;
// The columns' titles, widths and flags changed: copies the titles again. TRUE.
constexpr ULONG CM_INVALIDATEDETAILFIELDINFO = 0x0333;
// mp1 = the owner's bytes per record, mp2 = count: a chain of count records, or null when count
// is 0 or the memory cannot be had.
constexpr ULONG CM_ALLOCRECORD = 0x0334;
// mp1 = array of records, mp2 = count: frees records that are not inserted. TRUE, or FALSE
// (nothing freed) when one is inserted or not the container's.
constexpr ULONG CM_FREERECORD = 0x0335;
// mp1 = first record of a chain, mp2 = RECORDINSERT*: the records inserted now (hidden ones
// too), 0 when refused (a record not the container's or inserted already, a chain too short,
// a bad order). New records are not selected, cursored or hidden.
constexpr ULONG CM_INSERTRECORD = 0x0336;
// mp1 = array of records, mp2 = MPFROMRECORDCOUNT(count, CMA_FREE) (or MPFROM2SHORT for up
// to 65,535 records): count 0 removes every record.
// The records left, or -1 (nothing removed) when one is not inserted. A removed cursor goes to
// the next row (else the one before).
constexpr ULONG CM_REMOVERECORD = 0x0337;
// mp1 = reference record (for CMA_NEXT, CMA_PREV), mp2 = MPFROM2SHORT(CMA_FIRST, CMA_LAST,
// CMA_NEXT or CMA_PREV, CMA_ITEMORDER): that inserted record (hidden ones too), or null.
constexpr ULONG CM_QUERYRECORD = 0x0338;
// mp1 = (RECORDCORE*)CMA_FIRST or the record to search after, mp2 = MPFROMSHORT(CRA_SELECTED
// or CRA_CURSORED): the next record in order with that emphasis, null when none, and
// (RECORDCORE*)-1 for a bad reference.
constexpr ULONG CM_QUERYRECORDEMPHASIS = 0x0339;
// mp1 = record (null: every row, for CRA_SELECTED), mp2 = MPFROM2SHORT(TRUE to set / FALSE,
// CRA_SELECTED and or CRA_CURSORED). TRUE, or FALSE for a record not inserted or hidden.
// Setting the cursor makes its record the anchor too.
constexpr ULONG CM_SETRECORDEMPHASIS = 0x033A;
// mp1 = array of records, mp2 = MPFROMRECORDCOUNT(count, 0) (or MPFROM2SHORT): their values
// changed (count 0: every record's). TRUE, or FALSE for a record not inserted.
constexpr ULONG CM_INVALIDATERECORD = 0x033B;
// mp1 = PFNCNRSORT, mp2 = storage passed to it: sorts the records, stable; the headings show
// no column as sorted. TRUE, or FALSE without a comparison.
constexpr ULONG CM_SORTRECORD = 0x033C;
// Ours. mp1 = CNRSORTFIELD*: sorts the records by a column, stable. TRUE, or FALSE for a
// column not inserted.
constexpr ULONG CM_SORTBYFIELD = 0x033D;
// mp1 = PFNCNRFILTER (null: show every record), mp2 = storage: hides the records it does not
// keep, deselecting them; a hidden cursor goes to the next row shown (else the one before). TRUE.
constexpr ULONG CM_FILTER = 0x033E;
// mp1 = CNRINFO*, mp2 = its size: fills it; the bytes filled.
constexpr ULONG CM_QUERYCNRINFO = 0x033F;
// mp1 = CNREDITDATA* with pRecord and pFieldInfo: edits that cell as F2 does. TRUE, or FALSE
// when the cell cannot be edited.
constexpr ULONG CM_OPENEDIT = 0x0340;
// mp1 = TRUE takes the editor's text (as Enter), FALSE drops it (as Esc). TRUE, or FALSE
// when nothing is being edited.
constexpr ULONG CM_CLOSEEDIT = 0x0341;

// The count and flags of CM_REMOVERECORD and CM_INVALIDATERECORD, also beyond 65,535 records,
// where MPFROM2SHORT cannot hold the count: the whole count above the low 32 bits.
inline MPARAM MPFROMRECORDCOUNT(ULONG count, USHORT flags) {
    return reinterpret_cast<MPARAM>((std::uintptr_t(count) << 32) | (std::uintptr_t(flags) << 16) |
                                    (count & 0xFFFF));
}

// Orders and flags of the messages (pointer parameters take the orders as (T*)CMA_...).
constexpr USHORT CMA_FIRST = 0x0010;
constexpr USHORT CMA_LAST = 0x0020;
constexpr USHORT CMA_END = 0x0040;
constexpr USHORT CMA_PREV = 0x0080;
constexpr USHORT CMA_NEXT = 0x0100;
constexpr USHORT CMA_ITEMORDER = 0x0001;
constexpr USHORT CMA_FREE = 0x0001;

// Record attributes (flRecordAttr) and emphasis.
constexpr ULONG CRA_SELECTED = 0x0001;
constexpr ULONG CRA_CURSORED = 0x0002;
constexpr ULONG CRA_FILTERED = 0x0004;       // hidden by CM_FILTER
constexpr ULONG CRA_RECORDREADONLY = 0x0008; // its cells cannot be edited

// Field info flags (flData, flTitle).
constexpr ULONG CFA_STRING = 0x0001; // a PSZ, sorted in the person's collation
constexpr ULONG CFA_ULONG = 0x0002;  // a ULONG, shown in decimal
constexpr ULONG CFA_TIME = 0x0004;   // ours: a ULONG of seconds (a playing time), shown m:ss
constexpr ULONG CFA_KINDMASK = 0x000F;
constexpr ULONG CFA_LEFT = 0x0000;
constexpr ULONG CFA_RIGHT = 0x0010;
constexpr ULONG CFA_CENTER = 0x0020;
constexpr ULONG CFA_ALIGNMASK = 0x0030;
constexpr ULONG CFA_FIREADONLY = 0x0100; // its cells cannot be edited
constexpr ULONG CFA_INVISIBLE = 0x0200;  // the column is not shown
constexpr ULONG CFA_BLANKZERO = 0x0400;  // ours: a number 0 shows as an empty cell

// Container styles.
constexpr ULONG CCS_SINGLESEL = 0x0000;
constexpr ULONG CCS_EXTENDSEL = 0x0001;
constexpr ULONG CCS_MULTIPLESEL = 0x0002;
constexpr ULONG CCS_READONLY = 0x0004; // nothing can be edited in place

// The entry field of editing in place.
constexpr USHORT CID_CNREDIT = 0x7FF0;

// Notification codes (WM_CONTROL) of the container.
constexpr USHORT CN_EMPHASIS = 0x0301;
constexpr USHORT CN_ENTER = 0x0302;
constexpr USHORT CN_HELP = 0x0303;
constexpr USHORT CN_HEADINGCLICK = 0x0304; // ours
constexpr USHORT CN_SCROLL = 0x0305;
constexpr USHORT CN_BEGINEDIT = 0x0306;
constexpr USHORT CN_REALLOCPSZ = 0x0307;
constexpr USHORT CN_ENDEDIT = 0x0308;

// For drivers and tests (ours): what the container shows, by row (0 .. rows - 1, the records
// shown) and column (0 .. the shown columns - 1).
struct ContainerColumn {
    std::string title;
    LONG width = 0;  // pixels
    ULONG align = 0; // CFA_LEFT, CFA_RIGHT or CFA_CENTER of the cells
    ULONG titleAlign = 0;
    bool readOnly = false; // CFA_FIREADONLY, or the container is CCS_READONLY
    int sorted = 0;        // the heading shows: 1 ascending, -1 descending, 0 not sorted
    bool operator==(const ContainerColumn&) const = default;
};
struct ContainerView {
    std::vector<ContainerColumn> columns;
    LONG rows = 0;
    std::vector<std::pair<LONG, LONG>> selected; // runs of selected rows [first, last], ascending
    LONG cursorRow = -1;                         // -1: none
    LONG cursorColumn = 0;
    LONG anchorRow = -1;
    LONG topRow = 0;
    LONG rowHeight = 0; // pixels, as the container counts its rows per page
    LONG editRow = -1;  // the cell being edited, -1 while none is
    LONG editColumn = -1;
};
// mp1 = ContainerView*: fills it. TRUE.
constexpr ULONG CM_QUERYVIEW = 0x0342;
struct ContainerCell {
    LONG row = 0;
    LONG column = 0;
    std::string text; // out: what the cell shows
};
// mp1 = ContainerCell*: fills its text. TRUE, or FALSE (and "") for a cell not shown.
constexpr ULONG CM_QUERYCELLTEXT = 0x0343;
