#include "audio/stream_names.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A language module's string table as a front end hands it over: string n is "sn", but for
// 82, which this module lacks.
const char* fakeString(ULONG id) {
    static std::string texts[128];
    if (id == 82 || id >= 128)
        return "";
    texts[id] = "s" + std::to_string(id);
    return texts[id].c_str();
}

} // namespace

// The marked entries come from the front end's strings; the built-in names stay, and so does
// the built-in text of a string the module lacks.
TEST(StreamNames, FilledFromTheFrontEndsStrings) {
    fillStreamNames(fakeString);
    EXPECT_STREQ(VersionNames[1], "MPEG 1");
    EXPECT_STREQ(VersionNames[3], "MPEG 2.5");
    EXPECT_STREQ(LayerNames[2], "Layer 2");
    EXPECT_STREQ(EmphasisNames[1], "50/15ms");
    EXPECT_STREQ(EmphasisNames[2], "???");
    EXPECT_STREQ(EmphasisNames[3], "CITT j. 17");
    EXPECT_STREQ(VersionNames[0], "s78");
    EXPECT_STREQ(LayerNames[0], "s78");
    EXPECT_STREQ(EmphasisNames[0], "s79");
    EXPECT_STREQ(ChannelModeNames[0], "s80");
    EXPECT_STREQ(ChannelModeNames[1], "s81");
    EXPECT_STREQ(ChannelModeNames[2], "Dual channel");
    EXPECT_STREQ(ChannelModeNames[3], "s83");
    EXPECT_STREQ(UnknownText, "s103");
}
