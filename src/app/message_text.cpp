#include "app/message_text.h"

#include "platform/codepage/utf8.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Length of the character at the front of text: a valid UTF-8 sequence, else one byte.
std::size_t characterAt(std::string_view text) {
    const std::size_t length = utf8CharacterLength(text);
    return length != 0 ? length : 1;
}

} // namespace

std::string messageText(PCSZ format, va_list values) {
    // Room for the longest UTF-8 character that starts below the limit, so it can be told
    // whole from cut.
    char text[MaxMessageLength + 4];
    std::vsnprintf(text, sizeof text, format, values);
    const std::string_view all(text, std::strlen(text));
    std::size_t end = 0;
    while (end < all.size()) {
        const std::size_t next = end + characterAt(all.substr(end));
        if (next > std::size_t(MaxMessageLength))
            break;
        end = next;
    }
    return std::string(all.substr(0, end));
}

ULONG characterCount(PCSZ text) {
    const std::string_view all(text, std::strlen(text));
    ULONG count = 0;
    for (std::size_t at = 0; at < all.size(); at += characterAt(all.substr(at)))
        ++count;
    return count;
}
