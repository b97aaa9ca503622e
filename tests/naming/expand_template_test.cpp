#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "audio/stream_names.h"
#include "naming/expand_template.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// An object without a file whose fields each case sets; the stream fields stay 0 unless set.
class ExpandTemplate : public testing::Test {
protected:
    ExpandTemplate() : file("/nonexistent/tarvo/expand.mp3") {
        std::strcpy(file.tag.title, "Intro");
        std::strcpy(file.tag.artist, "Band");
        std::strcpy(file.tag.album, "Record");
        std::strcpy(file.tag.year, "1999");
        std::strcpy(file.tag.comment, "note");
        file.tag.track = 7;
        genres.addAt("Blues", 0);
        genres.addAt("Rock", 17);
    }

    std::string expand(const char* templateText, USHORT size = 260, bool* fitted = nullptr,
                       const GenreList* otherGenres = nullptr) {
        char out[400];
        std::memset(out, 'X', sizeof out);
        const GenreList& names = otherGenres != nullptr ? *otherGenres : genres;
        bool result = expandTemplate(file, names, templateText, out, size);
        if (fitted != nullptr)
            *fitted = result;
        return out;
    }

    AudioFile file;
    GenreList genres;
};

struct TemplateCase {
    const char* templateText;
    const char* expected;
};

TEST_F(ExpandTemplate, Codes) {
    file.tag.genre = 17;
    file.playingTime = 3725;
    const TemplateCase cases[] = {
        {"$T", "Intro"},
        {"$A - $a ($Y)", "Band - Record (1999)"},
        {"$C", "note"},
        {"$G", "Rock"},
        {"$r2 $T", "07 Intro"},
        {"$r $T", "7 Intro"},
        {"$rx", "7x"}, // x is not a width
        {"$r0", "7"},  // the 0 is consumed: plain track
        {"$r9", "000000007"},
        {"$r10", "70"}, // one digit only
        {"$t", "62:05"},
        {"$x", "$x"}, // unknown code copied
        {"$$", "$$"},
        {"$$T", "$$T"},   // "$$" is copied whole; the T is plain
        {"end$", "end$"}, // a final "$" stays
        {"$", "$"},
        {"", ""},
        {"plain", "plain"},
        {"$T$T", "IntroIntro"},
    };
    for (const TemplateCase& c : cases) {
        bool fitted = false;
        EXPECT_EQ(expand(c.templateText, 260, &fitted), c.expected) << c.templateText;
        EXPECT_TRUE(fitted) << c.templateText;
    }
}

TEST_F(ExpandTemplate, TrackWidthIsAMinimum) {
    file.tag.track = 123;
    EXPECT_EQ(expand("$r2"), "123");
}

TEST_F(ExpandTemplate, PlayingTimeOfZero) {
    file.playingTime = 0;
    EXPECT_EQ(expand("$t"), "00:00");
}

TEST_F(ExpandTemplate, EmptyTitle) {
    file.tag.title[0] = '\0';
    EXPECT_EQ(expand("$T"), "");
}

TEST_F(ExpandTemplate, GenreWithoutNameIsUnknownText) {
    for (USHORT genre : {USHORT(256), USHORT(80), USHORT(255)}) {
        file.tag.genre = genre;
        EXPECT_EQ(expand("$G"), UnknownText) << genre;
    }
    GenreList none;
    file.tag.genre = 17;
    EXPECT_EQ(expand("$G", 260, nullptr, &none), UnknownText);
}

// A file without a frame header: every stream field is 0.
// A genres file line may hold 256 characters; the whole name is inserted when it fits.
TEST_F(ExpandTemplate, LongGenreNameIsTakenWhole) {
    std::string longName(GenreLineLength, 'g');
    genres.addAt(longName.c_str(), 80);
    file.tag.genre = 80;
    bool fitted = false;
    EXPECT_EQ(expand("$G", 258, &fitted), longName);
    EXPECT_TRUE(fitted);
    EXPECT_EQ(expand("x$G", 258, &fitted), "x"); // 1 + 256 would pass size - 2: left out whole
    EXPECT_FALSE(fitted);
}

TEST_F(ExpandTemplate, StreamCodesWithoutHeader) {
    EXPECT_EQ(expand("$v|$l|$m|$f|$b"),
              std::string("MPEG 1|") + LayerNames[0] + "|" + ChannelModeNames[0] + "|44100|0");
}

TEST_F(ExpandTemplate, StreamCodesOfAHeader) {
    file.mpeg.versionIndex = 1; // MPEG 2
    file.mpeg.layer = 3;
    file.mpeg.bitRateIndex = 8;    // 64 kbit/s in MPEG 2 layer 3
    file.mpeg.sampleRateIndex = 3; // 22050
    file.mpeg.channelMode = 3;
    EXPECT_EQ(expand("$v $l $m $f $b"),
              std::string("MPEG 2 Layer 3 ") + ChannelModeNames[3] + " 22050 64");
}

// A title of 30 bytes fills the field with no NUL inside it: only the 30 bytes are taken.
TEST_F(ExpandTemplate, FullFieldIsTakenWhole) {
    std::memset(file.tag.title, 'a', 30);
    file.tag.title[30] = '\0';
    EXPECT_EQ(expand("$T"), std::string(30, 'a'));
}

TEST_F(ExpandTemplate, PlainTextLongerThanTheBuffer) {
    std::string longText(300, 'p');
    bool fitted = true;
    EXPECT_EQ(expand(longText.c_str(), 260, &fitted), std::string(259, 'p'));
    EXPECT_FALSE(fitted);
}

// A plain character may fill the buffer to size - 1, a code's text only to size - 2.
TEST_F(ExpandTemplate, LimitsOfPlainCharactersAndCodes) {
    bool fitted = false;
    EXPECT_EQ(expand("abcd", 5, &fitted), "abcd");
    EXPECT_TRUE(fitted);
    EXPECT_EQ(expand("abcde", 5, &fitted), "abcd");
    EXPECT_FALSE(fitted);
    std::strcpy(file.tag.title, "abcd");
    EXPECT_EQ(expand("$T", 5, &fitted), ""); // 4 bytes of code text need size 6
    EXPECT_FALSE(fitted);
    EXPECT_EQ(expand("$T", 6, &fitted), "abcd");
    EXPECT_TRUE(fitted);
    EXPECT_EQ(expand("x$Ty", 6, &fitted), "x"); // the code does not fit; nothing of it is added
    EXPECT_FALSE(fitted);
}

TEST_F(ExpandTemplate, TinyBuffers) {
    bool fitted = true;
    EXPECT_EQ(expand("a", 1, &fitted), "");
    EXPECT_FALSE(fitted);
    char out[1] = {'X'};
    EXPECT_FALSE(expandTemplate(file, genres, "a", out, 0));
    EXPECT_EQ(out[0], 'X'); // size 0: nothing written
}

// Field texts are inserted as stored: characters a file name cannot hold are kept here.
TEST_F(ExpandTemplate, FieldTextsAreNotChanged) {
    std::strcpy(file.tag.title, "Who: Me?/\\");
    EXPECT_EQ(expand("$T"), "Who: Me?/\\");
}

} // namespace
