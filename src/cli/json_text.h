// JSON string literals from the byte texts of tags and paths.
#pragma once

#include <string>
#include <string_view>

// The JSON string literal (with its quotes) for bytes: sequences that are valid UTF-8 are
// kept as they are, every other byte becomes the character of the same number (Latin-1,
// written as UTF-8); quote, backslash and the control characters (C0, DEL and the C1 controls
// U+0080 to U+009F, as UTF-8 or as bytes) are escaped, and so are U+2028 and U+2029, which
// some readers take for line ends.
std::string jsonString(std::string_view bytes);
// The same literal appended to out.
void appendJsonString(std::string& out, std::string_view bytes);
