// A system error number as the person reads it.
#pragma once

#include <string>

// String ErrorReasonBase + error of the language module holds the reason of error number
// `error` in the module's language (for the errors people meet with files).
constexpr unsigned ErrorReasonBase = 900;

// The reason of a system error number (an errno) in words: the language module's text where
// it has one, else the C library's; never empty.
std::string errorReason(int error);
