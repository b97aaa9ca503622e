// The notebook control (class WC_NOTEBOOK): pages in book order, each with a major tab above
// the page area and a page window that shows while its page is on top.
//
// Page ids are numbers the notebook hands out when a page is inserted; they are never 0 and
// never reused by the same notebook, so a stale id is refused rather than taken for another
// page. The first page inserted comes on top; the top page changes only by BKM_TURNTOPAGE or
// by the person (a click on a tab, Ctrl+Tab / Ctrl+PgDn to the next page and Ctrl+Shift+Tab /
// Ctrl+PgUp to the previous one, both wrapping around; Left and Right, Home and End while the
// notebook itself has the focus). Each such turn reports, to the notebook's owner:
//   WM_CONTROL (id, BKN_PAGESELECTEDPENDING) with mp2 = PAGESELECTNOTIFY*, before anything
//     changes: the owner may set ulPageIdNew to 0 to keep the current page on top;
//   then the old page window is hidden, the new one shown (and sized), and
//   WM_CONTROL (id, BKN_PAGESELECTED) with mp2 = PAGESELECTNOTIFY*.
// Turning to the page already on top, and inserting the first page, report nothing. When the
// focus was inside the page window that goes away, it moves to the notebook itself (to the
// first tab stop of the new page after a turn by key).
//
// WM_QUERYCONTROLVIEW fills itemCount (the pages) and selected (the index of the top page).
#pragma once

#include "platform/os2types.h"

// Messages. Results are as noted; BOOKERR_INVALID_PARAMETERS answers an id that names no page.
// mp1 = reference page id (for BKA_NEXT, BKA_PREV), mp2 = MPFROM2SHORT(style BKA_MAJOR
// [| BKA_AUTOPAGESIZE], order BKA_FIRST / BKA_LAST / BKA_NEXT / BKA_PREV): the new page's id,
// or 0 when refused (an unknown style bit, no BKA_MAJOR, a bad order or reference).
constexpr ULONG BKM_INSERTPAGE = 0x0360;
// mp1 = page id, mp2 = text (null: none); TRUE, or FALSE for a bad id. The text is copied.
constexpr ULONG BKM_SETTABTEXT = 0x0361;
// mp1 = page id, mp2 = BOOKTEXT*: copies at most textLen - 1 bytes and a NUL; returns the
// length of the whole tab text (so textLen 0 asks for the length only).
constexpr ULONG BKM_QUERYTABTEXT = 0x0362;
// mp1 = page id, mp2 = HWND (0 detaches the page's window, which is left hidden where it is).
// The window becomes a child of the notebook; with BKA_AUTOPAGESIZE it is sized to the page
// area (BKM_CALCPAGERECT) now and whenever that changes. TRUE, or FALSE for a bad id or a
// handle that is not a window.
constexpr ULONG BKM_SETPAGEWINDOWHWND = 0x0363;
// mp1 = page id: the page's window, 0 when it has none.
constexpr ULONG BKM_QUERYPAGEWINDOWHWND = 0x0364;
// mp1 = reference page id (for BKA_NEXT, BKA_PREV), mp2 = MPFROM2SHORT(order BKA_FIRST /
// BKA_LAST / BKA_NEXT / BKA_PREV / BKA_TOP, 0 or BKA_MAJOR): that page's id, 0 when there is
// none (an empty notebook, the end of the book).
constexpr ULONG BKM_QUERYPAGEID = 0x0365;
// mp1 = page id: brings it on top as described above; TRUE when it is on top afterwards,
// FALSE for a bad id or when the owner kept the old page.
constexpr ULONG BKM_TURNTOPAGE = 0x0366;
// mp1 = colour, mp2 = region: BKA_BACKGROUNDPAGECOLORINDEX with a system colour index
// (SYSCLR_DIALOGBACKGROUND), or BKA_BACKGROUNDPAGECOLOR with an RGB number 0x00RRGGBB.
// TRUE, or FALSE (and the old colour stays) for another region, index or number.
constexpr ULONG BKM_SETNOTEBOOKCOLORS = 0x0367;
// mp2 = region: the colour last set for it, BOOKERR_INVALID_PARAMETERS when none was set.
// Setting one page background region clears the other. (Our own addition, for drivers.)
constexpr ULONG BKM_QUERYNOTEBOOKCOLORS = 0x0368;
// mp1 = MPFROM2SHORT(width, height) in pixels, mp2 = MPFROMSHORT(BKA_MAJORTAB /
// BKA_MINORTAB / BKA_PAGEBUTTON). A major tab is at least that wide (a longer text widens it)
// and exactly that high, which sets the height of the tab strip above the page area. TRUE, or
// FALSE (old size kept) for another kind or a zero width or height.
constexpr ULONG BKM_SETDIMENSIONS = 0x0369;
// mp2 = MPFROMSHORT(BKA_MAJORTAB ...): MPFROM2SHORT(width, height); 0 for another kind.
// (Our own addition, for drivers.)
constexpr ULONG BKM_QUERYDIMENSIONS = 0x036A;
// mp1 = RECTL* in the notebook's coordinates, mp2 = TRUE: the notebook's rectangle becomes
// the page area inside it; FALSE: a page area becomes the notebook's rectangle around it.
// TRUE, or FALSE for a null rectangle.
constexpr ULONG BKM_CALCPAGERECT = 0x036B;
// The number of pages.
constexpr ULONG BKM_QUERYPAGECOUNT = 0x036C;

constexpr ULONG BOOKERR_INVALID_PARAMETERS = 0xFFFFFFFF;

// Page styles (BKM_INSERTPAGE).
constexpr USHORT BKA_MAJOR = 0x0001;        // the page has a major tab
constexpr USHORT BKA_AUTOPAGESIZE = 0x0002; // the notebook sizes the page window
// Orders (BKM_INSERTPAGE, BKM_QUERYPAGEID).
constexpr USHORT BKA_FIRST = 1;
constexpr USHORT BKA_LAST = 2;
constexpr USHORT BKA_NEXT = 3;
constexpr USHORT BKA_PREV = 4;
constexpr USHORT BKA_TOP = 5;
// Colour regions (BKM_SETNOTEBOOKCOLORS).
constexpr ULONG BKA_BACKGROUNDPAGECOLORINDEX = 1;
constexpr ULONG BKA_BACKGROUNDPAGECOLOR = 2;
// Dimension kinds (BKM_SETDIMENSIONS).
constexpr USHORT BKA_MAJORTAB = 1;
constexpr USHORT BKA_MINORTAB = 2;
constexpr USHORT BKA_PAGEBUTTON = 3;

// The system colour the pages take to look like the dialog around them.
constexpr LONG SYSCLR_DIALOGBACKGROUND = -34;

// Notification codes (WM_CONTROL) of the notebook.
constexpr USHORT BKN_PAGESELECTED = 130;
constexpr USHORT BKN_PAGESELECTEDPENDING = 131;

struct PAGESELECTNOTIFY {
    HWND hwndBook;
    ULONG ulPageIdCur; // the page on top before the turn (0: none)
    ULONG ulPageIdNew; // the page coming on top; the owner may set 0 while pending
};

struct BOOKTEXT {
    PSZ pString;
    ULONG textLen; // size of the buffer in bytes
};

// A rectangle in pixels: left and bottom inside, right and top just outside.
struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};
