/*
 * Validates, reads and writes UTF-8 one character at a time, keeping no state between calls. The
 * rules for multi-byte sequences sit in utf8SequenceLength; utf8CharacterLength adds ASCII, and
 * isValidUtf8 walks a text by the lengths it returns. utf8CodePoint checks nothing itself, so its
 * length must come from utf8CharacterLength and not be 0. The control character functions look at
 * bytes alone and accept invalid UTF-8.
 */
#include "platform/codepage/utf8.h"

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
    // Indexed by n, the smallest code point that needs that many bytes. The lead byte tests let
    // some bad sequences through: E0 80 80 gives 0 (overlong), ED A0 80 gives D800 (a surrogate),
    // F4 90 80 80 gives 110000 (too large).
    static constexpr unsigned long minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

std::size_t utf8CharacterLength(std::string_view s) {
    if (s.empty())
        return 0;
    if (static_cast<unsigned char>(s[0]) < 0x80)
        return 1;
    return utf8SequenceLength(s);
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8CharacterLength(s.substr(i));
        if (n == 0)
            return false;
        // n is at least 1 here, so the loop always advances.
        i += n;
    }
    return true;
}

char32_t utf8CodePoint(std::string_view s, std::size_t length) {
    // Indexed by length, the payload bits of the lead byte: E2 82 AC with length 3 starts from 2
    // and ends as 20AC.
    static constexpr unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t cp = static_cast<unsigned char>(s[0]) & leadMask[length];
    for (std::size_t i = 1; i < length; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t controlCharacterLength(std::string_view s) {
    if (s.empty())
        return 0;
    unsigned char first = static_cast<unsigned char>(s[0]);
    if (first < 0x20 || first == 0x7F)
        return 1;
    // The size test comes before s[1] is read; a lone C2 at the end gives 0.
    bool c1 = first == 0xC2 && s.size() >= 2 && static_cast<unsigned char>(s[1]) >= 0x80 &&
              static_cast<unsigned char>(s[1]) < 0xA0;
    return c1 ? 2 : 0;
}

std::string withoutControlCharacters(std::string_view s, char replacement) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t control = controlCharacterLength(s.substr(i));
        if (control != 0) {
            out += replacement;
            i += control;
        } else {
            // Stepping by single bytes cannot find a false control inside a valid character, as
            // continuation bytes are 80 to BF.
            out += s[i++];
        }
    }
    return out;
}
