// Messages of the window model, the notification codes controls send to their owners, and the
// packing helpers for their parameters.
#pragma once

#include "platform/os2types.h"

// Parameter packing that the base types leave out.
inline MRESULT MRFROM2SHORT(USHORT lo, USHORT hi) {
    return MPFROM2SHORT(lo, hi);
}
inline USHORT SHORT2FROMMR(MRESULT mr) {
    return SHORT2FROMMP(mr);
}
// LM_QUERYITEMTEXT for lists beyond 65,535 items, where MPFROM2SHORT cannot hold the index:
// the whole index in the low 32 bits of the pointer-sized parameter, the buffer size above it.
inline MPARAM MPFROMITEMTEXTQUERY(LONG index, USHORT bufferSize) {
    return reinterpret_cast<MPARAM>((std::uintptr_t(bufferSize) << 32) | ULONG(index));
}
inline MPARAM MPFROMSH2CH(USHORT s, UCHAR c1, UCHAR c2) {
    return MPFROMLONG(ULONG(s) | (ULONG(c1) << 16) | (ULONG(c2) << 24));
}
inline UCHAR CHAR3FROMMP(MPARAM mp) {
    return static_cast<UCHAR>(LONGFROMMP(mp) >> 16);
}
inline UCHAR CHAR4FROMMP(MPARAM mp) {
    return static_cast<UCHAR>(LONGFROMMP(mp) >> 24);
}
inline MRESULT MRFROMHWND(HWND h) {
    return MPFROMLONG(h);
}
inline LONG SLONGFROMMP(MPARAM mp) {
    return static_cast<LONG>(LONGFROMMP(mp));
}

// Window messages.
constexpr ULONG WM_NULL = 0x0000;
constexpr ULONG WM_CREATE = 0x0001;  // mp1 = control data, mp2 = 0; sent before the window shows
constexpr ULONG WM_DESTROY = 0x0002; // sent before the window and its children are freed
constexpr ULONG WM_ENABLE = 0x0004;  // mp1 = new enabled state
constexpr ULONG WM_SHOW = 0x0005;    // mp1 = new visible state
constexpr ULONG WM_MOVE = 0x0006;
constexpr ULONG WM_SIZE = 0x0007; // mp1 = old cx/cy, mp2 = new cx/cy (MPFROM2SHORT)
constexpr ULONG WM_ADJUSTWINDOWPOS = 0x0008;
constexpr ULONG WM_COMMAND = 0x0020; // mp1 = command id, mp2 = MPFROM2SHORT(CMDSRC_*, pointer)
constexpr ULONG WM_SYSCOMMAND = 0x0021;
constexpr ULONG WM_HELP = 0x0022;
constexpr ULONG WM_TIMER = 0x0024;   // mp1 = timer id
constexpr ULONG WM_CONTROL = 0x0030; // mp1 = MPFROM2SHORT(control id, code), mp2 = control data
constexpr ULONG WM_CLOSE = 0x0029;
constexpr ULONG WM_QUIT = 0x002A;
constexpr ULONG WM_INITDLG = 0x003B;         // mp1 = focus window, mp2 = creation parameter
constexpr ULONG WM_SETFOCUS = 0x000F;        // mp1 = other window, mp2 = TRUE when gaining
constexpr ULONG WM_ACTIVATE = 0x000D;        // mp1 = TRUE when becoming active
constexpr ULONG WM_SETWINDOWTEXT = 0x000A;   // mp1 = const char* text; default: store it
constexpr ULONG WM_QUERYWINDOWTEXT = 0x000B; // mp1 = std::string* out; default: the stored text
constexpr ULONG WM_CHAR = 0x007A; // mp1 = MPFROMSH2CH(KC_*, repeat, scan), mp2 = (char, VK_*)
constexpr ULONG WM_MOUSEMOVE = 0x0070;
constexpr ULONG WM_BUTTON1DOWN = 0x0071; // mp1 = MPFROM2SHORT(x, y) in window coordinates
constexpr ULONG WM_BUTTON1UP = 0x0072;
constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
constexpr ULONG WM_BUTTON2DOWN = 0x0074;
constexpr ULONG WM_BUTTON2UP = 0x0075;
constexpr ULONG WM_MENUSELECT = 0x0034;
constexpr ULONG WM_INITMENU = 0x0035;
constexpr ULONG WM_SETICON = 0x0046;          // mp1 = HPOINTER; frames keep it as their icon
constexpr ULONG WM_QUERYICON = 0x0047;        // returns the icon HPOINTER
constexpr ULONG WM_UPDATEFRAME = 0x0042;      // mp1 = FCF_* flags of the frame parts that changed
constexpr ULONG WM_PRESPARAMCHANGED = 0x005E; // mp1 = PP_* id that changed
constexpr ULONG WM_QUERYDLGCODE = 0x003A;     // returns DLGC_* of a control
constexpr ULONG WM_USER = 0x1000;

// Help manager messages (values fixed by the command ids that double as them).
constexpr ULONG HM_DISPLAY_HELP = 0x0222;
constexpr ULONG HM_HELP_INDEX = 0x022A;
constexpr ULONG HM_HELP_CONTENTS = 0x022B;
constexpr ULONG HM_KEYS_HELP = 0x022C;
constexpr ULONG HM_QUERY_KEYS_HELP = 0x0230;
constexpr ULONG HM_SET_VIEWER_TEXT = 0x0250; // ours: one of the viewer's own texts (help_manager.h)
constexpr ULONG HM_RESOURCEID = 0;

// Sources of WM_COMMAND (SHORT1 of mp2).
constexpr USHORT CMDSRC_PUSHBUTTON = 1;
constexpr USHORT CMDSRC_MENU = 2;
constexpr USHORT CMDSRC_ACCELERATOR = 3;
constexpr USHORT CMDSRC_OTHER = 0; // none of those: the dialog manager's Esc (DID_CANCEL)

// WM_CHAR flags (SHORT1 of mp1) and virtual keys (SHORT2 of mp2).
constexpr USHORT KC_CHAR = 0x0001;
constexpr USHORT KC_VIRTUALKEY = 0x0002;
constexpr USHORT KC_SCANCODE = 0x0004;
constexpr USHORT KC_SHIFT = 0x0008;
constexpr USHORT KC_CTRL = 0x0010;
constexpr USHORT KC_ALT = 0x0020;
constexpr USHORT KC_KEYUP = 0x0040;
constexpr USHORT VK_BUTTON1 = 0x01;
constexpr USHORT VK_BACKSPACE = 0x05;
constexpr USHORT VK_TAB = 0x06;
constexpr USHORT VK_BACKTAB = 0x07;
constexpr USHORT VK_NEWLINE = 0x08;
constexpr USHORT VK_SHIFT = 0x09;
constexpr USHORT VK_CTRL = 0x0A;
constexpr USHORT VK_ALT = 0x0B;
constexpr USHORT VK_ESC = 0x0F;
constexpr USHORT VK_SPACE = 0x10;
constexpr USHORT VK_PAGEUP = 0x11;
constexpr USHORT VK_PAGEDOWN = 0x12;
constexpr USHORT VK_END = 0x13;
constexpr USHORT VK_HOME = 0x14;
constexpr USHORT VK_LEFT = 0x15;
constexpr USHORT VK_UP = 0x16;
constexpr USHORT VK_RIGHT = 0x17;
constexpr USHORT VK_DOWN = 0x18;
constexpr USHORT VK_INSERT = 0x1A;
constexpr USHORT VK_DELETE = 0x1B;
constexpr USHORT VK_ENTER = 0x1E;
constexpr USHORT VK_F1 = 0x20;
constexpr USHORT VK_F2 = 0x21;
constexpr USHORT VK_F3 = 0x22;
constexpr USHORT VK_F4 = 0x23;
constexpr USHORT VK_F5 = 0x24;
constexpr USHORT VK_F6 = 0x25;
constexpr USHORT VK_F7 = 0x26;
constexpr USHORT VK_F8 = 0x27;
constexpr USHORT VK_F9 = 0x28;
constexpr USHORT VK_F10 = 0x29;
constexpr USHORT VK_F11 = 0x2A;
constexpr USHORT VK_F12 = 0x2B;

// WM_QUERYDLGCODE results: what a control is for the dialog manager.
constexpr ULONG DLGC_ENTRYFIELD = 0x0001;
constexpr ULONG DLGC_BUTTON = 0x0002;
constexpr ULONG DLGC_RADIOBUTTON = 0x0004;
constexpr ULONG DLGC_STATIC = 0x0008;
constexpr ULONG DLGC_DEFAULT = 0x0010; // a default push button
constexpr ULONG DLGC_PUSHBUTTON = 0x0020;
constexpr ULONG DLGC_CHECKBOX = 0x0040;
constexpr ULONG DLGC_TABONCLICK = 0x0080;
constexpr ULONG DLGC_MLE = 0x0400; // keeps Enter and arrows for itself
constexpr ULONG DLGC_MENU = 0x0800;

// Button messages.
constexpr ULONG BM_CLICK = 0x0120;           // mp1 = TRUE: up-click only; a user's click
constexpr ULONG BM_QUERYCHECKINDEX = 0x0121; // radio group: index of the checked one, or -1
constexpr ULONG BM_QUERYHILITE = 0x0122;
constexpr ULONG BM_SETHILITE = 0x0123;
constexpr ULONG BM_QUERYCHECK = 0x0124; // returns 0, 1 (or 2 for a 3-state box)
constexpr ULONG BM_SETCHECK = 0x0125;   // mp1 = new state; returns the old one
constexpr ULONG BM_SETDEFAULT = 0x0126; // mp1 = TRUE to make it the default push button
// Button notifications (WM_CONTROL codes); push buttons send WM_COMMAND instead.
constexpr USHORT BN_CLICKED = 1;
constexpr USHORT BN_DBLCLICKED = 2;

// Entry field messages.
constexpr ULONG EM_QUERYCHANGED = 0x0140;
constexpr ULONG EM_QUERYSEL = 0x0141;     // returns MRFROM2SHORT(first, behind last)
constexpr ULONG EM_SETSEL = 0x0142;       // mp1 = MPFROM2SHORT(first, behind last), clamped
constexpr ULONG EM_SETTEXTLIMIT = 0x0143; // mp1 = limit in bytes; the text is cut to it
constexpr ULONG EM_CUT = 0x0144;
constexpr ULONG EM_COPY = 0x0145;
constexpr ULONG EM_CLEAR = 0x0146;
constexpr ULONG EM_PASTE = 0x0147;
constexpr ULONG EM_QUERYFIRSTCHAR = 0x0148;
constexpr ULONG EM_SETFIRSTCHAR = 0x0149; // mp1 = index of the first character shown
constexpr ULONG EM_QUERYREADONLY = 0x014A;
constexpr ULONG EM_SETREADONLY = 0x014B; // mp1 = TRUE/FALSE; returns the old state
constexpr ULONG EM_SETINSERTMODE = 0x014C;
constexpr ULONG EM_QUERYTEXTLIMIT = 0x014D; // our own addition, for drivers and tests
// Our own: the code page (codepage/code_pages.h) the text limit counts bytes of, and that the
// person's input must fit. mp1 = its number, 0 for none (the default: the model's UTF-8 bytes
// count, and every character is taken); returns FALSE for an unknown number, which changes
// nothing. The text stays as it is, even when it no longer fits or encodes.
constexpr ULONG EM_SETCODEPAGE = 0x014E;
constexpr ULONG EM_QUERYCODEPAGE = 0x014F; // returns the code page number, 0 for none
// Entry field notifications.
constexpr USHORT EN_SETFOCUS = 0x0001;
constexpr USHORT EN_KILLFOCUS = 0x0002;
constexpr USHORT EN_CHANGE = 0x0004;
constexpr USHORT EN_OVERFLOW = 0x0040;

// List box messages; the combo box takes them too, for its list.
constexpr ULONG LM_QUERYITEMCOUNT = 0x0160; // returns the count
constexpr ULONG LM_INSERTITEM = 0x0161;     // mp1 = index or LIT_END/LIT_SORT*, mp2 = text;
                                            // returns the index, or LIT_ERROR/LIT_MEMERROR
constexpr ULONG LM_SETTOPINDEX = 0x0162;
constexpr ULONG LM_DELETEITEM = 0x0163;     // mp1 = index; returns the count left
constexpr ULONG LM_SELECTITEM = 0x0164;     // mp1 = index or LIT_NONE, mp2 = TRUE/FALSE
constexpr ULONG LM_QUERYSELECTION = 0x0165; // mp1 = LIT_FIRST or index to search after
constexpr ULONG LM_SETITEMTEXT = 0x0166;    // mp1 = index, mp2 = text
constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
constexpr ULONG LM_QUERYITEMTEXT = 0x0168; // mp1 = MPFROM2SHORT(index, buffer size) or
                                           // MPFROMITEMTEXTQUERY, mp2 = buffer;
                                           // returns the length copied (without the NUL)
constexpr ULONG LM_SETITEMHANDLE = 0x0169; // mp1 = index, mp2 = handle
constexpr ULONG LM_QUERYITEMHANDLE = 0x016A;
constexpr ULONG LM_SEARCHSTRING = 0x016B; // mp1 = MPFROM2SHORT(LSS_*, LIT_FIRST or index),
                                          // mp2 = text; returns the index or LIT_NONE
constexpr ULONG LM_SETITEMHEIGHT = 0x016C;
constexpr ULONG LM_QUERYTOPINDEX = 0x016D;
constexpr ULONG LM_DELETEALL = 0x016E;
constexpr ULONG LM_INSERTMULTITEMS = 0x016F; // mp1 = LISTINSERT*, mp2 = array of texts (PSZ);
                                             // returns the number inserted, or LIT_ERROR
                                             // (bad record, index or text) / LIT_MEMERROR
// Item indexes and results.
constexpr LONG LIT_CURSOR = -4;
constexpr LONG LIT_ERROR = -3;
constexpr LONG LIT_MEMERROR = -2;
constexpr LONG LIT_NONE = -1;
constexpr LONG LIT_FIRST = -1;
constexpr LONG LIT_END = -1;
constexpr LONG LIT_SORTASCENDING = -2;
constexpr LONG LIT_SORTDESCENDING = -3;
// The batch of LM_INSERTMULTITEMS. The texts go in as one LM_INSERTITEM each with the same
// lItemIndex would put them (an index: the first at it, the next after it ...), in one step;
// with LIF_UNIQUE a text is left out when the list has exactly (case-sensitively) its text or
// an earlier text of the batch is the same, as an LM_SEARCHSTRING before each insertion does.
// Nothing is inserted when any part is refused.
struct LISTINSERT {
    LONG lItemIndex;   // LIT_SORTASCENDING, LIT_SORTDESCENDING, LIT_END or an index
    ULONG ulItemCount; // texts in the array
    ULONG fl;          // LIF_* flags
    LONG* plIndexes;   // nullptr, or ulItemCount LONGs that receive each text's index after
                       // the batch (of its new item, or of the listed item it was left out for)
};
constexpr ULONG LIF_UNIQUE = 0x0001;
// LM_SEARCHSTRING flags.
constexpr USHORT LSS_SUBSTRING = 0x0001;
constexpr USHORT LSS_PREFIX = 0x0002;
constexpr USHORT LSS_CASESENSITIVE = 0x0004;
// List box notifications.
constexpr USHORT LN_SELECT = 1;
constexpr USHORT LN_SETFOCUS = 2;
constexpr USHORT LN_KILLFOCUS = 3;
constexpr USHORT LN_SCROLL = 4;
constexpr USHORT LN_ENTER = 5;

// Combo box messages and notifications.
constexpr ULONG CBM_SHOWLIST = 0x0170; // mp1 = TRUE opens, FALSE closes the drop-down list
constexpr ULONG CBM_HILITE = 0x0171;
constexpr ULONG CBM_ISLISTSHOWING = 0x0172;
constexpr USHORT CBN_EFCHANGE = 1;
constexpr USHORT CBN_EFSCROLL = 2;
constexpr USHORT CBN_MEMERROR = 3;
constexpr USHORT CBN_LBSELECT = 4;
constexpr USHORT CBN_LBSCROLL = 5;
constexpr USHORT CBN_SHOWLIST = 6;
constexpr USHORT CBN_ENTER = 7;

// Spin button messages and notifications.
constexpr ULONG SPBM_OVERRIDESETLIMITS = 0x0200;
constexpr ULONG SPBM_QUERYLIMITS = 0x0201; // mp1 = LONG* upper, mp2 = LONG* lower
constexpr ULONG SPBM_SETTEXTLIMIT = 0x0202;
constexpr ULONG SPBM_SPINUP = 0x0203;
constexpr ULONG SPBM_SPINDOWN = 0x0204;
constexpr ULONG SPBM_QUERYVALUE = 0x0205;      // mp1 = LONG* out, mp2 = MPFROM2SHORT(0, SPBQ_*);
                                               // returns TRUE when the text is a valid value
constexpr ULONG SPBM_SETLIMITS = 0x0207;       // mp1 = upper, mp2 = lower (LONG)
constexpr ULONG SPBM_SETCURRENTVALUE = 0x0208; // mp1 = value, clamped to the limits
constexpr USHORT SPBQ_UPDATEIFVALID = 0;
constexpr USHORT SPBQ_ALWAYSUPDATE = 1;
constexpr USHORT SPBQ_DONOTUPDATE = 3;
constexpr USHORT SPBN_UPARROW = 0x20A;
constexpr USHORT SPBN_DOWNARROW = 0x20B;
constexpr USHORT SPBN_ENDSPIN = 0x20C;
constexpr USHORT SPBN_CHANGE = 0x20D;
constexpr USHORT SPBN_SETFOCUS = 0x20E;
constexpr USHORT SPBN_KILLFOCUS = 0x20F;

// Menu messages (sent to the menu window, FID_MENU of its frame).
constexpr ULONG MM_INSERTITEM = 0x0180;
constexpr ULONG MM_DELETEITEM = 0x0181;
constexpr ULONG MM_QUERYITEM = 0x0182;
constexpr ULONG MM_SETITEM = 0x0183;
constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
constexpr ULONG MM_STARTMENUMODE = 0x0185;
constexpr ULONG MM_ENDMENUMODE = 0x0186;
constexpr ULONG MM_REMOVEITEM = 0x0188;
constexpr ULONG MM_SELECTITEM = 0x0189;
constexpr ULONG MM_QUERYSELITEMID = 0x018A;
constexpr ULONG MM_QUERYITEMTEXT = 0x018B; // mp1 = MPFROM2SHORT(id, buffer size), mp2 = buffer
constexpr ULONG MM_QUERYITEMTEXTLENGTH = 0x018C;
constexpr ULONG MM_SETITEMHANDLE = 0x018D;
constexpr ULONG MM_SETITEMTEXT = 0x018E; // mp1 = id, mp2 = text
constexpr ULONG MM_ITEMPOSITIONFROMID = 0x018F;
constexpr ULONG MM_ITEMIDFROMPOSITION = 0x0190;
constexpr ULONG MM_QUERYITEMATTR = 0x0191; // mp1 = MPFROM2SHORT(id, search submenus), mp2 = mask;
                                           // returns the attributes under the mask
constexpr ULONG MM_SETITEMATTR = 0x0192;   // mp1 = MPFROM2SHORT(id, search submenus),
                                           // mp2 = MPFROM2SHORT(mask, value); TRUE when found
constexpr ULONG MM_ISITEMVALID = 0x0193;
