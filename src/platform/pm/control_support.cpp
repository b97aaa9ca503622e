// What the control classes use to talk to their owners and the driver.
#include "platform/pm/window_table.h"

// The window owns its state: setting new data destroys the earlier object, so pointers from
// controlData go stale, and on failure the passed object is destroyed too.
bool setControlData(HWND window, std::unique_ptr<ControlData> data) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP)
        return false;
    w->data = std::move(data);
    return true;
}

ControlData* controlData(HWND window) {
    Window* w = findWindow(window);
    return w ? w->data.get() : nullptr;
}

MRESULT notifyOwner(HWND control, USHORT code, MPARAM mp2) {
    Window* w = findWindow(control);
    if (w == nullptr || w->owner == 0 || w->owner == HWND_DESKTOP)
        return nullptr;
    // Id 5 with code 2 packs as 0x00020005. A null mp2, including a packed zero, reaches the owner
    // as the control's handle.
    return WinSendMsg(w->owner, WM_CONTROL, MPFROM2SHORT(w->id, code),
                      mp2 ? mp2 : MPFROMHWND(control));
}

MRESULT commandOwner(HWND control, USHORT source) {
    Window* w = findWindow(control);
    if (w == nullptr || w->owner == 0 || w->owner == HWND_DESKTOP)
        return nullptr;
    // Here mp1 holds the id alone; the source travels in the low half of mp2.
    return WinSendMsg(w->owner, WM_COMMAND, MPFROMSHORT(w->id), MPFROM2SHORT(source, TRUE));
}

void controlChanged(HWND control) {
    notice(control, WindowChange::controlState);
}
