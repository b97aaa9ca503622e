/*
 * Converts between the text of a profile file and ProfileData. parseProfile cuts the text into
 * lines and hands each to parseLine, which keeps the current section between calls and stores the
 * entries it understands. renderProfile goes the other way, writing each entry quoted when it is a
 * plain text and as hex digits otherwise. The two directions depend on each other: each escape
 * that appendQuoted writes must be known to parseQuoted, and the name checks refuse what parseLine
 * would read differently.
 */
#include "platform/prf/profile_format.h"

#include "platform/codepage/utf8.h"

#include <optional>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    // A carriage return is dropped at the end only, so that files with CRLF line ends read like
    // those with LF.
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#" already removed: pairs of hex digits, nothing else.
std::optional<std::string> parseHex(std::string_view digits) {
    // Each byte takes two digits, so an odd count cannot be whole bytes. This also keeps digits[i
    // + 1] in range below.
    if (digits.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int hi = hexValue(digits[i]);
        int lo = hexValue(digits[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // For example "4F" gives 4 * 16 + 15 = 79.
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return bytes;
}

// Opening quote already removed; the closing quote must end the value.
std::optional<std::string> parseQuoted(std::string_view s) {
    std::string bytes;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i++];
        if (c == '"') {
            // Anything after the closing quote makes the whole value invalid; a quote inside the
            // text has to be escaped.
            if (i != s.size()) {
                return std::nullopt;
            }
            // The file leaves out the NUL that belongs to a stored string, so it is added back
            // here; "" becomes a value of one byte.
            bytes.push_back('\0');
            return bytes;
        }
        if (c != '\\') {
            bytes.push_back(c);
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (i >= s.size()) {
            return std::nullopt;
        }
        char e = s[i++];
        switch (e) {
        case '\\':
            bytes.push_back('\\');
            break;
        case '"':
            bytes.push_back('"');
            break;
        case 'n':
            bytes.push_back('\n');
            break;
        case 'r':
            bytes.push_back('\r');
            break;
        case 't':
            bytes.push_back('\t');
            break;
        case 'x': {
            // The length is tested first, so that the two digits are read only when both are
            // there.
            if (i + 2 > s.size() || hexValue(s[i]) < 0 || hexValue(s[i + 1]) < 0) {
                return std::nullopt;
            }
            bytes.push_back(static_cast<char>(hexValue(s[i]) * 16 + hexValue(s[i + 1])));
            i += 2;
            break;
        }
        // An unknown escape rejects the value instead of guessing at its meaning.
        default:
            return std::nullopt;
        }
    }
    return std::nullopt; // no closing quote
}

struct ParsedValue {
    std::string bytes;
    bool asText;
};

// The first character decides the form: a quote for text, "#" for data. Any other start, or an
// empty value, gives nullopt and the line is skipped. A lone "#" is valid and means a value of no
// bytes.
std::optional<ParsedValue> parseValue(std::string_view v) {
    if (!v.empty() && v.front() == '"') {
        auto bytes = parseQuoted(v.substr(1));
        if (bytes) {
            return ParsedValue{std::move(*bytes), true};
        }
    } else if (!v.empty() && v.front() == '#') {
        auto bytes = parseHex(v.substr(1));
        if (bytes) {
            return ParsedValue{std::move(*bytes), false};
        }
    }
    return std::nullopt;
}

// One line of the file; section is the current section, empty when none is valid.
void parseLine(std::string_view line, std::string& section, ProfileData& data) {
    line = trimBlanks(line);
    if (line.empty() || line.front() == ';') {
        return;
    }
    if (line.front() == '[') {
        std::string_view name;
        // The line starts with "[", so one that ends in "]" has at least two characters and size()
        // - 2 cannot wrap.
        if (line.back() == ']') {
            name = trimBlanks(line.substr(1, line.size() - 2));
        }
        // A bad header clears the section, so the keys below it are skipped rather than added to
        // the section before.
        section = isValidSectionName(name) ? std::string(name) : std::string();
        return;
    }
    // The first "=" divides the line. Keys cannot contain one, but a value may: a="b=c" gives key
    // a and text b=c.
    std::size_t eq = line.find('=');
    if (section.empty() || eq == std::string_view::npos) {
        return;
    }
    std::string_view key = trimBlanks(line.substr(0, eq));
    if (!isValidKeyName(key)) {
        return;
    }
    auto value = parseValue(trimBlanks(line.substr(eq + 1)));
    if (value) {
        data.set(section, key, value->bytes, value->asText);
    }
}

void appendHexByte(std::string& out, unsigned char b) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The high half goes first, as parseHex and the \x escape expect: 0xAF is written as "AF".
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0x0F]);
}

void appendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Valid UTF-8 sequences are copied whole and stay readable in the file. A length of 0
        // sends the byte to the switch below, where a stray 0xE9 is written as \xE9.
        std::size_t n = c >= 0x80 ? utf8SequenceLength(text.substr(i)) : 0;
        if (n > 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        ++i;
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (isControl(c) || c >= 0x80) {
                out += "\\x";
                appendHexByte(out, c);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    out.push_back('"');
}

// A text ending in its only NUL can be written in the quoted form.
bool isSingleText(std::string_view bytes) {
    // The first NUL must also be the last byte: "ab" with its NUL passes, while an empty value,
    // one without a NUL or one with a NUL in the middle does not.
    return !bytes.empty() && bytes.find('\0') == bytes.size() - 1;
}

void appendEntry(std::string& out, const ProfileEntry& e) {
    out += e.key;
    out.push_back('=');
    if (e.asText && isSingleText(e.bytes)) {
        // The NUL is cut off here, as parseQuoted adds it again on reading.
        appendQuoted(out, std::string_view(e.bytes).substr(0, e.bytes.size() - 1));
    } else {
        // Also taken by entries marked as text whose bytes are no single text, since the quoted
        // form could not give those bytes back.
        out.push_back('#');
        for (char b : e.bytes) {
            appendHexByte(out, static_cast<unsigned char>(b));
        }
    }
    out.push_back('\n');
}

bool hasNoControlOrEdgeBlank(std::string_view name) {
    // Blanks at either end would be trimmed on reading, so the name would come back changed.
    if (name.empty() || isBlank(name.front()) || isBlank(name.back())) {
        return false;
    }
    for (char c : name) {
        if (isControl(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isValidSectionName(std::string_view name) {
    return hasNoControlOrEdgeBlank(name) && name.find(']') == std::string_view::npos;
}

bool isValidKeyName(std::string_view name) {
    // A line starting with "[" or ";" would be read as a header or a comment, and an "=" would end
    // the key early. The first check also rules out an empty name, on which front() must not be
    // called.
    return hasNoControlOrEdgeBlank(name) && name.find('=') == std::string_view::npos &&
           name.front() != '[' && name.front() != ';';
}

std::string quoteProfileText(std::string_view text) {
    std::string out;
    appendQuoted(out, text);
    return out;
}

ProfileData parseProfile(std::string_view text) {
    ProfileData data;
    std::string section;
    // The byte order mark some editors put first would otherwise hide the first section.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        parseLine(line, section, data);
        // The last line may lack its newline; the rest of the text is then consumed, which ends
        // the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return data;
}

std::string renderProfile(const ProfileData& data) {
    std::string out;
    for (const ProfileSection& s : data.sections()) {
        // Puts a blank line between sections but none before the first; parseLine ignores it.
        if (!out.empty()) {
            out.push_back('\n');
        }
        out += "[" + s.name + "]\n";
        for (const ProfileEntry& e : s.entries) {
            appendEntry(out, e);
        }
    }
    return out;
}
