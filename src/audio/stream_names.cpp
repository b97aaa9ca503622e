#include "audio/stream_names.h"

// Built-in texts stand until fillStreamNames replaces the entries marked "string n".
std::array<const char*, 4> VersionNames = {
    "unknown", // string 78: version code 0, which no file produces
    "MPEG 1",
    "MPEG 2",
    "MPEG 2.5",
};
std::array<const char*, 4> LayerNames = {
    "unknown", // string 78: no header found
    "Layer 1",
    "Layer 2",
    "Layer 3",
};
std::array<const char*, 4> EmphasisNames = {
    "none", // string 79
    "50/15ms",
    "???", // emphasis 10 is reserved
    "CITT j. 17",
};
std::array<const char*, 4> ChannelModeNames = {
    "Stereo",         // string 80
    "Joint stereo",   // string 81
    "Dual channel",   // string 82
    "Single channel", // string 83
};
const char* UnknownText = "(unknown)"; // string 103

namespace {

// String ids of the entries that come from the language module.
constexpr ULONG NoHeaderName = 78; // version code 0 and layer 0
constexpr ULONG NoEmphasisName = 79;
constexpr ULONG FirstChannelModeName = 80; // 80 to 83, by channel-mode code
constexpr ULONG UnknownGenreName = 103;

void takeString(const char*& entry, StringLookup stringOf, ULONG id) {
    const char* text = stringOf(id);
    if (text != nullptr && text[0] != '\0') {
        entry = text;
    }
}

} // namespace

void fillStreamNames(StringLookup stringOf) {
    takeString(VersionNames[0], stringOf, NoHeaderName);
    takeString(LayerNames[0], stringOf, NoHeaderName);
    takeString(EmphasisNames[0], stringOf, NoEmphasisName);
    for (ULONG i = 0; i < ChannelModeNames.size(); ++i) {
        takeString(ChannelModeNames[i], stringOf, FirstChannelModeName + i);
    }
    takeString(UnknownText, stringOf, UnknownGenreName);
}
