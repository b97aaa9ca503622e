/*
 * Measures and cuts text in the bytes a code page would need. characterLength sets the step by
 * which the others walk a text, and characterBytes gives the cost of each step.
 */
#include "platform/pm/controls/field_bytes.h"

#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"
#include "platform/pm/controls/control_util.h"

namespace controls {

std::size_t characterLength(std::string_view text) {
    if (text.empty())
        return 0;
    const std::size_t n = utf8CharacterLength(text);
    // Never 0 for a text with bytes in it, or the loops that advance by this length would not end.
    return n == 0 ? 1 : n;
}

std::optional<std::size_t> characterBytes(const CodePage* page, std::string_view character) {
    if (page == nullptr)
        return character.size();
    const EncodedText encoded = encodeText(*page, character);
    if (!encoded.ok)
        return std::nullopt;
    return encoded.bytes.size();
}

std::size_t textBytes(const CodePage* page, std::string_view text) {
    if (page == nullptr)
        return text.size();
    // Encoding the whole text at once settles the usual case; one character the page lacks makes
    // it fail, and the sum below is needed.
    if (const EncodedText whole = encodeText(*page, text); whole.ok)
        return whole.bytes.size();
    std::size_t total = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = characterLength(text.substr(i));
        total += characterBytes(page, text.substr(i, n)).value_or(1);
        i += n;
    }
    return total;
}

std::string_view cutToLimit(const CodePage* page, std::string_view text, std::size_t limit) {
    if (page == nullptr)
        return cutToBytes(text, limit);
    std::size_t total = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = characterLength(text.substr(i));
        const std::size_t bytes = characterBytes(page, text.substr(i, n)).value_or(1);
        // Stops at the first character that does not fit, even if a shorter one follows, because
        // the result must be a prefix; typedPart skips such a character instead.
        if (total + bytes > limit)
            break;
        total += bytes;
        i += n;
    }
    return text.substr(0, i);
}

} // namespace controls
