/*
 * Holds the fixed list of supported code pages and finds entries by name, number or position.
 * Lookups return pointers into one static table, which stay valid for the whole run, and other
 * code identifies a page by its address there. A name is tried against the table first and then
 * against the aliases, which lead back to the table by number.
 */
#include "platform/codepage/code_pages.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace {

// Shift_JIS is read and written as Windows writes it (iconv's CP932): there 0x5C and 0x7E are
// the backslash and the tilde, which iconv's strict SHIFT_JIS turns into yen and overline.
constexpr std::array<CodePage, 16> table{{
    {819, "ISO-8859-1", "Western European (ISO-8859-1)", "ISO-8859-1", true},
    {923, "ISO-8859-15", "Western European with euro (ISO-8859-15)", "ISO-8859-15", true},
    {1252, "Windows-1252", "Western European (Windows-1252)", "WINDOWS-1252", true},
    {850, "CP850", "Western European (DOS, CP850)", "CP850", true},
    {437, "CP437", "United States (DOS, CP437)", "CP437", true},
    {912, "ISO-8859-2", "Central European (ISO-8859-2)", "ISO-8859-2", true},
    {1250, "Windows-1250", "Central European (Windows-1250)", "WINDOWS-1250", true},
    {915, "ISO-8859-5", "Cyrillic (ISO-8859-5)", "ISO-8859-5", true},
    {1251, "Windows-1251", "Cyrillic (Windows-1251)", "WINDOWS-1251", true},
    {878, "KOI8-R", "Cyrillic (KOI8-R)", "KOI8-R", true},
    {813, "ISO-8859-7", "Greek (ISO-8859-7)", "ISO-8859-7", true},
    {943, "Shift_JIS", "Japanese (Shift_JIS)", "CP932", false},
    {1386, "GBK", "Chinese Simplified (GBK)", "GBK", false},
    {950, "Big5", "Chinese Traditional (Big5)", "BIG5", false},
    {970, "EUC-KR", "Korean (EUC-KR)", "EUC-KR", false},
    {CodePageUtf8, "UTF-8", "Unicode (UTF-8)", "UTF-8", false},
}};

// An alias carries only a number, which must occur in the table; otherwise looking up the alias
// gives nullptr.
struct Alias {
    const char* name;
    ULONG number;
};
constexpr Alias aliases[] = {
    {"latin1", 819},        {"latin-1", 819},   {"ISO8859-1", 819}, {"latin9", 923},
    {"ISO8859-15", 923},    {"cp1252", 1252},   {"IBM850", 850},    {"IBM437", 437},
    {"latin2", 912},        {"ISO8859-2", 912}, {"cp1250", 1250},   {"ISO8859-5", 915},
    {"cp1251", 1251},       {"ISO8859-7", 813}, {"SJIS", 943},      {"cp936", 1386},
    {"UTF8", CodePageUtf8},
};

// Folds only A to Z, independent of the locale, and compares other bytes exactly. The
// four-iterator std::equal also demands equal lengths, so "cp125" does not match "cp1252".
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

} // namespace

std::span<const CodePage> codePages() {
    return table;
}

// Subtracts addresses, so page must be a reference to a table entry: a copy with equal fields
// fails the assert, or gives a meaningless index where NDEBUG removes it.
std::size_t codePageIndex(const CodePage& page) {
    assert(&page >= table.data() && &page < table.data() + table.size());
    return static_cast<std::size_t>(&page - table.data());
}

const CodePage* findCodePage(std::string_view name) {
    for (const CodePage& page : table) {
        // Display names are not searched. "cp932" finds the Shift_JIS entry here through its iconv
        // name.
        if (sameName(name, page.name) || sameName(name, page.iconvName))
            return &page;
    }
    for (const Alias& alias : aliases) {
        // "sjis" matches no table name, but its alias gives 943, and the lookup by number then
        // returns the Shift_JIS entry.
        if (sameName(name, alias.name))
            return findCodePage(alias.number);
    }
    return nullptr;
}

// The numbers in the table are distinct, so the first match is the only one.
const CodePage* findCodePage(ULONG number) {
    for (const CodePage& page : table) {
        if (page.number == number)
            return &page;
    }
    return nullptr;
}
