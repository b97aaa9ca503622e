// The name patterns of the directory search: "*" stands for any run of characters, "?" for
// any one character, and ASCII letters match in either case ("*.mp3" matches "LOUD.MP3").
#pragma once

// Whether name matches pattern (both NUL-terminated).
bool matchesPattern(const char* pattern, const char* name);
