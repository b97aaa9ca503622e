// The person's actions as drivers deliver them (driver.h).
#include "platform/pm/window_table.h"

namespace {
// Sends only to a reachable window. False means either that the window could not be reached or
// that its answer was 0, and callers cannot tell the two apart.
bool send(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2 = nullptr) {
    if (!isReachable(window))
        return false;
    return LONGFROMMR(WinSendMsg(window, msg, mp1, mp2)) != 0;
}
} // namespace

// True means that the click was delivered, not that the button acted on it: the result of BM_CLICK
// is dropped.
bool inputClick(HWND button) {
    if (!isReachable(button))
        return false;
    // The focus moves before the click, so whatever the click sets off already finds it on the
    // button. A BS_NOPOINTERFOCUS button leaves it where it was.
    if (!(windowStyle(button) & BS_NOPOINTERFOCUS))
        WinSetFocus(HWND_DESKTOP, button);
    WinSendMsg(button, BM_CLICK, MPFROMLONG(FALSE), nullptr);
    return true;
}

bool inputMouse(HWND window, ULONG msg, LONG x, LONG y) {
    if (!isReachable(window))
        return false;
    // Each coordinate is cut to 16 bits, so -1 travels as 0xFFFF.
    WinSendMsg(window, msg, MPFROM2SHORT(USHORT(x), USHORT(y)), nullptr);
    return true;
}

bool inputText(HWND control, const std::string& text) {
    if (!isReachable(control))
        return false;
    WinSetFocus(HWND_DESKTOP, control);
    // The pointer is into the caller's string, so it holds only while this call runs. Reachability
    // is tested again inside send, after the focus change.
    return send(control, WM_INPUTTEXT, MPFROMP(text.c_str()));
}

bool inputTextPiece(HWND control, const std::string& text) {
    if (!isReachable(control))
        return false;
    WinSetFocus(HWND_DESKTOP, control);
    // TRUE in mp2 is all that sets a piece apart from the whole text of inputText.
    return send(control, WM_INPUTTEXT, MPFROMP(text.c_str()), MPFROMLONG(TRUE));
}

bool inputSelect(HWND list, LONG index, bool select) {
    return send(list, WM_INPUTSELECT, MPFROMLONG(ULONG(index)), MPFROMLONG(select ? 1 : 0));
}

bool inputEnter(HWND list, LONG index) {
    return send(list, WM_INPUTENTER, MPFROMLONG(ULONG(index)));
}

bool inputSpin(HWND spin, LONG direction) {
    // The sign survives the trip through ULONG: -1 goes out as 0xFFFFFFFF, and SLONGFROMMP reads
    // it as -1 again.
    return send(spin, WM_INPUTSPIN, MPFROMLONG(ULONG(direction)));
}

bool inputShowList(HWND combo, bool show) {
    return send(combo, WM_INPUTSHOWLIST, MPFROMLONG(show ? 1 : 0));
}

bool inputClickItem(HWND container, LONG row, LONG column, USHORT modifiers) {
    if (!isReachable(container))
        return false;
    WinSetFocus(HWND_DESKTOP, container);
    // The column shares mp2 with the modifiers and so keeps only 16 bits, while a double click
    // passes it whole.
    return send(container, WM_INPUTCLICKITEM, MPFROMLONG(ULONG(row)),
                MPFROM2SHORT(USHORT(column), modifiers));
}

bool inputDoubleClickItem(HWND container, LONG row, LONG column) {
    if (!isReachable(container))
        return false;
    WinSetFocus(HWND_DESKTOP, container);
    return send(container, WM_INPUTDBLCLKITEM, MPFROMLONG(ULONG(row)), MPFROMLONG(ULONG(column)));
}

bool inputHeading(HWND container, LONG column) {
    return send(container, WM_INPUTHEADING, MPFROMLONG(ULONG(column)));
}

bool inputColumnWidth(HWND container, LONG column, LONG width) {
    return send(container, WM_INPUTCOLUMNWIDTH, MPFROMLONG(ULONG(column)),
                MPFROMLONG(ULONG(width)));
}

bool inputScroll(HWND container, LONG topRow) {
    return send(container, WM_INPUTSCROLL, MPFROMLONG(ULONG(topRow)));
}

// A key is offered to the accelerators first, then tested for Alt+F4, and only then sent on as
// WM_CHAR, so a key taken early never reaches the control.
bool inputKey(USHORT flags, USHORT character, USHORT virtualKey) {
    HWND active = WinQueryActiveWindow(HWND_DESKTOP);
    if (!isReachable(active))
        return false;
    if (translateAccelerator(active, flags, character, virtualKey))
        return true;
    // Only the press closes: flags 0x0022 (KC_VIRTUALKEY | KC_ALT) match, but 0x0062, with
    // KC_KEYUP added, goes on as WM_CHAR.
    if ((flags & KC_VIRTUALKEY) && virtualKey == VK_F4 && (flags & KC_ALT) && !(flags & KC_KEYUP)) {
        WinSendMsg(active, WM_CLOSE, nullptr, nullptr);
        return true;
    }
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    // A focus that is missing or belongs to another frame is passed over, and the active window
    // gets the key itself.
    HWND target = focus && frameOf(focus) == active ? focus : active;
    WinSendMsg(target, WM_CHAR, MPFROMSH2CH(flags, 1, 0), MPFROM2SHORT(character, virtualKey));
    return true;
}

bool inputMenu(HWND frame, USHORT id) {
    if (!isReachable(frame))
        return false;
    MenuItem* item = findMenuItem(WinWindowFromID(frame, FID_MENU), id, true);
    if (item == nullptr || (item->attr & MIA_DISABLED) || (item->style & MIS_SUBMENU))
        return false;
    // MIS_SYSCOMMAND wins when an item has both styles.
    ULONG msg = (item->style & MIS_SYSCOMMAND) ? WM_SYSCOMMAND
                : (item->style & MIS_HELP)     ? WM_HELP
                                               : WM_COMMAND;
    // For WM_HELP, CMDSRC_MENU makes defaultHelpProcessing look up this id instead of the focused
    // control.
    WinSendMsg(frame, msg, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, TRUE));
    return true;
}

bool inputClose(HWND frame) {
    if (!isReachable(frame))
        return false;
    // The frame may keep itself open; the caller still gets true.
    WinSendMsg(frame, WM_CLOSE, nullptr, nullptr);
    return true;
}

bool inputMoveWindow(HWND frame, LONG x, LONG y, LONG cx, LONG cy) {
    if (!isReachable(frame))
        return false;
    return setWindowPos(frame, x, y, cx, cy, SWP_MOVE | SWP_SIZE, PlacedBy::person) != FALSE;
}

bool inputFocus(HWND control) {
    if (!isReachable(control))
        return false;
    return WinSetFocus(HWND_DESKTOP, control) != FALSE;
}
