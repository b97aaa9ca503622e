#include "batch/text_columns.h"

#include "platform/codepage/utf8.h"

#include <algorithm>
#include <array>

namespace {

// Code points of another width than one, as fixed-width fonts and terminals draw them: the
// main blocks of East Asian wide and full-width letters (two columns) and of combining marks
// and zero-width characters (none). Sorted, not overlapping.
struct WidthRange {
    char32_t first, last;
    unsigned char columns;
};
constexpr std::array<WidthRange, 27> Ranges = {{
    {0x0300, 0x036F, 0},   // combining diacritical marks
    {0x0483, 0x0489, 0},   // combining Cyrillic marks
    {0x0591, 0x05BD, 0},   // Hebrew points
    {0x064B, 0x065F, 0},   // Arabic vowel marks
    {0x1100, 0x115F, 2},   // Hangul leading consonants
    {0x1AB0, 0x1AFF, 0},   // combining marks, extended
    {0x1DC0, 0x1DFF, 0},   // combining marks, supplement
    {0x200B, 0x200F, 0},   // zero-width space, joiners, direction marks
    {0x20D0, 0x20FF, 0},   // combining marks for symbols
    {0x2E80, 0x303E, 2},   // CJK radicals, symbols and punctuation
    {0x3041, 0x3096, 2},   // hiragana
    {0x3099, 0x309A, 0},   // combining kana voicing marks
    {0x309B, 0x33FF, 2},   // kana, bopomofo, Hangul compatibility letters, CJK compatibility
    {0x3400, 0x4DBF, 2},   // CJK ideographs, extension A
    {0x4E00, 0x9FFF, 2},   // CJK unified ideographs
    {0xA000, 0xA4CF, 2},   // Yi
    {0xA960, 0xA97F, 2},   // Hangul consonants, extended
    {0xAC00, 0xD7A3, 2},   // Hangul syllables
    {0xF900, 0xFAFF, 2},   // CJK compatibility ideographs
    {0xFE00, 0xFE0F, 0},   // variation selectors
    {0xFE10, 0xFE19, 2},   // vertical forms
    {0xFE20, 0xFE2F, 0},   // combining half marks
    {0xFE30, 0xFE6F, 2},   // CJK compatibility and small forms
    {0xFF00, 0xFF60, 2},   // full-width forms (half-width katakana after them take one)
    {0xFFE0, 0xFFE6, 2},   // full-width signs
    {0x1F300, 0x1F64F, 2}, // pictographs and emoticons
    {0x20000, 0x3FFFD, 2}, // CJK ideographs, supplementary planes
}};

ULONG columnsOf(char32_t codePoint) {
    auto range = std::upper_bound(Ranges.begin(), Ranges.end(), codePoint,
                                  [](char32_t c, const WidthRange& r) { return c < r.first; });
    if (range == Ranges.begin())
        return 1;
    --range;
    return codePoint <= range->last ? range->columns : 1;
}

} // namespace

ULONG textColumns(std::string_view text) {
    ULONG columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = utf8CharacterLength(text.substr(i));
        columns += n <= 1 ? 1 : columnsOf(utf8CodePoint(text.substr(i), n));
        i += std::max<std::size_t>(n, 1);
    }
    return columns;
}
