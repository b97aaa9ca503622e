// Fuzz target for the code page conversions. The first byte chooses the code page; the rest is
// read as bytes of that code page and, separately, as a UTF-8 text to encode.
//  - Decoding marks exactly the listed bytes; without marks the text encodes back to the
//    bytes, with marks encoding stops at the first one.
//  - Encoding that succeeds decodes back to the text; a refusal names a character after a part
//    that encodes.
#include "platform/codepage/code_pages.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

std::size_t countMarks(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find(UndecodableMark); at != std::string_view::npos;
         at = text.find(UndecodableMark, at + UndecodableMark.size()))
        ++count;
    return count;
}

void checkDecoding(const CodePage& page, std::string_view bytes) {
    const DecodedText decoded = decodeText(page, bytes);
    check(isValidUtf8(decoded.text));
    check(countMarks(decoded.text) == decoded.invalidBytes.size());
    for (std::size_t i = 0; i < decoded.invalidBytes.size(); ++i) {
        check(decoded.invalidBytes[i] < bytes.size());
        check(i == 0 || decoded.invalidBytes[i - 1] < decoded.invalidBytes[i]);
    }
    const EncodedText back = encodeText(page, decoded.text);
    if (decoded.invalidBytes.empty()) {
        check(back.ok && back.bytes == bytes);
    } else {
        check(!back.ok && back.refusedAt == decoded.text.find(UndecodableMark));
    }
}

void checkEncoding(const CodePage& page, std::string_view text) {
    const EncodedText encoded = encodeText(page, text);
    if (encoded.ok) {
        const DecodedText decoded = decodeText(page, encoded.bytes);
        check(decoded.invalidBytes.empty() && decoded.text == text);
        return;
    }
    check(encoded.refusedAt < text.size() && encoded.bytes.empty());
    check(encodeText(page, text.substr(0, encoded.refusedAt)).ok);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto pages = codePages();
    const CodePage& page = pages[data[0] % pages.size()];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    checkDecoding(page, rest);
    checkEncoding(page, rest);
    return 0;
}
