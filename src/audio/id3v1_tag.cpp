#include "audio/id3v1_tag.h"

#include <cstring>

namespace {

// Offsets inside the 128 bytes.
constexpr std::size_t TitleAt = 3;
constexpr std::size_t ArtistAt = 33;
constexpr std::size_t AlbumAt = 63;
constexpr std::size_t YearAt = 93;
constexpr std::size_t CommentAt = 97;
constexpr std::size_t GenreAt = 127;
constexpr std::size_t TextLength = TagTextSize - 1;
constexpr std::size_t YearLength = TagYearSize - 1;

// The white space that trimTrailingSpace removes.
bool isTrailingSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The field's bytes and a NUL in out, its trailing white space overwritten with NULs as
// trimTrailingSpace does, without a search of the list of spaces for every byte. The text's
// end is looked for in data, not in the bytes just written to out (reading those back at once
// stalls the processor).
void readText(const unsigned char* data, std::size_t offset, std::size_t length, char* out) {
    const char* field = reinterpret_cast<const char*>(data + offset);
    std::memcpy(out, field, length);
    out[length] = '\0';
    std::size_t used = strnlen(field, length);
    while (used > 0 && isTrailingSpace(field[used - 1]))
        out[--used] = '\0';
}

unsigned char padByte(TagPadding pad) {
    return pad == TagPadding::Spaces ? ' ' : '\0';
}

void writeText(const char* text, std::size_t length, TagPadding pad, unsigned char* out) {
    std::size_t used = strnlen(text, length);
    std::memcpy(out, text, used);
    std::memset(out + used, padByte(pad), length - used);
}

// The texts and the track of the 128 bytes of a tag.
void readTextsAndTrack(const unsigned char* block, Id3v1Tag& tag) {
    readText(block, TitleAt, TextLength, tag.title);
    readText(block, ArtistAt, TextLength, tag.artist);
    readText(block, AlbumAt, TextLength, tag.album);
    readText(block, YearAt, YearLength, tag.year);
    readText(block, CommentAt, TextLength, tag.comment);
    tag.track = block[CommentAt + 28] == 0 ? block[CommentAt + 29] : 0;
}

} // namespace

bool parseId3v1(const unsigned char* data, std::size_t size, Id3v1Tag& tag) {
    if (size < 3 || std::memcmp(data, "TAG", 3) != 0) {
        return false;
    }
    if (size >= Id3v1Size) {
        readTextsAndTrack(data, tag);
        tag.genre = data[GenreAt];
        return true;
    }
    // A short tag is read as if NULs followed it, without a genre byte.
    unsigned char block[Id3v1Size] = {};
    std::memcpy(block, data, size);
    readTextsAndTrack(block, tag);
    tag.genre = 255;
    return true;
}

void renderId3v1(const Id3v1Tag& tag, TagPadding pad, unsigned char (&out)[Id3v1Size]) {
    std::memcpy(out, "TAG", 3);
    writeText(tag.title, TextLength, pad, out + TitleAt);
    writeText(tag.artist, TextLength, pad, out + ArtistAt);
    writeText(tag.album, TextLength, pad, out + AlbumAt);
    writeText(tag.year, YearLength, pad, out + YearAt);
    writeText(tag.comment, TextLength, pad, out + CommentAt);
    if (tag.track != 0) {
        out[CommentAt + 28] = 0;
        out[CommentAt + 29] = static_cast<unsigned char>(tag.track & 0xFF);
    }
    out[GenreAt] = static_cast<unsigned char>(tag.genre & 0xFF);
}

void padField(char* field, std::size_t fieldSize, TagPadding pad) {
    std::size_t length = strnlen(field, fieldSize - 1);
    std::memset(field + length, padByte(pad), fieldSize - 1 - length);
    field[fieldSize - 1] = '\0';
}

void padTextFields(Id3v1Tag& tag, TagPadding pad) {
    padField(tag.title, sizeof tag.title, pad);
    padField(tag.artist, sizeof tag.artist, pad);
    padField(tag.album, sizeof tag.album, pad);
    padField(tag.year, sizeof tag.year, pad);
}

TagBlock renderTagAsWritten(Id3v1Tag tag, TagPadding pad) {
    padTextFields(tag, pad);
    padField(tag.comment, sizeof tag.comment, pad);
    if (tag.genre == NoGenre) {
        tag.genre = NewTagGenre;
    }
    unsigned char out[Id3v1Size];
    renderId3v1(tag, pad, out);
    TagBlock block;
    std::memcpy(block.data(), out, block.size());
    return block;
}
