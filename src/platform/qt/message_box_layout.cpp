/*
 * Turns the style bits of a message box into its buttons, default answer, Esc answer and icon. One
 * masked group of bits picks the button list, and the Esc answer is derived from that list; a
 * second group is an index into it for the default. Help is appended only after both are settled,
 * so neither can be Help.
 */
#include "platform/qt/message_box_layout.h"

#include "platform/pm/messagebox.h"

#include <algorithm>

namespace {
std::vector<ULONG> buttonsOf(ULONG style) {
    switch (style & MB_BUTTONS) {
    case MB_OKCANCEL:
        return {MBID_OK, MBID_CANCEL};
    case MB_RETRYCANCEL:
        return {MBID_RETRY, MBID_CANCEL};
    case MB_ABORTRETRYIGNORE:
        return {MBID_ABORT, MBID_RETRY, MBID_IGNORE};
    case MB_YESNO:
        return {MBID_YES, MBID_NO};
    case MB_YESNOCANCEL:
        return {MBID_YES, MBID_NO, MBID_CANCEL};
    case MB_CANCEL:
        return {MBID_CANCEL};
    case MB_ENTER:
        return {MBID_ENTER};
    case MB_ENTERCANCEL:
        return {MBID_ENTER, MBID_CANCEL};
    default:
        return {MBID_OK};
    }
}

MessageBoxIcon iconOf(ULONG style) {
    switch (style & MB_ICONS) {
    case MB_QUERY:
        return MessageBoxIcon::question;
    case MB_WARNING:
        return MessageBoxIcon::warning;
    case MB_INFORMATION:
        return MessageBoxIcon::information;
    case MB_ERROR:
        return MessageBoxIcon::error;
    default:
        return MessageBoxIcon::none;
    }
}

// Esc means the cautious answer: Cancel, else No, else Abort; a box with one button gives it.
ULONG escapeOf(const std::vector<ULONG>& buttons) {
    for (ULONG candidate : {MBID_CANCEL, MBID_NO, MBID_ABORT}) {
        if (std::find(buttons.begin(), buttons.end(), candidate) != buttons.end())
            return candidate;
    }
    // Reached for OK or Enter alone. front() needs a non-empty list, which every case of buttonsOf
    // gives.
    return buttons.front();
}
} // namespace

MessageBoxLayout messageBoxLayout(ULONG style) {
    MessageBoxLayout layout;
    layout.buttons = buttonsOf(style);
    layout.escapeButton = escapeOf(layout.buttons);
    // Dividing by MB_DEFBUTTON2 makes the masked bits a zero-based index: MB_DEFBUTTON2 itself
    // gives 1, the second button.
    std::size_t defaultIndex = (style & MB_DEFBUTTONS) / MB_DEFBUTTON2;
    if (defaultIndex >= layout.buttons.size())
        defaultIndex = 0;
    layout.defaultButton = layout.buttons[defaultIndex];
    if (style & MB_HELP)
        layout.buttons.push_back(MBID_HELP);
    layout.icon = iconOf(style);
    return layout;
}
