#include "audio/vbr_header.h"

#include <cstring>

namespace {

// Xing flags (the big-endian word after the identifier): which fields follow, in this order.
constexpr ULONG XingHasFrames = 0x1;
constexpr ULONG XingHasBytes = 0x2;
// VBRI layout after the identifier: version, delay, quality (2 bytes each), bytes, frames.
constexpr std::size_t VbriOffset = 36;
constexpr std::size_t VbriBytesAt = 10;
constexpr std::size_t VbriFramesAt = 14;

ULONG bigEndian(const unsigned char* p) {
    return ULONG(p[0]) << 24 | ULONG(p[1]) << 16 | ULONG(p[2]) << 8 | p[3];
}

// Header bits xxxxxxxx xxxBBxxx xxxxxxxx IIxxxxxx: version B (11 = MPEG 1), channel mode I
// (11 = mono).
std::size_t xingOffset(const unsigned char* frame) {
    bool mpeg1 = (frame[1] & 0x18) == 0x18;
    bool mono = (frame[3] & 0xC0) == 0xC0;
    if (mpeg1) {
        return mono ? 21 : 36;
    }
    return mono ? 13 : 21;
}

// Reads the big-endian word at at into out and moves at past it; false when it is cut off.
bool takeWord(const unsigned char* frame, std::size_t size, std::size_t& at, ULONG& out) {
    if (size < at + 4) {
        return false;
    }
    out = bigEndian(frame + at);
    at += 4;
    return true;
}

bool readXing(const unsigned char* frame, std::size_t size, VbrHeader& out) {
    std::size_t at = xingOffset(frame);
    ULONG flags = 0;
    if (size < at + 4 ||
        (std::memcmp(frame + at, "Xing", 4) != 0 && std::memcmp(frame + at, "Info", 4) != 0)) {
        return false;
    }
    VbrHeader header;
    header.kind = frame[at] == 'X' ? VbrHeaderKind::Xing : VbrHeaderKind::Info;
    at += 4;
    if (!takeWord(frame, size, at, flags) ||
        ((flags & XingHasFrames) != 0 && !takeWord(frame, size, at, header.frames)) ||
        ((flags & XingHasBytes) != 0 && !takeWord(frame, size, at, header.bytes))) {
        return false;
    }
    out = header;
    return true;
}

bool readVbri(const unsigned char* frame, std::size_t size, VbrHeader& out) {
    if (size < VbriOffset + VbriFramesAt + 4 || std::memcmp(frame + VbriOffset, "VBRI", 4) != 0) {
        return false;
    }
    out.kind = VbrHeaderKind::Vbri;
    out.bytes = bigEndian(frame + VbriOffset + VbriBytesAt);
    out.frames = bigEndian(frame + VbriOffset + VbriFramesAt);
    return true;
}

} // namespace

VbrHeader parseVbrHeader(const unsigned char* frame, std::size_t size) {
    VbrHeader header;
    // Layer bits xxxxxxxx xxxxxCCx: 01 is Layer III.
    if (size < 4 || (frame[1] & 0x06) != 0x02) {
        return header;
    }
    if (!readXing(frame, size, header)) {
        readVbri(frame, size, header);
    }
    return header;
}
