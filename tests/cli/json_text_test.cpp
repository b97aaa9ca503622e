/*
 * Compares jsonString's output with the exact bytes expected, one table row per kind of input.
 * Valid UTF-8 passes through unchanged except for control and line-breaking characters, which
 * become escapes. A byte outside a valid sequence is taken as the Latin-1 character of that value:
 * F6 becomes U+00F6, written C3 B6.
 */
#include "cli/json_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct JsonCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

TEST(JsonString, Bytes) {
    // A malformed sequence is converted byte by byte, not decoded: the overlong slash C0 AF gives
    // U+00C0 and U+00AF, never "/". Bytes 80 to 9F land among the C1 controls and come out
    // escaped.
    const JsonCase cases[] = {
        {"plain", "Intro", "\"Intro\""},
        {"empty", "", "\"\""},
        {"quoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"controls", std::string("\t\n\r\x01\x1f", 5), "\"\\t\\n\\r\\u0001\\u001f\""},
        {"validUtf8Kept", "Bj\xc3\xb6rk \xe2\x82\xac \xf0\x9f\x8e\xb5",
         "\"Bj\xc3\xb6rk \xe2\x82\xac \xf0\x9f\x8e\xb5\""},
        {"latin1Byte", "Bj\xf6rk", "\"Bj\xc3\xb6rk\""},
        {"highBytes", "\x80\xff", "\"\\u0080\xc3\xbf\""},
        {"lineBreakingCharacters", "\xc2\x85 \xe2\x80\xa8 \xe2\x80\xa9 \xc2\xa0",
         "\"\\u0085 \\u2028 \\u2029 \xc2\xa0\""},
        {"truncatedSequence", "a\xc3", "\"a\xc3\x83\""},
        {"overlongSlash", "\xc0\xaf", "\"\xc3\x80\xc2\xaf\""},
        {"overlongThreeBytes", "\xe0\x80\xaf", "\"\xc3\xa0\\u0080\xc2\xaf\""},
        {"surrogate", "\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\\u0080\""},
        {"aboveUnicode", "\xf4\x90\x80\x80", "\"\xc3\xb4\\u0090\\u0080\\u0080\""},
        {"continuationAlone", "\x9f", "\"\\u009f\""},
        // DEL and the C1 controls (U+009B starts an escape sequence on a terminal) escaped,
        // valid JSON either way, and nothing is lost.
        {"delEscaped", "a\x7f!", "\"a\\u007f!\""},
        {"c1AsUtf8Escaped", "\xc2\x80\xc2\x9b[2J\xc2\x9f", "\"\\u0080\\u009b[2J\\u009f\""},
    };
    for (const JsonCase& c : cases)
        EXPECT_EQ(jsonString(c.bytes), c.expected) << c.name;
}

} // namespace
