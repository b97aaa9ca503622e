// The static class (WC_STATIC): texts, icons, bitmaps and rectangles that show and never
// take input. A static window with SS_GROUPBOX is a group frame (group_frame.cpp).
#include "platform/pm/controls/control_util.h"
#include "platform/pm/controls/registry.h"
#include "platform/pm/controls/static_kinds.h"

namespace controls {

namespace {

MRESULT staticTextProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_STATIC);
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

MRESULT staticProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if ((windowStyle(window) & 0x000F) == SS_GROUPBOX)
        return groupFrameProc(window, msg, mp1, mp2);
    return staticTextProc(window, msg, mp1, mp2);
}

} // namespace

void registerStatic() {
    WinRegisterClass(0, WC_STATIC, staticProc, 0, 0);
}

} // namespace controls
