// The button class (WC_BUTTON). Its primary style makes a window a push button, a check box
// or a radio button; each kind has its own file and window procedure.
#include "platform/pm/controls/button_kinds.h"
#include "platform/pm/controls/registry.h"

namespace controls {

namespace {

MRESULT buttonProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (windowStyle(window) & BS_PRIMARYSTYLES) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return checkBoxProc(window, msg, mp1, mp2);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return radioButtonProc(window, msg, mp1, mp2);
    default:
        return pushButtonProc(window, msg, mp1, mp2);
    }
}

} // namespace

bool isRadioButton(HWND window) {
    if (windowClassName(window) != WC_BUTTON)
        return false;
    const ULONG kind = windowStyle(window) & BS_PRIMARYSTYLES;
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

void registerButton() {
    WinRegisterClass(0, WC_BUTTON, buttonProc, 0, 0);
}

} // namespace controls
