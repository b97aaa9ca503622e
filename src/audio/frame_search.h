// Search for the first MPEG audio frame header near the start of a file, after an ID3v2 tag
// and RIFF headers. Internal to the audio room.
#pragma once

#include "audio/byte_source.h"
#include "platform/os2types.h"

#include <cstdint>

// Bytes read per read call; one read covers the whole search in nearly every file.
constexpr std::size_t FrameSearchChunk = 4096;
// Words examined after the first word of a search start.
constexpr int FrameSearchWords = 512;
// Bytes from the search start in which a header is looked for: the 513 words of the search.
constexpr std::size_t FrameSearchWindow = 4 * (FrameSearchWords + 1);
// Bytes from the search start within which a header that the next frame confirms is still taken
// when the window holds none: padding and junk after a tag are common.
constexpr std::size_t ConfirmedSearchReach = 64 * 1024;
// Bytes of the first frame kept with the result: enough for a Xing, Info or VBRI header.
constexpr std::size_t FrameHeadSize = 64;
// ID3v2 tags skipped at most at the start, the first included.
constexpr int MaxId3v2Tags = 16;

struct FrameSearchResult {
    bool found = false;       // a valid header word was found
    ULONG word = 0;           // the header word, first byte most significant
    std::uint64_t offset = 0; // where the header word starts in the data
    ULONG nextWord = 0; // the header of the next frame, which confirmed this one; 0 if none did
    unsigned char frameHead[FrameHeadSize] = {}; // the data from offset on ...
    std::size_t frameHeadSize = 0;               // ... as far as it reaches, at most FrameHeadSize
    bool hasId3v2 = false;                       // the data begins with "ID3"
    SHORT id3v2Version[3] = {};  // 2, major, revision (-1 each when unreadable); 0s without ID3v2
    std::uint64_t id3v2Size = 0; // bytes of the first ID3v2 tag with its header and footer
};

// Looks at the 10-byte ID3v2 header and then at the window of FrameSearchWindow bytes after the
// search start: offset 0, or the end of the ID3v2 tags in front (10 + the tag size, 10 more for
// a footer; further tags that follow directly, up to MaxId3v2Tags, are skipped the same way, but
// hasId3v2 and the version describe the first), moved on by 72 bytes for every "RIFF" word at a
// start. Takes the first valid header at any byte offset of the window that the next frame
// confirms (a valid header of the same version, layer and sample rate exactly one frame length
// later, which may lie past the window). When the window holds none, the search for a confirmed
// header goes on up to ConfirmedSearchReach bytes from the start, a chunk read at a time. When
// no header is confirmed (free format, a single frame), takes the first valid word on the 4-byte
// grid of the window, as a word-by-word search would; a word cut off by the end of the data is
// never used. A normal file costs one read.
FrameSearchResult findFrameHeader(ByteSource& source);
