// Small helpers over the window model that the main window code shares.
#pragma once

#include "platform/os2types.h"

#include <string>

// The control id of the main window.
HWND control(HWND window, USHORT id);
// Sets the text of a control.
void setControlText(HWND window, USHORT id, const char* text);
// Enables or disables a control.
void enableControl(HWND window, USHORT id, bool enable);
// Shows or hides a control.
void showControl(HWND window, USHORT id, bool show);
// Sets or clears an attribute (MIA_DISABLED, MIA_CHECKED) of a menu item of the window's
// menu, searching submenus.
void setMenuItemAttr(HWND window, USHORT item, USHORT attribute, bool on);
// Enables or disables a menu item.
void enableMenuItem(HWND window, USHORT item, bool enable);
// The position record of a control (or of the window itself when id is 0).
SWP queryPos(HWND window, USHORT id);
// String id of the language module formatted with texts for its "%s" conversions, whatever
// its length.
std::string formatResource(ULONG id, const char* first, const char* second = "");
