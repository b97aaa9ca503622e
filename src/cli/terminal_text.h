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
