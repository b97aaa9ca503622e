// Frame header search and decoding over arbitrary bytes: no crash, no endless loop, no read
// outside the input, the header where the result says, and decoded fields inside their tables.
#include "audio/frame_search.h"
#include "audio/mpeg_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemorySource source(data, size);
    FrameSearchResult result = findFrameHeader(source);
    if (!result.found) {
        return 0;
    }
    // The word lies in the data at the offset reported, and the frame's first bytes with it.
    if (!isValidFrameHeader(result.word) || result.offset + 4 > size ||
        result.frameHeadSize != std::min(FrameHeadSize, std::size_t(size - result.offset)) ||
        std::memcmp(result.frameHead, data + result.offset, result.frameHeadSize) != 0) {
        std::abort();
    }
    std::uint32_t word = std::uint32_t(data[result.offset]) << 24 |
                         std::uint32_t(data[result.offset + 1]) << 16 |
                         std::uint32_t(data[result.offset + 2]) << 8 | data[result.offset + 3];
    if (word != result.word) {
        std::abort();
    }
    // A confirming next frame is a valid header one frame length on, inside the data.
    if (result.nextWord != 0) {
        std::uint64_t next = result.offset + frameLengthOf(result.word);
        if (!isValidFrameHeader(result.nextWord) || next + 4 > size ||
            (std::uint32_t(data[next]) << 24 | std::uint32_t(data[next + 1]) << 16 |
             std::uint32_t(data[next + 2]) << 8 | data[next + 3]) != result.nextWord) {
            std::abort();
        }
    }
    MpegStreamInfo info;
    bool isMpeg25 = false;
    decodeFrameHeader(result.word, info, isMpeg25);
    int versionCode = isMpeg25 ? 3 : info.versionIndex + 1;
    if (info.layer < 1 || info.layer > 3 || info.sampleRateIndex > 8 ||
        sampleRateFor(info.sampleRateIndex) == 0) {
        std::abort();
    }
    (void)bitRateFor(info.bitRateIndex, versionCode, info.layer);
    (void)jointStereoValueFor(info.layer, info.modeExtension);
    return 0;
}
