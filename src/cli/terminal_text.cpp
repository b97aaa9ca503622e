#include "cli/terminal_text.h"

#include "cli/locale_text.h"
#include "platform/codepage/utf8.h"

#include <algorithm>

std::string printable(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = std::max<std::size_t>(utf8CharacterLength(utf8.substr(i)), 1);
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        if (c < 0x20 || c == 0x7F || c1)
            out += '?';
        else
            out.append(utf8.substr(i, n));
        i += n;
    }
    return localeFromUtf8(out);
}

std::string shownPath(std::string_view path) {
    std::string out;
    for (std::size_t i = 0; i < path.size();) {
        std::size_t n = utf8CharacterLength(path.substr(i));
        if (n == 0) {
            out += "\\x" + hexBytes(path.substr(i, 1));
            ++i;
            continue;
        }
        out.append(path.substr(i, n));
        i += n;
    }
    return printable(out);
}

std::string hexBytes(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    for (char c : bytes) {
        hex += Digits[static_cast<unsigned char>(c) >> 4];
        hex += Digits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}
