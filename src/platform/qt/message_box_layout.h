// What a message box shows for its style bits (messagebox.h): its buttons in order, the one
// Enter presses, the one Esc and the close button give, and its icon.
#pragma once

#include "platform/os2types.h"

#include <vector>

enum class MessageBoxIcon { none, question, warning, information, error };

struct MessageBoxLayout {
    std::vector<ULONG> buttons; // MBID_* in the order shown
    ULONG defaultButton = 0;    // MBID_* that Enter presses
    ULONG escapeButton = 0;     // MBID_* given for Esc or the close button
    MessageBoxIcon icon = MessageBoxIcon::none;
};

// The layout of a style. Unknown button sets show OK alone; a default button beyond the
// buttons shown falls back to the first; MB_HELP adds a Help button (MBID_HELP) last, which
// is never the default.
MessageBoxLayout messageBoxLayout(ULONG style);
