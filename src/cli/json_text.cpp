#include "cli/json_text.h"

#include "platform/codepage/utf8.h"

#include <cstdio>

namespace {

void appendEscape(std::string& out, char32_t codePoint) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(codePoint));
    out += escape;
}

// Characters that some readers take for the end of a line: the C1 controls (U+0085 is NEL) and
// the line and paragraph separators. Escaped, so that an object stays on its one line.
bool breaksLines(char32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029;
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
    if (static_cast<unsigned char>(c) < 0x20) {
        appendEscape(out, static_cast<unsigned char>(c));
        return;
    }
    out += c;
}

} // namespace

std::string jsonString(std::string_view bytes) {
    std::string out = "\"";
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            appendAscii(out, bytes[i]);
            ++i;
            continue;
        }
        size_t length = utf8SequenceLength(bytes.substr(i));
        if (length != 0) {
            char32_t codePoint = utf8CodePoint(bytes.substr(i), length);
            if (breaksLines(codePoint))
                appendEscape(out, codePoint);
            else
                out.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        // Latin-1: U+0080..U+00FF in two bytes (the C1 controls escaped).
        if (breaksLines(c)) {
            appendEscape(out, c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        ++i;
    }
    out += '"';
    return out;
}
