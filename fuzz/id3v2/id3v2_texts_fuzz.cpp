// The texts of an ID3v2 tag over arbitrary bytes, through TagLib: no crash, no endless loop, no
// read outside the input, and texts as the room promises them (valid UTF-8 without control
// characters or white space at either end, a genre number in 0..255 or -1).
#include "id3v2/id3v2_texts.h"
#include "platform/codepage/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool hasControl(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

void checkText(const std::string& text) {
    check(isValidUtf8(text) && !hasControl(text));
    check(text.empty() || (text.front() != ' ' && text.back() != ' '));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Id3v2Texts texts = parseId3v2Texts(data, size);
    for (const std::string* text :
         {&texts.title, &texts.artist, &texts.album, &texts.year, &texts.comment, &texts.genre})
        checkText(*text);
    check(texts.genreNumber >= -1 && texts.genreNumber <= 255);
    check(texts.found || texts.empty());
    return 0;
}
