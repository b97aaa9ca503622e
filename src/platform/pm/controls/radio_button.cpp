// Radio buttons. A click (BM_CLICK, or the person's) on an automatic radio button checks it,
// clears every other radio button of its group (from the WS_GROUP control at or before it to
// the next one), and then reports BN_CLICKED to the owner. BM_SETCHECK changes only the
// button it is sent to.
#include "platform/pm/controls/button_kinds.h"
#include "platform/pm/controls/control_util.h"

#include <memory>

namespace controls {

namespace {

struct RadioButton : ControlData {
    bool checked = false; // the button is the chosen one of its group
};

MRESULT create(HWND window) {
    setControlData(window, std::make_unique<RadioButton>());
    return 0;
}

MRESULT setCheck(HWND window, RadioButton& self, MPARAM mp1) {
    const bool old = self.checked;
    self.checked = SHORT1FROMMP(mp1) != 0;
    if (self.checked != old)
        controlChanged(window);
    return longResult(old ? 1 : 0);
}

MRESULT click(HWND window, RadioButton& self) {
    if ((windowStyle(window) & BS_PRIMARYSTYLES) == BS_AUTORADIOBUTTON) {
        for (HWND other : groupOf(window)) {
            if (other != window && isRadioButton(other))
                WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(0), nullptr);
        }
        setCheck(window, self, MPFROMSHORT(1));
    }
    notifyOwner(window, BN_CLICKED);
    return boolResult(true);
}

// The position of the checked radio button among the radio buttons of the group, or -1.
MRESULT queryCheckIndex(HWND window) {
    LONG index = 0;
    for (HWND other : groupOf(window)) {
        if (!isRadioButton(other))
            continue;
        if (LONGFROMMR(WinSendMsg(other, BM_QUERYCHECK, nullptr, nullptr)) != 0)
            return longResult(index);
        ++index;
    }
    return longResult(-1);
}

MRESULT queryView(const RadioButton& self, MPARAM mp1) {
    if (auto* view = static_cast<ControlView*>(PVOIDFROMMP(mp1)))
        view->checkState = self.checked ? 1 : 0;
    return boolResult(true);
}

} // namespace

MRESULT radioButtonProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE)
        return create(window);
    auto* self = controlDataAs<RadioButton>(window);
    if (!self)
        return WinDefWindowProc(window, msg, mp1, mp2);
    switch (msg) {
    case BM_CLICK:
        return click(window, *self);
    case BM_SETCHECK:
        return setCheck(window, *self, mp1);
    case BM_QUERYCHECK:
        return longResult(self->checked ? 1 : 0);
    case BM_QUERYCHECKINDEX:
        return queryCheckIndex(window);
    case WM_QUERYCONTROLVIEW:
        return queryView(*self, mp1);
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_BUTTON | DLGC_RADIOBUTTON);
    default:
        return WinDefWindowProc(window, msg, mp1, mp2);
    }
}

} // namespace controls
