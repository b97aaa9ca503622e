#include "cli/json_text.h"

#include "platform/codepage/utf8.h"

#include <cstdio>

namespace {

void appendEscape(std::string& out, char32_t codePoint) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(codePoint));
    out += escape;
}

// Characters escaped besides C0: DEL and the C1 controls, which a terminal showing the text
// may act on (U+009B starts an escape sequence), and the characters that some readers take for
// the end of a line (U+0085 is NEL, then the line and paragraph separators), so that an object
// stays on its one line.
bool needsEscape(char32_t codePoint) {
    return (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029;
}

bool isPlainAscii(char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

void appendAscii(std::string& out, char c) {
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || needsEscape(byte)) {
        appendEscape(out, byte);
        return;
    }
    out += c;
}

} // namespace

std::string jsonString(std::string_view bytes) {
    std::string out;
    appendJsonString(out, bytes);
    return out;
}

void appendJsonString(std::string& out, std::string_view bytes) {
    out += '"';
    size_t i = 0;
    while (i < bytes.size()) {
        // A run of printable ASCII without a quote or backslash goes in as it is.
        size_t plain = i;
        while (plain < bytes.size() && isPlainAscii(bytes[plain]))
            ++plain;
        out.append(bytes.substr(i, plain - i));
        i = plain;
        if (i == bytes.size())
            break;
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            appendAscii(out, bytes[i]);
            ++i;
            continue;
        }
        size_t length = utf8SequenceLength(bytes.substr(i));
        if (length != 0) {
            char32_t codePoint = utf8CodePoint(bytes.substr(i), length);
            if (needsEscape(codePoint))
                appendEscape(out, codePoint);
            else
                out.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        // Latin-1: U+0080..U+00FF in two bytes (the C1 controls escaped).
        if (needsEscape(c)) {
            appendEscape(out, c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        ++i;
    }
    out += '"';
}
