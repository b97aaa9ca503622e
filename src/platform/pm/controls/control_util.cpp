/*
 * Bounded copying and cutting of byte strings: copyText keeps its NUL inside the capacity, and
 * cutToBytes steps back to where a character begins.
 */
#include "platform/pm/controls/control_util.h"

#include "platform/codepage/utf8.h"

#include <algorithm>
#include <cstring>

namespace controls {

std::size_t copyText(std::string_view text, char* buffer, std::size_t capacity) {
    if (!buffer || capacity == 0)
        return 0;
    const std::size_t n = std::min(text.size(), capacity - 1);
    if (n > 0)
        std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

std::string_view cutToBytes(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t cut = limit;
    if (isValidUtf8(text)) {
        // text[cut] is the first byte left out: cutting "aé" at 2 finds the second byte of é
        // there, so cut drops to 1.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    return text.substr(0, cut);
}

} // namespace controls
