// The header that speaks for a stream. Internal to the audio room.
#pragma once

#include "audio/frame_search.h"
#include "platform/os2types.h"

// The header word that describes the stream whose first frame the search found. That is the
// first frame's header, unless the frame holds a Xing, Info or VBRI header: such a frame
// carries no audio, and its header may differ from the stream's (LAME writes it as stereo in
// a joint-stereo stream; some encoders give it another bit rate). Then the channel mode, mode
// extension, emphasis and the CRC, padding, private, copyright and original bits, and for an
// Info (constant bit rate) stream the bit rate, are those of the next frame, which confirmed
// the first. Version, layer and sample rate are the same in both.
ULONG streamHeaderWord(const FrameSearchResult& first);
