#include "audio/mpeg_header.h"

#include <array>
#include <cstdint>

namespace {

// Header word layout (bit 31 = top bit of the first byte):
//   AAAAAAAA AAABBCCD EEEEFFGH IIJJKLMM
//   A sync, B version, C layer, D protection, E bit rate, F sample rate, G padding,
//   H private, I channel mode, J mode extension, K copyright, L original, M emphasis.
constexpr ULONG bits(ULONG word, int low, int count) {
    return (word >> low) & ((1u << count) - 1);
}

using BitRateRow = std::array<USHORT, 16>;

// kbit/s by [versionCode - 1][layer - 1][bitRateIndex]; index 0 is free format, 15 is invalid.
constexpr std::array<std::array<BitRateRow, 3>, 3> BitRateTable = {{
    {{
        // MPEG 1 (ISO/IEC 11172-3)
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}, // Layer 1
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},    // Layer 2
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},     // Layer 3
    }},
    {{
        // MPEG 2 lower sampling frequencies (ISO/IEC 13818-3)
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0}, // Layer 1
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // Layer 2
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // Layer 3
    }},
    {{
        // MPEG 2.5 uses the MPEG 2 lower-sampling-frequency rates
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0}, // Layer 1
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // Layer 2
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // Layer 3
    }},
}};

// Hz by sampleRateIndex: MPEG 1 (0..2), MPEG 2 (3..5), MPEG 2.5 (6..8).
constexpr std::array<ULONG, 9> SampleRateTable = {
    44100, 48000, 32000, // MPEG 1, sample-rate bits 00, 01, 10
    22050, 24000, 16000, // MPEG 2
    11025, 12000, 8000,  // MPEG 2.5
};

// Joint-stereo value by [layer - 1][modeExtension].
constexpr std::array<std::array<USHORT, 4>, 3> JointStereoValueTable = {{
    {4, 8, 12, 16}, // Layer 1: first subband of intensity stereo
    {4, 8, 12, 16}, // Layer 2
    {0, 4, 8, 16},  // Layer 3: intensity (1) and M/S (2) flags
}};

} // namespace

bool isValidFrameHeader(ULONG word) {
    return bits(word, 21, 11) == 0x7FF // sync: 11111111 111xxxxx
           && bits(word, 17, 2) != 0   // layer: xxxxx00x is reserved
           && bits(word, 12, 4) != 0xF // bit rate: 1111xxxx is invalid
           && bits(word, 10, 2) != 3;  // sample rate: xxxx11xx is reserved
}

void decodeFrameHeader(ULONG word, MpegStreamInfo& info, bool& isMpeg25) {
    // Version bits: 11 MPEG 1, 10 MPEG 2, 0x MPEG 2.5 (01, reserved, is read as 2.5 too).
    if (bits(word, 20, 1)) {
        info.versionIndex = SHORT(1 - bits(word, 19, 1));
        isMpeg25 = false;
    } else {
        info.versionIndex = 1;
        isMpeg25 = true;
    }
    ULONG layerBits = bits(word, 17, 2);
    info.layer = SHORT(layerBits ? 4 - layerBits : 0);
    info.bitRateIndex = SHORT(bits(word, 12, 4));
    ULONG rateBits = bits(word, 10, 2);
    info.sampleRateIndex = SHORT(isMpeg25 ? rateBits + 6 : rateBits + 3 * info.versionIndex);
    info.crcProtected = SHORT(1 - bits(word, 16, 1));
    info.padding = SHORT(bits(word, 9, 1));
    info.privateBit = SHORT(bits(word, 8, 1));
    info.channelMode = SHORT(bits(word, 6, 2));
    info.modeExtension = SHORT(bits(word, 4, 2));
    info.copyright = SHORT(bits(word, 3, 1));
    info.original = SHORT(bits(word, 2, 1));
    info.emphasis = SHORT(bits(word, 0, 2));
}

ULONG bitRateFor(int bitRateIndex, int versionCode, int layer) {
    if (bitRateIndex < 0 || bitRateIndex > 15 || versionCode < 1 || versionCode > 3 || layer < 1 ||
        layer > 3) {
        return 0;
    }
    return BitRateTable[versionCode - 1][layer - 1][bitRateIndex];
}

ULONG sampleRateFor(int sampleRateIndex) {
    if (sampleRateIndex < 0 || sampleRateIndex >= int(SampleRateTable.size())) {
        return 0;
    }
    return SampleRateTable[sampleRateIndex];
}

ULONG jointStereoValueFor(int layer, int modeExtension) {
    if (layer < 1 || layer > 3 || modeExtension < 0 || modeExtension > 3) {
        return 0;
    }
    return JointStereoValueTable[layer - 1][modeExtension];
}

ULONG samplesPerFrameOf(ULONG word) {
    MpegStreamInfo info;
    bool isMpeg25 = false;
    decodeFrameHeader(word, info, isMpeg25);
    if (info.layer == 1) {
        return 384;
    }
    return info.layer == 3 && info.versionIndex == 1 ? 576 : 1152;
}

ULONG frameLengthOf(ULONG word) {
    MpegStreamInfo info;
    bool isMpeg25 = false;
    decodeFrameHeader(word, info, isMpeg25);
    int versionCode = isMpeg25 ? 3 : info.versionIndex + 1;
    std::uint64_t bitsPerSecond =
        1000 * std::uint64_t(bitRateFor(info.bitRateIndex, versionCode, info.layer));
    std::uint64_t sampleRate = sampleRateFor(info.sampleRateIndex);
    if (bitsPerSecond == 0 || sampleRate == 0) {
        return 0;
    }
    // Layer 1 counts in slots of 4 bytes; Layers 2 and 3 in bytes, samples / 8 per bit/s.
    if (info.layer == 1) {
        return ULONG((12 * bitsPerSecond / sampleRate + info.padding) * 4);
    }
    return ULONG(samplesPerFrameOf(word) / 8 * bitsPerSecond / sampleRate + info.padding);
}
