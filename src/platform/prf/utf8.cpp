/*
 * Decodes the multi-byte sequence at the start of a string and accepts it only when its lead byte,
 * its continuation bytes and the resulting code point all pass.
 */
#include "platform/prf/utf8.h"

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

std::size_t utf8SequenceLength(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    unsigned char c = static_cast<unsigned char>(s[0]);
    std::size_t n;
    unsigned long cp;
    if (c >= 0xC2 && c <= 0xDF) { // 110xxxxx; C0 and C1 would be overlong
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) { // 1110xxxx
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) { // 11110xxx up to U+10FFFF
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n) {
        return 0;
    }
    for (std::size_t i = 1; i < n; ++i) {
        unsigned char cc = static_cast<unsigned char>(s[i]);
        if (!isContinuation(cc)) {
            return 0;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr unsigned long minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The lead byte alone lets bad forms through: E0 80 80 decodes to 0, below the 0x800 that
    // three bytes require, and F4 90 80 80 gives 0x110000.
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}
