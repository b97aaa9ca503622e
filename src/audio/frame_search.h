// Search for the first MPEG audio frame header near the start of a file, after an ID3v2 tag
// and RIFF headers. Internal to the audio room.
#pragma once

#include "audio/byte_source.h"
#include "platform/os2types.h"

// Bytes read per read call; one read covers the whole search in nearly every file.
constexpr std::size_t FrameSearchChunk = 4096;
// Words examined after the first word of a search start.
constexpr int FrameSearchWords = 512;

struct FrameSearchResult {
    bool found = false;         // a valid header word was found
    ULONG word = 0;             // the header word, first byte most significant
    bool hasId3v2 = false;      // the data begins with "ID3"
    SHORT id3v2Version[3] = {}; // 2, major, revision (-1 each when unreadable); 0s without ID3v2
};

// Looks at most at the 10-byte ID3v2 header and 513 words (2052 bytes) after each start:
// offset 0, or 10 + the tag size after an ID3v2 header, moved on by 72 bytes for every
// "RIFF" word at a start. Words are aligned to 4 bytes from the start; a word that cannot be
// read in full ends the search unsuccessfully.
FrameSearchResult findFrameHeader(ByteSource& source);
