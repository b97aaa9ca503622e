#include "audio/frame_search.h"
#include "audio_test_support.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

const Bytes header = {0xFF, 0xFB, 0x90, 0x64};

FrameSearchResult search(const Bytes& data) {
    MemorySource source(data.data(), data.size());
    return findFrameHeader(source);
}

// data with the header word placed at offset.
Bytes withHeaderAt(std::size_t offset, std::size_t size) {
    Bytes data(size, 0);
    std::memcpy(data.data() + offset, header.data(), 4);
    return data;
}

// Offset of the found word inside data (the words are distinct in these cases).
long foundAt(const Bytes& data, const FrameSearchResult& result) {
    for (std::size_t i = 0; i + 4 <= data.size(); ++i) {
        ULONG w =
            ULONG(data[i]) << 24 | ULONG(data[i + 1]) << 16 | ULONG(data[i + 2]) << 8 | data[i + 3];
        if (result.found && w == result.word) {
            return long(i);
        }
    }
    return -1;
}

} // namespace

TEST(FrameSearch, HeaderAtOffsetZero) {
    Bytes data = withHeaderAt(0, 100);
    FrameSearchResult r = search(data);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.word, 0xFFFB9064u);
    EXPECT_EQ(r.hasId3v2, 0u);
    EXPECT_EQ(r.id3v2Version[0], 0);
}

TEST(FrameSearch, FewerThanFourBytesHaveNoHeader) {
    for (std::size_t size = 0; size < 4; ++size) {
        Bytes data(header.begin(), header.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(search(data).found) << size;
    }
}

TEST(FrameSearch, WordsAreTakenEveryFourBytes) {
    EXPECT_FALSE(search(withHeaderAt(1, 100)).found);
    EXPECT_FALSE(search(withHeaderAt(2, 100)).found);
    EXPECT_TRUE(search(withHeaderAt(8, 100)).found);
}

TEST(FrameSearch, ExaminesAtMost513Words) {
    EXPECT_TRUE(search(withHeaderAt(2048, 3000)).found);
    EXPECT_FALSE(search(withHeaderAt(2052, 3000)).found);
}

TEST(FrameSearch, AWordCutByTheEndEndsTheSearch) {
    Bytes data = withHeaderAt(8, 12);
    data.resize(11);
    EXPECT_FALSE(search(data).found);
}

TEST(FrameSearch, RiffHeaderIsSkippedTo72) {
    Bytes data = withHeaderAt(72, 200);
    std::memcpy(data.data(), "RIFF", 4);
    EXPECT_EQ(foundAt(data, search(data)), 72);
    // Only the word at 72 starts the new search: the header at 4 lies inside the skipped part.
    Bytes skipped = withHeaderAt(4, 200);
    std::memcpy(skipped.data(), "RIFF", 4);
    EXPECT_FALSE(search(skipped).found);
}

TEST(FrameSearch, RiffHeadersInARowAreEachSkipped) {
    Bytes data = withHeaderAt(144, 300);
    std::memcpy(data.data(), "RIFF", 4);
    std::memcpy(data.data() + 72, "RIFF", 4);
    EXPECT_EQ(foundAt(data, search(data)), 144);
}

TEST(FrameSearch, Id3v2SizeIsSkipped) {
    // Size bytes 00 00 02 01 are 257: the search starts at 10 + 257 = 267.
    Bytes data = withHeaderAt(267, 400);
    const unsigned char id3[] = {'I', 'D', '3', 3, 1, 0, 0, 0, 2, 1};
    std::memcpy(data.data(), id3, sizeof id3);
    FrameSearchResult r = search(data);
    EXPECT_EQ(foundAt(data, r), 267);
    EXPECT_EQ(r.hasId3v2, 1u);
    EXPECT_EQ(r.id3v2Version[0], 2);
    EXPECT_EQ(r.id3v2Version[1], 3);
    EXPECT_EQ(r.id3v2Version[2], 1);
}

TEST(FrameSearch, Id3v2BodyIsNotExamined) {
    Bytes data = withHeaderAt(12, 400);
    const unsigned char id3[] = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 100};
    std::memcpy(data.data(), id3, sizeof id3);
    EXPECT_FALSE(search(data).found);
}

TEST(FrameSearch, EndInsideTheId3v2HeaderGivesMinusOne) {
    struct Case {
        Bytes data;
        SHORT major;
        SHORT revision;
    };
    const Case cases[] = {
        {{'I', 'D', '3'}, -1, -1},
        {{'I', 'D', '3', 4}, 4, -1},
        {{'I', 'D', '3', 4, 0, 0, 0, 0}, 4, 0},
    };
    for (const Case& c : cases) {
        FrameSearchResult r = search(c.data);
        EXPECT_FALSE(r.found);
        EXPECT_EQ(r.hasId3v2, 1u);
        EXPECT_EQ(r.id3v2Version[0], 2);
        EXPECT_EQ(r.id3v2Version[1], c.major);
        EXPECT_EQ(r.id3v2Version[2], c.revision);
    }
}

TEST(FrameSearch, Id3v2SizeWithTopBitsSetSkipsForwardOnly) {
    // Malformed size bytes: the skip only grows (here far past the end), never goes back.
    Bytes data = withHeaderAt(12, 400);
    const unsigned char id3[] = {'I', 'D', '3', 3, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    std::memcpy(data.data(), id3, sizeof id3);
    EXPECT_FALSE(search(data).found);
}

TEST(FrameSearch, LowerCaseId3IsNoTag) {
    Bytes data = withHeaderAt(0, 100);
    Bytes id3 = {'i', 'd', '3', 3, 0, 0, 0, 0, 0, 0};
    Bytes both = id3;
    both.insert(both.end(), data.begin(), data.end());
    FrameSearchResult r = search(both);
    EXPECT_EQ(r.hasId3v2, 0u);
}

// Size bytes 00 00 01 80 carry a top bit: summed as the format's arithmetic says, 128 + 128 =
// 256, so the search starts at 266 (a bitwise OR of the shifted bytes would give 138).
TEST(FrameSearch, Id3v2SizeBytesAreSummed) {
    Bytes data = withHeaderAt(266, 400);
    const unsigned char id3[] = {'I', 'D', '3', 3, 0, 0, 0, 0, 1, 0x80};
    std::memcpy(data.data(), id3, sizeof id3);
    EXPECT_EQ(foundAt(data, search(data)), 266);
}

namespace {

// A real stream (lame, 160 kbit/s, 44.1 kHz: 522- and 523-byte frames) behind prefix.
Bytes streamAfter(const Bytes& prefix, const char* file = "mpeg1_l3_stereo_crc.mp3") {
    Bytes data = prefix;
    Bytes audio = readBytes(dataPath(file));
    data.insert(data.end(), audio.begin(), audio.end());
    return data;
}

ULONG wordAt(const Bytes& data, std::size_t offset) {
    return ULONG(data[offset]) << 24 | ULONG(data[offset + 1]) << 16 |
           ULONG(data[offset + 2]) << 8 | data[offset + 3];
}

// Counts the reads a search makes.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(const Bytes& data) : memory(data.data(), data.size()) {}
    std::size_t readAt(std::uint64_t offset, void* out, std::size_t size) override {
        ++reads;
        return memory.readAt(offset, out, size);
    }
    int reads = 0;

private:
    MemorySource memory;
};

} // namespace

// The first header that the next frame confirms is taken at any byte offset of the window,
// also where the next frame lies past the window's end.
TEST(FrameSearch, ConfirmedHeaderAtAnyByteOffset) {
    for (std::size_t junk : {0, 1, 2, 3, 5, 7, 1001, 2047, 2048}) {
        SCOPED_TRACE(junk);
        Bytes data = streamAfter(Bytes(junk, 0));
        FrameSearchResult r = search(data);
        ASSERT_TRUE(r.found);
        EXPECT_EQ(r.offset, junk);
        EXPECT_EQ(r.word, wordAt(data, junk));
    }
}

// Past the window, a header that the next frame confirms is still taken up to 64 KiB from the
// search start (four files that every reader plays had their audio after padding that long
// after the tag); a lone valid word is taken on the window's grid only.
TEST(FrameSearch, ConfirmedHeaderUpTo64KiBFurtherIn) {
    struct Case {
        std::size_t junk;
        bool found;
    };
    const Case cases[] = {{2049, true}, {10240, true}, {65535, true}, {65536, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.junk);
        Bytes data = streamAfter(Bytes(c.junk, 0));
        FrameSearchResult r = search(data);
        EXPECT_EQ(r.found, c.found);
        if (c.found) {
            EXPECT_EQ(r.offset, c.junk);
            EXPECT_EQ(r.nextWord, wordAt(data, c.junk + 522));
        }
    }
    // A confirmed header further in wins over a lone word on the window's grid.
    Bytes data = withHeaderAt(8, 4000);
    Bytes stream = streamAfter({});
    data.insert(data.end(), stream.begin(), stream.end());
    EXPECT_EQ(search(data).offset, 4000u);
    EXPECT_FALSE(search(withHeaderAt(2052, 70000)).found);
}

// The window starts after an ID3v2 tag and after RIFF headers, as the word search does.
TEST(FrameSearch, ConfirmedHeaderAfterId3v2AndRiff) {
    Bytes id3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 2, 1}; // 257 bytes of tag: the search starts at 267
    id3.resize(267 + 3, 0);
    Bytes data = streamAfter(id3);
    EXPECT_EQ(search(data).offset, 270u);
    Bytes riff(72 + 1, 0);
    std::memcpy(riff.data(), "RIFF", 4);
    EXPECT_EQ(search(streamAfter(riff)).offset, 73u);
}

// A header that its next frame does not confirm gives way to a later one that is confirmed;
// with no confirmed header the first valid word on the grid is taken, as before.
TEST(FrameSearch, UnconfirmedHeadersGiveWayToConfirmedOnes) {
    Bytes lone = {0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0, 0};
    Bytes data = streamAfter(lone);
    FrameSearchResult r = search(data);
    EXPECT_EQ(r.offset, lone.size());
    EXPECT_EQ(r.word, wordAt(data, lone.size()));

    // A lone header on the grid at 4, and one at 9 with a header one frame length (417 bytes
    // at 128 kbit/s) later: the same stream confirms 9; another sample rate (48000) or another
    // layer (2) confirms nothing, and the word on the grid is taken.
    struct Case {
        Bytes next;
        std::uint64_t offset;
    };
    const Case cases[] = {
        {header, 9}, {{0xFF, 0xFB, 0x94, 0x64}, 4}, {{0xFF, 0xFD, 0x90, 0x64}, 4}};
    for (const Case& c : cases) {
        Bytes data = withHeaderAt(4, 1000);
        std::memcpy(data.data() + 9, header.data(), 4);
        std::memcpy(data.data() + 9 + 417, c.next.data(), 4);
        EXPECT_EQ(search(data).offset, c.offset);
    }
}

// The result keeps the first bytes of the frame, as far as the data reaches.
TEST(FrameSearch, KeepsTheFirstBytesOfTheFrame) {
    Bytes data = streamAfter({0, 0, 0});
    FrameSearchResult r = search(data);
    ASSERT_EQ(r.frameHeadSize, FrameHeadSize);
    EXPECT_TRUE(std::equal(r.frameHead, r.frameHead + FrameHeadSize, data.begin() + 3));
    Bytes tiny = withHeaderAt(8, 20);
    EXPECT_EQ(search(tiny).frameHeadSize, 12u);
}

// One read of the first chunk serves the search, the confirming look at the next frame and the
// first frame's bytes; an ID3v2 tag larger than a chunk costs one more read at its end.
TEST(FrameSearch, OneReadServesTheSearch) {
    struct Case {
        const char* name;
        Bytes data;
        int reads;
    };
    Bytes bigTag = {'I', 'D', '3', 3, 0, 0, 0, 0, 0x40, 0}; // 8192 bytes of tag
    bigTag.resize(10 + 8192 + 1, 0);
    const Case cases[] = {
        {"at 0", streamAfter({}), 1},
        {"off the grid", streamAfter({0, 0, 0}), 1},
        {"after 2048 bytes", streamAfter(Bytes(2048, 0)), 1},
        {"after a large ID3v2 tag", streamAfter(bigTag), 2},
        {"no header in a short file", Bytes(100, 0), 1},
    };
    for (const Case& c : cases) {
        CountingSource source(c.data);
        findFrameHeader(source);
        EXPECT_EQ(source.reads, c.reads) << c.name;
    }
}

// The confirming look at the next frame comes from the chunk the search read first: over the
// encoders' files, each search costs that one read. Only a search that starts past the chunk
// within the file reads again (the hand-made file whose ID3v2 size points beyond the chunk), and
// one that goes on past the window through 10 KiB of padding after a tag, a chunk at a time. A
// chunk shorter than asked for ends at the end of the file, so nothing past it is read (the
// file of a lone header, the ID3v2 size pointing far past the end).
TEST(FrameSearch, EveryEncoderFileIsSearchedWithOneRead) {
    const std::map<std::string, int> readsPastTheChunk = {{"id3v2_bad_size_bits.mp3", 2},
                                                          {"id3v2_padding_10k.mp3", 3}};
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataPath("")))
        if (entry.path().extension() == ".mp3")
            names.push_back(entry.path().filename().string());
    ASSERT_GT(names.size(), 30u);
    for (const std::string& name : names) {
        const Bytes bytes = readBytes(dataPath(name)); // the source reads it: kept alive
        CountingSource source(bytes);
        findFrameHeader(source);
        auto past = readsPastTheChunk.find(name);
        EXPECT_EQ(source.reads, past == readsPastTheChunk.end() ? 1 : past->second) << name;
    }
}

namespace {

// An ID3v2.4 tag whose body is body, with a footer when footer is set.
Bytes id3v2Tag(const Bytes& body, bool footer = false) {
    const std::size_t n = body.size();
    Bytes header = {'I', 'D', '3', 4, 0, 0};
    header[5] = footer ? 0x10 : 0;
    for (int shift : {21, 14, 7, 0})
        header.push_back((unsigned char)((n >> shift) & 0x7F));
    Bytes tag = header;
    tag.insert(tag.end(), body.begin(), body.end());
    if (footer) {
        tag.insert(tag.end(), {'3', 'D', 'I'});
        tag.insert(tag.end(), header.begin() + 3, header.end());
    }
    return tag;
}

} // namespace

// A second tag right after the first, also behind the first's footer: the search starts after
// it, and the result describes the first tag. Before, the second tag's private frame, whose
// bytes look like an MPEG 2.5 Layer I header on the grid, was taken for the first frame.
TEST(FrameSearch, Id3v2TagsBackToBackAreSkipped) {
    struct Case {
        const char* name;
        std::uint64_t firstTagSize; // header, body and footer
    };
    const Case cases[] = {{"id3v2_twice.mp3", 31}, {"id3v2_footer.mp3", 41}};
    const std::uint64_t audioSize = readBytes(dataPath("mpeg1_l3_joint.mp3")).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes data = readBytes(dataPath(c.name));
        FrameSearchResult r = search(data);
        ASSERT_TRUE(r.found);
        EXPECT_EQ(r.offset, data.size() - audioSize);
        EXPECT_EQ(r.word, wordAt(data, r.offset));
        EXPECT_TRUE(r.hasId3v2);
        EXPECT_EQ(r.id3v2Version[1], 4);
        EXPECT_EQ(r.id3v2Size, c.firstTagSize);
    }
}

// Up to 16 tags in a row are skipped; the body of a 17th is searched as data: here it holds two
// frames of the stream, which the search then finds at the start of that body.
TEST(FrameSearch, AtMostSixteenId3v2TagsAreSkipped) {
    Bytes audio = readBytes(dataPath("mpeg1_l3_stereo_crc.mp3"));
    for (int tags : {2, 16, 17}) {
        SCOPED_TRACE(tags);
        Bytes data;
        for (int i = 1; i < tags; ++i) {
            Bytes empty = id3v2Tag({}, i % 2 == 0);
            data.insert(data.end(), empty.begin(), empty.end());
        }
        std::uint64_t lastBody = data.size() + 10;
        Bytes last = id3v2Tag(Bytes(audio.begin(), audio.begin() + 1045));
        data.insert(data.end(), last.begin(), last.end());
        std::uint64_t afterTags = data.size();
        data.insert(data.end(), audio.begin(), audio.end());
        FrameSearchResult r = search(data);
        EXPECT_EQ(r.offset, tags <= MaxId3v2Tags ? afterTags : lastBody);
        EXPECT_EQ(r.id3v2Size, 10u);
    }
}
