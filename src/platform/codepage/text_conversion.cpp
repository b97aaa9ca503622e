#include "platform/codepage/text_conversion.h"

#include "platform/codepage/multibyte_conversion.h"
#include "platform/codepage/single_byte_table.h"
#include "platform/codepage/utf8.h"

namespace {

void markInvalid(DecodedText& decoded, std::size_t offset) {
    decoded.text += UndecodableMark;
    decoded.invalidBytes.push_back(offset);
}

// Offset of the first byte that is not valid UTF-8 or begins an UndecodableMark, or npos.
std::size_t firstUnencodable(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = utf8CharacterLength(utf8.substr(i));
        if (n == 0 || utf8.substr(i, n) == UndecodableMark)
            return i;
        i += n;
    }
    return std::string_view::npos;
}

EncodedText refused(std::size_t at) {
    EncodedText result;
    result.refusedAt = at;
    return result;
}

// UTF-8 as a code page: valid characters as they are; the bytes of a mark are marks as well,
// since the mark is never a character of a text.
DecodedText decodeUtf8(std::string_view bytes) {
    DecodedText decoded;
    decoded.text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8CharacterLength(bytes.substr(i));
        if (n == 0 || bytes.substr(i, n) == UndecodableMark) {
            const std::size_t bad = n == 0 ? 1 : n;
            for (std::size_t k = 0; k < bad; ++k)
                markInvalid(decoded, i + k);
            i += bad;
            continue;
        }
        decoded.text.append(bytes.substr(i, n));
        i += n;
    }
    return decoded;
}

DecodedText decodeSingleByte(const CodePage& page, std::string_view bytes) {
    const SingleByteTable& table = singleByteTable(page);
    DecodedText decoded;
    decoded.text.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string_view character = table.character(static_cast<unsigned char>(bytes[i]));
        if (character.empty())
            markInvalid(decoded, i);
        else
            decoded.text.append(character);
    }
    return decoded;
}

EncodedText encodeSingleByte(const CodePage& page, std::string_view utf8) {
    const SingleByteTable& table = singleByteTable(page);
    EncodedText result;
    result.bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = utf8CharacterLength(utf8.substr(i));
        const int byte = n == 0 ? -1 : table.byteOf(utf8CodePoint(utf8.substr(i), n));
        if (byte < 0)
            return refused(i);
        result.bytes += static_cast<char>(byte);
        i += n;
    }
    result.ok = true;
    return result;
}

} // namespace

DecodedText decodeText(const CodePage& page, std::string_view bytes) {
    if (page.number == CodePageUtf8)
        return decodeUtf8(bytes);
    if (page.singleByte)
        return decodeSingleByte(page, bytes);
    return decodeMultibyte(page, bytes);
}

EncodedText encodeText(const CodePage& page, std::string_view utf8) {
    if (const std::size_t bad = firstUnencodable(utf8); bad != std::string_view::npos) {
        // Refuse there, unless the code page refuses an earlier character already.
        EncodedText before = encodeText(page, utf8.substr(0, bad));
        return before.ok ? refused(bad) : before;
    }
    if (page.number == CodePageUtf8) {
        EncodedText result;
        result.ok = true;
        result.bytes = std::string(utf8);
        return result;
    }
    if (page.singleByte)
        return encodeSingleByte(page, utf8);
    return encodeMultibyte(page, utf8);
}
