// Texts on their way to a terminal: paths and tag texts are outside input, and a control
// character in them could move the cursor, retitle the window or start an escape sequence.
#pragma once

#include <string>
#include <string_view>

// text with every control character shown as "?": C0 (bytes below 32), DEL, and C1 (U+0080 to
// U+009F, whether as a byte of its own or as a UTF-8 sequence: one "?" each). Every other byte
// stays as it is, valid UTF-8 or not.
std::string terminalText(std::string_view text);
// The same text appended to out.
void appendTerminalText(std::string& out, std::string_view text);

// terminalText of a UTF-8 text, in the character set of the locale (locale_text.h); the
// second form appends it to out.
std::string terminalTextInLocale(std::string_view utf8);
void appendTerminalTextInLocale(std::string& out, std::string_view utf8);
// A path as the window shows it: each byte that is not part of a valid UTF-8 character as
// "\xE9", then terminalTextInLocale; the second form appends it to out.
std::string shownPath(std::string_view path);
void appendShownPath(std::string& out, std::string_view path);
// Bytes in hexadecimal, two upper-case digits each.
std::string hexBytes(std::string_view bytes);
// A line for a terminal: terminalText of its text, its line end ("\r\n" or "\n") kept as it
// is.
std::string terminalLine(std::string_view line);
