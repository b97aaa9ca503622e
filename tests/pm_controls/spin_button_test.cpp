// Spin buttons: limits, the current value, queries of typed text in each update mode, the
// arrows, and out-of-range values that keep the old state.
#include "control_test_support.h"

#include <string>

namespace {

using pmtest::Owner;
using pmtest::send;
using pmtest::Sent;

// The arrow itself is reported first, then the change of value it caused.
const Sent upArrowOnSpin54[] = {{WM_CONTROL, 54, SPBN_UPARROW}, {WM_CONTROL, 54, SPBN_CHANGE}};

// Text beyond 63 characters would be cut, far more than these tests type.
std::string textOf(HWND window) {
    char buffer[64];
    WinQueryWindowText(window, sizeof buffer, buffer);
    return buffer;
}

// Goes through ULONG so that negative values such as -4 pass unchanged in their bits and read as
// -4 again when taken as a LONG.
MPARAM longParam(LONG v) {
    return MPFROMLONG(static_cast<ULONG>(v));
}

struct Spin {
    // Must stay above spin, whose initializer already uses it to create the control.
    Owner owner;
    HWND spin;
    explicit Spin(ULONG style = SPBS_NUMERICONLY | SPBS_MASTER)
        : spin(owner.create(WC_SPINBUTTON, style, 54)) {
        // Limits go before the value, as a value is forced into the limits in force. The upper
        // limit is the first parameter.
        send(spin, SPBM_SETLIMITS, longParam(255), longParam(0));
        send(spin, SPBM_SETCURRENTVALUE, longParam(7));
        // Drops whatever the setup reported, so a test sees only its own notifications.
        owner.clear();
    }
    // Returns the query's result; value receives what it wrote.
    LONG query(USHORT mode, LONG& value) {
        // The 0 is the size of a text buffer; with none, the control writes a number to the
        // address given.
        return send(spin, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, mode));
    }
};

TEST(SpinButton, ValueIsShownAsText) {
    Spin s;
    EXPECT_EQ(textOf(s.spin), "7");
    LONG value = -1;
    EXPECT_EQ(s.query(SPBQ_UPDATEIFVALID, value), TRUE);
    EXPECT_EQ(value, 7);
}

struct LimitsCase {
    const char* name;
    LONG upper;
    LONG lower;
    LONG result;
    LONG keptUpper;
    LONG keptLower;
    LONG value; // the current value afterwards (was 7)
};
// The old value moves only if it falls outside: 7 becomes 10 in 10 to 100 and 5 in 0 to 5.
const LimitsCase limitsCases[] = {
    {"wider", 260, 1, TRUE, 260, 1, 7},
    {"value clamped up", 100, 10, TRUE, 100, 10, 10},
    {"value clamped down", 5, 0, TRUE, 5, 0, 5},
    {"single value", 3, 3, TRUE, 3, 3, 3},
    {"reversed limits keep the old ones", 0, 255, FALSE, 255, 0, 7},
};

TEST(SpinButton, SetLimits) {
    for (const LimitsCase& c : limitsCases) {
        // A new control for each row, so every case starts from 0 to 255 with the value 7.
        Spin s;
        EXPECT_EQ(send(s.spin, SPBM_SETLIMITS, longParam(c.upper), longParam(c.lower)), c.result)
            << c.name;
        LONG upper = 0, lower = 0, value = 0;
        send(s.spin, SPBM_QUERYLIMITS, MPFROMP(&upper), MPFROMP(&lower));
        EXPECT_EQ(upper, c.keptUpper) << c.name;
        EXPECT_EQ(lower, c.keptLower) << c.name;
        s.query(SPBQ_UPDATEIFVALID, value);
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST(SpinButton, CurrentValueOutsideTheLimitsTakesTheNearerLimit) {
    Spin s;
    LONG value = 0;
    send(s.spin, SPBM_SETCURRENTVALUE, longParam(300));
    s.query(SPBQ_UPDATEIFVALID, value);
    EXPECT_EQ(value, 255);
    send(s.spin, SPBM_SETCURRENTVALUE, longParam(-4));
    s.query(SPBQ_UPDATEIFVALID, value);
    EXPECT_EQ(value, 0);
}

struct QueryCase {
    const char* name;
    const char* typed;
    USHORT mode;
    LONG result;
    // Written even when the result is FALSE; it is then the last valid value, 7.
    LONG value;        // written by the query
    const char* shown; // the text afterwards
};
// SPBQ_UPDATEIFVALID rewrites valid text in plain form, " 42 " as "42", and leaves bad text
// standing. SPBQ_ALWAYSUPDATE replaces 999 with 7. SPBQ_DONOTUPDATE reads 042 as 42 without
// touching the text.
const QueryCase queryCases[] = {
    {"valid number taken", "42", SPBQ_UPDATEIFVALID, TRUE, 42, "42"},
    {"blanks around", " 42 ", SPBQ_UPDATEIFVALID, TRUE, 42, "42"},
    {"above the limit", "256", SPBQ_UPDATEIFVALID, FALSE, 7, "256"},
    {"empty text", "", SPBQ_UPDATEIFVALID, FALSE, 7, ""},
    {"always update restores the value", "999", SPBQ_ALWAYSUPDATE, FALSE, 7, "7"},
    {"do not update keeps the text", "042", SPBQ_DONOTUPDATE, TRUE, 42, "042"},
};

TEST(SpinButton, QueryValueOfTypedText) {
    for (const QueryCase& c : queryCases) {
        Spin s(SPBS_ALLCHARACTERS | SPBS_MASTER);
        ASSERT_TRUE(inputText(s.spin, c.typed)) << c.name;
        // No row expects -1, so a query that writes nothing is noticed.
        LONG value = -1;
        EXPECT_EQ(s.query(c.mode, value), c.result) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_EQ(textOf(s.spin), c.shown) << c.name;
    }
}

TEST(SpinButton, NumericOnlyRefusesLetters) {
    Spin s;
    // The text is refused as a whole: the 1 in front of the letter is not taken either.
    EXPECT_FALSE(inputText(s.spin, "1a"));
    EXPECT_EQ(textOf(s.spin), "7");
}

TEST(SpinButton, TextLimit) {
    Spin s;
    EXPECT_EQ(send(s.spin, SPBM_SETTEXTLIMIT, MPFROMSHORT(3)), TRUE);
    inputText(s.spin, "12345");
    EXPECT_EQ(textOf(s.spin), "123");
    // A limit of 0 is refused, and typing five digits again shows that 3 still holds.
    EXPECT_EQ(send(s.spin, SPBM_SETTEXTLIMIT, MPFROMSHORT(0)), FALSE); // old limit stays
    inputText(s.spin, "12345");
    EXPECT_EQ(textOf(s.spin), "123");
}

TEST(SpinButton, ArrowsStepWrapAndReport) {
    Spin s;
    ASSERT_TRUE(inputSpin(s.spin, +1));
    EXPECT_SEQUENCE(upArrowOnSpin54, s.owner.sent);
    EXPECT_EQ(textOf(s.spin), "8");
    send(s.spin, SPBM_SETCURRENTVALUE, longParam(255));
    send(s.spin, SPBM_SPINUP, longParam(1));
    // One step up from the upper limit 255 lands on the lower limit 0.
    EXPECT_EQ(textOf(s.spin), "0");
    send(s.spin, SPBM_SPINDOWN, longParam(2));
    // The wrap counts as a step: 0 goes to 255, then to 254.
    EXPECT_EQ(textOf(s.spin), "254");
}

} // namespace
