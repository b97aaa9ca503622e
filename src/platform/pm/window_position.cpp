// Positions, sizes, visibility and enabling.
#include "platform/pm/window_table.h"

BOOL WinQueryWindowPos(HWND window, SWP* pos) {
    Window* w = findWindow(window);
    if (w == nullptr || pos == nullptr)
        return FALSE;
    *pos = SWP{};
    // Reports the window's own style bit; a hidden parent does not change it. Use
    // WinIsWindowVisible for that.
    pos->fl = (w->style & WS_VISIBLE) ? SWP_SHOW : SWP_HIDE;
    pos->cy = w->cy;
    pos->cx = w->cx;
    pos->y = w->y;
    pos->x = w->x;
    pos->hwnd = window;
    return TRUE;
}

BOOL WinSetWindowPos(HWND window, HWND, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    return setWindowPos(window, x, y, cx, cy, fl, PlacedBy::program);
}

BOOL WinShowWindow(HWND window, BOOL show) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP)
        return FALSE;
    // Read before the flag is cleared, since it decides between a full report and a single change.
    // Hiding leaves updatesOff as it was.
    bool resumed = show && w->updatesOff;
    w->updatesOff = show ? false : w->updatesOff;
    bool changed = bool(w->style & WS_VISIBLE) != bool(show);
    if (changed) {
        w->style ^= WS_VISIBLE;
        WinSendMsg(window, WM_SHOW, MPFROMLONG(show ? TRUE : FALSE), nullptr);
    }
    // The driver missed everything while updates were off, so it gets the whole state even if
    // visibility did not change.
    if (resumed)
        noticeAll(window);
    else if (changed)
        notice(window, WindowChange::visible);
    return TRUE;
}

BOOL WinEnableWindow(HWND window, BOOL enable) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP)
        return FALSE;
    // The bit means disabled, so equality means the state must flip: a disabled window with enable
    // TRUE compares equal and is toggled. Otherwise no message or notice is sent.
    if (bool(w->style & WS_DISABLED) == bool(enable)) {
        w->style ^= WS_DISABLED;
        WinSendMsg(window, WM_ENABLE, MPFROMLONG(enable ? TRUE : FALSE), nullptr);
        notice(window, WindowChange::enabled);
    }
    return TRUE;
}

BOOL WinEnableWindowUpdate(HWND window, BOOL enable) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP)
        return FALSE;
    if (enable) {
        // WinShowWindow also clears updatesOff and sends the full report, so nothing is left to do
        // here.
        if (!(w->style & WS_VISIBLE))
            return WinShowWindow(window, TRUE);
        bool resumed = w->updatesOff;
        w->updatesOff = false;
        if (resumed)
            noticeAll(window);
    } else {
        w->updatesOff = true;
    }
    return TRUE;
}

BOOL WinIsWindowVisible(HWND window) {
    Window* w = findWindow(window);
    if (w == nullptr)
        return FALSE;
    // The walk must arrive at the desktop. Under the object window it runs out of parents instead,
    // and the answer is FALSE.
    for (; w != nullptr && w->handle != HWND_DESKTOP; w = findWindow(w->parent)) {
        if (!(w->style & WS_VISIBLE))
            return FALSE;
    }
    return w != nullptr ? TRUE : FALSE;
}

// Looks at this window alone; isReachable also checks the parents.
BOOL WinIsWindowEnabled(HWND window) {
    Window* w = findWindow(window);
    return w != nullptr && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}
