// The frame class: dialogs and top-level windows.
#include "platform/pm/window_table.h"

// WM_UPDATEFRAME just reports a menu change through notice and answers TRUE; every other message
// gets the default window procedure's answer.
MRESULT frameWindowProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_UPDATEFRAME:
        notice(window, WindowChange::menu);
        return MRFROMLONG(TRUE);
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

HPOINTER windowIcon(HWND frame) {
    Window* w = findWindow(frame);
    return w ? w->icon : 0;
}
