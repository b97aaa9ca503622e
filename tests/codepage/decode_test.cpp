// Decoding: every byte of every single-byte code page reads and writes back as itself where
// the code page defines it; real texts of every code page (bytes from Python's codecs) decode
// to their characters; bytes that cannot be decoded show as marks at known offsets.
#include "page_by_name.h"
#include "platform/codepage/code_pages.h"
#include "platform/codepage/text_conversion.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The bytes each single-byte code page leaves undefined.
struct UndefinedCase {
    const char* name;
    std::vector<int> undefined;
};
const UndefinedCase undefinedCases[] = {
    {"ISO-8859-1", {}},
    {"ISO-8859-2", {}},
    {"ISO-8859-5", {}},
    {"ISO-8859-7", {0xAE, 0xD2, 0xFF}},
    {"ISO-8859-15", {}},
    {"Windows-1250", {0x81, 0x83, 0x88, 0x90, 0x98}},
    {"Windows-1251", {0x98}},
    {"Windows-1252", {0x81, 0x8D, 0x8F, 0x90, 0x9D}},
    {"CP437", {}},
    {"CP850", {}},
    {"KOI8-R", {}},
};

const UndefinedCase* undefinedCaseOf(const CodePage& p) {
    for (const UndefinedCase& c : undefinedCases) {
        if (findCodePage(std::string_view(c.name)) == &p)
            return &c;
    }
    return nullptr;
}

TEST(Decode, EveryByteOfASingleByteCodePageRoundTripsWhereItIsDefined) {
    for (const CodePage& p : codePages()) {
        if (!p.singleByte)
            continue;
        const UndefinedCase* c = undefinedCaseOf(p);
        ASSERT_NE(c, nullptr) << p.name << " needs its row in undefinedCases";
        std::vector<int> undefined;
        for (int b = 0; b < 256; ++b) {
            const std::string byte(1, char(b));
            const DecodedText decoded = decodeText(p, byte);
            if (!decoded.invalidBytes.empty()) {
                EXPECT_EQ(decoded.text, UndecodableMark) << p.name << " byte " << b;
                undefined.push_back(b);
                continue;
            }
            const EncodedText back = encodeText(p, decoded.text);
            EXPECT_TRUE(back.ok && back.bytes == byte) << p.name << " byte " << b;
        }
        EXPECT_EQ(undefined, c->undefined) << p.name;
    }
}

// Texts in each code page, as Python's codecs encode them (Shift_JIS as cp932).
struct TextCase {
    const char* name;
    std::string bytes;
    std::string text;
};
const TextCase textCases[] = {
    {"ISO-8859-1",
     "Caf\xE9 \xFC"
     "ber",
     "Café über"},
    {"ISO-8859-15", "Prix 5 \xA4", "Prix 5 €"},
    {"Windows-1252", "Prix 5 \x80 \x96 \x93oui\x94", "Prix 5 € – “oui”"},
    {"CP850", "Caf\x82", "Café"},
    {"CP437", "M\x81ller \xAB", "Müller ½"},
    {"ISO-8859-2",
     "\xA3\xF3"
     "d\xBC",
     "Łódź"},
    {"Windows-1250",
     "\xA3\xF3"
     "d\x9F \x8A\x9D"
     "astn\xFD",
     "Łódź Šťastný"},
    {"ISO-8859-5", "\xBC\xDE\xE1\xDA\xD2\xD0", "Москва"},
    {"Windows-1251", "\xCC\xEE\xF1\xEA\xE2\xE0", "Москва"},
    {"KOI8-R", "\xED\xCF\xD3\xCB\xD7\xC1", "Москва"},
    {"ISO-8859-7", "\xC1\xE8\xDE\xED\xE1", "Αθήνα"},
    {"Shift_JIS", "\x93\x8C\x8B\x9E\x83^\x83\x8F\x81[\\~", "東京タワー\\~"},
    {"GBK", "\xB1\xB1\xBE\xA9\xBB\xB6\xD3\xAD\xC4\xE3", "北京欢迎你"},
    {"Big5", "\xA5x\xA5_\xA8\xAE\xAF\xB8", "台北車站"},
    {"EUC-KR", "\xBC\xAD\xBF\xEF\xC6\xAF\xBA\xB0\xBD\xC3", "서울특별시"},
    {"UTF-8",
     "\xC3\x86r\xC3\xB8sk\xC3\xB8"
     "bing",
     "Ærøskøbing"},
};

TEST(Decode, RealTextsDecodeAndEncodeBack) {
    for (const TextCase& c : textCases) {
        const DecodedText decoded = decodeText(page(c.name), c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.name;
        EXPECT_TRUE(decoded.invalidBytes.empty()) << c.name;
        const EncodedText encoded = encodeText(page(c.name), c.text);
        EXPECT_TRUE(encoded.ok) << c.name << " refused at " << encoded.refusedAt;
        EXPECT_EQ(encoded.bytes, c.bytes) << c.name;
    }
}

// Bytes the code page cannot decode: one mark each, their offsets listed, the rest decoded.
struct InvalidCase {
    const char* what;
    const char* name;
    std::string bytes;
    std::string text;
    std::vector<std::size_t> invalid;
};
const std::string M(UndecodableMark);
const InvalidCase invalidCases[] = {
    {"Latin-1 bytes read as UTF-8",
     "UTF-8",
     "Caf\xE9 \xFC"
     "ber",
     "Caf" + M + " " + M + "ber",
     {3, 5}},
    {"a UTF-8 sequence cut short", "UTF-8", "ab\xE2\x82", "ab" + M + M, {2, 3}},
    {"an overlong UTF-8 form", "UTF-8", "\xC0\xAF", M + M, {0, 1}},
    {"a UTF-8 surrogate", "UTF-8", "\xED\xA0\x80", M + M + M, {0, 1, 2}},
    // A replacement character in the bytes would read back as a mark: it is marked too.
    {"the mark's own bytes", "UTF-8", "x\xEF\xBF\xBD", "x" + M + M + M, {1, 2, 3}},
    {"a byte Windows-1252 leaves undefined",
     "Windows-1252",
     "a\x81"
     "b",
     "a" + M + "b",
     {1}},
    {"a lead byte at the end", "Shift_JIS", "A\x93", "A" + M, {1}},
    {"a lead byte before a byte that cannot follow it", "GBK", "\x81 x", M + " x", {0}},
    {"a Big5 lead byte alone", "Big5", "\xA5", M, {0}},
    {"an EUC-KR lead byte before ASCII",
     "EUC-KR",
     "\xB0"
     "A",
     M + "A",
     {0}},
    {"a good character after a bad one", "Shift_JIS", "\xFF\x93\x8C", M + "東", {0}},
    {"nothing at all", "Shift_JIS", "", "", {}},
};

TEST(Decode, UndecodableBytesAreMarkedOneByOne) {
    for (const InvalidCase& c : invalidCases) {
        const DecodedText decoded = decodeText(page(c.name), c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.what;
        EXPECT_EQ(decoded.invalidBytes, c.invalid) << c.what;
    }
}

// Appending gives decodeText's text after what out held, and says whether nothing was marked;
// valid texts of each kind of code page as well as the marked ones above.
TEST(Decode, AppendingGivesTheSameTextAfterWhatWasThere) {
    std::vector<InvalidCase> cases(std::begin(invalidCases), std::end(invalidCases));
    cases.push_back({"valid UTF-8", "UTF-8", "Caf\xC3\xA9", "", {}});
    cases.push_back({"Windows-1251", "Windows-1251", "\xCC\xEE\xF1", "", {}});
    cases.push_back({"Shift_JIS", "Shift_JIS", "\x93\x8C\x8B\x9E", "", {}});
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = "before|";
        bool allDecoded = appendDecodedText(out, page(c.name), c.bytes);
        const DecodedText decoded = decodeText(page(c.name), c.bytes);
        EXPECT_EQ(out, "before|" + decoded.text);
        EXPECT_EQ(allDecoded, decoded.invalidBytes.empty());
    }
}

// The default tag character set keeps every byte: nothing is ever marked.
TEST(Decode, Latin1DecodesEveryByteSequence) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const DecodedText decoded = decodeText(page("ISO-8859-1"), all);
    EXPECT_TRUE(decoded.invalidBytes.empty());
    EXPECT_EQ(encodeText(page("ISO-8859-1"), decoded.text).bytes, all);
}

} // namespace
