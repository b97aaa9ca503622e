// The error box of the whole system.
#pragma once

#include "platform/os2types.h"

// Longest formatted message text of an error box or notice; longer texts are cut.
constexpr int MaxMessageLength = 400;

// Formats the text (at most MaxMessageLength characters) and shows it in a modal message box
// with the error icon (MB_OK | MB_ERROR | MB_MOVEABLE), owned by the active window.
// Returns the message box result.
ULONG showError(PCSZ caption, PCSZ format, ...) __attribute__((format(printf, 2, 3)));
