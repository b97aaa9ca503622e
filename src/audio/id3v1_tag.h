// The ID3 version 1 trailer: the last 128 bytes of a file. Parsing and rendering mirror each
// other over the same fixed offsets. Internal to the audio room.
#pragma once

#include "audio/audio_file.h"

#include <cstddef>

constexpr std::size_t Id3v1Size = 128;
// Genre written when the file has none.
constexpr USHORT DefaultWrittenGenre = 12;

// The tag fields as AudioFile holds them.
struct Id3v1Tag {
    char title[TagTextSize] = {};
    char artist[TagTextSize] = {};
    char album[TagTextSize] = {};
    char comment[TagTextSize] = {};
    char year[TagYearSize] = {};
    USHORT genre = NoGenre;
    USHORT track = 0;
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
void renderId3v1(const Id3v1Tag& tag, char pad, unsigned char (&out)[Id3v1Size]);

// Fills a field's bytes after its text up to (not including) its last byte with pad.
void padField(char* field, std::size_t fieldSize, char pad);
