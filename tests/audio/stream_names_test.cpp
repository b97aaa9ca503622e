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
    struct Case {
        const char* entry;
        const char* expected;
    };
    const Case cases[] = {
        {VersionNames[0], "s78"},         {VersionNames[1], "MPEG 1"},
        {VersionNames[3], "MPEG 2.5"},    {LayerNames[0], "s78"},
        {LayerNames[2], "Layer 2"},       {EmphasisNames[0], "s79"},
        {EmphasisNames[1], "50/15ms"},    {EmphasisNames[2], "???"},
        {EmphasisNames[3], "CITT j. 17"}, {ChannelModeNames[0], "s80"},
        {ChannelModeNames[1], "s81"},     {ChannelModeNames[2], "Dual channel"},
        {ChannelModeNames[3], "s83"},     {UnknownText, "s103"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.entry, c.expected);
}
