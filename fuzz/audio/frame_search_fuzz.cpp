// Frame header search and decoding over arbitrary bytes: no crash, no endless loop, no read
// outside the input, and decoded fields inside their tables.
#include "audio/frame_search.h"
#include "audio/mpeg_header.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemorySource source(data, size);
    FrameSearchResult result = findFrameHeader(source);
    if (!result.found) {
        return 0;
    }
    if (!isValidFrameHeader(result.word)) {
        std::abort();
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
