// Entry fields: the text limit in bytes, read-only mode, selection, first character and the
// changed flag, with what each change reports to the owner.
#include "control_test_support.h"

#include <string>

namespace {

using pmtest::Owner;
using pmtest::send;
using pmtest::Sent;

const Sent setTextOfField11[] = {{WM_CONTROL, 11, EN_CHANGE}};
// Order matters: the part that fits is put in and reported first, then the overflow.
const Sent typeTooMuchIntoField15[] = {{WM_CONTROL, 15, EN_CHANGE}, {WM_CONTROL, 15, EN_OVERFLOW}};

std::string textOf(HWND window) {
    // 512 bytes exceed the longest text used here, so the buffer itself cuts nothing and a
    // shortened result comes from the field's limit.
    char buffer[512];
    WinQueryWindowText(window, sizeof buffer, buffer);
    return buffer;
}

TEST(EntryField, SetTextReportsChange) {
    Owner owner;
    const HWND field = owner.create(WC_ENTRYFIELD, 0, 11);
    WinSetWindowText(field, "Title");
    EXPECT_SEQUENCE(setTextOfField11, owner.sent);
    EXPECT_EQ(textOf(field), "Title");
}

// `kept` is what must remain both after setting the text and after typing it; a `limit` of 0xFFFF
// stands for "send no limit".
struct LimitCase {
    const char* name;
    USHORT limit;
    const char* text;
    const char* kept;
};
// With a limit of 4, "abc" plus c3 a4 makes five bytes; stopping at four would keep c3 alone, so
// three remain. In "abc\xe4xyz" the e4 is followed by 'x', which cannot continue a UTF-8
// character, so the plain cut at four bytes holds.
const LimitCase limitCases[] = {
    {"fits", 4, "1999", "1999"},
    {"cut to four bytes", 4, "19999", "1999"},
    {"default limit is 32", 0xFFFF, "0123456789012345678901234567890123456789",
     "01234567890123456789012345678901"},
    // "ä" is two bytes in UTF-8: the cut must not leave half of it.
    {"UTF-8 character not split", 4, "abc\xc3\xa4", "abc"},
    // A single-byte code page text is cut at the byte, whatever the byte is.
    {"code page bytes cut at the byte", 4, "abc\xe4xyz", "abc\xe4"},
    {"zero limit keeps nothing", 0, "x", ""},
};

// Each case gets a fresh field, so no limit carries over. Typing replaces the text set before it,
// and succeeds even when part of the input is cut off.
TEST(EntryField, TextLimitInBytes) {
    for (const LimitCase& c : limitCases) {
        Owner owner;
        const HWND field = owner.create(WC_ENTRYFIELD, 0, 15);
        if (c.limit != 0xFFFF)
            send(field, EM_SETTEXTLIMIT, MPFROMSHORT(c.limit));
        WinSetWindowText(field, c.text);
        EXPECT_EQ(textOf(field), c.kept) << c.name;
        ASSERT_TRUE(inputText(field, c.text)) << c.name;
        EXPECT_EQ(textOf(field), c.kept) << c.name << " (typed)";
    }
}

TEST(EntryField, LoweringTheLimitCutsTheText) {
    Owner owner;
    const HWND field = owner.create(WC_ENTRYFIELD, 0, 15);
    WinSetWindowText(field, "2001");
    // The new limit works on the text already there, without waiting for the next change: "2001"
    // becomes "20".
    send(field, EM_SETTEXTLIMIT, MPFROMSHORT(2));
    EXPECT_EQ(textOf(field), "20");
    EXPECT_EQ(send(field, EM_QUERYTEXTLIMIT), 2);
}

TEST(EntryField, TypingTooMuchReportsOverflow) {
    Owner owner;
    const HWND field = owner.create(WC_ENTRYFIELD, 0, 15);
    send(field, EM_SETTEXTLIMIT, MPFROMSHORT(4));
    inputText(field, "123456");
    EXPECT_SEQUENCE(typeTooMuchIntoField15, owner.sent);
}

TEST(EntryField, ReadOnlyRefusesTypingButNotTheProgram) {
    Owner owner;
    const HWND field = owner.create(WC_ENTRYFIELD, 0, 11);
    EXPECT_EQ(send(field, EM_SETREADONLY, MPFROMLONG(TRUE)), FALSE); // returns the old state
    EXPECT_EQ(send(field, EM_QUERYREADONLY), TRUE);
    // The style bit must follow the message, since code may read the mode from the style instead
    // of asking the field.
    EXPECT_TRUE(windowStyle(field) & ES_READONLY);
    EXPECT_FALSE(inputText(field, "typed"));
    EXPECT_EQ(textOf(field), "");
    WinSetWindowText(field, "program");
    EXPECT_EQ(textOf(field), "program");
    EXPECT_EQ(send(field, EM_SETREADONLY, MPFROMLONG(FALSE)), TRUE);
    EXPECT_TRUE(inputText(field, "typed"));
    EXPECT_EQ(textOf(field), "typed");
}

TEST(EntryField, SelectionIsClampedToTheText) {
    Owner owner;
    const HWND field = owner.create(WC_ENTRYFIELD, 0, 34);
    send(field, EM_SETTEXTLIMIT, MPFROMSHORT(260));
    WinSetWindowText(field, "list.txt");
    // The limit above allows 260, but the text has 8 bytes, so the end comes back as 8. The start
    // sits in the low half of the result and the end in the high half.
    send(field, EM_SETSEL, MPFROM2SHORT(0, 260));
    const LONG sel = send(field, EM_QUERYSEL);
    EXPECT_EQ(sel & 0xFFFF, 0);
    EXPECT_EQ(sel >> 16, 8);
    // 6 and 2 come back with the smaller in the low half: start 2, end 6.
    send(field, EM_SETSEL, MPFROM2SHORT(6, 2)); // reversed ends
    EXPECT_EQ(send(field, EM_QUERYSEL), (6 << 16) | 2);
}

// Out-of-range first characters are refused and the old one stays.
struct FirstCharCase {
    // `kept` is compared just for refused values; an accepted one must read back as `first`.
    const char* name;
    LONG first;
    LONG result;
    LONG kept;
};
const FirstCharCase firstCharCases[] = {
    {"start", 0, TRUE, 0},           {"inside", 3, TRUE, 3},     {"at the end", 5, TRUE, 5},
    {"beyond the end", 6, FALSE, 2}, {"negative", -1, FALSE, 2},
};

TEST(EntryField, FirstCharOutOfRangeKeepsOldValue) {
    for (const FirstCharCase& c : firstCharCases) {
        Owner owner;
        const HWND field = owner.create(WC_ENTRYFIELD, 0, 11);
        WinSetWindowText(field, "hello");
        // Starting from 2 rather than the initial position shows that a refusal keeps the old
        // value instead of resetting it to 0.
        send(field, EM_SETFIRSTCHAR, MPFROMLONG(2));
        EXPECT_EQ(send(field, EM_SETFIRSTCHAR, MPFROMLONG(static_cast<ULONG>(c.first))), c.result)
            << c.name;
        EXPECT_EQ(send(field, EM_QUERYFIRSTCHAR), c.result ? c.first : c.kept) << c.name;
    }
}

// The query itself clears the flag, so the order of these calls is part of the test: the second
// query after one change must already say FALSE.
TEST(EntryField, QueryChangedResetsTheFlag) {
    Owner owner;
    const HWND field = owner.create(WC_ENTRYFIELD, 0, 11);
    EXPECT_EQ(send(field, EM_QUERYCHANGED), FALSE);
    inputText(field, "x");
    EXPECT_EQ(send(field, EM_QUERYCHANGED), TRUE);
    EXPECT_EQ(send(field, EM_QUERYCHANGED), FALSE);
}

TEST(EntryField, UnknownMessagesGoToDefaultProcessing) {
    Owner owner;
    const HWND field = owner.create(WC_ENTRYFIELD, 0, 11);
    // A list box message means nothing to an entry field and must yield 0, whereas the dialog code
    // below is the field's own answer.
    EXPECT_EQ(send(field, LM_QUERYITEMCOUNT), 0);
    EXPECT_EQ(send(field, WM_QUERYDLGCODE), LONG(DLGC_ENTRYFIELD));
}

} // namespace
