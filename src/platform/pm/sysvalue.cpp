/*
 * Answers system metric queries from fixed numbers or the current driver, and sounds the alarm
 * through DosBeep; without a driver, the metrics that depend on it are 0.
 */
#include "platform/dos/beep.h"
#include "platform/pm/window_table.h"

namespace {
// The alarm tone: frequency in hertz, duration in milliseconds.
constexpr ULONG AlarmFrequency = 440;
constexpr ULONG AlarmDuration = 50;
} // namespace

LONG WinQuerySysValue(HWND, LONG index) {
    Driver* driver = currentDriver();
    switch (index) {
    case SV_CXSCREEN:
        return driver ? driver->screenWidth() : 0;
    case SV_CYSCREEN:
        return driver ? driver->screenHeight() : 0;
    case SV_CXPOINTER:
    case SV_CYPOINTER:
        return 32;
    case SV_CXBORDER:
    case SV_CYBORDER:
        return 1;
    case SV_CYTITLEBAR:
    case SV_CYMENU:
        // A dialog font 16 pixels high gives 22 for both bars.
        return driver ? driver->dialogFont().charHeight + 6 : 0;
    default:
        return 0;
    }
}

BOOL WinAlarm(HWND, ULONG) {
    DosBeep(AlarmFrequency, AlarmDuration);
    return TRUE;
}
