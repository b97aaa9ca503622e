#include "audio/audio_file.h"
#include "audio_test_support.h"
#include "support/special_files.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What the header that speaks for the stream of a test file says: the first frame's, or the
// next frame's after a Xing, Info or VBRI frame. The values were checked against the header
// bytes (xxd), `file` and python3-mutagen.
struct StreamCase {
    const char* file;
    int versionCode;
    SHORT layer;
    ULONG bitRate;
    ULONG sampleRate;
    SHORT channelMode;
    SHORT modeExtension;
    ULONG jointStereoValue;
    SHORT crc;
    SHORT padding;
    SHORT privateBit;
    SHORT copyright;
    SHORT original;
    SHORT emphasis;
    BOOL hasTag;
};

const StreamCase streamCases[] = {
    // lame, layer 3. The first frame of mpeg1_l3_joint.mp3 is lame's Info frame, with mode
    // extension 2: the stream is described by the next frame, mode extension 0.
    {"mpeg1_l3_joint.mp3", 1, 3, 128, 44100, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"mpeg1_l3_stereo_crc.mp3", 1, 3, 160, 44100, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
    {"mpeg1_l3_copyright_nonoriginal_emphasis.mp3", 1, 3, 96, 32000, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0},
    {"mpeg1_l3_dual.mp3", 1, 3, 192, 48000, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"mpeg1_l3_mono.mp3", 1, 3, 64, 44100, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"mpeg2_l3_joint.mp3", 2, 3, 64, 22050, 1, 2, 8, 0, 0, 0, 0, 1, 0, 0},
    {"mpeg2_l3_mono.mp3", 2, 3, 32, 16000, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"mpeg25_l3_mono_8000.mp3", 3, 3, 16, 8000, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"mpeg25_l3_stereo_11025.mp3", 3, 3, 32, 11025, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"mpeg25_l3_mono_12000.mp3", 3, 3, 24, 12000, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    // twolame, layer 2
    {"mpeg1_l2_stereo.mp3", 1, 2, 192, 48000, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"mpeg1_l2_joint_crc_copyright_private.mp3", 1, 2, 128, 44100, 1, 0, 4, 1, 0, 1, 1, 1, 0, 0},
    {"mpeg1_l2_dual_nonoriginal_ccitt.mp3", 1, 2, 128, 32000, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0},
    {"mpeg1_l2_mono_emphasis.mp3", 1, 2, 64, 44100, 3, 0, 0, 0, 0, 0, 0, 1, 1, 0},
    {"mpeg2_l2_stereo.mp3", 2, 2, 96, 24000, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"mpeg2_l2_mono_crc.mp3", 2, 2, 32, 16000, 3, 0, 0, 1, 0, 0, 0, 1, 0, 0},
    // hand-made around real frames
    {"riff.mp3", 1, 3, 160, 44100, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
    {"junk_100_before_frame.mp3", 1, 3, 160, 44100, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
    {"junk_2048_before_frame.mp3", 1, 3, 160, 44100, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
    // Past the 2052 bytes of the window, found by the confirmed search further in.
    {"junk_2052_before_frame.mp3", 1, 3, 160, 44100, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
    // One byte of junk: the frames lie off the word grid; the next frame confirms the first
    // (a word at offset 460, inside the audio, looks like a layer 2 header).
    {"junk_1_before_frame.mp3", 1, 3, 160, 44100, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
    {"header_only.mp3", 1, 3, 128, 44100, 1, 2, 8, 0, 0, 0, 0, 1, 0, 0},
    {"free_format.mp3", 1, 3, 0, 44100, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"reserved_version.mp3", 3, 3, 40, 12000, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0},
    {"reserved_emphasis.mp3", 1, 3, 128, 44100, 1, 0, 0, 0, 0, 0, 0, 1, 2, 0},
    // A Xing frame in stereo before a joint-stereo VBR stream (the average bit rate is the
    // stream's), a 64 kbit/s stereo Info frame before a 128 kbit/s joint-stereo CBR stream:
    // before, the window said "Stereo" and "64 kbits/s" for them.
    {"vbr_xing_stereo_frame.mp3", 1, 3, 78, 44100, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"cbr_info_frame_64_stereo.mp3", 1, 3, 128, 44100, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {"tag_v11_track.mp3", 1, 3, 128, 44100, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1},
    {"tag_v10_full_comment.mp3", 1, 3, 160, 44100, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1},
    {"tag_lowercase.mp3", 1, 3, 160, 44100, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
};

class AudioFileLoad : public AudioTest {};

} // namespace

TEST_F(AudioFileLoad, StreamPropertiesOfTestFiles) {
    for (const StreamCase& c : streamCases) {
        AudioFile file(dataPath(c.file).c_str());
        SCOPED_TRACE(c.file);
        EXPECT_EQ(file.headerFound, 1u);
        EXPECT_EQ(file.loadResult.state, LoadState::Loaded);
        EXPECT_FALSE(file.loadResult.noFrameHeader); // nothing to warn about
        EXPECT_EQ(file.hasId3v2, 0u);
        EXPECT_EQ(file.versionCode(), c.versionCode);
        EXPECT_EQ(file.isMpeg25, c.versionCode == 3 ? 1u : 0u);
        EXPECT_EQ(file.mpeg.layer, c.layer);
        EXPECT_EQ(file.bitRate(), c.bitRate);
        EXPECT_EQ(file.sampleRate(), c.sampleRate);
        ULONG joint = 99;
        EXPECT_EQ(file.channelMode(&joint), c.channelMode);
        EXPECT_EQ(joint, c.jointStereoValue);
        EXPECT_EQ(file.mpeg.modeExtension, c.modeExtension);
        EXPECT_EQ(file.mpeg.crcProtected, c.crc);
        EXPECT_EQ(file.mpeg.padding, c.padding);
        EXPECT_EQ(file.mpeg.privateBit, c.privateBit);
        EXPECT_EQ(file.mpeg.copyright, c.copyright);
        EXPECT_EQ(file.mpeg.original, c.original);
        EXPECT_EQ(file.mpeg.emphasis, c.emphasis);
        EXPECT_EQ(file.hasTag, c.hasTag);
    }
}

// The load goes on without a header (the tag is still read) and says so in its result; the
// front ends word the warning.
TEST_F(AudioFileLoad, FilesWithoutAHeaderSaySoInTheirResult) {
    const char* files[] = {"garbage.mp3",         "empty.mp3",          "tiny_3_bytes.mp3",
                           "id3v2_truncated.mp3", "id3v2_past_end.mp3", "id3v2_bad_size_bits.mp3"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        std::string path = dataPath(name);
        AudioFile file(path.c_str());
        EXPECT_EQ(file.headerFound, 0u);
        EXPECT_EQ(file.versionCode(), 1);
        EXPECT_EQ(file.mpeg.layer, 0);
        EXPECT_EQ(file.bitRate(), 0u);
        EXPECT_EQ(file.sampleRate(), 44100u);
        EXPECT_EQ(file.playingTime, 0u);
        EXPECT_EQ(file.loadResult.state, LoadState::Loaded);
        EXPECT_TRUE(file.loadResult.noFrameHeader);
        EXPECT_TRUE(file.hasStream());
    }
}

TEST_F(AudioFileLoad, Id3v2InFront) {
    struct Case {
        const char* file;
        BOOL headerFound;
        SHORT major;
        SHORT revision;
    };
    const Case cases[] = {
        {"id3v2_and_v1.mp3", 1, 3, 0},
        {"id3v2_only.mp3", 1, 3, 0},
        {"id3v2_size_257.mp3", 1, 3, 0},
        {"id3v2_truncated.mp3", 0, 3, -1},
        {"id3v2_past_end.mp3", 0, 3, 1},
        {"id3v2_bad_size_bits.mp3", 0, 4, 0},
        // A v2.4 tag, then a v2.3 one: the version is the first's.
        {"id3v2_twice.mp3", 1, 4, 0},
        {"id3v2_footer.mp3", 1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AudioFile file(dataPath(c.file).c_str());
        EXPECT_EQ(file.hasId3v2, 1u);
        EXPECT_EQ(file.headerFound, c.headerFound);
        EXPECT_EQ(file.id3v2Version[0], 2);
        EXPECT_EQ(file.id3v2Version[1], c.major);
        EXPECT_EQ(file.id3v2Version[2], c.revision);
        // The ID3v1 trailer of a file with ID3v2 in front is not read.
        EXPECT_EQ(file.hasTag, 0u);
        EXPECT_STREQ(file.tag.title, "");
        EXPECT_EQ(file.tag.genre, NoGenre);
    }
    AudioFile both(dataPath("id3v2_and_v1.mp3").c_str());
    char version[16];
    both.tagVersionText(version, sizeof version);
    EXPECT_STREQ(version, "2.3.0");
}

TEST_F(AudioFileLoad, Id3v11TagWithTrack) {
    AudioFile file(dataPath("tag_v11_track.mp3").c_str());
    EXPECT_EQ(file.hasTag, 1u);
    EXPECT_STREQ(file.tag.title, "Intro");
    EXPECT_STREQ(file.tag.artist, "The Band");
    EXPECT_STREQ(file.tag.album, "First Album");
    EXPECT_STREQ(file.tag.year, "1999");
    EXPECT_STREQ(file.tag.comment, "Nice");
    EXPECT_EQ(file.tag.track, 7);
    EXPECT_EQ(file.tag.genre, 17);
    char version[16];
    file.tagVersionText(version, sizeof version);
    EXPECT_STREQ(version, "1.1");
}

TEST_F(AudioFileLoad, Id3v10TagWithoutTrack) {
    AudioFile file(dataPath("tag_v10_full_comment.mp3").c_str());
    EXPECT_EQ(file.hasTag, 1u);
    EXPECT_STREQ(file.tag.title, "Title Padded With Spaces");
    EXPECT_STREQ(file.tag.comment, "A comment of thirty bytes long");
    EXPECT_STREQ(file.tag.year, "2001");
    EXPECT_EQ(file.tag.track, 0);
    EXPECT_EQ(file.tag.genre, 80);
    char version[16];
    file.tagVersionText(version, sizeof version);
    EXPECT_STREQ(version, "1.0");

    AudioFile full(dataPath("tag_full_title.mp3").c_str());
    EXPECT_STREQ(full.tag.title, std::string(30, 'T').c_str());
    EXPECT_STREQ(full.tag.artist, "Bj\xF6rk");
    EXPECT_EQ(full.tag.track, 255);
    EXPECT_EQ(full.tag.genre, 255);
}

TEST_F(AudioFileLoad, MissingFile) {
    struct Case {
        std::string path;
        int error; // what the front ends report it with
    };
    std::string plain = temp.copy("mpeg1_l3_mono.mp3");
    const Case cases[] = {
        {temp.path("nothing.mp3"), ENOENT},
        {temp.path("no/dir/x.mp3"), ENOENT},
        {"", ENOENT},
        {plain + "/below.mp3", ENOTDIR}, // a file where a directory should be
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AudioFile file(c.path.c_str());
        EXPECT_EQ(file.loadResult.state, LoadState::Missing);
        EXPECT_EQ(file.loadResult.error, c.error);
        EXPECT_FALSE(file.loadResult.noFrameHeader);
        EXPECT_TRUE(file.fileMissing());
        EXPECT_FALSE(file.hasStream());
        EXPECT_EQ(file.tag.genre, NoGenre);
        EXPECT_STREQ(file.tag.title, "");
        EXPECT_EQ(file.readOnly, 0u);
    }
}

TEST_F(AudioFileLoad, PathIsKeptAsGiven) {
    std::string path = temp.copy("mpeg1_l3_joint.mp3", "MiXeD Case.MP3");
    AudioFile file(path.c_str());
    EXPECT_EQ(file.path, path);
    EXPECT_EQ(file.headerFound, 1u);
}

// Root writes through permission bits, so a read-only file is made immutable (chattr +i) where
// the file system allows it; elsewhere the case is skipped.
TEST_F(AudioFileLoad, ImmutableFileLoadsReadOnly) {
    std::string path = temp.copy("tag_v11_track.mp3");
    std::string command = "chattr +i '" + path + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "chattr +i does not work here";
    }
    {
        AudioFile file(path.c_str());
        EXPECT_EQ(file.readOnly, 1u);
        EXPECT_TRUE(file.hasStream());
        EXPECT_EQ(file.headerFound, 1u);
        EXPECT_EQ(file.bitRate(), 128u);
        EXPECT_STREQ(file.tag.title, "Intro");
        EXPECT_EQ(file.tag.track, 7);
        EXPECT_EQ(file.writeTag(TagPadding::Zeros).outcome, TagWriteOutcome::Refused);
        EXPECT_EQ(file.removeTag().outcome, TagRemoveOutcome::Refused);
    }
    std::system(("chattr -i '" + path + "'").c_str());
    EXPECT_EQ(readBytes(path), readBytes(dataPath("tag_v11_track.mp3")));
}

// A sysfs attribute without a write handler refuses O_RDWR even for root.
TEST_F(AudioFileLoad, FileThatOnlyOpensForReadingIsReadOnly) {
    const char* path = "/sys/kernel/uevent_seqnum";
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << path << " does not exist";
    }
    AudioFile file(path);
    EXPECT_EQ(file.readOnly, 1u);
    EXPECT_TRUE(file.hasStream());
    EXPECT_EQ(file.writeTag(TagPadding::Zeros).outcome, TagWriteOutcome::Refused);
}

TEST_F(AudioFileLoad, CloseStreamKeepsTheFieldsAndAReloadReadsTheSame) {
    std::string path = dataPath("tag_v11_track.mp3");
    AudioFile file(path.c_str());
    file.closeStream();
    EXPECT_FALSE(file.hasStream());
    EXPECT_STREQ(file.tag.title, "Intro");
    EXPECT_EQ(file.bitRate(), 128u);
    AudioFile again(path.c_str());
    EXPECT_STREQ(again.tag.title, file.tag.title);
    EXPECT_EQ(again.tag.track, file.tag.track);
    EXPECT_EQ(again.mpeg.bitRateIndex, file.mpeg.bitRateIndex);
    file.load();
    EXPECT_TRUE(file.hasStream());
    EXPECT_EQ(file.tag.track, 7);
}

TEST_F(AudioFileLoad, PlayingTimeFromLengthAndFirstBitRate) {
    Bytes header = {0xFF, 0xFB, 0x90, 0x64}; // MPEG 1 layer 3, 128 kbit/s
    Bytes tag = id3v1Bytes("", "", "", "", "", 0);
    struct Case {
        const char* name;
        std::uint64_t size;
        bool tagged;
        ULONG seconds;
    };
    const Case cases[] = {
        {"4,000,128 bytes with a tag", 4000128, true, 250},
        {"4,000,000 bytes without", 4000000, false, 250},
        {"4,015,999 bytes truncates", 4015999, false, 250},
        {"4,016,000 bytes", 4016000, false, 251},
        {"4,000,128 bytes without a tag", 4000128, false, 250},
    };
    for (const Case& c : cases) {
        std::string path = temp.path("long.mp3");
        writeSparse(path, header, c.size, c.tagged ? tag : Bytes());
        AudioFile file(path.c_str());
        EXPECT_EQ(file.hasTag, c.tagged ? 1u : 0u) << c.name;
        EXPECT_EQ(file.playingTime, c.seconds) << c.name;
    }
}

TEST_F(AudioFileLoad, Mpeg25HasARealBitRateAndPlayingTime) {
    Bytes start = readBytes(dataPath("mpeg25_l3_mono_8000.mp3"));
    std::string path = temp.path("long25.mp3");
    writeSparse(path, start, 200000); // 16 kbit/s: 2000 bytes per second
    AudioFile file(path.c_str());
    EXPECT_EQ(file.bitRate(), 16u);
    EXPECT_EQ(file.playingTime, 100u);
}

TEST_F(AudioFileLoad, FreeFormatHasNoPlayingTime) {
    std::string path = temp.path("free.mp3");
    writeSparse(path, {0xFF, 0xFB, 0x00, 0x44}, 4000000);
    AudioFile file(path.c_str());
    EXPECT_EQ(file.headerFound, 1u);
    EXPECT_EQ(file.playingTime, 0u);
}

// The stream starts at the frame header at 12: 4,000,000 - 12 bytes at 16,000 bytes a second.
TEST_F(AudioFileLoad, TheId3v2TagIsSubtractedFromThePlayingTime) {
    Bytes start = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 2, 0, 0, 0xFF, 0xFB, 0x90, 0x64};
    std::string path = temp.path("v2.mp3");
    writeSparse(path, start, 4000000);
    AudioFile file(path.c_str());
    EXPECT_EQ(file.headerFound, 1u);
    EXPECT_EQ(file.playingTime, 249u);
}

// A path that exists but opens neither way (here a symbolic link to itself, ELOOP, which
// stops root too): the result carries errno, and the object has no stream.
TEST_F(AudioFileLoad, FileThatCannotBeOpenedAtAll) {
    std::string path = temp.path("loop.mp3");
    std::filesystem::create_symlink(path, path);
    AudioFile file(path.c_str());
    EXPECT_FALSE(file.hasStream());
    EXPECT_EQ(file.readOnly, 1u);
    EXPECT_FALSE(file.fileMissing());
    EXPECT_EQ(file.loadResult.state, LoadState::Unopenable);
    EXPECT_EQ(file.loadResult.error, ELOOP);
    EXPECT_FALSE(file.loadResult.noFrameHeader); // nothing was read to find one in
    EXPECT_EQ(file.tag.genre, NoGenre);
    EXPECT_EQ(file.writeTag(TagPadding::Zeros).outcome, TagWriteOutcome::Refused);
    EXPECT_EQ(file.removeTag().outcome, TagRemoveOutcome::NoTag); // no tag: nothing to do
    // A reload says the same again.
    LoadResult again = file.load();
    EXPECT_EQ(again.state, LoadState::Unopenable);
    EXPECT_EQ(again.error, ELOOP);
}

namespace {

// The fields of a decoded first header, for comparing two loads.
std::array<SHORT, 12> fieldsOf(const MpegStreamInfo& m) {
    return {m.versionIndex, m.layer,      m.crcProtected,  m.sampleRateIndex,
            m.padding,      m.privateBit, m.bitRateIndex,  m.emphasis,
            m.original,     m.copyright,  m.modeExtension, m.channelMode};
}

} // namespace

// Leading bytes that put the first frame off the 4-byte grid made the search take a false
// sync inside the audio: one zero byte before a 44.1 kHz Layer III stream read as Layer 2, and
// unaligned zero padding as Layer 1 at 48000 Hz. The stream is read from its first frame.
TEST_F(AudioFileLoad, StreamOffTheWordGridIsReadFromItsFirstFrame) {
    const char* files[] = {
        "mpeg1_l3_stereo_crc.mp3", "cbr_info_128.mp3",    "vbr_xing_v2.mp3", "mpeg2_l3_mono.mp3",
        "mpeg25_l3_mono_8000.mp3", "mpeg1_l2_stereo.mp3", "cbr_l2_96.mp3"};
    const Bytes fillers[] = {
        {0}, {0, 0}, {0, 0, 0}, {0x55}, {'j', 'u', 'n', 'k', '!'}, Bytes(101, 0), Bytes(2047, 0)};
    for (const char* name : files) {
        AudioFile clean(dataPath(name).c_str());
        Bytes audio = readBytes(dataPath(name));
        for (const Bytes& filler : fillers) {
            SCOPED_TRACE(std::string(name) + " after " + std::to_string(filler.size()) + " bytes");
            Bytes shifted = filler;
            shifted.insert(shifted.end(), audio.begin(), audio.end());
            std::string path = temp.path("shifted.mp3");
            writeBytes(path, shifted);
            AudioFile file(path.c_str());
            EXPECT_EQ(file.headerFound, 1u);
            EXPECT_FALSE(file.loadResult.noFrameHeader);
            EXPECT_EQ(fieldsOf(file.mpeg), fieldsOf(clean.mpeg));
            EXPECT_EQ(file.isMpeg25, clean.isMpeg25);
            EXPECT_EQ(file.bitRate(), clean.bitRate());
            EXPECT_EQ(file.playingTime, clean.playingTime);
        }
    }
}

// A walk listed a.mp3, then something else took its name: a FIFO, a link to a character device,
// a link to a block device. None of them is opened (a device could be written through, and
// opening some devices does something), nothing is read, and the object has no stream.
TEST_F(AudioFileLoad, SomethingOtherThanARegularFileIsNotOpened) {
    std::string fifo = temp.path("fifo.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string null = temp.path("null.mp3");
    std::filesystem::create_symlink("/dev/null", null);
    std::vector<std::string> paths = {fifo, null, temp.path("")};
    if (std::string device = anyBlockDevice(); !device.empty()) {
        std::filesystem::create_symlink(device, temp.path("disk.mp3"));
        paths.push_back(temp.path("disk.mp3"));
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        AudioFile file(path.c_str());
        EXPECT_EQ(file.loadResult.state, LoadState::NotRegular);
        EXPECT_EQ(file.loadResult.error, 0);
        EXPECT_FALSE(file.loadResult.noFrameHeader); // nothing was read to find one in
        EXPECT_FALSE(file.hasStream());
        EXPECT_FALSE(file.fileMissing());
        EXPECT_FALSE(file.tagWritable());
        EXPECT_EQ(file.tag.genre, NoGenre);
    }
    if (paths.size() < 4)
        GTEST_SKIP() << "no block device under /dev to link to; FIFO and /dev/null were tried";
}

// A caller saw a regular file at the path and said so, then a FIFO or a link to a device took
// the name before the load: the load, which left out its own look, still reads nothing from
// it and keeps no stream (the opened descriptor's status tells it apart). The bytes waiting in
// the FIFO are all still there afterwards.
TEST_F(AudioFileLoad, WhatTookTheNameOfAFileSeenRegularIsNotRead) {
    std::string fifo = temp.path("fifo.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GE(writer, 0);
    const std::string waiting = "ID3\x03\x00\x00\x00\x00\x00\x00 and more";
    ASSERT_EQ(write(writer, waiting.data(), waiting.size()), ssize_t(waiting.size()));
    std::string null = temp.path("null.mp3");
    std::filesystem::create_symlink("/dev/null", null);
    for (const std::string& path : {fifo, null, temp.path("")}) {
        SCOPED_TRACE(path);
        AudioFile file(path.c_str(), PathLook::seenRegular);
        EXPECT_EQ(file.loadResult.state, LoadState::NotRegular);
        EXPECT_FALSE(file.loadResult.noFrameHeader); // nothing was read to find one in
        EXPECT_FALSE(file.hasId3v2);
        EXPECT_FALSE(file.hasStream());
        EXPECT_FALSE(file.tagWritable());
        EXPECT_EQ(file.load(PathLook::seenRegular).state, LoadState::NotRegular);
    }
    std::string left(waiting.size() + 1, '\0');
    EXPECT_EQ(read(reader, left.data(), left.size()), ssize_t(waiting.size()));
    EXPECT_EQ(left.substr(0, waiting.size()), waiting);
    close(writer);
    close(reader);
    AudioFile regular(dataPath("tag_v11_track.mp3").c_str(), PathLook::seenRegular);
    EXPECT_EQ(regular.loadResult.state, LoadState::Loaded);
    EXPECT_TRUE(regular.hasTag);
    EXPECT_TRUE(regular.hasStream());
}

// A load by a name in a folder already open reads what a load by the whole path reads and
// keeps the whole path; what is missing there is Missing with its errno; a FIFO or a link to a
// device there is never opened with the look (a writer waiting in the FIFO stays waiting) and
// never read without it.
TEST_F(AudioFileLoad, AFileLoadedByItsNameInAnOpenFolder) {
    std::string song = temp.copy("tag_v11_track.mp3", "song.mp3");
    std::string fifo = temp.path("fifo.mp3");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", temp.path("null.mp3"));
    int folder = open(temp.path("").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);

    AudioFile byPath(song.c_str());
    for (PathLook look : {PathLook::lookFirst, PathLook::seenRegular}) {
        AudioFile file(song.c_str(), FileInFolder{folder, "song.mp3"}, look);
        EXPECT_EQ(file.loadResult.state, LoadState::Loaded);
        EXPECT_EQ(file.path, song);
        EXPECT_TRUE(file.hasStream());
        EXPECT_STREQ(file.tag.title, byPath.tag.title);
        EXPECT_EQ(file.tag.track, byPath.tag.track);
        EXPECT_EQ(file.playingTime, byPath.playingTime);
        EXPECT_EQ(file.bitRate(), byPath.bitRate());
        EXPECT_EQ(file.readOnly, byPath.readOnly);
        EXPECT_EQ(file.load().state, LoadState::Loaded); // a reload goes by the whole path
    }
    AudioFile missing(temp.path("gone.mp3").c_str(), FileInFolder{folder, "gone.mp3"},
                      PathLook::lookFirst);
    EXPECT_EQ(missing.loadResult.state, LoadState::Missing);
    EXPECT_EQ(missing.loadResult.error, ENOENT);

    auto expectNotRead = [&](const char* name, PathLook look) {
        SCOPED_TRACE(name);
        AudioFile file(temp.path(name).c_str(), FileInFolder{folder, name}, look);
        EXPECT_EQ(file.loadResult.state, LoadState::NotRegular);
        EXPECT_FALSE(file.loadResult.noFrameHeader); // nothing was read to find one in
        EXPECT_FALSE(file.hasStream());
        EXPECT_EQ(file.path, temp.path(name));
    };
    pid_t child = fork();
    if (child == 0) {
        int fd = open(fifo.c_str(), O_WRONLY); // returns only once a reader opens the FIFO
        _exit(fd >= 0 ? 0 : 1);
    }
    for (const char* name : {"fifo.mp3", "null.mp3"})
        expectNotRead(name, PathLook::lookFirst);
    usleep(20000);
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the FIFO was opened";
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK); // lets the writer go
    waitpid(child, nullptr, 0);
    close(reader);
    // Without the look the FIFO is opened (and would let a writer go), but read from never.
    for (const char* name : {"fifo.mp3", "null.mp3"})
        expectNotRead(name, PathLook::seenRegular);
    close(folder);
}

// A link that took the name of a file seen regular (a walk saw the entry, then someone swapped
// it) is looked at like any path: a link to a FIFO with a writer waiting is never opened, by
// the whole path or by its name in a folder, while a link to a regular file still loads.
TEST_F(AudioFileLoad, ALinkInThePlaceOfAFileSeenRegularIsLookedAtBeforeItIsOpened) {
    std::string fifo = temp.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, temp.path("swapped.mp3"));
    std::filesystem::create_symlink(dataPath("tag_v11_track.mp3"), temp.path("linked.mp3"));
    int folder = open(temp.path("").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    pid_t child = fork();
    if (child == 0) {
        int fd = open(fifo.c_str(), O_WRONLY); // returns only once a reader opens the FIFO
        _exit(fd >= 0 ? 0 : 1);
    }
    std::string swapped = temp.path("swapped.mp3");
    AudioFile byPath(swapped.c_str(), PathLook::seenRegular);
    AudioFile inFolder(swapped.c_str(), FileInFolder{folder, "swapped.mp3"}, PathLook::seenRegular);
    for (const AudioFile* file : {&byPath, &inFolder}) {
        EXPECT_EQ(file->loadResult.state, LoadState::NotRegular);
        EXPECT_FALSE(file->hasStream());
    }
    usleep(20000);
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the FIFO was opened";
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK); // lets the writer go
    waitpid(child, nullptr, 0);
    close(reader);

    std::string linked = temp.path("linked.mp3");
    AudioFile link(linked.c_str(), FileInFolder{folder, "linked.mp3"}, PathLook::seenRegular);
    EXPECT_EQ(link.loadResult.state, LoadState::Loaded);
    EXPECT_TRUE(link.hasTag);
    EXPECT_EQ(AudioFile(linked.c_str(), PathLook::seenRegular).loadResult.state, LoadState::Loaded);
    close(folder);
}

namespace {

// Everything a load sets, for comparing one object read file after file with new objects.
void expectSameRead(const AudioFile& reused, const AudioFile& fresh) {
    EXPECT_EQ(reused.path, fresh.path);
    EXPECT_EQ(reused.loadResult.state, fresh.loadResult.state);
    EXPECT_EQ(reused.loadResult.error, fresh.loadResult.error);
    EXPECT_EQ(reused.loadResult.noFrameHeader, fresh.loadResult.noFrameHeader);
    EXPECT_EQ(reused.hasStream(), fresh.hasStream());
    EXPECT_EQ(fieldsOf(reused.mpeg), fieldsOf(fresh.mpeg));
    EXPECT_EQ(reused.headerFound, fresh.headerFound);
    EXPECT_EQ(reused.isMpeg25, fresh.isMpeg25);
    EXPECT_EQ(reused.hasId3v2, fresh.hasId3v2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reused.id3v2Version[i], fresh.id3v2Version[i]);
    EXPECT_EQ(reused.hasTag, fresh.hasTag);
    EXPECT_EQ(0, std::memcmp(&reused.tag, &fresh.tag, sizeof reused.tag));
    EXPECT_EQ(reused.playingTime, fresh.playingTime);
    EXPECT_EQ(reused.averageBitRate, fresh.averageBitRate);
    EXPECT_EQ(reused.readOnly, fresh.readOnly);
}

} // namespace

// One object loading file after file (each by its name in an open folder) holds after each
// exactly what a new object of that file holds: nothing of the file before stays, a tag, an
// ID3v2 header, a VBR average, a failure included.
TEST_F(AudioFileLoad, OneObjectLoadingFileAfterFileReadsEachAsANewObjectWould) {
    const char* names[] = {
        "tag_v11_track.mp3", "id3v2_and_v1.mp3",   "vbr_xing_v2.mp3", "garbage.mp3",
        "gone.mp3",          "tag_full_title.mp3", "fifo.mp3",        "mpeg25_l3_mono_8000.mp3",
        "tag_v11_track.mp3"};
    for (const char* name : names)
        if (std::filesystem::exists(dataPath(name)))
            temp.copy(name);
    ASSERT_EQ(mkfifo(temp.path("fifo.mp3").c_str(), 0600), 0);
    int folder = open(temp.path("").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);

    AudioFile reused(dataPath("cbr_l2_96.mp3").c_str());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string path = temp.path(name);
        reused.loadAnother(path, FileInFolder{folder, name}, PathLook::lookFirst);
        AudioFile fresh(path.c_str());
        expectSameRead(reused, fresh);
    }
    close(folder);
}
