#include "audio/audio_file.h"
#include "audio_test_support.h"
#include "support/file_size_limit.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class TagWrite : public AudioTest {
protected:
    static void setTexts(AudioFile& file, const char* title, const char* artist, const char* album,
                         const char* year, const char* comment) {
        std::snprintf(file.tag.title, sizeof file.tag.title, "%s", title);
        std::snprintf(file.tag.artist, sizeof file.tag.artist, "%s", artist);
        std::snprintf(file.tag.album, sizeof file.tag.album, "%s", album);
        std::snprintf(file.tag.year, sizeof file.tag.year, "%s", year);
        std::snprintf(file.tag.comment, sizeof file.tag.comment, "%s", comment);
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
        file.tag.genre = 17;
        ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
        EXPECT_EQ(file.hasTag, 1u);
    }
    Bytes written = readBytes(path);
    ASSERT_EQ(written.size(), audio.size() + 128);
    EXPECT_TRUE(std::equal(audio.begin(), audio.end(), written.begin()));
    EXPECT_EQ(trailer(path), id3v1Bytes("Abcd", "Artist", "Album", "2024", "Comment", 17));

    AudioFile again(path.c_str());
    EXPECT_EQ(again.hasTag, 1u);
    EXPECT_STREQ(again.tag.title, "Abcd");
    EXPECT_EQ(again.tag.genre, 17);
    std::snprintf(again.tag.title, sizeof again.tag.title, "%s", "Second");
    ASSERT_TRUE(again.writeTag(TagPadding::Zeros).succeeded());
    EXPECT_EQ(fileSize(path), audio.size() + 128);
    EXPECT_EQ(field(trailer(path), 3, 30), "Second" + std::string(24, '\0'));
}

TEST_F(TagWrite, PaddingIsNulOrWithFillWithSpacesSpace) {
    struct Case {
        TagPadding fill;
        char pad;
    };
    for (Case c : {Case{TagPadding::Zeros, '\0'}, Case{TagPadding::Spaces, ' '}}) {
        std::string path = temp.copy("mpeg1_l3_mono.mp3");
        AudioFile file(path.c_str());
        setTexts(file, "Abcd", "", "Al", "99", "");
        ASSERT_TRUE(file.writeTag(c.fill).succeeded());
        Bytes tag = trailer(path);
        EXPECT_EQ(field(tag, 3, 30), "Abcd" + std::string(26, c.pad));
        EXPECT_EQ(field(tag, 33, 30), std::string(30, c.pad));
        EXPECT_EQ(field(tag, 63, 30), "Al" + std::string(28, c.pad));
        EXPECT_EQ(field(tag, 93, 4), "99" + std::string(2, c.pad));
        EXPECT_EQ(field(tag, 97, 30), std::string(30, c.pad));
        // The object's own field keeps the padding until the next load.
        EXPECT_EQ(std::string(file.tag.title),
                  c.fill == TagPadding::Spaces ? "Abcd" + std::string(26, ' ') : "Abcd");
        AudioFile again(path.c_str());
        EXPECT_STREQ(again.tag.title, "Abcd");
    }
}

TEST_F(TagWrite, TrackTakesCommentBytes28And29) {
    std::string path = temp.copy("mpeg1_l3_mono.mp3");
    AudioFile file(path.c_str());
    setTexts(file, "", "", "", "", "A comment of thirty bytes long");
    file.tag.track = 3;
    ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
    Bytes tag = trailer(path);
    EXPECT_EQ(field(tag, 97, 28), "A comment of thirty bytes lo");
    EXPECT_EQ(tag[125], 0);
    EXPECT_EQ(tag[126], 3);
    AudioFile again(path.c_str());
    EXPECT_EQ(again.tag.track, 3);
    EXPECT_STREQ(again.tag.comment, "A comment of thirty bytes lo");

    // Track 0 leaves the 30 comment bytes as padded.
    again.tag.track = 0;
    ASSERT_TRUE(again.writeTag(TagPadding::Zeros).succeeded());
    tag = trailer(path);
    EXPECT_EQ(tag[125], 0);
    EXPECT_EQ(tag[126], 0);
    EXPECT_EQ(AudioFile(path.c_str()).tag.track, 0);
}

TEST_F(TagWrite, NoGenreIsWrittenAsTwelve) {
    std::string path = temp.copy("mpeg1_l3_mono.mp3");
    AudioFile file(path.c_str());
    ASSERT_EQ(file.tag.genre, NoGenre);
    ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
    EXPECT_EQ(file.tag.genre, 12);
    EXPECT_EQ(trailer(path)[127], 12);
    EXPECT_EQ(AudioFile(path.c_str()).tag.genre, 12);
}

TEST_F(TagWrite, OverwritingKeepsTheLengthAndTheAudio) {
    std::string path = temp.copy("tag_v11_track.mp3");
    Bytes before = readBytes(path);
    AudioFile file(path.c_str());
    std::snprintf(file.tag.title, sizeof file.tag.title, "%s", "Outro");
    ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
    Bytes after = readBytes(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end() - 128, after.begin()));
    AudioFile again(path.c_str());
    EXPECT_STREQ(again.tag.title, "Outro");
    EXPECT_STREQ(again.tag.artist, "The Band");
    EXPECT_EQ(again.tag.track, 7);
    EXPECT_EQ(again.tag.genre, 17);
}

// writeTag writes the comment as it stands: expanding its $-codes is the caller's.
TEST_F(TagWrite, TheCommentIsWrittenAsItStands) {
    std::string path = temp.copy("mpeg1_l3_mono.mp3");
    AudioFile file(path.c_str());
    setTexts(file, "Song", "", "", "", "$t");
    ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
    EXPECT_EQ(field(trailer(path), 97, 30), "$t" + std::string(28, '\0'));
}

TEST_F(TagWrite, RefusedWithId3v2InFrontOrWithoutAStream) {
    std::string path = temp.copy("id3v2_and_v1.mp3");
    Bytes before = readBytes(path);
    AudioFile v2(path.c_str());
    EXPECT_EQ(v2.writeTag(TagPadding::Zeros).outcome, TagWriteOutcome::Refused);
    EXPECT_EQ(v2.removeTag().outcome, TagRemoveOutcome::Refused);
    EXPECT_EQ(readBytes(path), before);

    std::string plain = temp.copy("mpeg1_l3_mono.mp3");
    AudioFile closed(plain.c_str());
    closed.closeStream();
    EXPECT_EQ(closed.writeTag(TagPadding::Zeros).outcome, TagWriteOutcome::Refused);
    EXPECT_EQ(fileSize(plain), fileSize(dataPath("mpeg1_l3_mono.mp3")));
}

// /dev/full took a write and failed it with ENOSPC; it is a device, and devices are not
// opened at all now (a failed write's errno: see the file size limit cases below).
TEST_F(TagWrite, ADeviceIsNeitherOpenedNorWritten) {
    AudioFile file("/dev/full");
    EXPECT_EQ(file.loadResult.state, LoadState::NotRegular);
    setTexts(file, "Abcd", "", "", "", "");
    TagWriteResult result = file.writeTag(TagPadding::Zeros);
    EXPECT_EQ(result.outcome, TagWriteOutcome::Refused);
    EXPECT_EQ(file.hasTag, 0u);
}

// A file that may not grow past a limit (RLIMIT_FSIZE, which holds for root too): the write
// fails part way or at once, and the file is as it was: an appended tag is cut off again, an
// overwritten one (here lying across the limit) gets its old bytes back.
TEST_F(TagWrite, AFailedWriteIsRolledBack) {
    struct Case {
        const char* name;
        const char* file;
        long limitFromEnd; // the limit, from the file's length
    };
    const Case cases[] = {
        {"append, part way", "mpeg1_l3_mono.mp3", 100},
        {"append, at once", "mpeg1_l3_mono.mp3", 0},
        {"overwrite, part way", "tag_v11_track.mp3", -28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = temp.copy(c.file);
        Bytes before = readBytes(path);
        AudioFile file(path.c_str());
        bool hadTag = file.hasTag;
        setTexts(file, "Abcd", "Efgh", "", "", "");
        TagWriteResult result;
        {
            FileSizeLimit limit(before.size() + c.limitFromEnd);
            result = file.writeTag(TagPadding::Zeros);
        }
        EXPECT_EQ(result.outcome, TagWriteOutcome::Failed);
        EXPECT_EQ(result.error, EFBIG);
        EXPECT_EQ(readBytes(path), before);
        EXPECT_EQ(file.hasTag, hadTag);
    }
}

// The file lost its tag after the load (another program stripped it): overwriting the last
// 128 bytes would now destroy audio.
TEST_F(TagWrite, AChangedTrailerIsNotOverwritten) {
    std::string path = temp.copy("tag_v11_track.mp3");
    AudioFile file(path.c_str());
    ASSERT_EQ(file.hasTag, 1u);
    std::filesystem::resize_file(path, fileSize(path) - 128);
    Bytes stripped = readBytes(path);
    EXPECT_EQ(file.writeTag(TagPadding::Zeros).outcome, TagWriteOutcome::TagVanished);
    EXPECT_EQ(readBytes(path), stripped);
}

TEST_F(TagWrite, RemovingCutsExactly128Bytes) {
    std::string path = temp.path("big.mp3");
    writeSparse(path, {0xFF, 0xFB, 0x90, 0x64}, 1000128,
                id3v1Bytes("Title", "Artist", "", "", "", 4));
    AudioFile file(path.c_str());
    ASSERT_EQ(file.hasTag, 1u);
    ASSERT_EQ(file.removeTag().outcome, TagRemoveOutcome::Removed);
    EXPECT_EQ(fileSize(path), 1000000u);
    EXPECT_EQ(file.hasTag, 0u);
    EXPECT_EQ(file.tag.genre, NoGenre);
    EXPECT_STREQ(file.tag.title, "Title"); // text fields keep their values
    // The object's own stream stays usable: writing again appends a fresh tag.
    ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
    EXPECT_EQ(fileSize(path), 1000128u);
    EXPECT_STREQ(AudioFile(path.c_str()).tag.artist, "Artist");
}

TEST_F(TagWrite, RemovingWithoutATagChangesNothing) {
    std::string path = temp.copy("mpeg1_l3_mono.mp3");
    Bytes before = readBytes(path);
    AudioFile file(path.c_str());
    EXPECT_EQ(file.removeTag().outcome, TagRemoveOutcome::NoTag);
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
    EXPECT_EQ(file.removeTag().outcome, TagRemoveOutcome::TagVanished);
    EXPECT_EQ(readBytes(path), stripped);

    std::string other = temp.copy("tag_v11_track.mp3", "other.mp3");
    AudioFile second(other.c_str());
    int fd = open(other.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    off_t at = off_t(fileSize(other) - 128);
    ASSERT_EQ(pwrite(fd, "tag", 3, at), 3); // the identifier is no longer "TAG"
    close(fd);
    Bytes changed = readBytes(other);
    EXPECT_EQ(second.removeTag().outcome, TagRemoveOutcome::TagVanished);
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
        file.tag.track = 9;
        file.tag.genre = 8; // Jazz
        ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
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
        ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
    }
    AudioFile tagged(path.c_str());
    ASSERT_EQ(tagged.hasTag, 1u);
    EXPECT_EQ(tagged.playingTime, AudioFile(dataPath("mpeg2_l2_stereo.mp3").c_str()).playingTime);
    ASSERT_TRUE(tagged.removeTag().succeeded());
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(AudioFile(path.c_str()).hasTag, 0u);
}

// The file became immutable after the load (chattr +i, which stops root too): the second
// descriptor of the removal cannot be opened for writing, and nothing is cut.
TEST_F(TagWrite, RemovingFromAFileThatCannotBeOpenedAgainReturnsItsError) {
    std::string path = temp.copy("tag_v11_track.mp3");
    AudioFile file(path.c_str());
    ASSERT_EQ(file.hasTag, 1u);
    ASSERT_EQ(file.readOnly, 0u);
    if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "chattr +i does not work here";
    }
    TagRemoveResult result = file.removeTag();
    std::system(("chattr -i '" + path + "'").c_str());
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.outcome, TagRemoveOutcome::CannotOpen);
    EXPECT_EQ(result.error, EPERM);
    EXPECT_EQ(file.hasTag, 1u);
    EXPECT_EQ(readBytes(path), readBytes(dataPath("tag_v11_track.mp3")));
}

// Two writers that both loaded the file without a tag: the second must not append a tag behind
// the first one's (the audio part would then hold a stray tag). The trailer is read again at
// the time of the write, so the second replaces the first.
TEST_F(TagWrite, ASecondWriterReplacesTheTagTheFirstAppended) {
    std::string path = temp.copy("mpeg1_l3_mono.mp3");
    Bytes audio = readBytes(path);
    AudioFile first(path.c_str());
    AudioFile second(path.c_str());
    ASSERT_EQ(first.hasTag, 0u);
    ASSERT_EQ(second.hasTag, 0u);
    setTexts(first, "First", "", "", "", "");
    setTexts(second, "Second", "", "", "", "");
    ASSERT_TRUE(first.writeTag(TagPadding::Zeros).succeeded());
    ASSERT_TRUE(second.writeTag(TagPadding::Zeros).succeeded());
    Bytes written = readBytes(path);
    ASSERT_EQ(written.size(), audio.size() + 128);
    EXPECT_TRUE(std::equal(audio.begin(), audio.end(), written.begin()));
    EXPECT_STREQ(AudioFile(path.c_str()).tag.title, "Second");
}

// Writing and cutting hold an advisory lock on the file (flock) while they look at its end and
// change it, so that other processes doing the same wait their turn: the write waits for the
// holder to let go, and a holder that never does makes the cut give up, changing nothing.
TEST_F(TagWrite, WritingAndCuttingWaitForTheFilesLock) {
    std::string path = temp.copy("mpeg1_l3_mono.mp3");
    AudioFile file(path.c_str());
    int other = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    std::atomic<bool> released = false;
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        released = true;
        flock(other, LOCK_UN);
    });
    setTexts(file, "Waited", "", "", "", "");
    TagWriteResult written = file.writeTag(TagPadding::Zeros);
    bool releasedBeforeTheWrite = released;
    holder.join();
    EXPECT_TRUE(written.succeeded());
    EXPECT_TRUE(releasedBeforeTheWrite);

    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    TagRemoveResult cut = file.removeTag();
    EXPECT_EQ(cut.outcome, TagRemoveOutcome::CannotLock);
    EXPECT_EQ(cut.error, EWOULDBLOCK);
    EXPECT_EQ(fileSize(path), fileSize(dataPath("mpeg1_l3_mono.mp3")) + 128);
    close(other);
}

// A tag that would leave the same 128 bytes does not touch the file: stepping through a
// collection keeps the modification times that backup and library tools go by.
TEST_F(TagWrite, TheSameTagAgainLeavesTheFileUntouched) {
    std::string path = temp.copy("tag_v11_track.mp3");
    const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    auto modified = [&] {
        struct stat status;
        stat(path.c_str(), &status);
        return status.st_mtim.tv_sec;
    };
    AudioFile file(path.c_str());
    TagWriteResult same = file.writeTag(TagPadding::Zeros);
    EXPECT_TRUE(same.succeeded());
    EXPECT_TRUE(same.unchanged);
    EXPECT_EQ(modified(), 1000000000);
    EXPECT_EQ(readBytes(path), readBytes(dataPath("tag_v11_track.mp3")));

    std::snprintf(file.tag.title, sizeof file.tag.title, "%s", "Changed");
    TagWriteResult changed = file.writeTag(TagPadding::Zeros);
    EXPECT_TRUE(changed.succeeded());
    EXPECT_FALSE(changed.unchanged);
    EXPECT_NE(modified(), 1000000000);
}

// The file was swapped for a FIFO after the load: the removal's own descriptor finds it is
// not a regular file and cuts nothing.
TEST_F(TagWrite, RemovingFromAPathThatIsNoLongerARegularFileIsRefused) {
    std::string path = temp.copy("tag_v11_track.mp3");
    AudioFile file(path.c_str());
    ASSERT_EQ(file.hasTag, 1u);
    std::string fifo = temp.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(std::rename(fifo.c_str(), path.c_str()), 0);
    TagRemoveResult result = file.removeTag();
    EXPECT_EQ(result.outcome, TagRemoveOutcome::NotRegular);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(file.hasTag, 1u);
}

// The tag was written through the descriptor of the load, into whatever file that was by
// then: one renamed away and replaced by another (an editor saving its copy) got the tag, and
// the file at the path did not. The write now opens the path, and only while it still names
// the file that was read; anything else there is left alone.
TEST_F(TagWrite, AFileReplacedSinceTheLoadIsNotWritten) {
    struct Case {
        const char* name;
        bool fifo;
    };
    const Case cases[] = {{"another regular file", false}, {"a FIFO", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = temp.copy("tag_v11_track.mp3", "song.mp3");
        std::string away = temp.path("away.mp3");
        Bytes before = readBytes(path);
        AudioFile file(path.c_str());
        ASSERT_TRUE(file.tagWritable());
        ASSERT_EQ(std::rename(path.c_str(), away.c_str()), 0);
        if (c.fifo)
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else
            temp.copy("mpeg1_l3_mono.mp3", "song.mp3");
        Bytes replacement = c.fifo ? Bytes() : readBytes(path);
        setTexts(file, "Abcd", "", "", "", "");
        EXPECT_EQ(file.writeTag(TagPadding::Zeros).outcome, TagWriteOutcome::TagVanished);
        EXPECT_EQ(readBytes(away), before);
        if (!c.fifo) {
            EXPECT_EQ(readBytes(path), replacement);
        }
        std::remove(path.c_str());
        std::remove(away.c_str());
    }
    // A file that is gone: the open's own error.
    std::string path = temp.copy("tag_v11_track.mp3", "gone.mp3");
    AudioFile file(path.c_str());
    std::remove(path.c_str());
    TagWriteResult result = file.writeTag(TagPadding::Zeros);
    EXPECT_EQ(result.outcome, TagWriteOutcome::Failed);
    EXPECT_EQ(result.error, ENOENT);
}

// The journal keeps a tag's 128 bytes as they are in the file and what a write will make of
// them, and puts old bytes back exactly: padding, bytes after a text's end and all.
TEST_F(TagWrite, TheTagsBytesAreKeptAndPutBackExactly) {
    std::string path = temp.copy("tag_v11_track.mp3");
    const Bytes before = readBytes(path);
    AudioFile file(path.c_str());
    ASSERT_TRUE(file.hasTag);
    EXPECT_EQ(Bytes(file.tagBlock.begin(), file.tagBlock.end()), trailer(path));

    setTexts(file, "New", "", "", "", "");
    file.tag.genre = NoGenre;
    const TagBlock planned = renderTagAsWritten(file.tag, TagPadding::Spaces);
    ASSERT_TRUE(file.writeTag(TagPadding::Spaces).succeeded());
    EXPECT_EQ(Bytes(planned.begin(), planned.end()), trailer(path));
    EXPECT_EQ(Bytes(file.tagBlock.begin(), file.tagBlock.end()), trailer(path));

    AudioFile again(path.c_str());
    TagBlock old;
    std::copy(before.end() - 128, before.end(), old.begin());
    ASSERT_TRUE(again.writeTagBlock(old).succeeded());
    EXPECT_EQ(readBytes(path), before);
    EXPECT_STREQ(again.tag.title, "Intro");

    // A tag removed comes back appended.
    AudioFile stripped(path.c_str());
    ASSERT_TRUE(stripped.removeTag().succeeded());
    AudioFile bare(path.c_str());
    EXPECT_FALSE(bare.hasTag);
    ASSERT_TRUE(bare.writeTagBlock(old).succeeded());
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(TagWrite, TheIdentityAfterAWriteIsTheFilesNew) {
    std::string path = temp.copy("mpeg1_l3_stereo_crc.mp3");
    AudioFile file(path.c_str());
    const FileIdentity before = fileIdentityAt(path.c_str());
    EXPECT_EQ(before, file.identity);
    ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
    const FileIdentity after = fileIdentityAt(path.c_str());
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.size, before.size + 128);
    EXPECT_EQ(after, AudioFile(path.c_str()).identity);
    EXPECT_FALSE(fileIdentityAt(temp.path("gone.mp3").c_str()).known);
}
