/*
 * Builds MPEG audio frames in memory, byte by byte, and checks what is read out of a VBR header
 * inside them. The first test hands each frame straight to parseVbrHeader and compares kind, frame
 * count and byte count. The second wraps a frame as the result of a frame search and lets
 * timeStream turn it, with the end of the audio, into a playing time and an average bit rate. Both
 * are tables of named cases, and the name is printed with a failed check.
 */
#include "audio/frame_search.h"
#include "audio/playing_time.h"
#include "audio/vbr_header.h"
#include "audio_test_support.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The first size bytes of a frame with the header word and, at offset, the given bytes.
Bytes frameWith(const Bytes& word, std::size_t offset, const Bytes& bytes, std::size_t size) {
    // The buffer first gets room for all of bytes, even past size, so that the copies below stay
    // inside it. The final resize then cuts it: with offset 36 and 16 bytes, a size of 50 loses
    // the last two.
    Bytes frame(std::max(size, offset + bytes.size()), 0);
    std::memcpy(frame.data(), word.data(), 4);
    std::memcpy(frame.data() + offset, bytes.data(), bytes.size());
    frame.resize(size);
    return frame;
}

Bytes text(const char* id, const Bytes& fields) {
    // Takes exactly four characters, without the terminating zero, so id must have at least that
    // many.
    Bytes out(id, id + 4);
    out.insert(out.end(), fields.begin(), fields.end());
    return out;
}

const Bytes Mpeg1Stereo = {0xFF, 0xFB, 0x90, 0x64}; // 128 kbit/s, 44.1 kHz, joint stereo
const Bytes Mpeg1Mono = {0xFF, 0xFB, 0x90, 0xC4};
const Bytes Mpeg2Stereo = {0xFF, 0xF3, 0x90, 0x64}; // 22.05 kHz
const Bytes Mpeg2Mono = {0xFF, 0xF3, 0x90, 0xC4};
const Bytes Layer2 = {0xFF, 0xFD, 0x90, 0x64};

} // namespace

TEST(VbrHeader, KindsPlacesAndFields) {
    struct Case {
        const char* name;
        Bytes frame;
        VbrHeaderKind kind;
        ULONG frames;
        ULONG bytes;
    };
    // The numbers are big-endian: 0, 1, 0, 0 is 65536.
    const Bytes both = {0, 0, 0, 3, 0, 0, 0, 100, 0, 1, 0, 0};          // flags 3, frames, bytes
    // Without a frame count the byte count follows the flags directly, where the frame count
    // stands in the block above.
    const Bytes bytesOnly = {0, 0, 0, 2, 0, 0, 0x30, 0x39};             // flags 2: 12345 bytes
    // VBRI has no flags, and its byte count comes before its frame count, the reverse of Xing.
    const Bytes vbri = {0, 1, 0, 0, 0, 75, 0, 0, 0x10, 0, 0, 0, 0, 50}; // 4096 bytes, 50 frames
    // Xing and Info stand behind the side information, whose length depends on version and mode: 4
    // + 32 = 36, 4 + 17 = 21 or 4 + 9 = 13. VBRI stands at 36 in mono too. A header with any field
    // cut off counts as none: the VBRI one ends at 54, so 53 bytes are one too few.
    const Case cases[] = {
        {"Xing, MPEG 1 stereo at 36", frameWith(Mpeg1Stereo, 36, text("Xing", both), 64),
         VbrHeaderKind::Xing, 100, 65536},
        {"Info, MPEG 1 mono at 21", frameWith(Mpeg1Mono, 21, text("Info", both), 64),
         VbrHeaderKind::Info, 100, 65536},
        {"Xing, MPEG 2 stereo at 21", frameWith(Mpeg2Stereo, 21, text("Xing", both), 64),
         VbrHeaderKind::Xing, 100, 65536},
        {"Xing, MPEG 2 mono at 13", frameWith(Mpeg2Mono, 13, text("Xing", both), 64),
         VbrHeaderKind::Xing, 100, 65536},
        {"only the fields the flags name", frameWith(Mpeg1Stereo, 36, text("Xing", bytesOnly), 64),
         VbrHeaderKind::Xing, 0, 12345},
        {"VBRI at 36", frameWith(Mpeg1Mono, 36, text("VBRI", vbri), 64), VbrHeaderKind::Vbri, 50,
         4096},
        {"Xing at the place of another mode", frameWith(Mpeg1Mono, 36, text("Xing", both), 64),
         VbrHeaderKind::None, 0, 0},
        {"not in Layer 2", frameWith(Layer2, 36, text("Xing", both), 64), VbrHeaderKind::None, 0,
         0},
        {"fields cut off", frameWith(Mpeg1Stereo, 36, text("Xing", both), 50), VbrHeaderKind::None,
         0, 0},
        {"VBRI cut off", frameWith(Mpeg1Mono, 36, text("VBRI", vbri), 53), VbrHeaderKind::None, 0,
         0},
        {"lower case", frameWith(Mpeg1Stereo, 36, text("xing", both), 64), VbrHeaderKind::None, 0,
         0},
        {"shorter than a header word", Bytes{0xFF, 0xFB}, VbrHeaderKind::None, 0, 0},
    };
    for (const Case& c : cases) {
        VbrHeader h = parseVbrHeader(c.frame.data(), c.frame.size());
        EXPECT_EQ(h.kind, c.kind) << c.name;
        EXPECT_EQ(h.frames, c.frames) << c.name;
        EXPECT_EQ(h.bytes, c.bytes) << c.name;
    }
}

namespace {

StreamTiming timingOf(const Bytes& frame, std::uint64_t offset, std::uint64_t audioEnd) {
    FrameSearchResult first;
    first.found = true;
    // The casts come before the shifts because a first byte of 0xFF moved up 24 bits does not fit
    // a signed int.
    first.word = ULONG(frame[0]) << 24 | ULONG(frame[1]) << 16 | ULONG(frame[2]) << 8 | frame[3];
    first.offset = offset;
    // A frame may be just the four bytes of its header word, so no more than it holds is copied.
    first.frameHeadSize = std::min(frame.size(), FrameHeadSize);
    std::memcpy(first.frameHead, frame.data(), first.frameHeadSize);
    return timeStream(first, audioEnd);
}

Bytes xing(const char* id, ULONG flags, ULONG frames, ULONG bytes) {
    // Most significant byte first: 1000 becomes 0, 0, 3, 0xE8.
    auto be = [](ULONG v) { return Bytes{BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)}; };
    Bytes fields = be(flags);
    for (const Bytes& b : {be(frames), be(bytes)}) {
        fields.insert(fields.end(), b.begin(), b.end());
    }
    return frameWith(Mpeg1Stereo, 36, text(id, fields), 64);
}

} // namespace

// 1,000 frames of 1152 samples at 44.1 kHz are 26.1 s; 417 bytes are the Xing frame itself.
TEST(VbrHeader, TimingOfTheFirstFrame) {
    struct Case {
        const char* name;
        Bytes frame;
        std::uint64_t offset, audioEnd;
        ULONG seconds, average;
    };
    // At 128 kbit/s a frame takes 144 * 128000 / 44100 = 417 bytes, rounded down.
    const ULONG bytes = 417 + 400100; // 400,100 bytes of audio in 26.12 s: 122.53 kbit/s
    // In the first case the audio end is far off on purpose: a rate taken from it would be about
    // 306, not 123. An average of 0 means that none was worked out. The estimates divide 160,000
    // bytes by the 16,000 a second of 128 kbit/s. In the last case the end lies before the offset,
    // where an unsigned difference would wrap to a huge length.
    const Case cases[] = {
        {"Xing: frames and bytes", xing("Xing", 3, 1000, bytes), 0, 999999, 26, 123},
        {"Xing without bytes: the stream's", xing("Xing", 1, 1000, 0), 100, 100 + bytes, 26, 123},
        {"Info keeps the header's rate", xing("Info", 3, 1000, bytes), 0, bytes, 26, 0},
        {"Xing without frames: estimate", xing("Xing", 2, 0, bytes), 0, 160000, 10, 0},
        {"no VBR header: estimate from the header", Mpeg1Stereo, 2000, 2000 + 160000, 10, 0},
        {"audio ending before the header", Mpeg1Stereo, 2000, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        StreamTiming t = timingOf(c.frame, c.offset, c.audioEnd);
        EXPECT_EQ(t.playingTime, c.seconds) << c.name;
        EXPECT_EQ(t.averageBitRate, c.average) << c.name;
    }
    FrameSearchResult none;
    EXPECT_EQ(timeStream(none, 1000000).playingTime, 0u);
}
