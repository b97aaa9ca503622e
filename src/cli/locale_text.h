// Texts between tarvo-cli's command line or terminal and UTF-8: the character set of the
// locale (LC_ALL, LC_CTYPE, LANG), without changing the process's own locale. The C and POSIX
// locales, whose set is ASCII, count as UTF-8: a terminal that gives non-ASCII bytes there
// almost always gives UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// text of the locale's character set as UTF-8, or nothing when it is not valid in that set.
std::optional<std::string> utf8FromLocale(std::string_view text);
// A UTF-8 text in the locale's character set; what the set cannot show becomes "?".
std::string localeFromUtf8(std::string_view utf8);
// True when the locale's character set is UTF-8 (or counts as it): texts go out unconverted.
bool localeIsUtf8();
