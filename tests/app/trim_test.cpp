#include "app/trim.h"

#include <gtest/gtest.h>

#include <string>

TEST(TrimTrailingSpace, RemovesEveryKindOfTrailingWhiteSpace) {
    struct Case {
        const char* input;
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
        std::string buffer(c.input, 31);
        EXPECT_STREQ(trimTrailingSpace(buffer.data()), c.expected) << '"' << c.input << '"';
    }
}
