/*
 * Formats the arguments into a local string, which stays alive while WinMessageBox waits for the
 * user to answer the box.
 */
#include "app/show_error.h"

#include "platform/pm/pmwin.h"

#include <cstdarg>

ULONG showError(PCSZ caption, PCSZ format, ...) {
    va_list values;
    va_start(values, format);
    const std::string text = messageText(format, values);
    va_end(values);
    return WinMessageBox(HWND_DESKTOP, WinQueryActiveWindow(HWND_DESKTOP), text.c_str(), caption, 0,
                         MB_OK | MB_ERROR | MB_MOVEABLE);
}
