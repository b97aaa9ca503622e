/*
 * Encodes UTF-8 text into a limited number of code page bytes, whole if it fits and otherwise
 * character by character, sorting the input into kept, replaced and cut-off parts.
 */
#include "platform/codepage/fitted_text.h"

#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"

#include <algorithm>

namespace {

constexpr char Unencodable = '?';

} // namespace

FittedText fitText(const CodePage& page, std::string_view utf8, std::size_t limit) {
    FittedText fitted;
    // Most texts fit as they stand: encoded whole, they need no look at each character.
    if (EncodedText whole = encodeText(page, utf8); whole.ok && whole.bytes.size() <= limit) {
        fitted.text = utf8;
        fitted.bytes = std::move(whole.bytes);
        return fitted;
    }
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::string_view rest = utf8.substr(at);
        // At least 1, so that a byte that is no valid UTF-8 still moves the loop on.
        std::size_t length = std::max<std::size_t>(utf8CharacterLength(rest), 1);
        std::string_view character = rest.substr(0, length);
        EncodedText encoded = encodeText(page, character);
        std::size_t size = encoded.ok ? encoded.bytes.size() : 1;
        // With 29 of 30 bytes used, a two-byte character ends the loop, even if a shorter one
        // follows: text stays an unbroken start of the input.
        if (fitted.bytes.size() + size > limit)
            break;
        if (encoded.ok) {
            fitted.bytes += encoded.bytes;
        } else {
            fitted.bytes += Unencodable;
            fitted.unencodable += character;
        }
        fitted.text += character;
        at += length;
    }
    fitted.cutOff = utf8.substr(at);
    return fitted;
}
