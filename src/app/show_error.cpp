#include "app/show_error.h"

#include "platform/pm/pmwin.h"

#include <cstdarg>
#include <cstdio>

ULONG showError(PCSZ caption, PCSZ format, ...) {
    char text[MaxMessageLength + 1];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    return WinMessageBox(HWND_DESKTOP, WinQueryActiveWindow(HWND_DESKTOP), text, caption, 0,
                         MB_OK | MB_ERROR | MB_MOVEABLE);
}
