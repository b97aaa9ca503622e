#include "base/globals.h"
#include "base/resource_string.h"
#include "audio/audio_file.h"
#include "audio_test_support.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class TagWrite : public AudioTest {
protected:
    static void setTexts(AudioFile& file, const char* title, const char* artist, const char* album,
                         const char* year, const char* comment) {
        std::snprintf(file.title, sizeof file.title, "%s", title);
        std::snprintf(file.artist, sizeof file.artist, "%s", artist);
        std::snprintf(file.album, sizeof file.album, "%s", album);
        std::snprintf(file.year, sizeof file.year, "%s", year);
        std::snprintf(file.comment, sizeof file.comment, "%s", comment);
    }
    static Bytes trailer(const std::string& path) {
        Bytes bytes = readBytes(path);
        return Bytes(bytes.end() - 128, bytes.end());
    }
    static std::string field(const Bytes& tag, std::size_t at, std::size_t size) {
        return std::string(reinterpret_cast<const char*>(tag.data()) + at, size);
    }
};

} // namespace

TEST_F(TagWrite, WritingToAFileWithoutATagAppendsExactly128Bytes) {
    std::string path = temp.copy("mpeg1_l3_stereo_crc.mp3");
    Bytes audio = readBytes(path);
    {
        AudioFile file(path.c_str());
        ASSERT_EQ(file.hasTag, 0u);
        setTexts(file, "Abcd", "Artist", "Album", "2024", "Comment");
        file.genre = 17;
        ASSERT_TRUE(file.writeTag());
        EXPECT_EQ(file.hasTag, 1u);
    }
    Bytes written = readBytes(path);
    ASSERT_EQ(written.size(), audio.size() + 128);
    EXPECT_TRUE(std::equal(audio.begin(), audio.end(), written.begin()));
    EXPECT_EQ(trailer(path), id3v1Bytes("Abcd", "Artist", "Album", "2024", "Comment", 17));

    AudioFile again(path.c_str());
    EXPECT_EQ(again.hasTag, 1u);
    EXPECT_STREQ(again.title, "Abcd");
    EXPECT_EQ(again.genre, 17);
    std::snprintf(again.title, sizeof again.title, "%s", "Second");
    ASSERT_TRUE(again.writeTag());
    EXPECT_EQ(fileSize(path), audio.size() + 128);
    EXPECT_EQ(field(trailer(path), 3, 30), "Second" + std::string(24, '\0'));
}

TEST_F(TagWrite, PaddingIsNulOrWithFillWithSpacesSpace) {
    struct Case {
        BOOL fill;
        char pad;
    };
    for (Case c : {Case{FALSE, '\0'}, Case{TRUE, ' '}}) {
        std::string path = temp.copy("mpeg1_l3_mono.mp3");
        fillWithSpaces = c.fill;
        AudioFile file(path.c_str());
        setTexts(file, "Abcd", "", "Al", "99", "");
        ASSERT_TRUE(file.writeTag());
        Bytes tag = trailer(path);
        EXPECT_EQ(field(tag, 3, 30), "Abcd" + std::string(26, c.pad));
        EXPECT_EQ(field(tag, 33, 30), std::string(30, c.pad));
        EXPECT_EQ(field(tag, 63, 30), "Al" + std::string(28, c.pad));
        EXPECT_EQ(field(tag, 93, 4), "99" + std::string(2, c.pad));
        EXPECT_EQ(field(tag, 97, 30), std::string(30, c.pad));
        // The object's own field keeps the padding until the next load.
        EXPECT_EQ(std::string(file.title), c.fill ? "Abcd" + std::string(26, ' ') : "Abcd");
        AudioFile again(path.c_str());
        EXPECT_STREQ(again.title, "Abcd");
    }
    fillWithSpaces = FALSE;
}

TEST_F(TagWrite, TrackTakesCommentBytes28And29) {
    std::string path = temp.copy("mpeg1_l3_mono.mp3");
    AudioFile file(path.c_str());
    setTexts(file, "", "", "", "", "A comment of thirty bytes long");
    file.track = 3;
    ASSERT_TRUE(file.writeTag());
    Bytes tag = trailer(path);
    EXPECT_EQ(field(tag, 97, 28), "A comment of thirty bytes lo");
    EXPECT_EQ(tag[125], 0);
    EXPECT_EQ(tag[126], 3);
    AudioFile again(path.c_str());
    EXPECT_EQ(again.track, 3);
    EXPECT_STREQ(again.comment, "A comment of thirty bytes lo");

    // Track 0 leaves the 30 comment bytes as padded.
    again.track = 0;
    ASSERT_TRUE(again.writeTag());
    tag = trailer(path);
    EXPECT_EQ(tag[125], 0);
    EXPECT_EQ(tag[126], 0);
    EXPECT_EQ(AudioFile(path.c_str()).track, 0);
}

TEST_F(TagWrite, NoGenreIsWrittenAsTwelve) {
    std::string path = temp.copy("mpeg1_l3_mono.mp3");
    AudioFile file(path.c_str());
    ASSERT_EQ(file.genre, NoGenre);
    ASSERT_TRUE(file.writeTag());
    EXPECT_EQ(file.genre, 12);
    EXPECT_EQ(trailer(path)[127], 12);
    EXPECT_EQ(AudioFile(path.c_str()).genre, 12);
}

TEST_F(TagWrite, OverwritingKeepsTheLengthAndTheAudio) {
    std::string path = temp.copy("tag_v11_track.mp3");
    Bytes before = readBytes(path);
    AudioFile file(path.c_str());
    std::snprintf(file.title, sizeof file.title, "%s", "Outro");
    ASSERT_TRUE(file.writeTag());
    Bytes after = readBytes(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end() - 128, after.begin()));
    AudioFile again(path.c_str());
    EXPECT_STREQ(again.title, "Outro");
    EXPECT_STREQ(again.artist, "The Band");
    EXPECT_EQ(again.track, 7);
    EXPECT_EQ(again.genre, 17);
}

TEST_F(TagWrite, CommentIsExpandedAsATemplate) {
    std::string path = temp.path("long.mp3");
    writeSparse(path, {0xFF, 0xFB, 0x90, 0x64}, 4000000); // 250 seconds at 128 kbit/s
    AudioFile file(path.c_str());
    ASSERT_EQ(file.playingTime, 250u);
    setTexts(file, "Song", "", "", "", "$t");
    ASSERT_TRUE(file.writeTag());
    EXPECT_STREQ(file.comment, "04:10");
    EXPECT_EQ(field(trailer(path), 97, 30), "04:10" + std::string(25, '\0'));
}

TEST_F(TagWrite, RefusedWithId3v2InFrontOrWithoutAStream) {
    std::string path = temp.copy("id3v2_and_v1.mp3");
    Bytes before = readBytes(path);
    AudioFile v2(path.c_str());
    EXPECT_FALSE(v2.writeTag());
    EXPECT_FALSE(v2.removeTag());
    EXPECT_EQ(readBytes(path), before);

    std::string plain = temp.copy("mpeg1_l3_mono.mp3");
    AudioFile closed(plain.c_str());
    closed.closeStream();
    EXPECT_FALSE(closed.writeTag());
    EXPECT_EQ(fileSize(plain), fileSize(dataPath("mpeg1_l3_mono.mp3")));
    EXPECT_TRUE(driver.messageBoxes.empty());
}

// /dev/full opens for writing and fails every write with ENOSPC.
TEST_F(TagWrite, AFailedWriteIsReportedAndReturnsFalse) {
    AudioFile file("/dev/full");
    if (!file.hasStream() || file.readOnly) {
        GTEST_SKIP() << "/dev/full cannot be opened for writing here";
    }
    driver.messageBoxes.clear(); // the warning that /dev/full holds no MPEG audio
    setTexts(file, "Abcd", "", "", "", "");
    EXPECT_FALSE(file.writeTag());
    EXPECT_EQ(file.hasTag, 0u);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, ResourceString(35).text);
    char expected[512];
    std::snprintf(expected, sizeof expected, ResourceString(122).text, "/dev/full",
                  std::strerror(ENOSPC));
    EXPECT_EQ(driver.messageBoxes[0].text, expected);
    EXPECT_NE(driver.messageBoxes[0].text.find(std::strerror(ENOSPC)), std::string::npos);
}

// The file lost its tag after the load (another program stripped it): overwriting the last
// 128 bytes would now destroy audio.
TEST_F(TagWrite, AChangedTrailerIsNotOverwritten) {
    std::string path = temp.copy("tag_v11_track.mp3");
    AudioFile file(path.c_str());
    ASSERT_EQ(file.hasTag, 1u);
    std::filesystem::resize_file(path, fileSize(path) - 128);
    Bytes stripped = readBytes(path);
    EXPECT_FALSE(file.writeTag());
    EXPECT_EQ(readBytes(path), stripped);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_NE(driver.messageBoxes[0].text.find(path), std::string::npos);
}

TEST_F(TagWrite, RemovingCutsExactly128Bytes) {
    std::string path = temp.path("big.mp3");
    writeSparse(path, {0xFF, 0xFB, 0x90, 0x64}, 1000128,
                id3v1Bytes("Title", "Artist", "", "", "", 4));
    AudioFile file(path.c_str());
    ASSERT_EQ(file.hasTag, 1u);
    ASSERT_TRUE(file.removeTag());
    EXPECT_EQ(fileSize(path), 1000000u);
    EXPECT_EQ(file.hasTag, 0u);
    EXPECT_EQ(file.genre, NoGenre);
    EXPECT_STREQ(file.title, "Title"); // text fields keep their values
    // The object's own stream stays usable: writing again appends a fresh tag.
    ASSERT_TRUE(file.writeTag());
    EXPECT_EQ(fileSize(path), 1000128u);
    EXPECT_STREQ(AudioFile(path.c_str()).artist, "Artist");
}

TEST_F(TagWrite, RemovingWithoutATagChangesNothing) {
    std::string path = temp.copy("mpeg1_l3_mono.mp3");
    Bytes before = readBytes(path);
    AudioFile file(path.c_str());
    EXPECT_TRUE(file.removeTag());
    EXPECT_EQ(readBytes(path), before);
}

// The decision to cut rests on the bytes that are there at the time of the cut, so a file
// that changed since the load never loses audio.
TEST_F(TagWrite, RemovingRechecksTheTrailer) {
    std::string path = temp.copy("tag_v11_track.mp3");
    AudioFile file(path.c_str());
    ASSERT_EQ(file.hasTag, 1u);
    std::filesystem::resize_file(path, fileSize(path) - 128); // stripped by someone else
    Bytes stripped = readBytes(path);
    EXPECT_FALSE(file.removeTag());
    EXPECT_EQ(readBytes(path), stripped);

    std::string other = temp.copy("tag_v11_track.mp3", "other.mp3");
    AudioFile second(other.c_str());
    int fd = open(other.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    off_t at = off_t(fileSize(other) - 128);
    ASSERT_EQ(pwrite(fd, "tag", 3, at), 3); // the identifier is no longer "TAG"
    close(fd);
    Bytes changed = readBytes(other);
    EXPECT_FALSE(second.removeTag());
    EXPECT_EQ(readBytes(other), changed);
}

TEST_F(TagWrite, MutagenReadsWhatWasWritten) {
    if (std::system("/usr/bin/python3 -c 'import mutagen' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3-mutagen is not installed";
    }
    std::string path = temp.copy("mpeg1_l3_joint.mp3");
    {
        AudioFile file(path.c_str());
        setTexts(file, "Written Title", "Written Artist", "Written Album", "2021", "Hello");
        file.track = 9;
        file.genre = 8; // Jazz
        ASSERT_TRUE(file.writeTag());
    }
    std::string out = temp.path("mutagen.txt");
    std::string command = "/usr/bin/python3 -c \"import sys; from mutagen.id3 import ID3; "
                          "t = ID3(sys.argv[1]); print(t['TIT2'], t['TPE1'], t['TALB'], "
                          "t['TDRC'], t['TRCK'], t['TCON'], sep='|')\" '" +
                          path + "' > '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Written Title|Written Artist|Written Album|2021|9|Jazz");
}

TEST_F(TagWrite, WriteThenStripGivesBackTheOriginalBytes) {
    std::string path = temp.copy("mpeg2_l2_stereo.mp3");
    Bytes original = readBytes(path);
    {
        AudioFile file(path.c_str());
        setTexts(file, "Round", "Trip", "", "", "");
        ASSERT_TRUE(file.writeTag());
    }
    AudioFile tagged(path.c_str());
    ASSERT_EQ(tagged.hasTag, 1u);
    EXPECT_EQ(tagged.playingTime, AudioFile(dataPath("mpeg2_l2_stereo.mp3").c_str()).playingTime);
    ASSERT_TRUE(tagged.removeTag());
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(AudioFile(path.c_str()).hasTag, 0u);
}
