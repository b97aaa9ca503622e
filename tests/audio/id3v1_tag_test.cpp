/*
 * Checks both directions of the ID3v1 code: parsing a 128-byte trailer into a tag and rendering a
 * tag back into such a trailer. Input trailers come from the shared byte builder and are then
 * patched or shortened at fixed offsets to reach the edge cases. The fields lie at 3 (title), 33
 * (artist), 63 (album), 93 (year), 97 (comment) and 127 (genre). Rendering is compared with the
 * builder's bytes and parsed again, so the two directions have to agree on this layout.
 */
#include "audio/id3v1_tag.h"
#include "audio_test_support.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Returns the tag even when parsing fails, so a test can check what a refused trailer leaves in
// it.
Id3v1Tag parsed(const Bytes& bytes, bool* ok = nullptr) {
    Id3v1Tag tag;
    bool result = parseId3v1(bytes.data(), bytes.size(), tag);
    if (ok != nullptr) {
        *ok = result;
    }
    return tag;
}

} // namespace

TEST(Id3v1Tag, ParsesEveryField) {
    bool ok = false;
    Id3v1Tag tag = parsed(id3v1Bytes("Title", "Artist", "Album", "1999", "Comment", 17), &ok);
    ASSERT_TRUE(ok);
    EXPECT_STREQ(tag.title, "Title");
    EXPECT_STREQ(tag.artist, "Artist");
    EXPECT_STREQ(tag.album, "Album");
    EXPECT_STREQ(tag.year, "1999");
    EXPECT_STREQ(tag.comment, "Comment");
    EXPECT_EQ(tag.genre, 17);
    EXPECT_EQ(tag.track, 0);
}

TEST(Id3v1Tag, IdentifierIsCaseSensitiveAndNeedsThreeBytes) {
    Bytes lower = id3v1Bytes("x", "", "", "", "", 1);
    std::memcpy(lower.data(), "tag", 3);
    // Starts as true, so the false below must come from the call. The trailer is otherwise
    // complete with genre 1, and NoGenre shows that nothing was taken from it.
    bool ok = true;
    Id3v1Tag tag = parsed(lower, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(tag.genre, NoGenre);
    EXPECT_STREQ(tag.title, "");
    parsed({'T', 'A'}, &ok);
    EXPECT_FALSE(ok);
}

TEST(Id3v1Tag, TextsEndAtNulOrFieldEndAndLoseTrailingBlanks) {
    struct Case {
        const char* name;
        std::string field;
        const char* expected;
    };
    // Thirty bytes fill the field with no NUL in it, so the parser has to end the text itself.
    // Strings with a NUL inside are built with an explicit length, or they would stop at it. Bytes
    // 08 and 0E lie just outside the trimmed control range 09 to 0D.
    const Case cases[] = {
        {"thirty non-blank bytes", std::string(30, 'T'), "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"},
        {"four letters and spaces", "Abcd" + std::string(26, ' '), "Abcd"},
        {"four letters and NULs", std::string("Abcd") + std::string(26, '\0'), "Abcd"},
        {"text after a NUL ignored", std::string("Ab\0cd", 5), "Ab"},
        {"tab and CR trimmed", "Ab\t\r", "Ab"},
        {"line feed, vertical tab and form feed trimmed", "Ab\n\v\f", "Ab"},
        {"controls next to the blanks kept", "Ab\b\x0e", "Ab\b\x0e"},
        {"blanks inside kept", "A b  ", "A b"},
        {"blanks alone give nothing", std::string(30, ' '), ""},
        {"blanks before a NUL trimmed", std::string("Ab \0cd", 6), "Ab"},
        {"byte above 127 kept", "Ab\xA0", "Ab\xA0"},
    };
    for (const Case& c : cases) {
        Bytes bytes = id3v1Bytes(c.field, "", "", "", "", 0);
        EXPECT_STREQ(parsed(bytes).title, c.expected) << c.name;
    }
}

TEST(Id3v1Tag, TrackIsCommentByte29WhenByte28IsZero) {
    Bytes bytes = id3v1Bytes("", "", "", "", "Nice", 0);
    // The comment starts at 97, so its byte 28 is at 125 and its byte 29, the track, at 126.
    bytes[125] = 0;
    bytes[126] = 7;
    Id3v1Tag tag = parsed(bytes);
    EXPECT_EQ(tag.track, 7);
    EXPECT_STREQ(tag.comment, "Nice");
    // The track byte also stays in the comment buffer, behind the NUL that ends the text.
    EXPECT_EQ(tag.comment[29], 7);

    // With a byte other than zero at 125, both bytes belong to the comment and there is no track
    // number.
    bytes[125] = 'x';
    bytes[126] = 'y';
    EXPECT_EQ(parsed(bytes).track, 0);
}

TEST(Id3v1Tag, MissingGenreByteReadsAs255) {
    Bytes bytes = id3v1Bytes("Cut", "", "", "", "", 9);
    // The genre is the last byte, at 127; cutting it off leaves the other fields readable.
    bytes.resize(127);
    EXPECT_EQ(parsed(bytes).genre, 255);
    EXPECT_STREQ(parsed(bytes).title, "Cut");
}

TEST(Id3v1Tag, RenderIsExactly128BytesAndMirrorsParse) {
    Id3v1Tag tag;
    std::strcpy(tag.title, "Intro");
    std::strcpy(tag.artist, "The Band");
    std::strcpy(tag.album, "First Album");
    std::strcpy(tag.year, "1999");
    std::strcpy(tag.comment, "Nice");
    tag.genre = 17;
    tag.track = 0;
    unsigned char out[Id3v1Size];
    // Filling the buffer with a byte that is not expected in the output makes a position that
    // render skips show up in the comparison.
    std::memset(out, 0xEE, sizeof out);
    renderId3v1(tag, TagPadding::Zeros, out);
    Bytes rendered(out, out + sizeof out);
    EXPECT_EQ(rendered, id3v1Bytes("Intro", "The Band", "First Album", "1999", "Nice", 17));

    Id3v1Tag back = parsed(rendered);
    EXPECT_STREQ(back.title, tag.title);
    EXPECT_STREQ(back.artist, tag.artist);
    EXPECT_STREQ(back.album, tag.album);
    EXPECT_STREQ(back.year, tag.year);
    EXPECT_STREQ(back.comment, tag.comment);
    EXPECT_EQ(back.genre, tag.genre);
}

TEST(Id3v1Tag, RenderPadsWithTheGivenByteAndStoresTheTrack) {
    Id3v1Tag tag;
    std::strcpy(tag.title, "Abcd");
    std::strcpy(tag.comment, std::string(30, 'c').c_str());
    tag.track = 3;
    tag.genre = 300; // only the low byte is stored
    unsigned char out[Id3v1Size];
    renderId3v1(tag, TagPadding::Spaces, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + 3, 30), "Abcd" + std::string(26, ' '));
    // The year was left empty, so its whole field consists of padding.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + 93, 4), "    ");
    // The track takes the last two comment bytes: the comment is cut to 28 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + 97, 28), std::string(28, 'c'));
    // This byte stays zero even when padding with spaces, since the zero marks the next byte as a
    // track number.
    EXPECT_EQ(out[125], 0);
    EXPECT_EQ(out[126], 3);
    // 300 is 0x12C, so 0x2C = 44 is stored.
    EXPECT_EQ(out[127], 300 & 0xFF);
}

TEST(Id3v1Tag, PadFieldFillsAfterTheTextAndKeepsTheNul) {
    char field[TagTextSize];
    // The old bytes behind "ab" must be overwritten: 2 letters and 28 spaces fill the 30 text
    // bytes, and the NUL at index 30 ends them.
    std::memset(field, 'z', sizeof field);
    std::strcpy(field, "ab");
    padField(field, sizeof field, TagPadding::Spaces);
    EXPECT_EQ(std::string(field), "ab" + std::string(28, ' '));
    EXPECT_EQ(field[30], '\0');
}
