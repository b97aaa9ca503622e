// Fuzz target for a tag field between a tag's bytes and the text the window shows. The first
// byte chooses the code page, the second how many of the following bytes (at most 30) are the
// field; the rest is a script of edits, each deleting a character or putting in a piece of
// the script's bytes, read as Latin-1 letters where they are not UTF-8 (a field's text is
// always UTF-8: the field refuses whatever else is typed).
//  - A field filled from bytes gives exactly those bytes back, and an edit to the text it
//    shows changes nothing.
//  - After every edit the field shows the edited text.
//  - Deleting a character that is no mark and putting it back in its place gives the bytes
//    before the deletion.
#include "mainwindow/tag_field_text.h"
#include "platform/codepage/text_conversion.h"
#include "platform/codepage/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Offsets where the characters of a valid UTF-8 text begin, and its end.
std::vector<std::size_t> boundaries(std::string_view text) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < text.size();) {
        at.push_back(i);
        i += std::max<std::size_t>(utf8CharacterLength(text.substr(i)), 1);
    }
    at.push_back(text.size());
    return at;
}

// bytes as UTF-8: valid UTF-8 as it is, else each byte as the Latin-1 letter of its number.
std::string asUtf8(std::string_view bytes) {
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string text;
    for (unsigned char c : bytes)
        appendUtf8(text, c);
    return text;
}

void deleteAndPutBack(TagFieldText field, std::size_t position) {
    const std::string text = field.shown();
    const std::vector<std::size_t> at = boundaries(text);
    const std::size_t k = position % (at.size() - 1);
    const std::string character = text.substr(at[k], at[k + 1] - at[k]);
    if (character == UndecodableMark)
        return;
    const std::string before = field.bytes();
    field.edit(text.substr(0, at[k]) + text.substr(at[k + 1]));
    field.edit(text);
    check(field.shown() == text);
    check(field.bytes() == before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const auto pages = codePages();
    const CodePage& page = pages[data[0] % pages.size()];
    const std::size_t length = std::min<std::size_t>({data[1] % 31u, size - 2});
    const std::string bytes(reinterpret_cast<const char*>(data + 2), length);
    std::string_view script(reinterpret_cast<const char*>(data + 2 + length), size - 2 - length);

    TagFieldText field(page, bytes.substr(0, bytes.find('\0')));
    check(field.bytes() == bytes.substr(0, bytes.find('\0')));
    field.edit(field.shown());
    check(field.bytes() == bytes.substr(0, bytes.find('\0')));
    check(isValidUtf8(field.shown()));

    // At most as many edits, on a text at most as long, as a person makes in a field of 30 bytes.
    constexpr int MostEdits = 48;
    constexpr std::size_t LongestText = 96;
    for (int edits = 0; script.size() >= 2 && edits < MostEdits; ++edits) {
        const unsigned char op = static_cast<unsigned char>(script[0]);
        const std::size_t position = static_cast<unsigned char>(script[1]);
        script.remove_prefix(2);
        const std::string text = field.shown();
        const std::vector<std::size_t> at = boundaries(text);
        const std::size_t k = at[position % at.size()];
        if (!text.empty() && op % 3 == 0) {
            deleteAndPutBack(field, position);
            continue;
        }
        std::string edited;
        if ((op % 3 == 1 || text.size() > LongestText) && k < text.size()) {
            const std::size_t next = at[std::min(position % at.size() + 1, at.size() - 1)];
            edited = text.substr(0, k) + text.substr(next);
        } else {
            const std::size_t n = std::min<std::size_t>(op % 5 + 1, script.size());
            edited = text.substr(0, k) + asUtf8(script.substr(0, n)) + text.substr(k);
            script.remove_prefix(n);
        }
        field.edit(edited);
        check(field.shown() == edited);
    }
    return 0;
}
