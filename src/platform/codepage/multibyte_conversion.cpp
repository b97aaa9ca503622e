#include "platform/codepage/multibyte_conversion.h"

#include "platform/codepage/iconv_handle.h"
#include "platform/codepage/utf8.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The whole input converted, with nothing converted irreversibly; else nothing.
std::optional<std::string> convertExactly(const CodePage& page, Direction direction,
                                          std::string_view input) {
    std::string out;
    const IconvResult r = iconvConvert(page, direction, input, out);
    if (!r.complete || r.irreversible)
        return std::nullopt;
    return out;
}

// True when text, which iconv decoded from bytes, encodes back to exactly those bytes.
bool encodesBack(const CodePage& page, std::string_view text, std::string_view bytes) {
    if (text.find(UndecodableMark) != std::string_view::npos)
        return false;
    const std::optional<std::string> encoded = convertExactly(page, Direction::encode, text);
    return encoded && *encoded == bytes;
}

// True when bytes, which iconv encoded from text, decode back to exactly that text.
bool decodesBack(const CodePage& page, std::string_view bytes, std::string_view text) {
    const std::optional<std::string> decoded = convertExactly(page, Direction::decode, bytes);
    return decoded && *decoded == text;
}

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether every ASCII byte is its own character in the code page (asked once per page).
bool asciiIsItself(const CodePage& page) {
    thread_local std::vector<signed char> known(codePages().size()); // 0 unknown, 1 yes, -1 no
    const std::size_t index = codePageIndex(page);
    if (known[index] == 0) {
        bool same = true;
        for (unsigned b = 0; b < 0x80 && same; ++b) {
            const char byte = static_cast<char>(b);
            same = encodesBack(page, {&byte, 1}, {&byte, 1}) &&
                   decodesBack(page, {&byte, 1}, {&byte, 1});
        }
        known[index] = same ? 1 : -1;
    }
    return known[index] > 0;
}

void markInvalid(DecodedText& decoded, std::size_t offset, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        decoded.text += UndecodableMark;
        decoded.invalidBytes.push_back(offset + k);
    }
}

// The length of the one character at the start of bytes (its shortest decodable prefix), with
// its text; 0 when no prefix of up to four bytes decodes.
std::size_t decodeOneCharacter(const CodePage& page, std::string_view bytes, std::string& text) {
    for (std::size_t k = 1; k <= std::min<std::size_t>(4, bytes.size()); ++k) {
        text.clear();
        if (iconvConvert(page, Direction::decode, bytes.substr(0, k), text).complete)
            return k;
    }
    return 0;
}

// A run that iconv decoded whole but that does not read back the same: character by
// character, keeping those that do and marking the bytes of those that do not.
void appendCarefully(const CodePage& page, std::string_view run, std::size_t offset,
                     DecodedText& decoded) {
    std::string character;
    for (std::size_t i = 0; i < run.size();) {
        const std::size_t k = decodeOneCharacter(page, run.substr(i), character);
        if (k == 0) {
            markInvalid(decoded, offset + i, 1);
            ++i;
            continue;
        }
        if (encodesBack(page, character, run.substr(i, k)))
            decoded.text += character;
        else
            markInvalid(decoded, offset + i, k);
        i += k;
    }
}

} // namespace

DecodedText decodeMultibyte(const CodePage& page, std::string_view bytes) {
    DecodedText decoded;
    if (isAscii(bytes) && asciiIsItself(page)) {
        decoded.text = std::string(bytes);
        return decoded;
    }
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::string chunk;
        const IconvResult r = iconvConvert(page, Direction::decode, bytes.substr(pos), chunk);
        const std::string_view run = bytes.substr(pos, r.consumed);
        if (!r.irreversible && encodesBack(page, chunk, run))
            decoded.text += chunk;
        else
            appendCarefully(page, run, pos, decoded);
        pos += r.consumed;
        if (!r.complete) {
            // An invalid or cut-off sequence: its first byte is marked, reading goes on after it.
            markInvalid(decoded, pos, 1);
            ++pos;
        }
    }
    return decoded;
}

EncodedText encodeMultibyte(const CodePage& page, std::string_view utf8) {
    EncodedText result;
    if (isAscii(utf8) && asciiIsItself(page)) {
        result.ok = true;
        result.bytes = std::string(utf8);
        return result;
    }
    if (std::optional<std::string> whole = convertExactly(page, Direction::encode, utf8);
        whole && decodesBack(page, *whole, utf8)) {
        result.ok = true;
        result.bytes = std::move(*whole);
        return result;
    }
    // Find the first character that does not encode, or does not read back.
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = utf8CharacterLength(utf8.substr(i));
        const std::string_view character = utf8.substr(i, n);
        std::optional<std::string> bytes = convertExactly(page, Direction::encode, character);
        if (!bytes || !decodesBack(page, *bytes, character)) {
            result.refusedAt = i;
            result.bytes.clear();
            return result;
        }
        result.bytes += *bytes;
        i += n;
    }
    result.ok = true; // each character alone reads back, so the whole text does
    return result;
}
