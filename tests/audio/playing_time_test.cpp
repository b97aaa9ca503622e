// Playing times and bit rates: the estimate from the bytes after the first frame header, and
// the exact time and average bit rate of a Xing, Info or VBRI frame, checked against mutagen.
#include "audio/audio_file.h"
#include "audio_test_support.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace {

class PlayingTime : public AudioTest {};

// An ID3v2 header whose tag body is size bytes (each size byte carries 7 bits).
Bytes id3v2Header(std::uint32_t size) {
    return {'I',
            'D',
            '3',
            3,
            0,
            0,
            static_cast<unsigned char>(size >> 21 & 0x7F),
            static_cast<unsigned char>(size >> 14 & 0x7F),
            static_cast<unsigned char>(size >> 7 & 0x7F),
            static_cast<unsigned char>(size & 0x7F)};
}

} // namespace

// 3 s of audio behind a 100 MB ID3v2 tag (album art) showed 109:16: the tag was counted as
// audio. The time comes from the bytes after the first frame header (or from its Info frame).
TEST_F(PlayingTime, AnId3v2TagIsNotCountedAsAudio) {
    const char* files[] = {"cbr_l2_96.mp3", "cbr_info_128.mp3", "vbr_xing_v2.mp3"};
    const std::uint32_t tagSize = 100'000'000;
    for (const char* name : files) {
        SCOPED_TRACE(name);
        Bytes audio = readBytes(dataPath(name));
        std::string path = temp.path("album_art.mp3");
        writeSparse(path, id3v2Header(tagSize), 10 + tagSize + audio.size(), audio);
        AudioFile file(path.c_str());
        EXPECT_EQ(file.hasId3v2, 1u);
        EXPECT_EQ(file.headerFound, 1u);
        EXPECT_EQ(file.playingTime, 2u);
        EXPECT_EQ(file.bitRate(), AudioFile(dataPath(name).c_str()).bitRate());
    }
}

// Data before the first frame is not audio either: 2048 bytes before an MPEG 2 Layer III
// header at 8 kbit/s (1,000 bytes a second) were two seconds more.
TEST_F(PlayingTime, BytesBeforeTheFirstFrameAreNotCountedAsAudio) {
    Bytes start(2048, 0);
    Bytes header = {0xFF, 0xF3, 0x10, 0x64};
    start.insert(start.end(), header.begin(), header.end());
    std::string path = temp.path("padded.mp3");
    writeSparse(path, start, 2048 + 1000 * 10);
    AudioFile file(path.c_str());
    EXPECT_EQ(file.headerFound, 1u);
    EXPECT_EQ(file.bitRate(), 8u);
    EXPECT_EQ(file.playingTime, 10u);
}

// A Xing or VBRI frame counts the stream's frames: the time is frames x samples per frame /
// sample rate, and the bit rate is the stream's average. An Info frame (lame's CBR) gives the
// time and keeps the header's bit rate. Frames, bytes and averages were read off the headers
// and agree with python3-mutagen (kbit/s rounded).
TEST_F(PlayingTime, VbrHeadersGiveTheTimeAndTheAverageBitRate) {
    struct Case {
        const char* file;
        ULONG seconds;
        ULONG bitRate;
    };
    const Case cases[] = {
        {"vbr_xing_v2.mp3", 2, 78},   {"vbr_xing_mpeg2_mono.mp3", 2, 21},
        {"abr_xing_96.mp3", 2, 80},   {"vbr_vbri.mp3", 2, 79},
        {"cbr_info_128.mp3", 2, 128}, {"cbr_info_mono_64.mp3", 2, 64},
        {"cbr_l2_96.mp3", 2, 96},     {"cbr_info_frame_64_stereo.mp3", 2, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AudioFile file(dataPath(c.file).c_str());
        EXPECT_EQ(file.headerFound, 1u);
        EXPECT_EQ(file.playingTime, c.seconds);
        EXPECT_EQ(file.bitRate(), c.bitRate);
    }
}

// An Info frame that does not count the frames: the time comes from the bytes over the stream's
// bit rate (that of the next frame, 128 kbit/s), not over the 64 kbit/s of the Info frame itself.
TEST_F(PlayingTime, AnInfoFrameWithoutFramesTimesWithTheStreamsBitRate) {
    Bytes bytes = readBytes(dataPath("cbr_info_frame_64_stereo.mp3"));
    std::string path = temp.path("no_frame_count.mp3");
    // The Info flags (the word after "Info" at byte 36) say no field follows.
    ASSERT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "Info");
    std::fill(bytes.begin() + 40, bytes.begin() + 44, 0);
    bytes.resize(208 + 417 * 500); // 208,708 bytes: 13 s at 128 kbit/s, 26 s at 64
    writeBytes(path, bytes);
    AudioFile file(path.c_str());
    EXPECT_EQ(file.bitRate(), 128u);
    EXPECT_EQ(file.playingTime, 13u);
}

namespace {

// What mutagen reads from each file: its length in seconds and its bit rate in bit/s.
struct MutagenInfo {
    double length = -1;
    double bitRate = -1;
};

std::map<std::string, MutagenInfo> readWithMutagen(const std::vector<std::string>& paths,
                                                   const std::string& out) {
    std::string command = "/usr/bin/python3 -c 'import sys\nfrom mutagen.mp3 import MP3\n"
                          "for p in sys.argv[1:]:\n    i = MP3(p).info\n"
                          "    print(p, i.length, i.bitrate)\n'";
    for (const std::string& path : paths) {
        command += " '" + path + "'";
    }
    command += " > '" + out + "'";
    std::map<std::string, MutagenInfo> info;
    if (std::system(command.c_str()) != 0) {
        return info;
    }
    std::ifstream in(out);
    std::string path;
    MutagenInfo read;
    while (in >> path >> read.length >> read.bitRate) {
        info[path] = read;
    }
    return info;
}

} // namespace

// Encoder files (lame -V 2, -V 4, --abr, -b, twolame, and a VBRI frame), also behind an ID3v2
// tag, behind two, behind padding after one, and off the word grid, and after first frames of
// another bit rate or mode: the playing time lies within one second of mutagen's, the bit rate
// within 1 kbit/s of its average.
TEST_F(PlayingTime, AgreesWithMutagen) {
    if (std::system("/usr/bin/python3 -c 'import mutagen' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3-mutagen is not installed";
    }
    std::vector<std::string> paths;
    for (const char* name :
         {"vbr_xing_v2.mp3", "vbr_xing_mpeg2_mono.mp3", "abr_xing_96.mp3", "vbr_vbri.mp3",
          "cbr_info_128.mp3", "cbr_info_mono_64.mp3", "cbr_l2_96.mp3", "mpeg1_l3_joint.mp3",
          "mpeg1_l2_stereo.mp3", "mpeg2_l3_joint.mp3", "cbr_info_frame_64_stereo.mp3",
          "vbr_xing_stereo_frame.mp3", "id3v2_twice.mp3", "id3v2_footer.mp3",
          "id3v2_padding_10k.mp3"}) {
        paths.push_back(dataPath(name));
    }
    Bytes vbr = readBytes(dataPath("vbr_xing_v2.mp3"));
    Bytes cbr = readBytes(dataPath("cbr_l2_96.mp3"));
    paths.push_back(temp.path("behind_tag.mp3"));
    writeSparse(paths.back(), id3v2Header(1'000'000), 10 + 1'000'000 + cbr.size(), cbr);
    paths.push_back(temp.path("off_grid.mp3"));
    Bytes shifted = {0, 0, 0};
    shifted.insert(shifted.end(), vbr.begin(), vbr.end());
    writeBytes(paths.back(), shifted);

    std::map<std::string, MutagenInfo> expected = readWithMutagen(paths, temp.path("m.txt"));
    ASSERT_EQ(expected.size(), paths.size());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        AudioFile file(path.c_str());
        const MutagenInfo& m = expected[path];
        EXPECT_LT(std::fabs(double(file.playingTime) - m.length), 1.0) << m.length;
        EXPECT_LE(std::fabs(double(file.bitRate()) - m.bitRate / 1000), 1.0) << m.bitRate;
    }
}
