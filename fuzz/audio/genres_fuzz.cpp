// Genres file reading over arbitrary bytes: no crash or over-read, and the list's invariants
// hold (entries below nextFree taken, the entry at nextFree free, count within 256).
#include "audio/genre_list.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (file == nullptr) {
        return 0;
    }
    GenreList genres;
    genres.readFrom(file);
    std::fclose(file);
    unsigned named = 0;
    for (unsigned i = 0; i < GenreSlots; ++i) {
        const char* name = genres.nameOf(USHORT(i));
        if (name != nullptr) {
            ++named;
            if (std::strlen(name) > GenreLineLength) {
                std::abort();
            }
        } else if (i < genres.nextFree) {
            std::abort();
        }
    }
    if (named != genres.count || genres.count > GenreSlots ||
        (genres.nextFree < GenreSlots && genres.nameOf(genres.nextFree) != nullptr)) {
        std::abort();
    }
    return 0;
}
