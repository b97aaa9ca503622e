// The Xing, Info and VBRI headers that encoders write into the first frame of a stream, in
// place of audio, to say how many frames and bytes the stream holds. Internal to the audio room.
#pragma once

#include "platform/os2types.h"

#include <cstddef>

enum class VbrHeaderKind {
    None, // the frame carries no such header
    Xing, // lame and others for VBR and ABR streams
    Info, // lame for CBR streams: the same layout as Xing
    Vbri, // Fraunhofer encoders
};

struct VbrHeader {
    VbrHeaderKind kind = VbrHeaderKind::None;
    ULONG frames = 0; // frames the header counts (Xing and Info: without its own); 0 if not given
    ULONG bytes = 0;  // bytes of the stream, the header's frame included; 0 if not given
};

// Reads the header of the frame whose first size bytes are frame (frame[0..3] its header word,
// valid or not). Only Layer III frames carry one: Xing or Info at the end of the side
// information (byte 36 of an MPEG 1 frame, 21 in mono; 21 of an MPEG 2 or 2.5 frame, 13 in mono),
// VBRI at byte 36. Kind None when there is none or its fields are cut off by the end of frame.
VbrHeader parseVbrHeader(const unsigned char* frame, std::size_t size);
