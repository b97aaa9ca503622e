// The static class (WC_STATIC): texts, icons, bitmaps and rectangles that show and never
// take input. A static window with SS_GROUPBOX is a group frame (group_frame.cpp). Statics
// are transparent to the mouse: a button pressed or released over one reaches the window
// beneath it, its parent, at the same place in the parent's coordinates.
#include "platform/pm/controls/control_util.h"
#include "platform/pm/controls/registry.h"
#include "platform/pm/controls/static_kinds.h"

namespace controls {

namespace {

bool isMouseButtonMessage(ULONG msg) {
    switch (msg) {
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON2DOWN:
    case WM_BUTTON2UP:
        return true;
    default:
        return false;
    }
}

// Hands a mouse button message to the parent, its point moved into the parent's coordinates.
MRESULT passMouseToParent(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const HWND parent = WinQueryWindow(window, QW_PARENT);
    SWP pos{};
    if (parent == 0 || parent == HWND_DESKTOP || !WinQueryWindowPos(window, &pos))
        return nullptr;
    const auto x = static_cast<USHORT>(static_cast<SHORT>(SHORT1FROMMP(mp1)) + pos.x);
    const auto y = static_cast<USHORT>(static_cast<SHORT>(SHORT2FROMMP(mp1)) + pos.y);
    return WinSendMsg(parent, msg, MPFROM2SHORT(x, y), mp2);
}

MRESULT staticTextProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_STATIC);
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

MRESULT staticProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (isMouseButtonMessage(msg))
        return passMouseToParent(window, msg, mp1, mp2);
    if ((windowStyle(window) & 0x000F) == SS_GROUPBOX)
        return groupFrameProc(window, msg, mp1, mp2);
    return staticTextProc(window, msg, mp1, mp2);
}

} // namespace

void registerStatic() {
    WinRegisterClass(0, WC_STATIC, staticProc, 0, 0);
}

} // namespace controls
