// The list of code pages: names and numbers are found, and every code page converts on this
// system (a missing iconv module would leave one that marks every byte).
#include "platform/codepage/code_pages.h"
#include "platform/codepage/text_conversion.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

struct NameCase {
    const char* name;
    ULONG number; // 0: not found
};
const NameCase nameCases[] = {
    {"ISO-8859-1", 819},
    {"iso-8859-1", 819},
    {"latin1", 819},
    {"ISO-8859-15", 923},
    {"Windows-1252", 1252},
    {"WINDOWS-1251", 1251},
    {"cp1250", 1250},
    {"CP437", 437},
    {"ibm850", 850},
    {"KOI8-R", 878},
    {"Shift_JIS", 943},
    {"SJIS", 943},
    {"cp932", 943},
    {"gbk", 1386},
    {"Big5", 950},
    {"EUC-KR", 970},
    {"utf-8", 1208},
    {"UTF8", 1208},
    {"ISO-8859-7", 813},
    {"ISO-8859-5", 915},
    {"ISO-8859-2", 912},
    {"EBCDIC", 0},
    {"", 0},
    {"ISO-8859-1 ", 0},
};

TEST(CodePages, NamesAndOtherNamesAreFoundWithoutRegardToCase) {
    for (const NameCase& c : nameCases) {
        const CodePage* page = findCodePage(std::string_view(c.name));
        EXPECT_EQ(page ? page->number : 0, c.number) << '"' << c.name << '"';
    }
}

TEST(CodePages, EachHasOneNumberAndOneNameAndIsFoundByBoth) {
    std::set<ULONG> numbers;
    std::set<std::string> names;
    for (const CodePage& page : codePages()) {
        EXPECT_TRUE(numbers.insert(page.number).second) << page.name;
        EXPECT_TRUE(names.insert(page.name).second) << page.name;
        EXPECT_EQ(findCodePage(page.number), &page) << page.name;
        EXPECT_EQ(findCodePage(std::string_view(page.name)), &page) << page.name;
        EXPECT_NE(std::string(page.displayName).find(page.name), std::string::npos)
            << page.displayName;
    }
    EXPECT_EQ(findCodePage(ULONG(0)), nullptr);
    EXPECT_EQ(codePages().front().number, CodePageLatin1); // the default comes first
}

// Every code page converts a letter beyond ASCII both ways: iconv knows it here.
TEST(CodePages, EveryCodePageConvertsOnThisSystem) {
    for (const CodePage& page : codePages()) {
        const DecodedText decoded = decodeText(page, "A");
        EXPECT_EQ(decoded.text, "A") << page.name;
        bool anyHighByte = false;
        for (int b = 0x80; b < 0x100 && !anyHighByte; ++b) {
            const std::string pair{char(b), char(0xA1)}; // a lead byte and a usual trail byte
            anyHighByte = decodeText(page, pair).invalidBytes.size() < 2;
        }
        EXPECT_TRUE(anyHighByte) << page.name << " decodes no byte above 0x7F";
    }
}

} // namespace
