#include "base/resource_string.h"
#include "audio/stream_names.h"
#include "audio_test_support.h"

#include <gtest/gtest.h>
#include <string>

// The marked entries come from the language module; the built-in names stay.
TEST(StreamNames, FilledFromTheStringTable) {
    fillStreamNames();
    EXPECT_STREQ(VersionNames[1], "MPEG 1");
    EXPECT_STREQ(VersionNames[3], "MPEG 2.5");
    EXPECT_STREQ(LayerNames[2], "Layer 2");
    EXPECT_STREQ(EmphasisNames[1], "50/15ms");
    EXPECT_STREQ(EmphasisNames[2], "???");
    EXPECT_STREQ(EmphasisNames[3], "CITT j. 17");
    if (ResourceString(78).text[0] == '\0') {
        GTEST_SKIP() << "the English language module is not loaded";
    }
    EXPECT_EQ(VersionNames[0], std::string(ResourceString(78).text));
    EXPECT_EQ(LayerNames[0], std::string(ResourceString(78).text));
    EXPECT_EQ(EmphasisNames[0], std::string(ResourceString(79).text));
    for (ULONG i = 0; i < 4; ++i) {
        EXPECT_EQ(ChannelModeNames[i], std::string(ResourceString(80 + i).text)) << i;
    }
    EXPECT_EQ(UnknownText, std::string(ResourceString(103).text));
}
