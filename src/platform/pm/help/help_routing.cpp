// WM_HELP in a dialog: the panel of the focused control, the menu item or the dialog.
#include "platform/pm/help/help_internal.h"
#include "platform/pm/help/help_manager.h"
#include "platform/pm/window_table.h"

namespace {

// The id of the control of `dialog` that holds the focus, if the focus is inside the dialog.
std::optional<USHORT> focusedControl(HWND dialog) {
    for (HWND w = WinQueryFocus(HWND_DESKTOP); WinIsWindow(0, w);
         w = WinQueryWindow(w, QW_PARENT)) {
        if (WinQueryWindow(w, QW_PARENT) == dialog)
            return WinQueryWindowUShort(w, QWS_ID);
    }
    return std::nullopt;
}

// A window that help tables name: a frame, or a dialog inside another (a notebook's page).
bool isHelpWindow(HWND window) {
    return frameOf(window) == window || isNestedDialog(window);
}

// The innermost dialog that holds the focus, when it lies inside `dialog` (a notebook's page
// inside the notebook's dialog, which the keys reach first), else `dialog` itself.
HWND focusDialog(HWND dialog) {
    for (HWND w = WinQueryFocus(HWND_DESKTOP); WinIsWindow(0, w);
         w = WinQueryWindow(w, QW_PARENT)) {
        if (w == dialog || !isHelpWindow(w))
            continue;
        for (HWND up = w; WinIsWindow(0, up); up = WinQueryWindow(up, QW_PARENT)) {
            if (up == dialog)
                return w;
        }
        return dialog;
    }
    return dialog;
}

// What help is asked for, by the source of WM_HELP: a menu item names itself; a help push
// button asks for its dialog as a whole; a key (F1) asks for the control with the focus.
std::optional<USHORT> helpItem(HWND dialog, MPARAM mp1, MPARAM mp2) {
    switch (SHORT1FROMMP(mp2)) {
    case CMDSRC_MENU:
        return SHORT1FROMMP(mp1);
    case CMDSRC_PUSHBUTTON:
        return std::nullopt;
    default:
        return focusedControl(dialog);
    }
}

// The ids of the dialog and of the dialogs and frames above it, as help goes up (a control
// on the way, such as a notebook holding a page, is passed over: its id is no window's).
std::vector<USHORT> windowChain(HWND dialog) {
    std::vector<USHORT> ids;
    for (HWND w = dialog; WinIsWindow(0, w); w = helpParentOf(w)) {
        if (isHelpWindow(w))
            ids.push_back(WinQueryWindowUShort(w, QWS_ID));
    }
    return ids;
}

} // namespace

MRESULT defaultHelpProcessing(HWND dialog, MPARAM mp1, MPARAM mp2) {
    HWND instance = WinQueryHelpInstance(dialog);
    HelpInstanceData* data = helpInstanceData(instance);
    if (data == nullptr)
        return nullptr;
    // A key asks about the focused control, in the dialog that holds it.
    const USHORT source = SHORT1FROMMP(mp2);
    if (source != CMDSRC_MENU && source != CMDSRC_PUSHBUTTON)
        dialog = focusDialog(dialog);
    std::vector<USHORT> chain = windowChain(dialog);
    USHORT panel = data->tables.panelFor(chain, helpItem(dialog, mp1, mp2));
    if (panel != 0)
        showHelpView(instance, HelpView::panel, panel, dialog);
    return nullptr;
}
