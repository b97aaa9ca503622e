// Texts that tarvo-cli shows on a terminal: in the locale's character set, with the control
// characters of texts from files shown as "?", so that no file can drive the terminal.
#pragma once

#include <string>
#include <string_view>

// A UTF-8 value in the locale's character set; control characters (below 32, 127 and the C1
// controls U+0080 to U+009F) become "?".
std::string printable(std::string_view utf8);
// A path as the window shows it: UTF-8, each byte that is not part of a valid character as
// "\xE9", then printable.
std::string shownPath(std::string_view path);
// Bytes in hexadecimal, two upper-case digits each.
std::string hexBytes(std::string_view bytes);
