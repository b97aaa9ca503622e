// The ID3 version 1 tag: the record an AudioFile holds, and the last 128 bytes of a file it is
// read from and written as. Parsing and rendering mirror each other over the same offsets.
#pragma once

#include "platform/os2types.h"

#include <array>
#include <cstddef>

constexpr std::size_t Id3v1Size = 128;
// The 128 bytes of a tag as they stand in a file.
using TagBlock = std::array<unsigned char, Id3v1Size>;
// Sizes of the text fields (text plus its NUL).
constexpr int TagTextSize = 31;
constexpr int TagYearSize = 5;
// Genre value meaning "no genre".
constexpr USHORT NoGenre = 256;
// The genre a new tag gets: a tag written without a genre carries it, and the main window
// stores it for the no-genre choice on a file that has no tag yet.
constexpr USHORT NewTagGenre = 12;

// What the bytes after the text of a field are written as: zeros, or spaces (option "-f").
enum class TagPadding { Zeros, Spaces };

// The tag fields. Texts are bytes as in the file, NUL-terminated; after reading, comment bytes
// 28 and 29 hold the file's bytes (a track lives there).
struct Id3v1Tag {
    char title[TagTextSize] = {};
    char artist[TagTextSize] = {};
    char album[TagTextSize] = {};
    char comment[TagTextSize] = {};
    char year[TagYearSize] = {}; // at most 4 bytes
    USHORT genre = NoGenre;      // 0..255, NoGenre (256) = none
    USHORT track = 0;            // 0 = none, else 1..255
};

// Parses a trailer of size bytes (at most 128 are looked at; fewer when the file ended early).
// Returns false, leaving tag untouched, when it does not begin with "TAG" (case-sensitive).
// Texts end at their first NUL and lose trailing white space (the bytes after a comment's
// first NUL, such as a track in bytes 28 and 29, stay as in the file). Comment byte 28 equal to 0
// makes byte 29 the track (ID3v1.1: a track can only be stored by giving up the last two comment
// bytes, so track 0 means "none"). A missing genre byte reads as 255.
bool parseId3v1(const unsigned char* data, std::size_t size, Id3v1Tag& tag);

// Renders exactly 128 bytes: "TAG", each text in its field followed by pad bytes, the track as
// bytes 0 and track in comment bytes 28 and 29 when track is not 0, then the genre's low byte.
void renderId3v1(const Id3v1Tag& tag, TagPadding pad, unsigned char (&out)[Id3v1Size]);

// Fills a field's bytes after its text up to (not including) its last byte with pad.
void padField(char* field, std::size_t fieldSize, TagPadding pad);

// Pads title, artist, album and year as a write pads them. The comment is left alone: it is
// expanded as a template over the padded fields before it is padded itself.
void padTextFields(Id3v1Tag& tag, TagPadding pad);

// The 128 bytes a tag write of tag with pad puts into the file (AudioFile::writeTag): every
// text field padded, a genre NoGenre written as NewTagGenre.
TagBlock renderTagAsWritten(Id3v1Tag tag, TagPadding pad);
