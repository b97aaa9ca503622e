#include "audio/frame_search.h"

#include "audio/mpeg_header.h"

#include <cstring>

namespace {

// Serves 4-byte big-endian words from a source, reading it in chunks.
class WordReader {
public:
    explicit WordReader(ByteSource& source) : source(source) { refill(); }

    // The bytes read so far from offset 0 (the first chunk), for the ID3v2 header.
    const unsigned char* head(std::size_t& size) const {
        size = bufferSize;
        return buffer;
    }

    // The next word, or false when 4 bytes cannot be read.
    bool next(ULONG& word, unsigned char (&bytes)[4]) {
        if (position + 4 > bufferStart + bufferSize && !refill()) {
            return false;
        }
        std::memcpy(bytes, buffer + (position - bufferStart), 4);
        word = ULONG(bytes[0]) << 24 | ULONG(bytes[1]) << 16 | ULONG(bytes[2]) << 8 | bytes[3];
        position += 4;
        return true;
    }
    void skip(std::uint64_t count) { position += count; }

private:
    bool refill() {
        bufferStart = position;
        bufferSize = source.readAt(position, buffer, sizeof buffer);
        return bufferSize >= 4;
    }

    ByteSource& source;
    std::uint64_t position = 0;
    std::uint64_t bufferStart = 0;
    std::size_t bufferSize = 0;
    unsigned char buffer[FrameSearchChunk];
};

// Reads the ID3v2 header at offset 0 into result; returns where the search starts, or false
// when the data ends inside the header.
bool skipId3v2(const WordReader& reader, FrameSearchResult& result, std::uint64_t& start) {
    std::size_t n = 0;
    const unsigned char* header = reader.head(n);
    start = 0;
    if (n < 3 || std::memcmp(header, "ID3", 3) != 0) {
        return true;
    }
    result.hasId3v2 = true;
    result.id3v2Version[0] = 2;
    result.id3v2Version[1] = n > 3 ? SHORT(header[3]) : SHORT(-1);
    result.id3v2Version[2] = n > 4 ? SHORT(header[4]) : SHORT(-1);
    if (n < 10) {
        return false;
    }
    // Each size byte carries 7 bits. A malformed top bit is summed in all the same: it only
    // makes the skip larger, never moves it before the start.
    std::uint64_t size = std::uint64_t(header[6]) * (1u << 21) +
                         std::uint64_t(header[7]) * (1u << 14) +
                         std::uint64_t(header[8]) * (1u << 7) + std::uint64_t(header[9]);
    start = 10 + size;
    return true;
}

} // namespace

FrameSearchResult findFrameHeader(ByteSource& source) {
    FrameSearchResult result;
    std::uint64_t start = 0;
    WordReader reader(source);
    if (!skipId3v2(reader, result, start)) {
        return result;
    }
    reader.skip(start);
    ULONG word = 0;
    unsigned char bytes[4];
    for (;;) {
        if (!reader.next(word, bytes)) {
            return result;
        }
        if (isValidFrameHeader(word)) {
            result.found = true;
            result.word = word;
            return result;
        }
        if (std::memcmp(bytes, "RIFF", 4) != 0) {
            break;
        }
        reader.skip(68); // RIFF and WAVE chunk headers up to the data
    }
    for (int i = 0; i < FrameSearchWords; ++i) {
        if (!reader.next(word, bytes)) {
            return result;
        }
        if (isValidFrameHeader(word)) {
            result.found = true;
            result.word = word;
            return result;
        }
    }
    return result;
}
