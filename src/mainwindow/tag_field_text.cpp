#include "mainwindow/tag_field_text.h"

#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"

#include <algorithm>

namespace {

constexpr char Unencodable = '?';

// Bytes of the UTF-8 character at the start of text; 1 for a byte that begins none.
std::size_t characterLength(std::string_view text) {
    std::size_t n = utf8CharacterLength(text);
    return n == 0 ? 1 : n;
}

// The bytes of one character in page, or "?" when the page cannot hold it (or it is no
// character).
std::string encodeCharacter(const CodePage* page, std::string_view character) {
    if (page == nullptr)
        return std::string(character);
    EncodedText encoded = encodeText(*page, character);
    return encoded.ok ? encoded.bytes : std::string(1, Unencodable);
}

} // namespace

TagFieldText::TagFieldText(const CodePage& page, std::string_view bytes) : page_(&page) {
    DecodedText decoded = decodeText(page, bytes);
    shown_ = std::move(decoded.text);
    std::size_t nextInvalid = 0;
    std::size_t at = 0; // in bytes
    for (std::size_t i = 0; i < shown_.size();) {
        std::string_view character =
            std::string_view(shown_).substr(i, characterLength(shown_.substr(i)));
        i += character.size();
        bool mark = nextInvalid < decoded.invalidBytes.size() &&
                    decoded.invalidBytes[nextInvalid] == at && character == UndecodableMark;
        std::size_t length = 1;
        if (mark)
            ++nextInvalid;
        else
            length = std::max<std::size_t>(encodeCharacter(page_, character).size(), 1);
        length = std::min(length, bytes.size() - std::min(at, bytes.size()));
        characters_.push_back(
            {std::string(character), std::string(bytes.substr(at, length)), mark, false});
        at += length;
    }
}

std::string TagFieldText::bytes() const {
    std::string out;
    for (const Character& c : characters_)
        out += c.bytes;
    return out;
}

void TagFieldText::edit(std::string_view text) {
    if (text == shown_)
        return;
    // The characters [first, last) of shown() became text[from, to).
    std::size_t first = 0, from = 0;
    while (first < characters_.size()) {
        const std::string& character = characters_[first].text;
        if (text.substr(from, character.size()) != character)
            break;
        from += character.size();
        ++first;
    }
    std::size_t last = characters_.size(), to = text.size();
    while (last > first) {
        const std::string& character = characters_[last - 1].text;
        if (to - from < character.size() ||
            text.substr(to - character.size(), character.size()) != character)
            break;
        to -= character.size();
        --last;
    }
    std::vector<Character> between = encodeBetween(text.substr(from, to - from), first, last);
    characters_.erase(characters_.begin() + std::ptrdiff_t(first),
                      characters_.begin() + std::ptrdiff_t(last));
    characters_.insert(characters_.begin() + std::ptrdiff_t(first), between.begin(), between.end());
    shown_.clear();
    for (const Character& c : characters_)
        shown_ += c.text;
}

// The characters of text, in place of the characters [first, last).
std::vector<TagFieldText::Character>
TagFieldText::encodeBetween(std::string_view text, std::size_t first, std::size_t last) const {
    std::vector<Character> out;
    std::size_t nextMark = first;
    for (std::size_t i = 0; i < text.size();) {
        std::string_view character = text.substr(i, characterLength(text.substr(i)));
        i += character.size();
        if (character != UndecodableMark) {
            std::string bytes = encodeCharacter(page_, character);
            bool substitute = bytes == std::string(1, Unencodable) && character != bytes;
            out.push_back({std::string(character), std::move(bytes), false, substitute});
            continue;
        }
        while (nextMark < last && !characters_[nextMark].mark)
            ++nextMark;
        // A mark with no byte left to stand for stays as a character of no bytes, so that the
        // field's text and its characters stay the same.
        if (nextMark < last)
            out.push_back(characters_[nextMark++]);
        else
            out.push_back({std::string(character), "", true, false});
    }
    return out;
}

std::string TagFieldText::substitutes() const {
    std::string out;
    for (const Character& c : characters_)
        if (c.substitute)
            out += c.text;
    return out;
}

std::string encodeForField(const CodePage& page, std::string_view utf8, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::string_view character = utf8.substr(i, characterLength(utf8.substr(i)));
        i += character.size();
        std::string bytes = encodeCharacter(&page, character);
        if (out.size() + bytes.size() > limit)
            break;
        out += bytes;
    }
    return out;
}
