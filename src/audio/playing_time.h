// The playing time of a stream, and the average bit rate of a VBR stream, from its first frame.
// Internal to the audio room.
#pragma once

#include "audio/frame_search.h"
#include "platform/os2types.h"

#include <cstdint>

struct StreamTiming {
    ULONG playingTime = 0;    // whole seconds, 0 when unknown
    ULONG averageBitRate = 0; // kbit/s over the stream of a Xing or VBRI frame; 0 otherwise
};

// The timing of the stream that starts with the header first found, where the audio ends at
// audioEnd (the file length less an ID3v1 tag). When the first frame is a Xing, Info or VBRI
// frame that counts frames, the time is frames x samples per frame / sample rate, and a Xing or
// VBRI frame also gives the average bit rate of the stream's bytes over that time. Otherwise
// the time is the bytes from the header to audioEnd over the header's bit rate, and 0 for free
// format. Times are truncated to whole seconds; everything is 0 when no header was found.
StreamTiming timeStream(const FrameSearchResult& first, std::uint64_t audioEnd);
