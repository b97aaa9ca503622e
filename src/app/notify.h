// Telling the user the result of an operation, in the style chosen with setting 24.
#pragma once

#include "platform/os2types.h"

#include <cstdarg>

// The notification style: the lowest 8 bits of setting 24 (Notify/Style); 0 when no settings
// registry exists or the setting is missing or not an integer.
ULONG notifyStyle();

// Tells the user a result. Style 0: an information message box (MB_OK | MB_INFORMATION |
// MB_MOVEABLE) with the caption and the formatted text (messageText: at most MaxMessageLength
// bytes, cut at a character boundary).
// Style 2: three beeps; nothing is formatted or shown. Any other style: the timed notice with
// the caption as title and the formatted text. Returns when the box, notice or beeps have ended.
void notify(PCSZ caption, PCSZ format, ...) __attribute__((format(printf, 2, 3)));
void notifyV(PCSZ caption, PCSZ format, va_list values) __attribute__((format(printf, 2, 0)));
