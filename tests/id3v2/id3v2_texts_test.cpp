// The texts of ID3v2 tags of every version and text encoding, as taggers write them (mutagen,
// lame, and laid out by make_test_files.sh where mutagen cannot: v2.2, unsynchronisation, a
// compressed frame), read through TagLib.
#include "audio/audio_file.h"
#include "audio_test_support.h"
#include "id3v2/id3v2_texts.h"

#include <gtest/gtest.h>

namespace {

struct TextsCase {
    const char* file;
    const char* title;
    const char* artist;
    const char* album;
    const char* year;
    const char* comment;
    unsigned long track;
    const char* genre;
    int genreNumber;
};

const TextsCase textsCases[] = {
    {"id3v22_latin1.mp3", "Caf\u00e9 Latin", "Artist 22", "Album 22", "1982", "Two two", 4, "Rock",
     17},
    {"id3v22_utf16.mp3", "Stra\u00dfe \u041c\u0438\u0440", "Artist 22", "Album 22", "1983", "Wide",
     5, "Jazz", -1},
    {"id3v2_and_v1.mp3", "Both Tags", "Artist", "", "", "", 0, "", -1}, // lame, v2.3 Latin-1
    {"id3v23_utf16.mp3", "\u00c6r\u00f8 \u65e5\u672c", "Artist 23", "Album 23", "1993", "UTF-16", 6,
     "Jazz", 8},
    {"id3v23_unsync_compressed.mp3", "Unsync \u00ff\u00fe", "Compre\u00dfed Artist", "", "", "", 0,
     "", -1},
    {"id3v24_utf8.mp3", "Caf\u00e9 \u043c\u0438\u0440, a title longer than thirty bytes",
     "Bj\u00f6rk", "Homogenic", "1997", "J\u00f3ga", 3, "Electronic", -1},
    {"id3v24_utf16be.mp3", "Big \u00c9ndian", "Artist 24", "Album 24", "2004", "UTF-16BE", 7, "Pop",
     -1},
    // Two tags back to back: the first one's texts.
    {"id3v2_twice.mp3", "Front Tag", "", "", "", "", 0, "", -1},
    {"id3v2_footer.mp3", "Front Tag", "", "", "", "", 0, "", -1},
};

class Id3v2TextsOfFiles : public ::testing::TestWithParam<TextsCase> {};

TEST_P(Id3v2TextsOfFiles, AreReadFromTheBytesOfTheFirstTag) {
    const TextsCase& c = GetParam();
    AudioFile file(dataPath(c.file).c_str());
    Id3v2Texts texts = readId3v2Texts(file);
    EXPECT_TRUE(texts.found);
    EXPECT_EQ(texts.title, c.title);
    EXPECT_EQ(texts.artist, c.artist);
    EXPECT_EQ(texts.album, c.album);
    EXPECT_EQ(texts.year, c.year);
    EXPECT_EQ(texts.comment, c.comment);
    EXPECT_EQ(texts.track, c.track);
    EXPECT_EQ(texts.genre, c.genre);
    EXPECT_EQ(texts.genreNumber, c.genreNumber);
}

INSTANTIATE_TEST_SUITE_P(Files, Id3v2TextsOfFiles, ::testing::ValuesIn(textsCases));

// Bytes of an ID3v2.3 tag holding frames (each: id, then its body after one encoding byte 0).
Bytes v23Tag(const std::vector<std::pair<std::string, std::string>>& frames) {
    Bytes body;
    for (const auto& [id, text] : frames) {
        std::size_t n = text.size() + 1;
        body.insert(body.end(), id.begin(), id.end());
        for (int shift : {24, 16, 8, 0})
            body.push_back((unsigned char)(n >> shift));
        body.insert(body.end(), {0, 0, 0});
        body.insert(body.end(), text.begin(), text.end());
    }
    Bytes tag = {'I', 'D', '3', 3, 0, 0};
    for (int shift : {21, 14, 7, 0})
        tag.push_back((unsigned char)((body.size() >> shift) & 0x7F));
    tag.insert(tag.end(), body.begin(), body.end());
    return tag;
}

// No tag, a file without one, a closed stream: nothing found.
TEST(Id3v2Texts, NothingWithoutATag) {
    EXPECT_FALSE(parseId3v2Texts(nullptr, 0).found);
    const unsigned char notATag[] = "TAG and some more bytes";
    EXPECT_FALSE(parseId3v2Texts(notATag, sizeof notATag).found);
    AudioFile plain(dataPath("tag_v11_track.mp3").c_str());
    EXPECT_FALSE(readId3v2Texts(plain).found);
    AudioFile closed(dataPath("id3v24_utf8.mp3").c_str());
    closed.closeStream();
    EXPECT_FALSE(readId3v2Texts(closed).found);
}

// Control characters (a line feed in a comment, an escape in a title) become spaces and the
// ends lose their white space.
TEST(Id3v2Texts, TextsAreTidied) {
    Bytes tag = v23Tag(
        {{"TIT2", "  A\x1b[2Jtitle\t "}, {"COMM", std::string("eng\0first line\nsecond", 21)}});
    Id3v2Texts texts = parseId3v2Texts(tag.data(), tag.size());
    EXPECT_EQ(texts.title, "A [2Jtitle");
    EXPECT_EQ(texts.comment, "first line second");
}

// A genre given as a number of ID3v1's list is known as that number and named by that list; of
// several the first counts. A name, also one refining a number (ID3v2.3's "(17)Rock"), or
// another number is no number.
TEST(Id3v2Texts, GenreNumbersAreKnown) {
    struct Case {
        const char* tcon;
        int number;
        const char* name;
    };
    const Case cases[] = {{"(80)", 80, "Folk"},     {"80", 80, "Folk"},   {"(17)(80)", 17, "Rock"},
                          {"(17)Rock", -1, "Rock"}, {"Rock", -1, "Rock"}, {"300", -1, "300"},
                          {"80s", -1, "80s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tcon);
        Bytes tag = v23Tag({{"TCON", c.tcon}});
        Id3v2Texts texts = parseId3v2Texts(tag.data(), tag.size());
        EXPECT_EQ(texts.genreNumber, c.number);
        EXPECT_EQ(texts.genre, c.name);
    }
}

// A tag cut short (a file that ends inside it) gives what TagLib reads of it: its whole frames,
// and the part of a frame that is there; never more than the tag holds.
TEST(Id3v2Texts, ATagCutShortGivesWhatIsThere) {
    Bytes tag = v23Tag({{"TIT2", "Title"}, {"TPE1", "Artist"}, {"TALB", "Album"}});
    auto isStartOf = [](const std::string& part, const std::string& whole) {
        return whole.compare(0, part.size(), part) == 0;
    };
    for (std::size_t size = 0; size <= tag.size(); ++size) {
        SCOPED_TRACE(size);
        Id3v2Texts texts = parseId3v2Texts(tag.data(), size);
        EXPECT_TRUE(isStartOf(texts.title, "Title"));
        EXPECT_TRUE(isStartOf(texts.artist, "Artist"));
        EXPECT_TRUE(isStartOf(texts.album, "Album"));
    }
    Id3v2Texts whole = parseId3v2Texts(tag.data(), tag.size());
    EXPECT_EQ(whole.title, "Title");
    EXPECT_EQ(whole.album, "Album");
}

// A tag larger than what is read (a picture of 200 KB after the texts) still gives its texts.
TEST(Id3v2Texts, ALargeTagIsReadAsFarAsTheLimit) {
    TempDir temp;
    Bytes tag = v23Tag({{"TIT2", "Before The Picture"}, {"APIC", std::string(200'000, '\xff')}});
    Bytes audio = readBytes(dataPath("mpeg1_l3_joint.mp3"));
    tag.insert(tag.end(), audio.begin(), audio.end());
    writeBytes(temp.path("large.mp3"), tag);
    AudioFile file(temp.path("large.mp3").c_str());
    ASSERT_GT(file.id3v2Size, Id3v2ReadLimit);
    EXPECT_TRUE(file.headerFound);
    EXPECT_EQ(readId3v2Texts(file).title, "Before The Picture");
}

} // namespace
