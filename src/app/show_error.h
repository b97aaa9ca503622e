// The error box of the whole system.
#pragma once

#include "app/message_text.h"
#include "platform/os2types.h"

// Formats the text (messageText: at most MaxMessageLength bytes, never a character cut in
// two) and shows it in a modal message box with the error icon (MB_OK | MB_ERROR |
// MB_MOVEABLE), owned by the active window. Returns the message box result.
ULONG showError(PCSZ caption, PCSZ format, ...) __attribute__((format(printf, 2, 3)));
