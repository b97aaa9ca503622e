/*
 * Matches a name against a wildcard pattern in one loop without recursion, remembering only the
 * latest "*".
 */
#include "platform/dos/name_pattern.h"

namespace {

char foldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Linear backtracking to the last "*".
bool matchesPattern(const char* pattern, const char* name) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern != '\0' && foldCase(*pattern) == foldCase(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            // Lets the star take one more character and retries: for "*ab" against "aab", the
            // mismatch at the second "a" restarts matching there.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}
