// Timers on the driver's clock. A due timer posts one WM_TIMER; it is not posted again while
// one is still waiting in the queue, and a late timer does not catch up on missed periods.
#include "platform/pm/window_table.h"

bool isTimerPosted(HWND window, ULONG id); // message.cpp

namespace {
struct Timer {
    HWND window;
    ULONG id;
    ULONG period;
    ULONG due;
};
std::vector<Timer> timers;

ULONG now() {
    Driver* driver = currentDriver();
    return driver ? driver->currentTime() : 0;
}

// Whether a time on the wrapping millisecond clock has been reached.
bool reached(ULONG time, ULONG clock) {
    return static_cast<LONG>(clock - time) >= 0;
}
} // namespace

ULONG WinStartTimer(HAB, HWND window, ULONG id, ULONG timeout) {
    if (findWindow(window) == nullptr || window == HWND_DESKTOP || id == 0 || id > TID_USERMAX)
        return 0;
    std::erase_if(timers, [&](const Timer& t) { return t.window == window && t.id == id; });
    timers.push_back({window, id, timeout, now() + timeout});
    return id;
}

BOOL WinStopTimer(HAB, HWND window, ULONG id) {
    return std::erase_if(timers, [&](const Timer& t) { return t.window == window && t.id == id; })
               ? TRUE
               : FALSE;
}

void removeTimersOf(HWND window) {
    std::erase_if(timers, [&](const Timer& t) { return t.window == window; });
}

bool postDueTimers() {
    ULONG clock = now();
    bool posted = false;
    for (Timer& t : timers) {
        if (!reached(t.due, clock))
            continue;
        t.due = clock + (t.period ? t.period : 1);
        if (!isTimerPosted(t.window, t.id)) {
            WinPostMsg(t.window, WM_TIMER, MPFROMLONG(t.id), nullptr);
            posted = true;
        }
    }
    return posted;
}

ULONG timeUntilNextTimer() {
    ULONG clock = now();
    ULONG wait = WaitForever;
    for (const Timer& t : timers)
        wait = std::min(wait, reached(t.due, clock) ? 0 : t.due - clock);
    return wait;
}
