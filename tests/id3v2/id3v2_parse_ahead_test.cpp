// Tags parsed on threads of their own come back in the order they were given, whatever the
// threads did first; tags still given when the parser ends are let go.
#include "id3v2/id3v2_parse_ahead.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// An ID3v2.3 tag with one title frame (Latin-1).
std::string titleTag(const std::string& title) {
    std::string frame = "TIT2";
    const std::size_t n = title.size() + 1;
    for (int shift : {24, 16, 8, 0})
        frame += char((n >> shift) & 0xFF);
    frame += std::string(3, '\0') + title;
    std::string tag = std::string("ID3\x03\x00\x00", 6);
    for (int shift : {21, 14, 7, 0})
        tag += char((frame.size() >> shift) & 0x7F);
    return tag + frame;
}

TEST(Id3v2ParseAhead, TextsComeBackInTheOrderGiven) {
    for (unsigned threads : {1u, 2u, 4u}) {
        SCOPED_TRACE(threads);
        Id3v2ParseAhead parser(threads);
        int taken = 0;
        for (int i = 0; i < 500; ++i) {
            // Some tags are no tags at all, and parse at once.
            parser.give(i % 7 == 0 ? std::string("no tag")
                                   : titleTag("Title " + std::to_string(i)));
            // Taken a few behind, as the lines of a command wait for them.
            if (i >= 20) {
                Id3v2Texts texts = parser.takeOldest();
                EXPECT_EQ(texts.title, taken % 7 == 0 ? "" : "Title " + std::to_string(taken));
                ++taken;
            }
        }
        for (; taken < 500; ++taken)
            EXPECT_EQ(parser.takeOldest().found, taken % 7 != 0);
    }
}

TEST(Id3v2ParseAhead, EndsWithTagsNotTaken) {
    Id3v2ParseAhead parser(2);
    for (int i = 0; i < 100; ++i)
        parser.give(titleTag("Left"));
    EXPECT_EQ(parser.takeOldest().title, "Left");
}

} // namespace
