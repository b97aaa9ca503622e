// The dialog manager: default processing of dialogs, keyboard navigation between controls.
#include "platform/pm/help/help_internal.h"
#include "platform/pm/window_table.h"

#include <algorithm>
#include <cctype>

namespace {
// A control the keyboard can reach: visible and enabled itself (the dialog may still be
// hidden while it is being built).
bool isUsable(HWND control) {
    ULONG style = windowStyle(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool isTabStop(HWND control) {
    return (windowStyle(control) & WS_TABSTOP) && isUsable(control);
}

bool isRadioButton(HWND control) {
    ULONG kind = windowStyle(control) & BS_PRIMARYSTYLES;
    return windowClassName(control) == WC_BUTTON &&
           (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}

bool isPushButton(HWND control) {
    return windowClassName(control) == WC_BUTTON &&
           (windowStyle(control) & BS_PRIMARYSTYLES) == BS_PUSHBUTTON;
}

bool isDefaultPushButton(HWND control) {
    ULONG style = windowStyle(control);
    return windowClassName(control) == WC_BUTTON && (style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON &&
           (style & BS_DEFAULT);
}

// The child of the dialog that holds control (itself when it is a direct child).
HWND dialogChildOf(HWND dialog, HWND control) {
    for (Window* w = findWindow(control); w != nullptr; w = findWindow(w->parent)) {
        if (w->parent == dialog)
            return w->handle;
    }
    return 0;
}

bool isShown(HWND window) {
    return (windowStyle(window) & WS_VISIBLE) != 0;
}

// The controls of a dialog in template order; each is followed by the controls of the dialogs
// shown inside it (the page on top of a notebook), so that Tab walks through them in place.
void appendControls(HWND window, std::vector<HWND>& out) {
    for (HWND child : childrenOf(window)) {
        if (isNestedDialog(child)) {
            if (isShown(child))
                appendControls(child, out);
            continue;
        }
        out.push_back(child);
        for (HWND inner : childrenOf(child)) {
            if (isNestedDialog(inner) && isShown(inner))
                appendControls(inner, out);
        }
    }
}

std::vector<HWND> controlsOf(HWND dialog) {
    std::vector<HWND> all;
    appendControls(dialog, all);
    return all;
}

// Where `from` (or the control that holds it) stands among the controls, or all.end().
std::vector<HWND>::const_iterator positionOf(HWND dialog, const std::vector<HWND>& all, HWND from) {
    for (HWND w = from; w != 0 && w != dialog && w != HWND_DESKTOP;
         w = WinQueryWindow(w, QW_PARENT)) {
        auto at = std::find(all.begin(), all.end(), w);
        if (at != all.end())
            return at;
    }
    return all.end();
}

// The next (step 1) or previous (step -1) tab stop after `from` in template order, wrapping
// around; from 0 the first or the last.
HWND nextTabStop(HWND dialog, HWND from, int step) {
    const std::vector<HWND> all = controlsOf(dialog);
    LONG n = static_cast<LONG>(all.size());
    auto at = positionOf(dialog, all, from);
    LONG start = at == all.end() ? (step > 0 ? -1 : n) : static_cast<LONG>(at - all.begin());
    for (LONG k = 1; k <= n; ++k) {
        LONG i = ((start + step * k) % n + n) % n;
        if (isTabStop(all[static_cast<std::size_t>(i)]))
            return all[static_cast<std::size_t>(i)];
    }
    return 0;
}

// Whether the control can take the focus: statics and group frames cannot.
bool takesFocus(HWND control) {
    return isUsable(control) &&
           !(LONGFROMMR(WinSendMsg(control, WM_QUERYDLGCODE, nullptr, nullptr)) & DLGC_STATIC);
}

HWND nextGroupItem(HWND from, int step) {
    std::vector<HWND> group = groupOf(from);
    std::erase_if(group, [from](HWND c) { return c != from && !takesFocus(c); });
    auto at = std::find(group.begin(), group.end(), from);
    if (at == group.end() || group.size() < 2)
        return from;
    LONG n = static_cast<LONG>(group.size());
    LONG index = (static_cast<LONG>(at - group.begin()) + step + n) % n;
    return group[static_cast<std::size_t>(index)];
}

HWND defaultPushButton(HWND dialog) {
    for (HWND control : childrenOf(dialog)) {
        if (isDefaultPushButton(control) && isUsable(control))
            return control;
    }
    return 0;
}

// The push button that Enter presses: the one that has the focus, which takes the default's
// place while it has it, else the default push button; 0 when there is none.
HWND enterButton(HWND dialog, HWND focus) {
    if (isPushButton(focus) && isUsable(focus) && dialogChildOf(dialog, focus) == focus)
        return focus;
    return defaultPushButton(dialog);
}

// The button or static text whose text marks this character as its mnemonic ("~x"), or 0;
// also those of the page shown inside the dialog. The texts of fields and lists are the
// person's data, never mnemonics.
HWND mnemonicControl(HWND dialog, USHORT character) {
    int wanted = std::tolower(character & 0xFF);
    for (HWND control : controlsOf(dialog)) {
        const std::string kind = windowClassName(control);
        if (kind != WC_BUTTON && kind != WC_STATIC)
            continue;
        const std::string& text = storedWindowText(control);
        std::size_t at = text.find('~');
        if (at != std::string::npos && at + 1 < text.size() &&
            std::tolower(static_cast<unsigned char>(text[at + 1])) == wanted && isUsable(control))
            return control;
    }
    return 0;
}

// A mnemonic presses its button, or moves to the field that a static text labels. It takes
// Alt, as on the desktop: a plain letter is the focused control's alone, also on a button.
MRESULT dialogMnemonic(HWND dialog, USHORT flags, USHORT character) {
    if (character == 0 || !(flags & KC_ALT))
        return MRFROMLONG(FALSE);
    HWND control = mnemonicControl(dialog, character);
    if (control == 0)
        return MRFROMLONG(FALSE);
    if (windowClassName(control) == WC_BUTTON) {
        WinSetFocus(HWND_DESKTOP, control);
        WinSendMsg(control, BM_CLICK, MPFROMLONG(FALSE), nullptr);
    } else if (HWND next = nextTabStop(dialog, control, 1)) {
        WinSetFocus(HWND_DESKTOP, next);
    }
    return MRFROMLONG(TRUE);
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp: the keys that turn a notebook's pages,
// which the notebook always uses itself.
bool isPageKey(USHORT flags, USHORT virtualKey) {
    if ((flags & (KC_KEYUP | KC_ALT)) || !(flags & KC_VIRTUALKEY) || !(flags & KC_CTRL))
        return false;
    return virtualKey == VK_TAB || virtualKey == VK_BACKTAB || virtualKey == VK_PAGEDOWN ||
           virtualKey == VK_PAGEUP;
}

// The notebook among the dialog's own controls that takes page keys from elsewhere in the
// dialog (its buttons, say), or 0. Keys from inside the notebook reach it on their own.
HWND pageKeyNotebook(HWND dialog, MPARAM mp1, MPARAM mp2) {
    if (isNestedDialog(dialog) || !isPageKey(SHORT1FROMMP(mp1), SHORT2FROMMP(mp2)))
        return 0;
    for (HWND control : childrenOf(dialog)) {
        if (windowClassName(control) == WC_NOTEBOOK && isUsable(control))
            return control;
    }
    return 0;
}

MRESULT dialogKey(HWND dialog, USHORT flags, USHORT character, USHORT virtualKey) {
    if (flags & KC_KEYUP)
        return MRFROMLONG(FALSE);
    if (!(flags & KC_VIRTUALKEY))
        return (flags & KC_CHAR) ? dialogMnemonic(dialog, flags, character) : MRFROMLONG(FALSE);
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    switch (virtualKey) {
    case VK_ESC:
        // Esc is no accelerator of the dialog's table: its command says it came from
        // elsewhere, so that a window can tell it from a command 2 of its own.
        WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return MRFROMLONG(TRUE);
    case VK_F1:
        // Help for the control that has the focus (the help manager looks it up).
        if (flags & (KC_SHIFT | KC_CTRL | KC_ALT))
            return MRFROMLONG(FALSE);
        WinSendMsg(dialog, WM_HELP, MPFROMSHORT(WinQueryWindowUShort(focus, QWS_ID)),
                   MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
        return MRFROMLONG(TRUE);
    case VK_ENTER:
    case VK_NEWLINE:
        if (HWND button = enterButton(dialog, focus)) {
            WinSendMsg(button, BM_CLICK, MPFROMLONG(FALSE), nullptr);
            return MRFROMLONG(TRUE);
        }
        return MRFROMLONG(FALSE);
    case VK_SPACE:
        // Space presses the button that has the focus: a push button, check box or radio button.
        if (windowClassName(focus) == WC_BUTTON && isUsable(focus) &&
            dialogChildOf(dialog, focus) == focus) {
            WinSendMsg(focus, BM_CLICK, MPFROMLONG(FALSE), nullptr);
            return MRFROMLONG(TRUE);
        }
        return MRFROMLONG(FALSE);
    case VK_TAB:
    case VK_BACKTAB: {
        // Ctrl+Tab turns notebook pages; in a page, Tab is the surrounding dialog's.
        if ((flags & KC_CTRL) || isNestedDialog(dialog))
            return MRFROMLONG(FALSE);
        bool back = virtualKey == VK_BACKTAB || (flags & KC_SHIFT);
        if (HWND next = nextTabStop(dialog, focus, back ? -1 : 1))
            WinSetFocus(HWND_DESKTOP, next);
        return MRFROMLONG(TRUE);
    }
    case VK_UP:
    case VK_LEFT:
    case VK_DOWN:
    case VK_RIGHT: {
        HWND from = dialogChildOf(dialog, focus);
        if (from == 0)
            return MRFROMLONG(FALSE);
        HWND next = nextGroupItem(from, virtualKey == VK_UP || virtualKey == VK_LEFT ? -1 : 1);
        if (next != from) {
            WinSetFocus(HWND_DESKTOP, next);
            // Moving onto a radio button checks it, as clicking would.
            if (isRadioButton(next))
                WinSendMsg(next, BM_CLICK, MPFROMLONG(FALSE), nullptr);
        }
        return MRFROMLONG(TRUE);
    }
    default:
        return MRFROMLONG(FALSE);
    }
}
} // namespace

MRESULT WinDefDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* w = findWindow(dialog);
    if (w == nullptr)
        return nullptr;
    switch (msg) {
    case WM_INITDLG:
        return MRFROMLONG(FALSE);
    case WM_COMMAND:
        WinDismissDlg(dialog, SHORT1FROMMP(mp1));
        return nullptr;
    case WM_CLOSE:
        WinDismissDlg(dialog, DID_CANCEL);
        return nullptr;
    case WM_HELP:
        return defaultHelpProcessing(dialog, mp1, mp2);
    case WM_CHAR: {
        if (HWND book = pageKeyNotebook(dialog, mp1, mp2))
            return WinSendMsg(book, WM_CHAR, mp1, mp2);
        MRESULT used = dialogKey(dialog, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        // A page passes the keys it does not use to its owner (the notebook), and so on to the
        // dialog around it: Enter, Tab, that dialog's mnemonics, the page keys.
        if (LONGFROMMR(used) == FALSE && isNestedDialog(dialog))
            return WinDefWindowProc(dialog, msg, mp1, mp2);
        return used;
    }
    default:
        return w->classProc ? w->classProc(dialog, msg, mp1, mp2)
                            : WinDefWindowProc(dialog, msg, mp1, mp2);
    }
}

HWND WinEnumDlgItem(HWND dialog, HWND control, ULONG code) {
    switch (code) {
    case EDI_FIRSTTABITEM:
        return nextTabStop(dialog, 0, 1);
    case EDI_LASTTABITEM:
        return nextTabStop(dialog, 0, -1);
    case EDI_NEXTTABITEM:
        return nextTabStop(dialog, control, 1);
    case EDI_PREVTABITEM:
        return nextTabStop(dialog, control, -1);
    case EDI_NEXTGROUPITEM:
        return nextGroupItem(control, 1);
    case EDI_PREVGROUPITEM:
        return nextGroupItem(control, -1);
    case EDI_FIRSTGROUPITEM: {
        std::vector<HWND> group = groupOf(control);
        return group.empty() ? 0 : group.front();
    }
    case EDI_LASTGROUPITEM: {
        std::vector<HWND> group = groupOf(control);
        return group.empty() ? 0 : group.back();
    }
    default:
        return 0;
    }
}
