// The text of an error box or a notice: formatted, cut to its longest length, and counted.
#pragma once

#include "platform/os2types.h"

#include <cstdarg>
#include <string>

// Longest formatted message text of an error box or notice, in bytes; longer texts are cut.
constexpr int MaxMessageLength = 400;

// The format with its values, cut to at most MaxMessageLength bytes at a character boundary:
// a UTF-8 character that would not fit whole is left out. Bytes that begin no valid UTF-8
// character count as characters of their own.
std::string messageText(PCSZ format, va_list values) __attribute__((format(printf, 1, 0)));

// The characters of a text as a person reads them: a valid UTF-8 sequence counts once, every
// other byte once.
ULONG characterCount(PCSZ text);
