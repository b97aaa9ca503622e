// Sending and posting messages, and the default window procedure.
#include "platform/pm/drag.h"
#include "platform/pm/window_table.h"

#include <deque>

namespace {
// The parameters are queued as plain values: whatever a pointer in mp1 or mp2 leads to must still
// exist when the message is dispatched.
struct PostedMessage {
    HWND window;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
};
std::deque<PostedMessage> postedMessages;
} // namespace

// Calls the procedure directly and returns its answer. A null result can also mean an unknown
// window or one without a procedure. The Window is not touched after the call, so the procedure
// may destroy it.
MRESULT WinSendMsg(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* w = findWindow(window);
    if (w == nullptr || w->proc == nullptr)
        return nullptr;
    return w->proc(window, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* w = findWindow(window);
    // A window being destroyed takes no new messages, so none queue up behind its removal.
    if (w == nullptr || window == HWND_DESKTOP || w->destroying)
        return FALSE;
    postedMessages.push_back({window, msg, mp1, mp2});
    return TRUE;
}

bool dispatchOnePostedMessage() {
    if (postedMessages.empty())
        return false;
    // Copied and removed before it is sent, because the procedure may post, dispatch or remove
    // messages itself; a reference into the queue could dangle, and a nested dispatch would
    // deliver the same message again.
    PostedMessage m = postedMessages.front();
    postedMessages.pop_front();
    WinSendMsg(m.window, m.msg, m.mp1, m.mp2);
    return true;
}

void removePostedMessagesOf(HWND window) {
    std::erase_if(postedMessages, [window](const PostedMessage& m) { return m.window == window; });
}

bool isTimerPosted(HWND window, ULONG id) {
    for (const PostedMessage& m : postedMessages) {
        // Both window and id must match, so another timer of the same window does not count.
        if (m.window == window && m.msg == WM_TIMER && LONGFROMMP(m.mp1) == id)
            return true;
    }
    return false;
}

PFNWP WinSubclassWindow(HWND window, PFNWP proc) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP || proc == nullptr)
        return nullptr;
    // The caller must keep the old procedure: the window stores just one, and the new one needs it
    // to pass on messages it does not handle.
    PFNWP old = w->proc;
    w->proc = proc;
    return old;
}

MRESULT WinSendDlgItemMsg(HWND dialog, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinSendMsg(WinWindowFromID(dialog, id), msg, mp1, mp2);
}

namespace {
// Keys a control does not use go to its owner, and so up to the dialog manager.
MRESULT passCharToOwner(Window& w, MPARAM mp1, MPARAM mp2) {
    // The way up ends at a window without an owner or owned by the desktop. A window that owns
    // itself must stop here too, or it would send itself the key without end.
    if (w.owner == 0 || w.owner == HWND_DESKTOP || w.owner == w.handle)
        return MRFROMLONG(FALSE);
    return WinSendMsg(w.owner, WM_CHAR, mp1, mp2);
}
} // namespace

MRESULT WinDefWindowProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* w = findWindow(window);
    if (w == nullptr)
        return nullptr;
    switch (msg) {
    case WM_SETWINDOWTEXT:
        storeWindowText(window, mp1 ? static_cast<const char*>(mp1) : "");
        return MRFROMLONG(TRUE);
    case WM_QUERYWINDOWTEXT:
        if (mp1 != nullptr)
            *static_cast<std::string*>(mp1) = w->text;
        // A null mp1 still answers TRUE; there is just nothing to fill.
        return MRFROMLONG(TRUE);
    case WM_CHAR:
        return passCharToOwner(*w, mp1, mp2);
    case WM_SETICON:
        w->icon = LONGFROMMP(mp1);
        notice(window, WindowChange::icon);
        return MRFROMLONG(TRUE);
    case WM_QUERYICON:
        return MRFROMLONG(w->icon);
    case DM_DRAGOVER: // a window that does not take drops refuses them
        return MRFROM2SHORT(DOR_NEVERDROP, 0);
    default:
        return nullptr;
    }
}
