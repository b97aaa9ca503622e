// ID3v1 parsing over arbitrary trailers: texts stay NUL-terminated inside their fields, and
// rendering what was parsed gives back a tag that parses to the same fields.
#include "audio/id3v1_tag.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool sameFields(const Id3v1Tag& a, const Id3v1Tag& b) {
    return std::strcmp(a.title, b.title) == 0 && std::strcmp(a.artist, b.artist) == 0 &&
           std::strcmp(a.album, b.album) == 0 && std::strcmp(a.year, b.year) == 0 &&
           std::strncmp(a.comment, b.comment, a.track != 0 ? 28 : 30) == 0 && a.genre == b.genre &&
           a.track == b.track;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Id3v1Tag tag;
    if (!parseId3v1(data, size, tag)) {
        return 0;
    }
    if (std::memchr(tag.title, 0, sizeof tag.title) == nullptr ||
        std::memchr(tag.comment, 0, sizeof tag.comment) == nullptr ||
        std::memchr(tag.year, 0, sizeof tag.year) == nullptr || tag.genre > 255) {
        std::abort();
    }
    unsigned char rendered[Id3v1Size];
    renderId3v1(tag, TagPadding::Zeros, rendered);
    Id3v1Tag again;
    if (!parseId3v1(rendered, sizeof rendered, again) || !sameFields(tag, again)) {
        std::abort();
    }
    return 0;
}
