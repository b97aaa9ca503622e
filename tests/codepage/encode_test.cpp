// Encoding: characters the code page cannot hold are refused at their offset, never replaced;
// the mark of undecodable bytes is refused everywhere; the byte length is what limits count.
#include "page_by_name.h"
#include "platform/codepage/code_pages.h"
#include "platform/codepage/text_conversion.h"
#include "support/repeated_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One text that the code page must refuse. refusedAt is a byte offset into the UTF-8 text, not a
// count of characters: "Мир é" is refused at 7, after three two-byte letters and a space.
struct RefusalCase {
    const char* what;
    const char* name;
    std::string text;
    std::size_t refusedAt;
};
// Must stay above refusalCases: both are built at run time in the order they stand here, and rows
// of the table append M to their text.
const std::string M(UndecodableMark);
const RefusalCase refusalCases[] = {
    {"Cyrillic in Latin-1", "ISO-8859-1", "Москва", 0},
    {"the euro sign in Latin-1", "ISO-8859-1", "Caf€", 3},
    {"the euro sign in Latin-9 is fine, a Cyrillic letter after it is not", "ISO-8859-15", "€ д",
     4},
    {"Latin in KOI8-R", "KOI8-R", "Мир é", 7},
    {"Japanese in Windows-1252", "Windows-1252", "ab東", 2},
    {"an accented letter in Shift_JIS", "Shift_JIS", "東é", 3},
    {"Korean in GBK", "GBK", "北서", 3},
    {"Japanese kana in Big5", "Big5", "台タ", 3},
    {"a character beyond the BMP in EUC-KR", "EUC-KR", "서\xF0\x9F\x8E\xB5", 3},
    {"the mark in UTF-8", "UTF-8", "ab" + M, 2},
    {"the mark in Latin-1", "ISO-8859-1", "é" + M, 2},
    {"the mark in GBK", "GBK", "x" + M, 1},
    {"bytes that are not UTF-8", "UTF-8", "ab\xE9", 2},
    {"bytes that are not UTF-8, in Latin-1", "ISO-8859-1", "ab\xE9", 2},
    {"a Cyrillic letter before bytes that are not UTF-8", "ISO-8859-1", "aд\xE9", 1},
};

// Even where the start of a text would encode, as "ab" does in "ab東", a refusal must leave bytes
// empty, so a caller never gets a shortened text. The offset points to the first byte of the
// refused character or invalid sequence.
TEST(Encode, CharactersTheCodePageCannotHoldAreRefused) {
    for (const RefusalCase& c : refusalCases) {
        const EncodedText encoded = encodeText(page(c.name), c.text);
        EXPECT_FALSE(encoded.ok) << c.what;
        EXPECT_EQ(encoded.refusedAt, c.refusedAt) << c.what;
        EXPECT_TRUE(encoded.bytes.empty()) << c.what;
    }
}

// 30 accented letters take 30 bytes in a single-byte code page but 60 in UTF-8: the length a
// 30-byte tag field counts.
struct LengthCase {
    const char* name;
    std::string text;
    // Expected size of the encoded bytes, which can differ from the size of the UTF-8 text.
    std::size_t bytes;
};
// "Москва" is 12 bytes in UTF-8 but 6 in Windows-1251, and "東京" drops from 6 to 4 in Shift_JIS, so
// a length taken from the input would fail these rows.
const LengthCase lengthCases[] = {
    {"ISO-8859-1", repeated("é", 30), 30},
    {"UTF-8", repeated("é", 30), 60},
    {"Windows-1251", "Москва", 6},
    {"Shift_JIS", "東京", 4},
    {"UTF-8", "東京", 6},
};

TEST(Encode, TheLengthIsCountedInBytesOfTheCodePage) {
    for (const LengthCase& c : lengthCases) {
        const EncodedText encoded = encodeText(page(c.name), c.text);
        // Stops at a refusal, whose empty bytes would otherwise show up as a misleading size
        // mismatch.
        ASSERT_TRUE(encoded.ok) << c.name;
        EXPECT_EQ(encoded.bytes.size(), c.bytes) << c.name << " " << c.text;
    }
}

TEST(Encode, EmptyAndAsciiTextsAreThemselvesEverywhere) {
    // Walks the whole list, so a code page added there is tested without a change here.
    for (const CodePage& p : codePages()) {
        EXPECT_TRUE(encodeText(p, "").ok) << p.name;
        // The sample holds no backslash or tilde, two ASCII characters that some Shift_JIS tables
        // do not map to themselves.
        const EncodedText ascii = encodeText(p, "Track 07 - (live) [2001] a_b");
        EXPECT_TRUE(ascii.ok) << p.name;
        EXPECT_EQ(ascii.bytes, "Track 07 - (live) [2001] a_b") << p.name;
    }
}

// Longer texts of the multibyte code pages, mixed with ASCII, as a tag would hold them.
struct RoundTripCase {
    const char* name;
    const char* text;
};
const RoundTripCase roundTripCases[] = {
    {"Shift_JIS", "宇多田ヒカル - First Love (1999) ①"},
    {"GBK", "王菲 - 红豆 《唱游》 1998"},
    {"Big5", "周杰倫 - 晴天 (葉惠美)"},
    {"EUC-KR", "아이유 - 좋은 날 (Real)"},
    {"UTF-8", "Sigur Rós – Hoppípolla 🎵"},
};

// Encodes and decodes with the same page, so an error made alike in both directions would pass
// here; the fixed byte counts of the length test complement it.
TEST(Encode, MultibyteTextsRoundTrip) {
    for (const RoundTripCase& c : roundTripCases) {
        const EncodedText encoded = encodeText(page(c.name), c.text);
        ASSERT_TRUE(encoded.ok) << c.name << " refused at " << encoded.refusedAt;
        const DecodedText decoded = decodeText(page(c.name), encoded.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.name;
        EXPECT_TRUE(decoded.invalidBytes.empty()) << c.name;
    }
}

} // namespace
