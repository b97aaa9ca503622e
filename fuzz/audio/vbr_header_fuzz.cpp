// Xing, Info and VBRI header reading and the timing built on it, over an arbitrary first frame:
// no crash or read outside the frame, and the time and average follow from the fields read.
#include "audio/frame_search.h"
#include "audio/mpeg_header.h"
#include "audio/playing_time.h"
#include "audio/vbr_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VbrHeader vbr = parseVbrHeader(data, size);
    if (vbr.kind == VbrHeaderKind::None) {
        check(vbr.frames == 0 && vbr.bytes == 0);
    } else {
        check(size >= 4 && (data[1] & 0x06) == 0x02); // Layer III only
    }
    if (size < 4) {
        return 0;
    }
    FrameSearchResult first;
    first.word = ULONG(data[0]) << 24 | ULONG(data[1]) << 16 | ULONG(data[2]) << 8 | data[3];
    if (!isValidFrameHeader(first.word)) {
        return 0;
    }
    first.found = true;
    first.frameHeadSize = std::min(size, FrameHeadSize);
    std::memcpy(first.frameHead, data, first.frameHeadSize);
    // The stream's length from the input too, so that huge and tiny streams are tried.
    std::uint64_t audioEnd = 0;
    std::memcpy(&audioEnd, data + size - std::min<std::size_t>(size, 8),
                std::min<std::size_t>(size, 8));
    StreamTiming timing = timeStream(first, audioEnd);
    VbrHeader seen = parseVbrHeader(first.frameHead, first.frameHeadSize);
    MpegStreamInfo info;
    bool isMpeg25 = false;
    decodeFrameHeader(first.word, info, isMpeg25);
    ULONG sampleRate = sampleRateFor(info.sampleRateIndex);
    if (seen.kind != VbrHeaderKind::None && seen.frames != 0 && sampleRate != 0) {
        check(timing.playingTime ==
              std::uint64_t(seen.frames) * samplesPerFrameOf(first.word) / sampleRate);
    }
    if (seen.kind == VbrHeaderKind::None || seen.kind == VbrHeaderKind::Info) {
        check(timing.averageBitRate == 0);
    }
    return 0;
}
