// Messages of tarvo-cli on standard error, and its exit statuses.
#pragma once

#include <string>

constexpr int ExitSuccess = 0; // every file succeeded
constexpr int ExitFailure = 1; // some file failed, or the program could not start
constexpr int ExitUsage = 2;   // the command line was not understood

// Prints "tarvo-cli: PATH: reason" on standard error, control characters shown as "?".
void reportFileError(const std::string& path, const std::string& reason);
// Prints "tarvo-cli: message" on standard error, control characters shown as "?".
void reportError(const std::string& message);
// Prints "tarvo-cli: message" (control characters as "?") and the usage text on standard
// error; returns ExitUsage.
int usageError(const std::string& message);
// The usage text.
const char* usageText();
