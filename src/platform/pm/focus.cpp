// The input focus and the active top-level window.
#include "platform/pm/window_table.h"

namespace {
// 0 means that no window has the focus. Destroyed windows are taken out of both variables by
// forgetFocusOf.
HWND focusWindow = 0;
HWND activeWindow = 0;

void activate(HWND frame) {
    if (frame == activeWindow)
        return;
    HWND old = activeWindow;
    // Changed before the messages go out, so a handler that asks for the active window gets the
    // new frame, and a nested call for the same frame returns at once.
    activeWindow = frame;
    if (findWindow(old))
        WinSendMsg(old, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(frame));
    if (frame != 0) {
        WinSendMsg(frame, WM_ACTIVATE, MPFROMLONG(TRUE), MPFROMHWND(old));
        notice(frame, WindowChange::active);
    }
}

bool isInside(HWND window, HWND frame) {
    for (Window* w = findWindow(window); w != nullptr && w->handle != HWND_DESKTOP;
         w = findWindow(w->parent)) {
        if (w->handle == frame)
            return true;
    }
    return false;
}
} // namespace

BOOL WinSetFocus(HWND, HWND window) {
    if (window == HWND_DESKTOP)
        window = 0;
    if (window != 0 && !WinIsWindow(0, window))
        return FALSE;
    if (window == focusWindow)
        return TRUE;
    HWND old = focusWindow;
    focusWindow = window;
    HWND frame = frameOf(window);
    // Remembered in the frame so that WinSetActiveWindow can give the focus back to this window
    // later.
    if (Window* f = findWindow(frame); f && window != frame)
        f->focusSave = window;
    if (window != 0)
        activate(frame);
    if (findWindow(old))
        WinSendMsg(old, WM_SETFOCUS, MPFROMHWND(window), MPFROMLONG(FALSE));
    // The handlers called above may have moved the focus again; the test keeps a window that has
    // already lost it from being told that it gained it.
    if (window != 0 && focusWindow == window) {
        WinSendMsg(window, WM_SETFOCUS, MPFROMHWND(old), MPFROMLONG(TRUE));
        notice(window, WindowChange::focus);
    }
    return TRUE;
}

HWND WinQueryFocus(HWND) {
    return focusWindow;
}

HWND WinQueryActiveWindow(HWND) {
    return activeWindow;
}

BOOL WinSetActiveWindow(HWND, HWND window) {
    HWND frame = frameOf(window);
    if (frame == 0)
        return FALSE;
    activate(frame);
    Window* f = findWindow(frame);
    // Focus already inside the frame stays put. Otherwise the saved window gets it, or the frame
    // itself when that window is gone or now lies elsewhere.
    if (!isInside(focusWindow, frame)) {
        HWND restore = f->focusSave;
        WinSetFocus(HWND_DESKTOP,
                    isInside(restore, frame) && WinIsWindow(0, restore) ? restore : frame);
    }
    return TRUE;
}

void deactivate(HWND frame) {
    if (activeWindow != frame || frame == 0)
        return;
    activeWindow = 0;
    if (isInside(focusWindow, frame))
        WinSetFocus(HWND_DESKTOP, 0);
    WinSendMsg(frame, WM_ACTIVATE, MPFROMLONG(FALSE), nullptr);
}

void forgetFocusOf(HWND window) {
    if (focusWindow == window)
        focusWindow = 0;
    if (activeWindow == window)
        activeWindow = 0;
    // Any frame may have saved this window, so all are searched; a later activation then cannot
    // restore a stale handle.
    for (HWND other : allWindows()) {
        if (Window* o = findWindow(other); o && o->focusSave == window)
            o->focusSave = 0;
    }
}
