#include "audio/frame_search.h"

#include "audio/mpeg_header.h"

#include <algorithm>
#include <cstring>

namespace {

// Serves bytes of a source from one chunk read at a time, so that the search, the confirming
// look at the next frame and the copy of the first frame's bytes cost one read in nearly every
// file.
class ChunkReader {
public:
    explicit ChunkReader(ByteSource& source) : source(source) { fill(0); }

    // The size bytes at offset as far as the data holds them (available, at most size, which
    // is at most a chunk). Bytes outside the chunk make the chunk the data from offset on.
    const unsigned char* bytes(std::uint64_t offset, std::size_t size, std::size_t& available) {
        if (!holds(offset, size) && !endsInside(offset, size)) {
            fill(offset);
        }
        std::uint64_t end = chunkStart + chunkSize;
        available =
            offset >= chunkStart && offset < end ? std::min<std::uint64_t>(size, end - offset) : 0;
        return chunk + (available != 0 ? offset - chunkStart : 0);
    }

    // The big-endian word at offset; false when the data ends before its fourth byte. A word
    // outside the chunk makes the chunk the data from offset on.
    bool word(std::uint64_t offset, ULONG& out) {
        if (!holds(offset, 4) && !endsInside(offset, 4)) {
            fill(offset);
        }
        return wordFromChunk(offset, out);
    }

    // As word, but a word outside the chunk is read on its own and the chunk stays.
    bool peekWord(std::uint64_t offset, ULONG& out) {
        if (holds(offset, 4) || endsInside(offset, 4)) {
            return wordFromChunk(offset, out);
        }
        unsigned char bytes[4];
        if (source.readAt(offset, bytes, 4) != 4) {
            return false;
        }
        out = toWord(bytes);
        return true;
    }

    // Copies up to size bytes from offset into out; returns how many the data holds.
    std::size_t copy(std::uint64_t offset, unsigned char* out, std::size_t size) {
        if (holds(offset, size) || endsInside(offset, size)) {
            std::uint64_t end = chunkStart + chunkSize;
            std::size_t n = offset < end ? std::min<std::uint64_t>(size, end - offset) : 0;
            std::memcpy(out, chunk + (offset - chunkStart), n);
            return n;
        }
        return source.readAt(offset, out, size);
    }

private:
    static ULONG toWord(const unsigned char* bytes) {
        return ULONG(bytes[0]) << 24 | ULONG(bytes[1]) << 16 | ULONG(bytes[2]) << 8 | bytes[3];
    }
    void fill(std::uint64_t offset) {
        chunkStart = offset;
        chunkSize = source.readAt(offset, chunk, sizeof chunk);
        chunkReachesEnd = chunkSize < sizeof chunk;
    }
    bool holds(std::uint64_t offset, std::size_t size) const {
        return offset >= chunkStart && offset - chunkStart + size <= chunkSize;
    }
    // The chunk reached the end of the data and the range starts in it or past it: there is
    // nothing more to read.
    bool endsInside(std::uint64_t offset, std::size_t) const {
        return chunkReachesEnd && offset >= chunkStart;
    }
    bool wordFromChunk(std::uint64_t offset, ULONG& out) const {
        if (!holds(offset, 4)) {
            return false;
        }
        out = toWord(chunk + (offset - chunkStart));
        return true;
    }

    ByteSource& source;
    std::uint64_t chunkStart = 0;
    std::size_t chunkSize = 0;
    bool chunkReachesEnd = false;
    unsigned char chunk[FrameSearchChunk];
};

constexpr std::size_t Id3v2HeaderSize = 10;
// The flags byte of an ID3v2 header: xxx1xxxx, a footer of 10 bytes follows the tag's body.
constexpr unsigned char Id3v2FooterFlag = 0x10;

bool isId3v2Header(const unsigned char* header, std::size_t available) {
    return available >= 3 && std::memcmp(header, "ID3", 3) == 0;
}

// The bytes of the tag whose complete header is header: the header, its body and its footer.
std::uint64_t id3v2TagSize(const unsigned char* header) {
    // Each size byte carries 7 bits. A malformed top bit is summed in all the same: it only
    // makes the skip larger, never moves it before the start.
    std::uint64_t body = std::uint64_t(header[6]) * (1u << 21) +
                         std::uint64_t(header[7]) * (1u << 14) +
                         std::uint64_t(header[8]) * (1u << 7) + std::uint64_t(header[9]);
    std::uint64_t footer = (header[5] & Id3v2FooterFlag) != 0 ? Id3v2HeaderSize : 0;
    return Id3v2HeaderSize + body + footer;
}

// Reads the ID3v2 header at offset 0 into result; returns where the search starts (after that
// tag and the tags that follow it directly), or false when the data ends inside the header.
bool skipId3v2(ChunkReader& reader, FrameSearchResult& result, std::uint64_t& start) {
    std::size_t n = 0;
    const unsigned char* header = reader.bytes(0, Id3v2HeaderSize, n);
    start = 0;
    if (!isId3v2Header(header, n)) {
        return true;
    }
    result.hasId3v2 = true;
    result.id3v2Version[0] = 2;
    result.id3v2Version[1] = n > 3 ? SHORT(header[3]) : SHORT(-1);
    result.id3v2Version[2] = n > 4 ? SHORT(header[4]) : SHORT(-1);
    if (n < Id3v2HeaderSize) {
        return false;
    }
    result.id3v2Size = id3v2TagSize(header);
    start = result.id3v2Size;
    // A second tag right after the first (a tagger that wrote a new tag in front of the old
    // one): its body could hold bytes that look like a frame header.
    for (int tags = 1; tags < MaxId3v2Tags; ++tags) {
        header = reader.bytes(start, Id3v2HeaderSize, n);
        if (!isId3v2Header(header, n) || n < Id3v2HeaderSize) {
            break;
        }
        start += id3v2TagSize(header);
    }
    return true;
}

// Moves start past RIFF and WAVE chunk headers up to the data, 72 bytes for each "RIFF" word.
void skipRiff(ChunkReader& reader, std::uint64_t& start) {
    constexpr ULONG Riff = ULONG('R') << 24 | ULONG('I') << 16 | ULONG('F') << 8 | 'F';
    ULONG word = 0;
    while (reader.word(start, word) && word == Riff) {
        start += 72;
    }
}

// The next frame starts exactly one frame length after the header at offset, with the same
// version, layer and sample rate (mask xxxxxxxx xxxBBCCx xxxxFFxx xxxxxxxx); next is its header.
bool isConfirmed(ChunkReader& reader, std::uint64_t offset, ULONG word, ULONG& next) {
    constexpr ULONG StreamBits = 0x001E0C00;
    ULONG length = frameLengthOf(word);
    return length != 0 && reader.peekWord(offset + length, next) && isValidFrameHeader(next) &&
           (next & StreamBits) == (word & StreamBits);
}

// Takes the header at offset when its next frame confirms it.
bool takeConfirmed(ChunkReader& reader, std::uint64_t offset, ULONG word,
                   FrameSearchResult& result) {
    ULONG next = 0;
    if (!isValidFrameHeader(word) || !isConfirmed(reader, offset, word, next)) {
        return false;
    }
    result.word = word;
    result.offset = offset;
    result.nextWord = next;
    return true;
}

// Scans the window from start byte by byte: the first confirmed header wins; without one, the
// first confirmed header up to ConfirmedSearchReach from start, else the first valid word on the
// window's grid. False when there is none of these.
bool findInWindow(ChunkReader& reader, std::uint64_t start, FrameSearchResult& result) {
    bool onGrid = false; // result holds the first valid word on the grid
    std::uint64_t offset = start;
    for (; offset + 4 <= start + FrameSearchWindow; ++offset) {
        ULONG word = 0;
        if (!reader.word(offset, word)) {
            return onGrid;
        }
        if (takeConfirmed(reader, offset, word, result)) {
            return true;
        }
        if (!onGrid && isValidFrameHeader(word) && (offset - start) % 4 == 0) {
            onGrid = true;
            result.word = word;
            result.offset = offset;
        }
    }
    FrameSearchResult further = result;
    for (; offset < start + ConfirmedSearchReach; ++offset) {
        ULONG word = 0;
        if (!reader.word(offset, word)) {
            break;
        }
        if (takeConfirmed(reader, offset, word, further)) {
            result = further;
            return true;
        }
    }
    return onGrid;
}

} // namespace

FrameSearchResult findFrameHeader(ByteSource& source) {
    FrameSearchResult result;
    ChunkReader reader(source);
    std::uint64_t start = 0;
    if (!skipId3v2(reader, result, start)) {
        return result;
    }
    skipRiff(reader, start);
    result.found = findInWindow(reader, start, result);
    if (result.found) {
        result.frameHeadSize = reader.copy(result.offset, result.frameHead, FrameHeadSize);
    }
    return result;
}
