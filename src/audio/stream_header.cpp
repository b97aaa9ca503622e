#include "audio/stream_header.h"

#include "audio/vbr_header.h"

namespace {

// Header bits xxxxxxxx xxxxxxxD xxxxxxGH IIJJKLMM: protection, padding, private, channel mode,
// mode extension, copyright, original, emphasis.
constexpr ULONG FrameBits = 0x000103FF;
// Bit-rate bits xxxxxxxx xxxxxxxx EEEExxxx xxxxxxxx.
constexpr ULONG BitRateBits = 0x0000F000;

} // namespace

ULONG streamHeaderWord(const FrameSearchResult& first) {
    if (first.nextWord == 0) {
        return first.word;
    }
    VbrHeaderKind kind = parseVbrHeader(first.frameHead, first.frameHeadSize).kind;
    if (kind == VbrHeaderKind::None) {
        return first.word;
    }
    ULONG taken = kind == VbrHeaderKind::Info ? FrameBits | BitRateBits : FrameBits;
    return (first.word & ~taken) | (first.nextWord & taken);
}
