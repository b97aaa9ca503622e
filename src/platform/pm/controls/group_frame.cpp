// Group frames: a frame with a title around other controls. It takes no input; the dialog
// manager skips it when it moves the focus.
#include "platform/pm/controls/control_util.h"
#include "platform/pm/controls/static_kinds.h"

namespace controls {

MRESULT groupFrameProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_STATIC);
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

} // namespace controls
