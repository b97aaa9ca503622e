// Timers: WM_TIMER posted to the window on the driver's clock, repeating until stopped.
#pragma once

#include "platform/os2types.h"

constexpr ULONG TID_USERMAX = 0x7FFF;

// Starts (or restarts) timer `id` of the window with a period in milliseconds; returns the
// id, or 0 for a bad window. WM_TIMER (mp1 = id) is posted each time a period has passed.
ULONG WinStartTimer(HAB hab, HWND window, ULONG id, ULONG timeout);
// FALSE when the window has no such timer.
BOOL WinStopTimer(HAB hab, HWND window, ULONG id);
