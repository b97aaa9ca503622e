// The text form of the profile: parsing of hand-written and damaged files, rendering, and
// exact round trips of arbitrary bytes.
#include "platform/codepage/utf8.h"
#include "platform/prf/profile_format.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The marker keeps a missing entry apart from an entry with no bytes: K=# yields an empty string,
// a rejected line yields "<absent>".
std::string value(const ProfileData& d, const char* section, const char* key) {
    const ProfileEntry* e = d.find(section, key);
    return e ? e->bytes : std::string("<absent>");
}

using namespace std::string_literals;

struct ParseCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::string text;
    std::string expected; // value of [S] K, or "<absent>"
};

// GoogleTest finds this function by the argument's type and uses it to print a failing parameter;
// without it the raw bytes of the struct would be shown.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheValueOfSK) {
    ProfileData d = parseProfile(GetParam().text);
    EXPECT_EQ(value(d, "S", "K"), GetParam().expected);
}

// A quoted value gains a closing NUL and a hex value does not: "abc" gives four bytes, #0100FFab
// gives exactly 01 00 FF AB. A malformed line is dropped as if it were not there, so in
// missingQuoteKeepsEarlier the first value "a" survives. A broken section header does have an
// effect: in keyAfterBadSection the key after the lone bracket no longer belongs to S. Texts with
// a NUL inside need the s suffix, because a plain literal would end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTest,
    testing::Values(ParseCase{"quoted", "[S]\nK=\"abc\"\n", "abc\0"s},
                    ParseCase{"hex", "[S]\nK=#0100FFab\n", "\x01\x00\xFF\xAB"s},
                    ParseCase{"emptyHex", "[S]\nK=#\n", ""},
                    ParseCase{"emptyText", "[S]\nK=\"\"\n", "\0"s},
                    ParseCase{"escapes", "[S]\nK=\"a\\\\b\\\"c\\n\\r\\t\\x01\\x7f\\xFF\"\n",
                              "a\\b\"c\n\r\t\x01\x7F\xFF\0"s},
                    ParseCase{"crlfAndBlanks", "[ S ]\r\n  K =  \"x\"  \r\n", "x\0"s},
                    ParseCase{"lastDuplicateWins", "[S]\nK=\"one\"\nK=#02\n", "\x02"s},
                    ParseCase{"sectionAgainLater", "[S]\nK=\"one\"\n[T]\nA=#00\n[S]\nK=\"two\"\n",
                              "two\0"s},
                    ParseCase{"missingClosingQuote", "[S]\nK=\"abc\n", "<absent>"},
                    ParseCase{"missingQuoteKeepsEarlier", "[S]\nK=\"a\"\nK=\"abc\n", "a\0"s},
                    ParseCase{"textAfterClosingQuote", "[S]\nK=\"a\"b\n", "<absent>"},
                    ParseCase{"escapedQuoteAtEnd", "[S]\nK=\"a\\\"\n", "<absent>"},
                    ParseCase{"backslashAtEnd", "[S]\nK=\"a\\", "<absent>"},
                    ParseCase{"unknownEscape", "[S]\nK=\"\\q\"\n", "<absent>"},
                    ParseCase{"shortHexEscape", "[S]\nK=\"\\x4\"\n", "<absent>"},
                    ParseCase{"oddHexDigits", "[S]\nK=#123\n", "<absent>"},
                    ParseCase{"notHex", "[S]\nK=#12G4\n", "<absent>"},
                    ParseCase{"bareValue", "[S]\nK=6\n", "<absent>"},
                    ParseCase{"keyBeforeAnySection", "K=\"a\"\n[S]\n", "<absent>"},
                    ParseCase{"keyAfterBadSection", "[S]\n[\nK=\"a\"\n", "<absent>"},
                    ParseCase{"commentLine", "[S]\n;K=\"a\"\n", "<absent>"},
                    ParseCase{"noNewlineAtEnd", "[S]\nK=#01", "\x01"s},
                    ParseCase{"byteOrderMarkFirst", "\xEF\xBB\xBF[S]\nK=#01\n", "\x01"s},
                    ParseCase{"nulInLine", "[S]\nK=\"a\0b\"\n"s, "a\0b\0"s},
                    ParseCase{"rawBinaryGarbage",
                              "\xFF\xFE\x00[S\x01]\n[S]\n\x80\x81=\nK=#AA\n\x00\x00"s, "\xAA"s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFormat, EndlessLineIsSkippedAndTheRestRead) {
    // K's line is 4 MiB of x without a closing quote. The L line after it shows that the parser
    // finds the next line start again.
    std::string text = "[S]\nK=\"" + std::string(4 << 20, 'x') + "\n" + "L=#01\n";
    ProfileData d = parseProfile(text);
    EXPECT_EQ(d.find("S", "K"), nullptr);
    EXPECT_EQ(value(d, "S", "L"), "\x01");
}

TEST(ProfileFormat, RenderKeepsFirstWrittenOrder) {
    ProfileData d;
    // The last argument asks for the quoted form. It is false for SWP, which is therefore written
    // as hex.
    d.set("Window", "SWP", "\x01\x00"s, false);
    d.set("Extras", "Language", "english\0"s, true);
    d.set("Window", "Font", "10.Helv\0"s, true);
    // Setting an existing key replaces its bytes in place: SWP stays ahead of Font, and Window
    // ahead of Extras, although this is the last write.
    d.set("Window", "SWP", "\x02"s, false);
    EXPECT_EQ(renderProfile(d), "[Window]\nSWP=#02\nFont=\"10.Helv\"\n\n"
                                "[Extras]\nLanguage=\"english\"\n");
}

// The quoted form fits just a value whose one NUL is its last byte, because parsing adds that NUL
// back. If "ab" were quoted, its two bytes would be read back as three. Asking for text is thus a
// wish that rendering may overrule.
TEST(ProfileFormat, TextsThatAreNotSingleTextsAreWrittenAsHex) {
    ProfileData d;
    d.set("S", "NoNul", "ab"s, true);
    d.set("S", "TwoNuls", "a\0b\0"s, true);
    d.set("S", "Empty", ""s, true);
    EXPECT_EQ(renderProfile(d), "[S]\nNoNul=#6162\nTwoNuls=#61006200\nEmpty=#\n");
}

// The second row of bytes holds whole sequences of two, three and four bytes, which stay as they
// are. In the third row C3 is not followed by a continuation byte, so it is escaped alone and the
// 28 after it remains a plain parenthesis; FF and the overlong C0 AF are escaped byte by byte. The
// last row has an encoded surrogate and a sequence cut short by the closing NUL.
TEST(ProfileFormat, EscapesControlsDelAndInvalidUtf8ButKeepsValidUtf8) {
    ProfileData d;
    d.set("S", "K",
          "\"\\\n\r\t\x01\x7F"
          "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xB5"
          "\xC3\x28\xFF\xC0\xAF"
          "\xED\xA0\x80\xE2\x82\0"s,
          true);
    EXPECT_EQ(renderProfile(d),
              "[S]\nK=\"\\\"\\\\\\n\\r\\t\\x01\\x7F\xC3\xA4\xE2\x82\xAC"
              "\xF0\x9F\x8E\xB5\\xC3(\\xFF\\xC0\\xAF\\xED\\xA0\\x80\\xE2\\x82\"\n");
}

// Any bytes under any valid names read back exactly, whichever form was written.
TEST(ProfileFormat, RandomValuesRoundTripExactly) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    ProfileData d;
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 0 to 39, so empty values occur too.
        std::string bytes(random() % 40, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random() % 256);
        }
        if (i % 3 == 0) {
            bytes.push_back('\0'); // often a single text
        }
        // The sections take turns, so entries are added to sections that are no longer the newest,
        // while the keys stay unique. Text is requested for even i and a NUL was added for
        // multiples of 3: 0, 6 and 12 have both, while 2 and 4 ask for text usually without a
        // closing NUL and so fall back to hex.
        d.set("S" + std::to_string(i % 7), "K" + std::to_string(i), bytes, i % 2 == 0);
    }
    ProfileData back = parseProfile(renderProfile(d));
    for (const ProfileSection& s : d.sections()) {
        for (const ProfileEntry& e : s.entries) {
            EXPECT_EQ(value(back, s.name.c_str(), e.key.c_str()), e.bytes) << e.key;
        }
    }
    // The loop above looks up just what the original holds. Comparing the two renderings also
    // catches extra entries, a changed order and a switch between text and hex.
    EXPECT_EQ(renderProfile(back), renderProfile(d));
}

TEST(ProfileFormat, NamesTheFileCannotHoldAreInvalid) {
    // Blanks at either end are refused because parsing trims them: " a" would come back as "a". A
    // line break would split the line in two.
    for (const char* bad : {"", " a", "a ", "a\nb", "a\x7F", "a\tb"}) {
        EXPECT_FALSE(isValidSectionName(bad)) << bad;
        EXPECT_FALSE(isValidKeyName(bad)) << bad;
    }
    // A closing bracket ends a section header but means nothing in a key, and an equals sign ends
    // a key but means nothing in a header. A key that starts with an opening bracket or a
    // semicolon would be read as a header or a comment.
    EXPECT_FALSE(isValidSectionName("a]b"));
    EXPECT_TRUE(isValidKeyName("a]b"));
    EXPECT_FALSE(isValidKeyName("a=b"));
    EXPECT_FALSE(isValidKeyName("[a"));
    EXPECT_FALSE(isValidKeyName(";a"));
    EXPECT_TRUE(isValidSectionName("a=b"));
    EXPECT_TRUE(isValidKeyName("Key With Spaces"));
}

TEST(Utf8, SequenceLengths) {
    EXPECT_EQ(utf8SequenceLength("\xC3\xA4"), 2u);
    EXPECT_EQ(utf8SequenceLength("\xEF\xBF\xBF"), 3u);
    // This is U+10FFFF, the highest code point; the next line is the sequence just above it.
    EXPECT_EQ(utf8SequenceLength("\xF4\x8F\xBF\xBF"), 4u);
    EXPECT_EQ(utf8SequenceLength("\xF4\x90\x80\x80"), 0u); // above U+10FFFF
    EXPECT_EQ(utf8SequenceLength("\xE0\x80\x80"), 0u);     // overlong
    EXPECT_EQ(utf8SequenceLength("\xED\xBF\xBF"), 0u);     // surrogate
    EXPECT_EQ(utf8SequenceLength("\xC3"), 0u);             // cut short
    // Plain ASCII gives 0 as well, so a result of 0 does not by itself mean that the byte is
    // invalid.
    EXPECT_EQ(utf8SequenceLength("a"), 0u);
}

} // namespace
