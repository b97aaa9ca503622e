// The 256 characters of a single-byte code page and the way back, read from iconv once per
// code page and kept: converting a byte is then a look-up. Internal to codepage/.
#pragma once

#include "platform/codepage/code_pages.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class SingleByteTable {
public:
    explicit SingleByteTable(const CodePage& page);

    // The UTF-8 form of the byte's character; empty when the code page does not define it.
    std::string_view character(unsigned char byte) const {
        return {utf8[byte].data(), length[byte]};
    }
    // The byte of a code point, or -1 when the code page has no such character.
    int byteOf(char32_t codePoint) const;

private:
    void define(unsigned char byte, std::string_view character);

    std::array<std::array<char, 4>, 256> utf8{};
    std::array<std::uint8_t, 256> length{};
    std::array<short, 256> lowCodePoints; // the byte of each code point below 256, or -1
    std::vector<std::pair<char32_t, unsigned char>> reverse; // the others, sorted by code point
};

// The table of a single-byte code page (page.singleByte), built at its first use.
const SingleByteTable& singleByteTable(const CodePage& page);
