/*
 * Checks how a 32-bit MPEG audio frame header is accepted, split into fields and turned into bit
 * rates, sample rates and joint stereo values. Validity and decoding run over tables of header
 * words, while the lookups are called directly with indexes inside and outside their ranges. The
 * decoded indexes are the kind of value the lookups take, but the version is counted differently:
 * the decoder gives 0 for MPEG 1, the bit rate lookup expects 1. A lookup outside its range gives
 * 0.
 */
#include "audio/mpeg_header.h"

#include <gtest/gtest.h>

struct ValidityCase {
    const char* name;
    ULONG word;
    bool valid;
};

// The words are mostly the first one with a single field changed, so a wrong answer points at that
// field. In 0xFFFFF3FF the sample rate bits are 00, which is allowed; the bit rate bits 1111 cause
// the refusal.
const ValidityCase validityCases[] = {
    {"mpeg1 layer 3 128k", 0xFFFB9064, true},
    {"sync bit 21 missing", 0xFFDB9064, false},
    {"first byte not all ones", 0xFEFB9064, false},
    {"layer bits 00", 0xFFF99064, false},
    {"bit rate 1111", 0xFFFBF064, false},
    {"sample rate 11", 0xFFFB9C64, false},
    {"free format accepted", 0xFFFB0064, true},
    {"version bits 01 accepted", 0xFFEB9064, true},
    {"emphasis 10 accepted", 0xFFFB9066, true},
    {"all ones but sample rate", 0xFFFFF3FF, false},
    {"zero", 0x00000000, false},
};

TEST(MpegHeader, Validity) {
    for (const ValidityCase& c : validityCases) {
        EXPECT_EQ(isValidFrameHeader(c.word), c.valid) << c.name;
    }
}

// The expected fields are filled by position, so reordering the members of MpegStreamInfo would
// silently shift the values in the table. In 0xFFF380C4, byte F3 holds version bits 10, layer bits
// 01 (Layer 3) and a set protection bit, which means no CRC. Byte 80 gives bit rate index 8 and
// sample rate bits 00; MPEG 2 starts at 3, so the sample rate index is 3 + 0 = 3.
struct DecodeCase {
    const char* name;
    ULONG word;
    MpegStreamInfo info;
    // MPEG 2 and 2.5 share versionIndex 1; this flag and the sample rate indexes from 6 on tell
    // them apart.
    bool isMpeg25;
};

// Fields in declaration order: versionIndex, layer, crc, sampleRateIndex, padding, private,
// bitRateIndex, emphasis, original, copyright, modeExtension, channelMode.
const DecodeCase decodeCases[] = {
    {"mpeg1 l3 joint ext 2 original", 0xFFFB9064, {0, 3, 0, 0, 0, 0, 9, 0, 1, 0, 2, 1}, 0},
    {"mpeg1 l2 crc private copyright", 0xFFFC814C, {0, 2, 1, 0, 0, 1, 8, 0, 1, 1, 0, 1}, 0},
    {"mpeg1 l1 padding dual ccitt", 0xFFFF1283, {0, 1, 0, 0, 1, 0, 1, 3, 0, 0, 0, 2}, 0},
    {"mpeg2 l3 22050 mono", 0xFFF380C4, {1, 3, 0, 3, 0, 0, 8, 0, 1, 0, 0, 3}, 0},
    {"mpeg2 l2 16000", 0xFFF448C4, {1, 2, 1, 5, 0, 0, 4, 0, 1, 0, 0, 3}, 0},
    {"mpeg2.5 bits 00 gives 11025", 0xFFE34004, {1, 3, 0, 6, 0, 0, 4, 0, 1, 0, 0, 0}, 1},
    {"mpeg2.5 bits 01 gives index 7", 0xFFE334C4, {1, 3, 0, 7, 0, 0, 3, 0, 1, 0, 0, 3}, 1},
    {"mpeg2.5 bits 10 gives index 8", 0xFFE328C4, {1, 3, 0, 8, 0, 0, 2, 0, 1, 0, 0, 3}, 1},
    {"version 01 read as mpeg2.5", 0xFFEA5440, {1, 3, 1, 7, 0, 0, 5, 0, 0, 0, 0, 1}, 1},
    {"emphasis 10", 0xFFFB9046, {0, 3, 0, 0, 0, 0, 9, 2, 1, 0, 0, 1}, 0},
};

TEST(MpegHeader, Decode) {
    for (const DecodeCase& c : decodeCases) {
        MpegStreamInfo info;
        bool isMpeg25 = !c.isMpeg25; // the decode must set it either way
        decodeFrameHeader(c.word, info, isMpeg25);
        const MpegStreamInfo& e = c.info;
        EXPECT_EQ(info.versionIndex, e.versionIndex) << c.name;
        EXPECT_EQ(info.layer, e.layer) << c.name;
        EXPECT_EQ(info.crcProtected, e.crcProtected) << c.name;
        EXPECT_EQ(info.sampleRateIndex, e.sampleRateIndex) << c.name;
        EXPECT_EQ(info.padding, e.padding) << c.name;
        EXPECT_EQ(info.privateBit, e.privateBit) << c.name;
        EXPECT_EQ(info.bitRateIndex, e.bitRateIndex) << c.name;
        EXPECT_EQ(info.emphasis, e.emphasis) << c.name;
        EXPECT_EQ(info.original, e.original) << c.name;
        EXPECT_EQ(info.copyright, e.copyright) << c.name;
        EXPECT_EQ(info.modeExtension, e.modeExtension) << c.name;
        EXPECT_EQ(info.channelMode, e.channelMode) << c.name;
        EXPECT_EQ(isMpeg25, c.isMpeg25) << c.name;
    }
}

TEST(MpegHeader, BitRateRowsOfEachTable) {
    // Index 9 of each table, and the first and last real entries.
    EXPECT_EQ(bitRateFor(9, 1, 1), 288u);
    EXPECT_EQ(bitRateFor(9, 1, 2), 160u);
    EXPECT_EQ(bitRateFor(9, 1, 3), 128u);
    EXPECT_EQ(bitRateFor(9, 2, 1), 144u);
    EXPECT_EQ(bitRateFor(9, 2, 2), 80u);
    EXPECT_EQ(bitRateFor(9, 2, 3), 80u);
    EXPECT_EQ(bitRateFor(14, 1, 1), 448u);
    EXPECT_EQ(bitRateFor(14, 1, 2), 384u);
    EXPECT_EQ(bitRateFor(14, 1, 3), 320u);
    EXPECT_EQ(bitRateFor(14, 2, 1), 256u);
    EXPECT_EQ(bitRateFor(1, 2, 3), 8u);
    EXPECT_EQ(bitRateFor(14, 2, 3), 160u);
}

TEST(MpegHeader, Mpeg25UsesTheLowerSamplingFrequencyTable) {
    for (int layer = 1; layer <= 3; ++layer) {
        for (int index = 0; index < 16; ++index) {
            EXPECT_EQ(bitRateFor(index, 3, layer), bitRateFor(index, 2, layer))
                << "layer " << layer << " index " << index;
        }
    }
    // The loop would also pass if both versions gave 0, so one real rate is pinned down here.
    EXPECT_EQ(bitRateFor(2, 3, 3), 16u);
}

TEST(MpegHeader, BitRateZeroForFreeFormatIndex15LayerZeroAndOutOfRange) {
    // Free format passes isValidFrameHeader but has no rate in the table, so code that divides by
    // the bit rate has to expect 0 from a valid header.
    EXPECT_EQ(bitRateFor(0, 1, 3), 0u);
    EXPECT_EQ(bitRateFor(15, 1, 3), 0u);
    EXPECT_EQ(bitRateFor(9, 1, 0), 0u);
    EXPECT_EQ(bitRateFor(16, 1, 3), 0u);
    EXPECT_EQ(bitRateFor(-1, 1, 3), 0u);
    // Version 0 is out of range, so a versionIndex passed on without adding 1 gives 0 for MPEG 1.
    EXPECT_EQ(bitRateFor(9, 0, 3), 0u);
    EXPECT_EQ(bitRateFor(9, 4, 3), 0u);
}

TEST(MpegHeader, SampleRates) {
    // Three rates for each of MPEG 1, 2 and 2.5, in the order of the two header bits: index 7 is
    // MPEG 2.5 with bits 01, 12000 Hz.
    const ULONG expected[] = {44100, 48000, 32000, 22050, 24000, 16000, 11025, 12000, 8000};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(sampleRateFor(i), expected[i]) << i;
    }
    EXPECT_EQ(sampleRateFor(9), 0u);
    EXPECT_EQ(sampleRateFor(-1), 0u);
}

TEST(MpegHeader, JointStereoValues) {
    // Rows are layers 1 to 3, columns the mode extension. Layers 1 and 2 follow (extension + 1) x
    // 4; Layer 3 does not, so it needs a row of its own.
    const ULONG expected[3][4] = {{4, 8, 12, 16}, {4, 8, 12, 16}, {0, 4, 8, 16}};
    for (int layer = 1; layer <= 3; ++layer) {
        for (int ext = 0; ext < 4; ++ext) {
            EXPECT_EQ(jointStereoValueFor(layer, ext), expected[layer - 1][ext]);
        }
    }
    // 0 is also the real value of Layer 3 with extension 0, so it does not by itself mean a bad
    // argument.
    EXPECT_EQ(jointStereoValueFor(0, 1), 0u);
    EXPECT_EQ(jointStereoValueFor(3, 4), 0u);
}
