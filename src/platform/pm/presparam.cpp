// Presentation parameters.
#include "platform/pm/window_table.h"

#include <cstring>

BOOL WinSetPresParam(HWND window, ULONG id, ULONG cb, PVOID value) {
    Window* w = findWindow(window);
    // A null value is allowed when cb is 0, which stores an empty parameter rather than removing
    // the entry.
    if (w == nullptr || window == HWND_DESKTOP || (cb > 0 && value == nullptr))
        return FALSE;
    auto bytes = static_cast<const unsigned char*>(value);
    w->presParams[id] = Bytes(bytes, bytes + cb);
    notice(window, WindowChange::presParam);
    WinSendMsg(window, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
    return TRUE;
}

BOOL WinRemovePresParam(HWND window, ULONG id) {
    Window* w = findWindow(window);
    // Removing a parameter the window doesn't carry itself fails without a notice or message, even
    // if a parent has it.
    if (w == nullptr || w->presParams.erase(id) == 0)
        return FALSE;
    notice(window, WindowChange::presParam);
    WinSendMsg(window, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
    return TRUE;
}

// Both ids are tried at one window before its parent is looked at, so a child's id2 wins over a
// parent's id1. The desktop is never searched.
ULONG WinQueryPresParam(HWND window, ULONG id1, ULONG id2, ULONG* foundId, ULONG cbBuffer,
                        PVOID buffer, ULONG options) {
    for (Window* w = findWindow(window); w != nullptr && w->handle != HWND_DESKTOP;
         w = (options & QPF_NOINHERIT) ? nullptr : findWindow(w->parent)) {
        for (ULONG id : {id1, id2}) {
            auto it = id ? w->presParams.find(id) : w->presParams.end();
            if (it == w->presParams.end())
                continue;
            ULONG size = std::min<ULONG>(cbBuffer, static_cast<ULONG>(it->second.size()));
            if (size > 0 && buffer != nullptr)
                std::memcpy(buffer, it->second.data(), size);
            if (foundId)
                *foundId = id;
            // With a null buffer the result is 0 even when a value was found, so only foundId
            // reveals the match.
            return buffer ? size : 0;
        }
    }
    return 0;
}
