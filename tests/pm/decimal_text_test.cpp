// The two readers of decimal numbers in texts, at their edges.
#include "platform/decimal_text.h"

#include <gtest/gtest.h>

namespace {

// An empty `number` means that the whole text must be refused. `maximum` is inclusive: against
// 260, "260" is read and "261" is not.
struct DigitsCase {
    const char* text;
    std::uint32_t maximum;
    std::optional<std::uint32_t> number;
};

TEST(DecimalText, DigitsAloneWithinTheMaximum) {
    const DigitsCase cases[] = {
        {"0", UINT32_MAX, 0u},
        {"0042", UINT32_MAX, 42u},
        {"4294967295", UINT32_MAX, UINT32_MAX},
        {"4294967296", UINT32_MAX, std::nullopt},
        {"99999999999999999999", UINT32_MAX, std::nullopt},
        {"260", 260, 260u},
        {"261", 260, std::nullopt},
        {"", UINT32_MAX, std::nullopt},
        {" 1", UINT32_MAX, std::nullopt},
        {"+1", UINT32_MAX, std::nullopt},
        {"-1", UINT32_MAX, std::nullopt},
        {"1x", UINT32_MAX, std::nullopt},
    };
    for (const DigitsCase& c : cases)
        EXPECT_EQ(parseDigits(c.text, c.maximum), c.number) << '"' << c.text << '"';
}

// `length` counts what was consumed, blanks and sign included: " \t-12 apples" gives 2 + 1 + 2 =
// 5. Without a digit it is 0, which tells "-" from a real zero. The value stops at 2^32 in either
// direction while the length still runs to the last digit, so a minus and twenty nines give
// -4294967296 and 21.
struct PrefixCase {
    const char* text;
    std::int64_t value;
    std::size_t length;
};

TEST(DecimalText, SignedPrefixWithBlanksStopsAfterTheDigitsAndStaysAtItsBound) {
    const PrefixCase cases[] = {
        {"7", 7, 1},
        {" \t-12 apples", -12, 5},
        {"+3", 3, 2},
        {"4294967296", INT64_C(4294967296), 10},
        {"-99999999999999999999", -INT64_C(4294967296), 21},
        {"", 0, 0},
        {"  ", 0, 0},
        {"-", 0, 0},
        {"+-5", 0, 0},
        {"x1", 0, 0},
    };
    for (const PrefixCase& c : cases) {
        DecimalPrefix number = readDecimal(c.text);
        EXPECT_EQ(number.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(number.length, c.length) << '"' << c.text << '"';
    }
}

} // namespace
