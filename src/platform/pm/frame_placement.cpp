// Top-level frames on the screen: kept wholly on it when the program places them, dialogs
// centred over their owners (on the screen when they have none), and the places the person
// gave dialogs remembered for the run.
#include "platform/pm/window_table.h"

#include <algorithm>
#include <map>

namespace {

struct Point {
    LONG x, y;
};

// Where the person last put a dialog, by dialog id (the template's id), for this run.
std::map<USHORT, Point>& personPlaces() {
    static std::map<USHORT, Point> places;
    return places;
}

bool isTopLevelFrame(const Window& w) {
    return w.parent == HWND_DESKTOP && w.className == WC_FRAME;
}

FrameMargins marginsOf(HWND frame) {
    Driver* driver = currentDriver();
    return driver ? driver->frameMargins(frame) : FrameMargins{};
}

// The start of an extent on a screen axis so that [start - before, start + size + after]
// lies within [0, screen]; when it cannot, the near edge (left, top) wins.
LONG keepOnAxis(LONG start, LONG size, LONG before, LONG after, LONG screen, bool nearIsLow) {
    const LONG low = before;                 // smallest start
    const LONG high = screen - after - size; // largest start
    if (high < low)
        return nearIsLow ? low : high;
    return std::clamp(start, low, high);
}

// Centre of the owner's frame, margins included, as the dialog's dialog-area origin.
Point centredOver(const Window& dialog, HWND ownerFrame) {
    const Window* owner = findWindow(ownerFrame);
    const FrameMargins om = marginsOf(ownerFrame);
    const FrameMargins dm = marginsOf(dialog.handle);
    const LONG ownerMidX = owner->x + (owner->cx + om.right - om.left) / 2;
    const LONG ownerMidY = owner->y + (owner->cy + om.top - om.bottom) / 2;
    return {ownerMidX - (dialog.cx + dm.right - dm.left) / 2,
            ownerMidY - (dialog.cy + dm.top - dm.bottom) / 2};
}

// Centre of the screen, as the dialog's dialog-area origin (its frame, margins included, in
// the middle).
Point centredOnScreen(const Window& dialog) {
    const FrameMargins m = marginsOf(dialog.handle);
    return {(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - (dialog.cx + m.right - m.left)) / 2,
            (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - (dialog.cy + m.top - m.bottom)) / 2};
}

// A dialog that the window system places when it opens: any top-level one but a program's
// main window (in the task list), which opens at its template's place and is put where it
// was left by the program itself.
bool isPlacedDialog(const Window& w) {
    return w.isDialog && isTopLevelFrame(w) && !(w.style & FS_TASKLIST);
}

// The top-level frame of a dialog's owner, or 0 when it has none (or it is the desktop).
HWND ownerFrameOf(const Window& dialog) {
    const HWND frame = frameOf(dialog.owner);
    return frame != 0 && frame != dialog.handle ? frame : 0;
}

} // namespace

void keepFrameOnScreen(Window& w) {
    if (!isTopLevelFrame(w) || currentDriver() == nullptr)
        return;
    const FrameMargins m = marginsOf(w.handle);
    w.x = keepOnAxis(w.x, w.cx, m.left, m.right, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), true);
    // y grows upwards: the title bar is at the high end.
    w.y =
        keepOnAxis(w.y, w.cy, m.bottom, m.top, WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), false);
}

BOOL setWindowPos(HWND window, LONG x, LONG y, LONG cx, LONG cy, ULONG fl, PlacedBy by) {
    Window* w = findWindow(window);
    if (w == nullptr || window == HWND_DESKTOP)
        return FALSE;
    const LONG oldX = w->x, oldY = w->y, oldCx = w->cx, oldCy = w->cy;
    if (fl & SWP_MOVE)
        w->x = x, w->y = y;
    if (fl & SWP_SIZE)
        w->cx = cx < 0 ? 0 : cx, w->cy = cy < 0 ? 0 : cy;
    // A top-level frame resized in place keeps its title bar where the person sees it, as
    // desktop windows do: its bottom edge moves (y grows upwards).
    if ((fl & SWP_SIZE) && !(fl & SWP_MOVE) && isTopLevelFrame(*w))
        w->y = oldY + oldCy - w->cy;
    if (by == PlacedBy::program && (fl & (SWP_MOVE | SWP_SIZE)))
        keepFrameOnScreen(*w);
    if (by == PlacedBy::person && isPlacedDialog(*w))
        personPlaces()[w->id] = {w->x, w->y};
    const bool sized = w->cx != oldCx || w->cy != oldCy;
    if (sized || w->x != oldX || w->y != oldY)
        notice(window, WindowChange::moved);
    if (sized)
        WinSendMsg(window, WM_SIZE, MPFROM2SHORT(USHORT(oldCx), USHORT(oldCy)),
                   MPFROM2SHORT(USHORT(w->cx), USHORT(w->cy)));
    if (fl & SWP_SHOW)
        WinShowWindow(window, TRUE);
    if (fl & SWP_HIDE)
        WinShowWindow(window, FALSE);
    if (fl & SWP_ACTIVATE)
        WinSetActiveWindow(HWND_DESKTOP, window);
    return TRUE;
}

void placeNewDialog(HWND dialog) {
    Window* w = findWindow(dialog);
    if (w == nullptr || !isTopLevelFrame(*w))
        return;
    Point place{w->x, w->y};
    if (isPlacedDialog(*w)) {
        const auto remembered = personPlaces().find(w->id);
        const HWND owner = ownerFrameOf(*w);
        if (remembered != personPlaces().end())
            place = remembered->second;
        else
            place = owner != 0 ? centredOver(*w, owner) : centredOnScreen(*w);
    }
    setWindowPos(dialog, place.x, place.y, 0, 0, SWP_MOVE, PlacedBy::program);
}
