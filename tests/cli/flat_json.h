// Reads the flat JSON objects that tarvo-cli info --json prints: keys in order, each value as
// its text (strings decoded, other values as written: 12, true, null); the members of an object
// as a value ("id3v2") as "id3v2.title" and so on.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The two vectors run in parallel, one entry per field. After a failed parse, fields keeps what
// was read up to the error, so check valid before relying on it.
struct FlatJson {
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<bool> isString; // per field: the value was a JSON string
    bool valid = false;

    // The value of key, or "<missing>".
    std::string operator[](const std::string& key) const {
        // With a duplicate key the first one wins.
        for (const auto& [k, v] : fields)
            if (k == key)
                return v;
        return "<missing>";
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& field : fields)
            out.push_back(field.first);
        return out;
    }
};

// Expects i at the opening quote and leaves it just past the closing one. The text is appended to
// out, which is not cleared; after a failure both may have moved part of the way.
inline bool readJsonString(const std::string& text, size_t& i, std::string& out) {
    if (i >= text.size() || text[i] != '"')
        return false;
    ++i;
    while (i < text.size() && text[i] != '"') {
        char c = text[i++];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i >= text.size())
            return false;
        char e = text[i++];
        switch (e) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'u':
            if (i + 4 > text.size())
                return false;
            out += static_cast<char>(std::stoi(text.substr(i, 4), nullptr, 16)); // ASCII only
            i += 4;
            break;
        default:
            out += e;
        }
    }
    // The loop also ends when the text runs out; without a closing quote the string is refused.
    if (i >= text.size())
        return false;
    ++i;
    return true;
}

// Reads the members of the object whose "{" is at text[i] into json, each key after prefix; i
// ends after its "}". An object as a value gives its members as "key.member".
inline bool readJsonMembers(const std::string& text, size_t& i, const std::string& prefix,
                            FlatJson& json) {
    if (i >= text.size() || text[i++] != '{')
        return false;
    while (i < text.size() && text[i] != '}') {
        std::string key, value;
        if (!readJsonString(text, i, key) || i >= text.size() || text[i++] != ':')
            return false;
        if (i < text.size() && text[i] == '{') {
            if (!readJsonMembers(text, i, prefix + key + ".", json))
                return false;
        } else {
            bool isString = i < text.size() && text[i] == '"';
            if (isString) {
                if (!readJsonString(text, i, value))
                    return false;
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '}')
                    value += text[i++];
            }
            json.fields.emplace_back(prefix + key, value);
            json.isString.push_back(isString);
        }
        if (i < text.size() && text[i] == ',')
            ++i;
    }
    if (i >= text.size())
        return false;
    ++i;
    return true;
}

inline FlatJson parseFlatJson(const std::string& text) {
    FlatJson json;
    size_t i = 0;
    json.valid = readJsonMembers(text, i, "", json) && i == text.size();
    return json;
}

// The lines of text, without their newlines.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts, while a final newline adds no empty line:
        // "a\nb" and "a\nb\n" both give two.
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
