// Check boxes, two-state or three-state. A click (BM_CLICK, or the person's) on an automatic
// check box moves it to its next state first and then reports BN_CLICKED to the owner, so the
// owner reads the new state; a plain check box only reports.
#include "platform/pm/controls/button_kinds.h"
#include "platform/pm/controls/control_util.h"

#include <memory>

namespace controls {

namespace {

struct CheckBox : ControlData {
    USHORT state = 0; // 0 unchecked, 1 checked, 2 indeterminate (three-state boxes only)
};

ULONG kindOf(HWND window) {
    return windowStyle(window) & BS_PRIMARYSTYLES;
}
bool isThreeState(HWND window) {
    return kindOf(window) == BS_3STATE || kindOf(window) == BS_AUTO3STATE;
}

MRESULT create(HWND window) {
    setControlData(window, std::make_unique<CheckBox>());
    return 0;
}

// Any value other than 0 checks the box; 2 is the indeterminate state of a three-state box.
MRESULT setCheck(HWND window, CheckBox& self, MPARAM mp1) {
    const USHORT old = self.state;
    const USHORT wanted = SHORT1FROMMP(mp1);
    self.state = wanted == 0 ? 0 : (wanted == 2 && isThreeState(window) ? 2 : 1);
    if (self.state != old)
        controlChanged(window);
    return longResult(old);
}

MRESULT click(HWND window, CheckBox& self) {
    if (kindOf(window) == BS_AUTOCHECKBOX)
        setCheck(window, self, MPFROMSHORT(self.state == 0 ? 1 : 0));
    else if (kindOf(window) == BS_AUTO3STATE)
        setCheck(window, self, MPFROMSHORT(static_cast<USHORT>((self.state + 1) % 3)));
    notifyOwner(window, BN_CLICKED);
    return boolResult(true);
}

MRESULT queryView(const CheckBox& self, MPARAM mp1) {
    if (auto* view = static_cast<ControlView*>(PVOIDFROMMP(mp1)))
        view->checkState = self.state;
    return boolResult(true);
}

} // namespace

MRESULT checkBoxProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE)
        return create(window);
    auto* self = controlDataAs<CheckBox>(window);
    if (!self)
        return WinDefWindowProc(window, msg, mp1, mp2);
    switch (msg) {
    case BM_CLICK:
        return click(window, *self);
    case BM_SETCHECK:
        return setCheck(window, *self, mp1);
    case BM_QUERYCHECK:
        return longResult(self->state);
    case WM_QUERYCONTROLVIEW:
        return queryView(*self, mp1);
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_BUTTON | DLGC_CHECKBOX);
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

} // namespace controls
