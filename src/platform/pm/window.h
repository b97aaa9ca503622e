// Windows of the window model: creation and destruction, messages, ids, window words,
// positions (pixels, origin at the bottom left of the parent, y up), texts, state and focus.
#pragma once

#include "platform/os2types.h"

using PFNWP = MRESULT (*)(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);

constexpr HWND HWND_DESKTOP = 1;
constexpr HWND HWND_OBJECT = 2;
constexpr HWND HWND_TOP = 3;
constexpr HWND HWND_BOTTOM = 4;

// Ids of the frame parts of a dialog.
constexpr USHORT FID_SYSMENU = 0x8002;
constexpr USHORT FID_TITLEBAR = 0x8003;
constexpr USHORT FID_MINMAX = 0x8004;
constexpr USHORT FID_MENU = 0x8005;
constexpr USHORT FID_CLIENT = 0x8008;

// SWP flags (WinSetWindowPos, WinQueryWindowPos, SWP.fl).
constexpr ULONG SWP_SIZE = 0x0001;
constexpr ULONG SWP_MOVE = 0x0002;
constexpr ULONG SWP_ZORDER = 0x0004;
constexpr ULONG SWP_SHOW = 0x0008;
constexpr ULONG SWP_HIDE = 0x0010;
constexpr ULONG SWP_NOREDRAW = 0x0020;
constexpr ULONG SWP_NOADJUST = 0x0040;
constexpr ULONG SWP_ACTIVATE = 0x0080;
constexpr ULONG SWP_DEACTIVATE = 0x0100;
constexpr ULONG SWP_MINIMIZE = 0x0400;
constexpr ULONG SWP_MAXIMIZE = 0x0800;
constexpr ULONG SWP_RESTORE = 0x1000;

// Window words: 16-bit words at these offsets (WinQueryWindowUShort) and 32-bit ones below.
constexpr LONG QWS_USER = 0;
constexpr LONG QWS_ID = -1;
constexpr LONG QWS_XRESTORE = -2;
constexpr LONG QWS_YRESTORE = -3;
constexpr LONG QWS_CXRESTORE = -4;
constexpr LONG QWS_CYRESTORE = -5;
constexpr LONG QWS_XMINIMIZE = -6;
constexpr LONG QWS_YMINIMIZE = -7;
constexpr LONG QWL_USER = 0;
constexpr LONG QWL_STYLE = -2;
constexpr LONG QWP_PFNWP = -3;
constexpr LONG QWL_HMQ = -4;
constexpr LONG QWL_DEFBUTTON = -5; // the default push button of a dialog
constexpr LONG QWL_HWNDFOCUSSAVE = -6;
// Every window has this many bytes of user words (QWL_USER / QWS_USER offsets 0..).
constexpr ULONG WindowUserBytes = 16;

// WinQueryWindow relations.
constexpr LONG QW_NEXT = 0;
constexpr LONG QW_PREV = 1;
constexpr LONG QW_TOP = 2;
constexpr LONG QW_BOTTOM = 3;
constexpr LONG QW_OWNER = 4;
constexpr LONG QW_PARENT = 5;
constexpr LONG QW_NEXTTOP = 6;
constexpr LONG QW_PREVTOP = 7;
constexpr LONG QW_FRAMEOWNER = 8;

// Anchor block and message queue. The model runs on one thread; these only count.
HAB WinInitialize(ULONG options);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG queueSize);
BOOL WinDestroyMsgQueue(HMQ hmq);

// Creates a window of a registered class (styles.h WC_*) and sends it WM_CREATE; returns 0
// when the class is unknown or the parent is not a window. presParams is unused (pass null);
// set presentation parameters with WinSetPresParam.
HWND WinCreateWindow(HWND parent, PCSZ className, PCSZ text, ULONG style, LONG x, LONG y, LONG cx,
                     LONG cy, HWND owner, HWND insertBehind, ULONG id, PVOID ctlData,
                     PVOID presParams);
// Sends WM_DESTROY to the window, then to each child (the window first, so that it can still
// read its controls), ends its modal loop (result DID_ERROR) and its timers, then frees them
// all; FALSE when the handle is not a window.
BOOL WinDestroyWindow(HWND window);
BOOL WinIsWindow(HAB hab, HWND window);

// Calls the window procedure at once and returns its result (0 for a bad handle).
MRESULT WinSendMsg(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);
// Queues the message for the next modal loop pass; FALSE for a bad handle.
BOOL WinPostMsg(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);
// Default processing of a window that is not a dialog.
MRESULT WinDefWindowProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);
// Replaces the window procedure and returns the old one (subclassing); null for a bad handle.
PFNWP WinSubclassWindow(HWND window, PFNWP proc);

// The child of parent with this id, or 0. Also finds the frame parts (FID_MENU).
HWND WinWindowFromID(HWND parent, ULONG id);
// Related windows (QW_*), or 0.
HWND WinQueryWindow(HWND window, LONG relation);
BOOL WinSetParent(HWND window, HWND newParent, BOOL redraw);
BOOL WinSetOwner(HWND window, HWND newOwner);

// Window words. Reads of a bad handle or offset give 0; writes give FALSE.
USHORT WinQueryWindowUShort(HWND window, LONG index);
BOOL WinSetWindowUShort(HWND window, LONG index, USHORT value);
ULONG WinQueryWindowULong(HWND window, LONG index);
BOOL WinSetWindowULong(HWND window, LONG index, ULONG value);
PVOID WinQueryWindowPtr(HWND window, LONG index);
BOOL WinSetWindowPtr(HWND window, LONG index, PVOID value);

// Position and size, in pixels relative to the parent's bottom-left corner. For a dialog
// the size is its dialog area, without title bar, border or menu bar. A new top-level dialog
// with an owner opens centred over its owner's frame, or where the person last moved a
// dialog of the same id in this run.
BOOL WinQueryWindowPos(HWND window, SWP* pos);
// Changes what fl says (SWP_MOVE, SWP_SIZE with WM_SIZE, SWP_SHOW/SWP_HIDE, SWP_ACTIVATE);
// the z-order (SWP_ZORDER, insertBehind) is not kept. A top-level frame given SWP_SIZE without
// SWP_MOVE keeps its top edge (its title bar) and grows or shrinks at the bottom. A top-level frame
// is kept wholly on the screen, title bar, menu bar and borders included (Driver::frameMargins): a
// place that would put part of it off the screen is moved onto it, the left edge and the title bar
// first.
BOOL WinSetWindowPos(HWND window, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinShowWindow(HWND window, BOOL show);
BOOL WinEnableWindow(HWND window, BOOL enable);
// While updates are off the driver is told nothing about the window's changes; turning them
// on again shows the window and tells the driver its whole state.
BOOL WinEnableWindowUpdate(HWND window, BOOL enable);
// Visible when the window and all its parents are visible.
BOOL WinIsWindowVisible(HWND window);
BOOL WinIsWindowEnabled(HWND window);

// Texts. Query copies at most bufferSize - 1 bytes and a NUL; returns the length copied.
BOOL WinSetWindowText(HWND window, PCSZ text);
LONG WinQueryWindowText(HWND window, LONG bufferSize, PSZ buffer);
LONG WinQueryWindowTextLength(HWND window);
BOOL WinSetDlgItemText(HWND dialog, ULONG id, PCSZ text);
ULONG WinQueryDlgItemText(HWND dialog, ULONG id, LONG bufferSize, PSZ buffer);
MRESULT WinSendDlgItemMsg(HWND dialog, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2);

// Focus and activation.
BOOL WinSetFocus(HWND desktop, HWND window);
HWND WinQueryFocus(HWND desktop);
// The active top-level window, or 0 when none is active.
HWND WinQueryActiveWindow(HWND desktop);
BOOL WinSetActiveWindow(HWND desktop, HWND window);

// System values, from the driver.
constexpr LONG SV_CXSCREEN = 20;
constexpr LONG SV_CYSCREEN = 21;
constexpr LONG SV_CXPOINTER = 22;
constexpr LONG SV_CYPOINTER = 23;
constexpr LONG SV_CXBORDER = 24;
constexpr LONG SV_CYBORDER = 25;
constexpr LONG SV_CYTITLEBAR = 26;
constexpr LONG SV_CYMENU = 27;
LONG WinQuerySysValue(HWND desktop, LONG index);

// The alarm (the driver's beep); style WA_WARNING, WA_NOTE or WA_ERROR.
constexpr ULONG WA_WARNING = 0;
constexpr ULONG WA_NOTE = 1;
constexpr ULONG WA_ERROR = 2;
BOOL WinAlarm(HWND desktop, ULONG style);
