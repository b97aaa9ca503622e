// Validity and decoding of one MPEG audio frame header word, and the tables its fields index.
// Internal to the audio room; AudioFile's lookups are the public face.
#pragma once

#include "audio/audio_file.h"

// True when word (first file byte in bits 31..24) could be a frame header: the eleven sync
// bits set, layer bits not 00, bit-rate bits not 1111, sample-rate bits not 11. The version
// bits, free format (bit-rate 0000) and emphasis 10 are accepted.
bool isValidFrameHeader(ULONG word);

// Fills info and isMpeg25 from a header word (assumed valid).
void decodeFrameHeader(ULONG word, MpegStreamInfo& info, bool& isMpeg25);

// Bit rate in kbit/s for bitRateIndex 0..15, versionCode 1..3 and layer 0..3; 0 for free
// format, index 15, layer 0 and anything out of range.
ULONG bitRateFor(int bitRateIndex, int versionCode, int layer);

// Sample rate in Hz for sampleRateIndex 0..8; 0 out of range.
ULONG sampleRateFor(int sampleRateIndex);

// The number reported with joint stereo for layer 1..3 and modeExtension 0..3; 0 otherwise.
ULONG jointStereoValueFor(int layer, int modeExtension);

// Bytes of the frame that a valid header word starts, padding included; 0 for free format and
// for a bit rate or sample rate outside the tables.
ULONG frameLengthOf(ULONG word);

// Samples (per channel) of the frame that a valid header word starts: 384 for Layer 1, 1152 for
// Layer 2 and for MPEG 1 Layer 3, 576 for Layer 3 of MPEG 2 and 2.5.
ULONG samplesPerFrameOf(ULONG word);
