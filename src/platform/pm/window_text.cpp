// Window texts: set and read through the window's procedure, so that a class may keep its
// text elsewhere (a combo box in its entry field).
#include "platform/pm/window_table.h"

#include <cstring>

// Returns a reference rather than a copy: to the window's own text, or for an unknown handle to
// one shared empty string, so the result can be read without a test.
const std::string& storedWindowText(HWND window) {
    static const std::string none;
    Window* w = findWindow(window);
    return w ? w->text : none;
}

bool storeWindowText(HWND window, std::string text) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP)
        return false;
    // Storing the same text again raises no notice, yet still returns true.
    if (w->text != text) {
        w->text = std::move(text);
        notice(window, WindowChange::text);
    }
    return true;
}

BOOL WinSetWindowText(HWND window, PCSZ text) {
    if (findWindow(window) == nullptr || window == HWND_DESKTOP)
        return FALSE;
    // A null text is sent as the empty text, so the window procedure gets a real string pointer
    // here.
    return LONGFROMMR(WinSendMsg(window, WM_SETWINDOWTEXT, MPFROMP(text ? text : ""), nullptr))
               ? TRUE
               : FALSE;
}

namespace {
std::string queryText(HWND window) {
    std::string text;
    // The message carries the address of a std::string, not a character buffer, so whoever answers
    // it must assign to that string.
    WinSendMsg(window, WM_QUERYWINDOWTEXT, MPFROMP(&text), nullptr);
    return text;
}
} // namespace

LONG WinQueryWindowText(HWND window, LONG bufferSize, PSZ buffer) {
    if (buffer == nullptr || bufferSize <= 0)
        return 0;
    // Terminated before the handle is tested, so an unknown window leaves an empty text behind.
    buffer[0] = '\0';
    if (findWindow(window) == nullptr)
        return 0;
    std::string text = queryText(window);
    // One byte is kept for the NUL: with bufferSize 5, "window" is cut to "wind" and 4 is
    // returned.
    std::size_t length = std::min<std::size_t>(text.size(), std::size_t(bufferSize) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<LONG>(length);
}

LONG WinQueryWindowTextLength(HWND window) {
    if (findWindow(window) == nullptr)
        return 0;
    return static_cast<LONG>(queryText(window).size());
}

BOOL WinSetDlgItemText(HWND dialog, ULONG id, PCSZ text) {
    return WinSetWindowText(WinWindowFromID(dialog, id), text);
}

ULONG WinQueryDlgItemText(HWND dialog, ULONG id, LONG bufferSize, PSZ buffer) {
    return static_cast<ULONG>(WinQueryWindowText(WinWindowFromID(dialog, id), bufferSize, buffer));
}
