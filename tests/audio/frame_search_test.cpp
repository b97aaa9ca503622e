#include "audio/frame_search.h"
#include "audio_test_support.h"

#include <cstring>
#include <gtest/gtest.h>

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
