#include "base/trim.h"

#include <gtest/gtest.h>
#include <string>

TEST(TrimTrailingSpace, RemovesEveryKindOfTrailingWhiteSpace) {
    struct Case {
        char input[16]; // a fixed buffer, so a case can hold bytes after an inner NUL
        const char* expected;
    } cases[] = {
        {"", ""},
        {" \t\n\v\f\r", ""},
        {"Title   ", "Title"},
        {"  lead", "  lead"},
        {"a b\t\r\n", "a b"},
        {"x\0y  ", "x"},
    };
    for (const Case& c : cases) {
        std::string buffer(c.input, sizeof c.input);
        EXPECT_STREQ(trimTrailingSpace(buffer.data()), c.expected) << '"' << c.input << '"';
    }
}
