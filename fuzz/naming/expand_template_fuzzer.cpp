// Name templates from outside (the profile, the command line): any bytes, any buffer size,
// expanded as they stand, into a file name and into a tag text (the track byte chooses the tag
// character set). Input: 2 bytes buffer size, 1 byte track, 1 byte genre, 4 bytes playing time,
// 30 bytes of title, then the template.
#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "naming/expand_template.h"
#include "platform/codepage/code_pages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AudioFile file("/nonexistent/tarvo/fuzz.mp3");
    static const GenreList genres = [] {
        GenreList list;
        list.addAt("Rock", 17);
        list.addAt(std::string(GenreLineLength, 'g').c_str(), 80);
        list.addAt("M\xC3\xBAsica \xD0\xA0\xD0\xBE\xD0\xBA \xE6\x9D\xB1", 81);
        return list;
    }();
    constexpr std::size_t Head = 38;
    if (size < Head)
        return 0;
    USHORT outSize = static_cast<USHORT>(data[0] | (data[1] << 8));
    file.tag.track = data[2];
    file.tag.genre = data[3];
    std::memcpy(&file.playingTime, data + 4, 4);
    std::memcpy(file.tag.title, data + 8, 30);
    file.tag.title[30] = '\0';
    std::string templateText(reinterpret_cast<const char*>(data + Head), size - Head);
    // Exactly outSize bytes, so a write past the end is caught by the sanitizer.
    const CodePage* page = &codePages()[data[2] % codePages().size()];
    for (ExpansionForm form :
         {ExpansionForm{}, ExpansionForm{page, true}, ExpansionForm{page, false}}) {
        auto out = std::make_unique<char[]>(outSize == 0 ? 1 : outSize);
        bool fitted = expandTemplate(file, genres, templateText.c_str(), out.get(), outSize, form);
        if (outSize != 0 && std::strlen(out.get()) >= outSize)
            std::abort();
        if (outSize == 0 && fitted)
            std::abort();
    }
    return 0;
}
