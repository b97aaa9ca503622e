#include "cli/json_text.h"

#include "platform/codepage/utf8.h"

#include <cstdio>

namespace {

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
    if (static_cast<unsigned char>(c) < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
        out += escape;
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
            out.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        // Latin-1: U+0080..U+00FF in two bytes.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
        ++i;
    }
    out += '"';
}
