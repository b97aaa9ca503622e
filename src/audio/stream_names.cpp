#include "audio/stream_names.h"

#include "base/resource_string.h"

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

void takeString(const char*& entry, ULONG id) {
    ResourceString text(id);
    if (text.text != nullptr && text.text[0] != '\0') {
        entry = text.text;
    }
}

} // namespace

void fillStreamNames() {
    takeString(VersionNames[0], 78);
    takeString(LayerNames[0], 78);
    takeString(EmphasisNames[0], 79);
    for (ULONG i = 0; i < ChannelModeNames.size(); ++i) {
        takeString(ChannelModeNames[i], 80 + i);
    }
    takeString(UnknownText, 103);
}
