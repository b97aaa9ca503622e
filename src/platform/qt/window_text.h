// Reading the model for display (internal to the screen driver).
#pragma once

#include "platform/os2types.h"

#include <string>

// The whole window text (WinQueryWindowText), "" for a bad handle.
std::string windowText(HWND window);
// The text of item index of a list box or combo box (at most 65,534 bytes of it), "" when
// there is none.
std::string itemText(HWND list, LONG index);
// The top-level window (child of the desktop) that holds window, or 0.
HWND topLevelOf(HWND window);
