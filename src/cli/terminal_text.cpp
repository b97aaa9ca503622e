/*
 * Replaces control characters in text bound for a terminal with "?" and converts it to the
 * locale's character set where that is not UTF-8. appendTerminalText does the filtering, and the
 * functions for lines, paths and locale text lead to it; paths first get their invalid bytes
 * spelled out in hexadecimal.
 */
#include "cli/terminal_text.h"

#include "cli/locale_text.h"
#include "platform/codepage/utf8.h"

namespace {

bool isC0OrDel(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// A byte that is no part of a UTF-8 sequence, read as the character of its number.
bool isC1Byte(unsigned char c) {
    return c >= 0x80 && c < 0xA0;
}

// U+0080 to U+009F in UTF-8: 0xC2 followed by 0x80 to 0x9F.
bool isC1Sequence(std::string_view sequence) {
    return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
           static_cast<unsigned char>(sequence[1]) < 0xA0;
}

} // namespace

std::string terminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendTerminalText(out, text);
    return out;
}

void appendTerminalText(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of printable ASCII goes in as it is.
        std::size_t plain = i;
        // Bytes from 0x80 up end the run whether char is signed (negative, so below 0x20) or
        // unsigned (above 0x7E).
        while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7F)
            ++plain;
        out.append(text.substr(i, plain - i));
        i = plain;
        if (i == text.size())
            break;
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Sequences are tested before single bytes, since 0x80 to 0x9F are also ordinary
        // continuation bytes: 0xC4 0x80 is kept whole, while a lone 0x80 becomes "?".
        if (std::size_t length = utf8SequenceLength(text.substr(i)); length != 0) {
            std::string_view sequence = text.substr(i, length);
            if (isC1Sequence(sequence))
                out += '?';
            else
                out.append(sequence);
            i += length;
            continue;
        }
        out += isC0OrDel(c) || isC1Byte(c) ? '?' : static_cast<char>(c);
        ++i;
    }
}

std::string terminalTextInLocale(std::string_view utf8) {
    std::string out;
    appendTerminalTextInLocale(out, utf8);
    return out;
}

void appendTerminalTextInLocale(std::string& out, std::string_view utf8) {
    if (localeIsUtf8())
        appendTerminalText(out, utf8);
    else
        out += localeFromUtf8(terminalText(utf8));
}

std::string shownPath(std::string_view path) {
    std::string out;
    appendShownPath(out, path);
    return out;
}

void appendShownPath(std::string& out, std::string_view path) {
    if (isValidUtf8(path)) {
        appendTerminalTextInLocale(out, path);
        return;
    }
    // Escaping before the filter leaves valid UTF-8 for the conversion; the escapes are printable
    // ASCII, so the filter keeps them.
    std::string escaped;
    for (std::size_t i = 0; i < path.size();) {
        std::size_t n = utf8CharacterLength(path.substr(i));
        if (n == 0) {
            escaped += "\\x" + hexBytes(path.substr(i, 1));
            ++i;
            continue;
        }
        escaped.append(path.substr(i, n));
        i += n;
    }
    appendTerminalTextInLocale(out, escaped);
}

std::string hexBytes(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    for (char c : bytes) {
        // Without the cast a negative char would give a negative index; 0xE9 gives 14 and 9, so
        // "E9".
        hex += Digits[static_cast<unsigned char>(c) >> 4];
        hex += Digits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

std::string terminalLine(std::string_view line) {
    std::size_t end = line.size();
    if (end > 0 && line[end - 1] == '\n')
        --end;
    // A "\r" counts as line end only before a removed "\n": "ab\r\n" keeps both, but in "ab\r" it
    // becomes "?".
    if (end > 0 && line[end - 1] == '\r' && end < line.size())
        --end;
    return terminalText(line.substr(0, end)).append(line.substr(end));
}
