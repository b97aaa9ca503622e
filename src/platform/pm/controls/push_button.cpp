// Push buttons: a click (BM_CLICK, or the person's) sends WM_COMMAND with the button's id to
// its owner, or WM_HELP for a BS_HELP button. BM_SETDEFAULT makes it the default button that
// Enter presses.
#include "platform/pm/controls/button_kinds.h"
#include "platform/pm/controls/control_util.h"

#include <memory>

namespace controls {

namespace {

// Holds only the pressed look. Whether the button is the default one is kept in the window's
// BS_DEFAULT style bit instead, so the two can change independently.
struct PushButton : ControlData {
    bool hilited = false; // drawn pressed (BM_SETHILITE)
};

MRESULT create(HWND window) {
    setControlData(window, std::make_unique<PushButton>());
    return 0;
}

// A BS_HELP button returns whatever the owner answers to WM_HELP; any other button reports through
// commandOwner and answers TRUE.
MRESULT click(HWND window) {
    if (windowStyle(window) & BS_HELP) {
        const HWND owner = WinQueryWindow(window, QW_OWNER);
        return WinSendMsg(owner, WM_HELP, MPFROMSHORT(WinQueryWindowUShort(window, QWS_ID)),
                          MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
    }
    commandOwner(window, CMDSRC_PUSHBUTTON);
    return boolResult(true);
}

// Any nonzero mp1 sets the bit and zero clears it. The BS_DEFAULT mask confines the change to that
// bit, which queryView and dialogCode read back.
MRESULT setDefault(HWND window, MPARAM mp1) {
    setWindowStyleBits(window, BS_DEFAULT, LONGFROMMP(mp1) ? BS_DEFAULT : 0);
    return boolResult(true);
}

// Returns the state before the change, and calls controlChanged even when the new state equals the
// old one.
MRESULT setHilite(HWND window, PushButton& self, MPARAM mp1) {
    const bool old = self.hilited;
    self.hilited = LONGFROMMP(mp1) != 0;
    controlChanged(window);
    return boolResult(old);
}

// Writes only isDefault and leaves the view's other fields as they were; a null pointer is skipped
// and still answered with TRUE.
MRESULT queryView(HWND window, MPARAM mp1) {
    if (auto* view = static_cast<ControlView*>(PVOIDFROMMP(mp1)))
        view->isDefault = (windowStyle(window) & BS_DEFAULT) != 0;
    return boolResult(true);
}

MRESULT dialogCode(HWND window) {
    const bool isDefault = (windowStyle(window) & BS_DEFAULT) != 0;
    return MRFROMLONG(DLGC_BUTTON | DLGC_PUSHBUTTON | (isDefault ? DLGC_DEFAULT : 0));
}

} // namespace

MRESULT pushButtonProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Must come before the lookup below, because create is what attaches the PushButton that the
    // lookup finds.
    if (msg == WM_CREATE)
        return create(window);
    auto* self = controlDataAs<PushButton>(window);
    if (!self)
        return WinDefWindowProc(window, msg, mp1, mp2);
    switch (msg) {
    case BM_CLICK:
        return click(window);
    case BM_SETDEFAULT:
        return setDefault(window, mp1);
    case BM_SETHILITE:
        return setHilite(window, *self, mp1);
    case BM_QUERYHILITE:
        return boolResult(self->hilited);
    // A push button keeps no check state, so the answer is a constant 0.
    case BM_QUERYCHECK:
        return longResult(0);
    case WM_QUERYCONTROLVIEW:
        return queryView(window, mp1);
    case WM_QUERYDLGCODE:
        return dialogCode(window);
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

} // namespace controls
