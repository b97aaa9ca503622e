/*
 * Passes control and menu item ids on to the Presentation Manager calls, and formats strings of
 * the language module. Controls are found through control, menu items through the window's
 * FID_MENU child. Nothing is kept between calls.
 */
#include "mainwindow/window_helpers.h"

#include "base/resource_string.h"
#include "platform/pm/pmwin.h"

#include <cstdio>

HWND control(HWND window, USHORT id) {
    return WinWindowFromID(window, id);
}

void setControlText(HWND window, USHORT id, const char* text) {
    WinSetWindowText(control(window, id), text);
}

void enableControl(HWND window, USHORT id, bool enable) {
    WinEnableWindow(control(window, id), enable ? TRUE : FALSE);
}

void showControl(HWND window, USHORT id, bool show) {
    WinShowWindow(control(window, id), show ? TRUE : FALSE);
}

void setMenuItemAttr(HWND window, USHORT item, USHORT attribute, bool on) {
    HWND menu = WinWindowFromID(window, FID_MENU);
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(item, TRUE),
               MPFROM2SHORT(attribute, on ? attribute : 0));
}

// The attribute means disabled, so enable is inverted: true clears MIA_DISABLED.
void enableMenuItem(HWND window, USHORT item, bool enable) {
    setMenuItemAttr(window, item, MIA_DISABLED, !enable);
}

SWP queryPos(HWND window, USHORT id) {
    SWP swp = {};
    WinQueryWindowPos(id == 0 ? window : control(window, id), &swp);
    return swp;
}

std::string formatResource(ULONG id, const char* first, const char* second) {
    ResourceString format(id);
    // The first pass only measures: "Undo %s" with "Save" gives 9. The buffer then gets 10 bytes,
    // as the second pass also writes a NUL, which pop_back drops.
    int length = std::snprintf(nullptr, 0, format.text, first, second);
    if (length <= 0)
        return "";
    std::string text(std::size_t(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.text, first, second);
    text.pop_back();
    return text;
}
