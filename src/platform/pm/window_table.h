// Internal: the windows of the model and their handle table.
#pragma once

#include "platform/pm/driver.h"
#include "platform/pm/templates.h"
#include "platform/pm/window_class.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Window {
    HWND handle = 0;
    std::string className;
    PFNWP classProc = nullptr; // the class's procedure
    PFNWP proc = nullptr;      // the window's procedure (a dialog procedure, a subclass ...)
    USHORT id = 0;
    HWND parent = 0;
    HWND owner = 0;
    std::string text;
    ULONG style = 0;
    LONG x = 0, y = 0, cx = 0, cy = 0;
    std::array<unsigned char, WindowUserBytes> userBytes{};
    std::array<USHORT, 6> restoreWords{}; // QWS_XRESTORE .. QWS_YMINIMIZE
    std::map<ULONG, Bytes> presParams;
    std::unique_ptr<ControlData> data;
    std::vector<HWND> children; // creation order
    bool updatesOff = false;    // WinEnableWindowUpdate(FALSE)
    bool destroying = false;
    // Frames and dialogs.
    bool isDialog = false;
    FontMetrics layoutFont{0, 0}; // a top-level dialog: the font its controls are laid out for
    bool inModalLoop = false;
    bool dismissed = false;
    ULONG dialogResult = 0;
    HWND focusSave = 0; // the control that had the focus, given back on activation
    HACCEL accel = 0;
    HPOINTER icon = 0;
};

// The window of a handle, or nullptr (also for 0 and stale handles).
Window* findWindow(HWND handle);
// The desktop window (HWND_DESKTOP), created on first use with the driver's screen size.
Window& desktopWindow();
// Creates a window entry with a new handle (never reused during a run).
Window& newWindow();
// Frees a window entry (no messages).
void freeWindow(HWND handle);
// Every live handle, in creation order.
std::vector<HWND> allWindows();

// Tells the driver about a change unless updates are off for the window or a parent.
void notice(HWND window, WindowChange change);
// Tells the driver the whole state of the window and its children (after updates resume).
void noticeAll(HWND window);

// The top-level window (a child of the desktop or the object window) that holds the window,
// itself when it is one, or 0. A dialog inside another window, such as a notebook page, is
// part of the frame around it: that frame is what gets activated.
HWND frameOf(HWND window);
// True for a dialog whose parent is another window (a notebook page).
bool isNestedDialog(HWND window);
// True when the window and every parent up to the desktop are visible and enabled.
bool isReachable(HWND window);

// Frames on the screen (frame_placement.cpp).
// Who places a window: the program (kept on the screen) or the person (left where put).
enum class PlacedBy { program, person };
// WinSetWindowPos with the mover named. A top-level frame that the program moves or sizes is
// kept wholly on the screen, margins included (keepFrameOnScreen).
BOOL setWindowPos(HWND window, LONG x, LONG y, LONG cx, LONG cy, ULONG fl, PlacedBy by);
// Moves a top-level frame so that its margins and dialog area lie on the screen. A frame
// wider or higher than the screen keeps its left edge and its title bar on the screen.
// Other windows are left alone.
void keepFrameOnScreen(Window& w);
// The first place of a new top-level dialog: where the person last moved a dialog of the
// same id in this run, else centred over its owner's frame when it has one, else its
// template's place; then kept on the screen.
void placeNewDialog(HWND dialog);

// Registers the model's own classes and those of controls/ once.
void ensureClassesRegistered();
// The procedure of a registered class, or nullptr.
PFNWP classProcedure(const std::string& className);

// Pixels from dialog units, through the driver's dialog font.
LONG dialogUnitsToPixelsX(LONG units);
LONG dialogUnitsToPixelsY(LONG units);

// Timers and the posted message queue, for the modal loop.
// Posts WM_TIMER for every due timer; true when one was due.
bool postDueTimers();
// Milliseconds until the next timer is due (WaitForever when none).
ULONG timeUntilNextTimer();
void removeTimersOf(HWND window);
// Calls the window procedure of the oldest posted message; false when the queue is empty.
bool dispatchOnePostedMessage();
void removePostedMessagesOf(HWND window);

// Resource bytes of a module (RT_* of platform/resource_types.h); empty span when
// missing.
ByteSpan resourceBytes(HMODULE module, ULONG type, ULONG id);

// Accelerators: the command an accelerator key produces for the frame, sent when found.
bool translateAccelerator(HWND frame, USHORT flags, USHORT character, USHORT virtualKey);
// Menu data of a menu window, for translateAccelerator and inputMenu.
MenuItem* findMenuItem(HWND menu, USHORT id, bool searchSubmenus);
