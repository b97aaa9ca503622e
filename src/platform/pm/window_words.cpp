// Window words: the user bytes (offsets 0..) and the reserved words (negative indexes).
#include "platform/pm/window_table.h"

#include <cstring>

namespace {
// The reserved 16-bit words QWS_XRESTORE (-2) .. QWS_YMINIMIZE (-7).
USHORT* restoreWord(Window& w, LONG index) {
    // The indexes are negative, so QWS_XRESTORE (-2) is the upper bound and QWS_YMINIMIZE (-7) the
    // lower.
    if (index > QWS_XRESTORE || index < QWS_YMINIMIZE)
        return nullptr;
    // Turns the negative index into an array position: -2 gives 0, -5 gives 3, -7 gives 5.
    return &w.restoreWords[static_cast<std::size_t>(QWS_XRESTORE - index)];
}

// Finds a T inside the user bytes and sets at only when it returns true. The whole value must fit:
// with 10 user bytes, a 4-byte T is accepted at index 6 but refused at 7. The negative test has to
// come before the cast, because -1 as a size_t plus 4 would wrap round to 3 and pass. A null
// window and the desktop are refused here too.
template <class T> bool userWord(Window* w, LONG index, T*& at) {
    if (w == nullptr || w->handle == HWND_DESKTOP || index < 0 ||
        static_cast<std::size_t>(index) + sizeof(T) > w->userBytes.size())
        return false;
    at = reinterpret_cast<T*>(w->userBytes.data() + index);
    return true;
}
} // namespace

USHORT WinQueryWindowUShort(HWND window, LONG index) {
    Window* w = findWindow(window);
    if (w == nullptr)
        return 0;
    // The reserved indexes are tried first; whatever is left is taken as an offset into the user
    // bytes. The desktop's id and restore words can be read, though its user bytes cannot.
    if (index == QWS_ID)
        return w->id;
    if (USHORT* word = restoreWord(*w, index))
        return *word;
    USHORT* at;
    if (!userWord(w, index, at))
        return 0;
    USHORT value;
    // Copied bytewise because index may be any offset, so the value need not be aligned for its
    // type.
    std::memcpy(&value, at, sizeof value);
    return value;
}

BOOL WinSetWindowUShort(HWND window, LONG index, USHORT value) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP)
        return FALSE;
    if (index == QWS_ID) {
        w->id = value;
        return TRUE;
    }
    if (USHORT* word = restoreWord(*w, index)) {
        *word = value;
        return TRUE;
    }
    USHORT* at;
    if (!userWord(w, index, at))
        return FALSE;
    std::memcpy(at, &value, sizeof value);
    return TRUE;
}

ULONG WinQueryWindowULong(HWND window, LONG index) {
    Window* w = findWindow(window);
    if (w == nullptr)
        return 0;
    if (index == QWL_STYLE)
        return w->style;
    if (index == QWL_HWNDFOCUSSAVE)
        return w->focusSave;
    ULONG* at;
    if (!userWord(w, index, at))
        return 0;
    ULONG value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

BOOL WinSetWindowULong(HWND window, LONG index, ULONG value) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP)
        return FALSE;
    // Goes through setWindowStyleBits with a full mask, so that WS_VISIBLE and WS_DISABLED keep
    // their present state and the change is announced.
    if (index == QWL_STYLE)
        return setWindowStyleBits(window, 0xFFFFFFFF, value) ? TRUE : FALSE;
    if (index == QWL_HWNDFOCUSSAVE) {
        w->focusSave = value;
        return TRUE;
    }
    ULONG* at;
    if (!userWord(w, index, at))
        return FALSE;
    std::memcpy(at, &value, sizeof value);
    return TRUE;
}

PVOID WinQueryWindowPtr(HWND window, LONG index) {
    Window* w = findWindow(window);
    if (w == nullptr)
        return nullptr;
    if (index == QWP_PFNWP)
        return reinterpret_cast<PVOID>(w->proc);
    PVOID* at;
    if (!userWord(w, index, at))
        return nullptr;
    PVOID value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

BOOL WinSetWindowPtr(HWND window, LONG index, PVOID value) {
    Window* w = findWindow(window);
    PVOID* at;
    // No separate test for a null window or the desktop is needed, as userWord refuses both.
    if (!userWord(w, index, at))
        return FALSE;
    std::memcpy(at, &value, sizeof value);
    return TRUE;
}

ULONG windowStyle(HWND window) {
    Window* w = findWindow(window);
    return w ? w->style : 0;
}

bool setWindowStyleBits(HWND window, ULONG mask, ULONG bits) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP)
        return false;
    // Visibility and enabling change only through WinShowWindow and WinEnableWindow.
    mask &= ~(WS_VISIBLE | WS_DISABLED);
    // Bits outside mask keep their value and those inside come from bits: style 1100, mask 0110
    // and bits 0010 (binary) give 1000 | 0010 = 1010. The notice follows even when the style comes
    // out unchanged.
    w->style = (w->style & ~mask) | (bits & mask);
    notice(window, WindowChange::controlState);
    return true;
}

std::string windowClassName(HWND window) {
    Window* w = findWindow(window);
    return w ? w->className : std::string();
}
