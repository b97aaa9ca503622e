// Internal interface between the window model and its classes (the control classes of
// controls/, the frame and the menu). Nothing outside platform/pm/ and its drivers uses it.
//
// A class registers its window procedure by name. A window keeps the state of its class in a
// ControlData object that the window owns: set it at WM_CREATE, it is deleted after
// WM_DESTROY. A control tells its owner about events with notifyOwner (WM_CONTROL) or
// commandOwner (WM_COMMAND), and tells the driver that what it shows changed with
// controlChanged.
//
// Keys: a control handles the WM_CHAR keys it uses and gives every other one (Tab, Esc,
// Enter, arrows it has no use for) to WinDefWindowProc, which passes it to the owner and so
// to the dialog manager. Texts: WinSetWindowText sends WM_SETWINDOWTEXT and
// WinQueryWindowText sends WM_QUERYWINDOWTEXT; WinDefWindowProc keeps the text in the model,
// so a class that keeps its text elsewhere (or cuts it to a limit) handles these two.
#pragma once

#include "platform/pm/pmwin.h"

#include <memory>
#include <string>
#include <vector>

// Registers (or replaces) a window class. FALSE for an empty name or a null procedure.
BOOL WinRegisterClass(HAB hab, PCSZ className, PFNWP proc, ULONG classStyle, ULONG cbWindowData);

// Registers the classes of controls/ (static, button, entry field, combo box, list box, spin
// button, notebook, container). Defined by controls/register.cpp; called once, before the first
// window is created.
void registerControlClasses();

// Per-window state of a class.
class ControlData {
public:
    virtual ~ControlData() = default;
};
// Gives the window its class state (replacing any). FALSE for a bad handle.
bool setControlData(HWND window, std::unique_ptr<ControlData> data);
// The class state of the window, or nullptr.
ControlData* controlData(HWND window);
template <class T> T* controlDataAs(HWND window) {
    return static_cast<T*>(controlData(window));
}

// Sends WM_CONTROL with MPFROM2SHORT(id of control, code) and mp2 (default: the control's
// handle) to the control's owner; returns the owner's answer, 0 without an owner. Every
// notification of a control goes through here.
MRESULT notifyOwner(HWND control, USHORT code, MPARAM mp2 = nullptr);
// Sends WM_COMMAND with the control's id and MPFROM2SHORT(source, TRUE) to its owner, as a
// push button does when it is clicked.
MRESULT commandOwner(HWND control, USHORT source = CMDSRC_PUSHBUTTON);
// Tells the driver that the control's own state (check state, items, selection, value ...)
// changed. Texts, positions, visibility and enabling are told by the model itself.
void controlChanged(HWND control);

// The window text as the model stores it, without sending messages (for controls that keep
// their text there, such as the entry field while the user types). storeWindowText tells
// the driver.
const std::string& storedWindowText(HWND window);
bool storeWindowText(HWND window, std::string text);

// The class name of a window ("" for a bad handle) and its style (QWL_STYLE).
std::string windowClassName(HWND window);
ULONG windowStyle(HWND window);
// Sets or clears style bits without other effects (WS_VISIBLE/WS_DISABLED: use WinShowWindow
// and WinEnableWindow). Tells the driver about a control change.
bool setWindowStyleBits(HWND window, ULONG mask, ULONG bits);
// The children of a window in creation (template) order.
std::vector<HWND> childrenOf(HWND window);
// The controls of the group that holds control: from the nearest WS_GROUP control at or
// before it up to the control before the next WS_GROUP, in order.
std::vector<HWND> groupOf(HWND control);

// Messages that drivers send to controls for the person's actions (see driver.h). A control
// class handles those that apply to it and reports them like the real action.
constexpr ULONG WM_INPUTTEXT = 0x0F01;        // mp1 = const char*: the person replaced the text;
                                              // mp2 = TRUE: the change came as one piece
constexpr ULONG WM_INPUTSELECT = 0x0F02;      // mp1 = index, mp2 = TRUE select / FALSE deselect
constexpr ULONG WM_INPUTENTER = 0x0F03;       // mp1 = index: double click or Enter on an item
constexpr ULONG WM_INPUTSPIN = 0x0F04;        // mp1 = LONG +1 (up arrow) or -1 (down arrow)
constexpr ULONG WM_INPUTSHOWLIST = 0x0F05;    // mp1 = TRUE opens, FALSE closes a combo list
constexpr ULONG WM_QUERYCONTROLVIEW = 0x0F06; // mp1 = ControlView*: fill in what applies
// A container's rows and columns (container.h): rows count the records shown, columns the
// columns shown.
constexpr ULONG WM_INPUTCLICKITEM = 0x0F07;   // mp1 = row (-1: none), mp2 = MPFROM2SHORT(column,
                                              // KC_SHIFT / KC_CTRL held)
constexpr ULONG WM_INPUTDBLCLKITEM = 0x0F08;  // mp1 = row, mp2 = column
constexpr ULONG WM_INPUTHEADING = 0x0F09;     // mp1 = column: a click on its heading
constexpr ULONG WM_INPUTCOLUMNWIDTH = 0x0F0A; // mp1 = column, mp2 = its new width in pixels
constexpr ULONG WM_INPUTSCROLL = 0x0F0B;      // mp1 = the row now shown at the top

// What a control shows beyond its text, for drivers and tests (WM_QUERYCONTROLVIEW). Item
// texts are read with LM_QUERYITEMTEXT.
struct ControlView {
    LONG checkState = 0;    // buttons: 0, 1 or 2
    bool isDefault = false; // push buttons: the default button
    ULONG textLimit = 0;    // entry fields, combo boxes, spin buttons
    bool readOnly = false;
    LONG selectionStart = 0; // entry fields: selection [start, end)
    LONG selectionEnd = 0;
    LONG firstChar = 0;         // first character shown
    LONG itemCount = 0;         // list boxes and combo boxes
    std::vector<LONG> selected; // selected item indexes, ascending
    LONG topIndex = 0;
    bool listShowing = false; // combo boxes: the drop-down list is open
    LONG value = 0;           // spin buttons
    LONG lower = 0;
    LONG upper = 0;
    bool valueValid = true;
};
