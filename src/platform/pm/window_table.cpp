/*
 * Owns every window entry except the desktop, which is a separate static that findWindow answers
 * for. The handle map and the creation-order list describe the same set, so newWindow and
 * freeWindow change both together. Most other functions climb from a window through its parent
 * handles, looking each one up until the desktop or an unknown handle ends the walk. Changes reach
 * the driver through notice, which such a walk can silence.
 */
#include "platform/pm/window_table.h"

#include <unordered_map>

namespace {
// Handles start high enough to be told apart from the pseudo handles (HWND_DESKTOP ...) and
// are never reused, so that a stale handle is never taken for a new window.
HWND nextHandle = 0x00010000;
// Entries sit behind unique_ptr, so a Window keeps its address when the map rehashes, and pointers
// to it hold until freeWindow.
std::unordered_map<HWND, std::unique_ptr<Window>> windows;
std::vector<HWND> creationOrder;
} // namespace

Window* findWindow(HWND handle) {
    if (handle == HWND_DESKTOP)
        return &desktopWindow();
    auto it = windows.find(handle);
    return it == windows.end() ? nullptr : it->second.get();
}

Window& desktopWindow() {
    static Window desktop;
    if (desktop.handle == 0) {
        desktop.handle = HWND_DESKTOP;
        desktop.className = "Desktop";
        desktop.style = WS_VISIBLE;
    }
    // Refreshed on each call, so the size follows the current driver; without one the last size
    // stays.
    if (Driver* driver = currentDriver()) {
        desktop.cx = driver->screenWidth();
        desktop.cy = driver->screenHeight();
    }
    return desktop;
}

Window& newWindow() {
    auto window = std::make_unique<Window>();
    window->handle = nextHandle++;
    Window& ref = *window;
    windows.emplace(ref.handle, std::move(window));
    creationOrder.push_back(ref.handle);
    return ref;
}

// Leaves the parent's child list alone; WinDestroyWindow takes the handle out of it first.
void freeWindow(HWND handle) {
    if (windows.erase(handle) == 0)
        return;
    std::erase(creationOrder, handle);
}

std::vector<HWND> allWindows() {
    return creationOrder;
}

namespace {
bool updatesOn(HWND handle) {
    for (Window* w = findWindow(handle); w != nullptr && w->handle != HWND_DESKTOP;
         w = findWindow(w->parent)) {
        if (w->updatesOff)
            return false;
    }
    return true;
}
} // namespace

void notice(HWND window, WindowChange change) {
    Driver* driver = currentDriver();
    if (driver != nullptr && updatesOn(window))
        driver->windowChanged(window, change);
}

// Reports a window before its children. Each report still passes through notice, so a child with
// its own updates off stays silent, as does everything below it.
void noticeAll(HWND window) {
    Window* w = findWindow(window);
    if (w == nullptr)
        return;
    for (WindowChange change :
         {WindowChange::moved, WindowChange::text, WindowChange::visible, WindowChange::enabled,
          WindowChange::presParam, WindowChange::controlState})
        notice(window, change);
    for (HWND child : std::vector<HWND>(w->children))
        noticeAll(child);
}

HWND frameOf(HWND window) {
    for (Window* w = findWindow(window); w != nullptr && w->handle != HWND_DESKTOP;
         w = findWindow(w->parent)) {
        if (w->parent == HWND_DESKTOP || w->parent == HWND_OBJECT)
            return w->handle;
    }
    return 0;
}

bool isNestedDialog(HWND window) {
    Window* w = findWindow(window);
    return w != nullptr && w->isDialog && w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT;
}

bool isReachable(HWND window) {
    Window* w = findWindow(window);
    if (w == nullptr || w->handle == HWND_DESKTOP)
        return false;
    for (; w != nullptr && w->handle != HWND_DESKTOP; w = findWindow(w->parent)) {
        if (!(w->style & WS_VISIBLE) || (w->style & WS_DISABLED))
            return false;
    }
    return true;
}

// Four horizontal units make one average character width. Multiplying first keeps precision: with
// width 7, 3 units give 21 / 4 = 5 pixels.
LONG dialogUnitsToPixelsX(LONG units) {
    Driver* driver = currentDriver();
    FontMetrics font = driver ? driver->dialogFont() : FontMetrics{8, 16};
    return units * font.averageCharWidth / 4;
}

// Eight vertical units make one character height: at the fallback height of 16, 5 units give 80 /
// 8 = 10 pixels.
LONG dialogUnitsToPixelsY(LONG units) {
    Driver* driver = currentDriver();
    FontMetrics font = driver ? driver->dialogFont() : FontMetrics{8, 16};
    return units * font.charHeight / 8;
}
