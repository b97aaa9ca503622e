// File-name patterns from outside (the profile, the command line) against any path: compiled
// and matched as they stand. Input: 1 byte of flags (bit 0: underscores read as spaces), 1 byte
// giving the pattern's length, the pattern, then the path. What a match reads must hold no
// folder boundary and no space at either end, and every genre must be one of the list.
#include "audio/genre_list.h"
#include "naming/name_pattern.h"
#include "naming/name_tag.h"
#include "platform/codepage/code_pages.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkText(const std::string& text) {
    check(!text.empty() && text.find('/') == std::string::npos);
    check(text.front() != ' ' && text.back() != ' ');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const GenreList genres = [] {
        GenreList list;
        list.addAt("Rock", 17);
        list.addAt("Hard Rock", 79);
        list.addAt("M\xC3\xBAsica", 81);
        return list;
    }();
    if (size < 2)
        return 0;
    const bool underscores = (data[0] & 1) != 0;
    std::size_t length = std::min<std::size_t>(data[1], size - 2);
    std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
    NamePattern pattern(input.substr(0, length), underscores, genres);
    NameReading reading;
    if (!pattern.read(input.substr(length), reading))
        return 0;
    for (const auto& text : reading.texts)
        if (text)
            checkText(*text);
    if (reading.genre)
        check(genres.nameOf(*reading.genre) != nullptr);
    const CodePage& page = codePages()[data[0] % codePages().size()];
    NameTag tag = fitNameReading(reading, page, data[0]);
    for (const auto& text : tag.texts)
        if (text)
            check(text->bytes.size() <= 30);
    return 0;
}
