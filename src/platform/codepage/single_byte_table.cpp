/*
 * Builds the two-way table of a single-byte code page. The constructor decodes the byte values in
 * ascending order, and define fills both directions together, so the lowest byte keeps a character
 * that several bytes share. singleByteTable builds a page's table on first request and returns
 * that same one afterwards.
 */
#include "platform/codepage/single_byte_table.h"

#include "platform/codepage/iconv_handle.h"
#include "platform/codepage/utf8.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

SingleByteTable::SingleByteTable(const CodePage& page) {
    // define calls byteOf before storing, so entries must read as absent from the start; 0 would
    // mean byte 0.
    lowCodePoints.fill(-1);
    for (unsigned b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        std::string character;
        if (page.number == CodePageLatin1)
            appendUtf8(character, b); // ISO-8859-1 is the first 256 code points, iconv or not
        else if (!iconvConvert(page, Direction::decode, {&byte, 1}, character).complete)
            continue;
        define(static_cast<unsigned char>(b), character);
    }
}

void SingleByteTable::define(unsigned char byte, std::string_view character) {
    const std::size_t n = utf8CharacterLength(character);
    // One character, and not the mark of undecodable bytes; a character that an earlier byte
    // already has would not encode back to this byte, so this byte stays undefined.
    if (n == 0 || n != character.size() || n > utf8[byte].size() || character == "\xEF\xBF\xBD")
        return;
    const char32_t cp = utf8CodePoint(character, n);
    if (byteOf(cp) >= 0)
        return;
    std::copy(character.begin(), character.end(), utf8[byte].begin());
    length[byte] = static_cast<std::uint8_t>(n);
    if (cp < lowCodePoints.size()) {
        lowCodePoints[cp] = byte;
        return;
    }
    reverse.emplace_back(cp, byte);
    // Sorted again after each insertion, because the next define already searches it through
    // byteOf.
    std::sort(reverse.begin(), reverse.end());
}

int SingleByteTable::byteOf(char32_t codePoint) const {
    if (codePoint < lowCodePoints.size())
        return lowCodePoints[codePoint];
    // Pairs compare by code point first and 0 is the lowest byte, so this finds the code point's
    // entry if present.
    auto it = std::lower_bound(reverse.begin(), reverse.end(),
                               std::pair<char32_t, unsigned char>(codePoint, 0));
    return it != reverse.end() && it->first == codePoint ? it->second : -1;
}

const SingleByteTable& singleByteTable(const CodePage& page) {
    static std::mutex lock;
    static std::vector<std::unique_ptr<SingleByteTable>> tables(codePages().size());
    // Held while building too, so concurrent first requests create one table.
    const std::lock_guard<std::mutex> guard(lock);
    std::unique_ptr<SingleByteTable>& table = tables[codePageIndex(page)];
    if (!table)
        table = std::make_unique<SingleByteTable>(page);
    return *table;
}
