#include "audio/playing_time.h"

#include "audio/mpeg_header.h"
#include "audio/stream_header.h"
#include "audio/vbr_header.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::uint64_t MaxUlong = std::numeric_limits<ULONG>::max();

// What the timing needs of the first header.
struct FirstFrame {
    ULONG bitRate = 0;    // kbit/s, 0 for free format
    ULONG sampleRate = 0; // Hz
    ULONG samples = 0;    // samples per frame
    ULONG length = 0;     // bytes of the frame, 0 for free format
};

FirstFrame describe(ULONG word) {
    MpegStreamInfo info;
    bool isMpeg25 = false;
    decodeFrameHeader(word, info, isMpeg25);
    FirstFrame frame;
    frame.bitRate = bitRateFor(info.bitRateIndex, isMpeg25 ? 3 : info.versionIndex + 1, info.layer);
    frame.sampleRate = sampleRateFor(info.sampleRateIndex);
    frame.samples = samplesPerFrameOf(word);
    frame.length = frameLengthOf(word);
    return frame;
}

// The average of a VBR stream in kbit/s, rounded: its audio bytes over the counted frames. A
// Xing frame's byte count includes the Xing frame, its frame count does not.
ULONG averageBitRate(const VbrHeader& vbr, const FirstFrame& frame, std::uint64_t streamBytes) {
    std::uint64_t bytes = vbr.bytes != 0 ? vbr.bytes : streamBytes;
    if (vbr.kind == VbrHeaderKind::Xing) {
        bytes -= std::min<std::uint64_t>(bytes, frame.length);
    }
    double seconds = double(vbr.frames) * frame.samples / frame.sampleRate;
    double kbits = std::round(double(bytes) * 8 / seconds / 1000);
    return ULONG(std::min(kbits, double(MaxUlong)));
}

} // namespace

StreamTiming timeStream(const FrameSearchResult& first, std::uint64_t audioEnd) {
    StreamTiming timing;
    if (!first.found) {
        return timing;
    }
    FirstFrame frame = describe(first.word);
    std::uint64_t streamBytes = audioEnd > first.offset ? audioEnd - first.offset : 0;
    VbrHeader vbr = parseVbrHeader(first.frameHead, first.frameHeadSize);
    if (vbr.kind == VbrHeaderKind::None || vbr.frames == 0 || frame.sampleRate == 0) {
        // kbit/s x 125 are the stream's bytes per second (an Info frame's own rate may differ).
        ULONG bitRate = describe(streamHeaderWord(first)).bitRate;
        if (bitRate != 0) {
            timing.playingTime =
                ULONG(std::min(streamBytes / (std::uint64_t(bitRate) * 125), MaxUlong));
        }
        return timing;
    }
    timing.playingTime = ULONG(std::uint64_t(vbr.frames) * frame.samples / frame.sampleRate);
    if (vbr.kind != VbrHeaderKind::Info) {
        timing.averageBitRate = averageBitRate(vbr, frame, streamBytes);
    }
    return timing;
}
