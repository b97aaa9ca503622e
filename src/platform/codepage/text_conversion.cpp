#include "platform/codepage/text_conversion.h"

#include "platform/codepage/multibyte_conversion.h"
#include "platform/codepage/single_byte_table.h"
#include "platform/codepage/utf8.h"

namespace {

// Appends a mark for the byte at offset, listing it where invalid is given.
void markInvalid(std::string& text, std::vector<std::size_t>* invalid, std::size_t offset) {
    text += UndecodableMark;
    if (invalid != nullptr)
        invalid->push_back(offset);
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
// since the mark is never a character of a text. True when nothing was marked.
bool decodeUtf8(std::string_view bytes, std::string& text, std::vector<std::size_t>* invalid) {
    text.reserve(text.size() + bytes.size());
    bool allDecoded = true;
    for (std::size_t i = 0; i < bytes.size();) {
        // A run of ASCII (no part of a mark) goes in whole.
        std::size_t ascii = i;
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
            ++ascii;
        text.append(bytes.substr(i, ascii - i));
        i = ascii;
        if (i == bytes.size())
            break;
        const std::size_t n = utf8CharacterLength(bytes.substr(i));
        if (n == 0 || bytes.substr(i, n) == UndecodableMark) {
            const std::size_t bad = n == 0 ? 1 : n;
            for (std::size_t k = 0; k < bad; ++k)
                markInvalid(text, invalid, i + k);
            allDecoded = false;
            i += bad;
            continue;
        }
        text.append(bytes.substr(i, n));
        i += n;
    }
    return allDecoded;
}

bool decodeSingleByte(const CodePage& page, std::string_view bytes, std::string& text,
                      std::vector<std::size_t>* invalid) {
    const SingleByteTable& table = singleByteTable(page);
    text.reserve(text.size() + bytes.size() * 2);
    bool allDecoded = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string_view character = table.character(static_cast<unsigned char>(bytes[i]));
        if (character.empty()) {
            markInvalid(text, invalid, i);
            allDecoded = false;
        } else {
            text.append(character);
        }
    }
    return allDecoded;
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
    DecodedText decoded;
    if (page.number == CodePageUtf8)
        decodeUtf8(bytes, decoded.text, &decoded.invalidBytes);
    else if (page.singleByte)
        decodeSingleByte(page, bytes, decoded.text, &decoded.invalidBytes);
    else
        decoded = decodeMultibyte(page, bytes);
    return decoded;
}

bool appendDecodedText(std::string& out, const CodePage& page, std::string_view bytes) {
    if (page.number == CodePageUtf8)
        return decodeUtf8(bytes, out, nullptr);
    if (page.singleByte)
        return decodeSingleByte(page, bytes, out, nullptr);
    DecodedText decoded = decodeMultibyte(page, bytes);
    out += decoded.text;
    return decoded.invalidBytes.empty();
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
