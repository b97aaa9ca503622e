// The window procedures of the kinds of the button class; button.cpp picks one by the
// primary style (BS_PRIMARYSTYLES) of the window. Internal to controls/.
#pragma once

#include "platform/pm/window_class.h"

namespace controls {

MRESULT pushButtonProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT checkBoxProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT radioButtonProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2);

// Whether a window is a radio button (used to find the other buttons of a radio group).
bool isRadioButton(HWND window);

} // namespace controls
