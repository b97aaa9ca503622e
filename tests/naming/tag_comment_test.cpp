// The comment of a tag is expanded as a template when the tag is written.
#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "naming/tag_comment.h"
#include "platform/codepage/code_pages.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

class TagComment : public testing::Test {
protected:
    // A file of 4,000,000 bytes that starts with an MPEG 1 layer 3 header of 128 kbit/s:
    // 250 seconds of playing time.
    std::string longFile() {
        std::string path = temp.file("long.mp3");
        writeFile(path, std::string("\xFF\xFB\x90\x64", 4));
        fs::resize_file(path, 4000000);
        return path;
    }
    static void setTexts(AudioFile& file, const char* title, const char* comment) {
        std::snprintf(file.tag.title, sizeof file.tag.title, "%s", title);
        std::snprintf(file.tag.comment, sizeof file.tag.comment, "%s", comment);
    }
    // The 30 comment bytes of the tag at the end of path.
    static std::string writtenComment(const std::string& path) {
        std::string bytes = readFile(path);
        return bytes.substr(bytes.size() - 128 + 97, 30);
    }
    TempDir temp;
    GenreList genres;
};

} // namespace

TEST_F(TagComment, CommentIsExpandedAsATemplate) {
    std::string path = longFile();
    AudioFile file(path.c_str());
    ASSERT_EQ(file.playingTime, 250u);
    setTexts(file, "Song", "$t");
    ASSERT_TRUE(writeTagExpanded(file, genres, TagPadding::Zeros, nullptr).succeeded());
    EXPECT_STREQ(file.tag.comment, "04:10");
    EXPECT_EQ(writtenComment(path), "04:10" + std::string(25, '\0'));
}

// With -f the fields are padded before the comment is expanded: "$T" gives the padded title,
// of which the comment keeps 30 bytes.
TEST_F(TagComment, TheTitleOfTheCommentIsThePaddedOne) {
    struct Case {
        TagPadding pad;
        std::string comment;
    };
    const Case cases[] = {
        {TagPadding::Zeros, "Ab!" + std::string(27, '\0')},
        {TagPadding::Spaces, "Ab" + std::string(28, ' ')},
    };
    for (const Case& c : cases) {
        std::string path = longFile();
        AudioFile file(path.c_str());
        setTexts(file, "Ab", "$T!");
        ASSERT_TRUE(writeTagExpanded(file, genres, c.pad, nullptr).succeeded());
        EXPECT_EQ(writtenComment(path), c.comment);
        fs::remove(path);
    }
}

TEST_F(TagComment, GenreNamesComeFromTheListGiven) {
    genres.addAt("Rock", 17);
    std::string path = longFile();
    AudioFile file(path.c_str());
    setTexts(file, "", "$G/$G");
    file.tag.genre = 17;
    expandComment(file, genres, TagPadding::Zeros, nullptr);
    EXPECT_STREQ(file.tag.comment, "Rock/Rock");
}

// A tag that will not be written keeps its fields as they are.
TEST_F(TagComment, NothingChangesForATagThatCannotBeWritten) {
    std::string path = longFile();
    AudioFile file(path.c_str());
    file.closeStream();
    setTexts(file, "Ab", "$t");
    TagWriteResult result = writeTagExpanded(file, genres, TagPadding::Spaces, nullptr);
    EXPECT_EQ(result.outcome, TagWriteOutcome::Refused);
    EXPECT_STREQ(file.tag.comment, "$t");
    EXPECT_STREQ(file.tag.title, "Ab");
}

// The comment's codes that are not tag texts (a genre name is UTF-8) are encoded in the tag
// character set, "?" for what it cannot hold; tag texts stay the bytes they are. A comment
// cut to 30 bytes keeps no half of a character of a multibyte set.
TEST_F(TagComment, CodesAreEncodedInTheTagCharacterSet) {
    genres.addAt("Música", 80);
    genres.addAt("Русский рок", 81);
    auto repeated = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    struct Case {
        const char* codePage;
        std::string title; // bytes of the set
        const char* comment;
        USHORT genre;
        std::string expected;
    };
    const Case cases[] = {
        {"ISO-8859-1", "Caf\xE9", "$G $T", 80, "M\xFAsica Caf\xE9"},
        {"ISO-8859-1", "x", "$G", 81, "??????? ???"},
        {"Windows-1251", "x", "$G", 81, "\xD0\xF3\xF1\xF1\xEA\xE8\xE9 \xF0\xEE\xEA"},
        {"UTF-8", "x", "$G", 80, "Música"},
        // 16 letters of two bytes each: the comment keeps 15 of them, 30 bytes.
        {"Shift_JIS", repeated("\x93\xFA", 8), "$T$T", 0, repeated("\x93\xFA", 15)},
        {"UTF-8", "éééééééééé", "$T$T", 0, "ééééééééééééééé"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codePage) + " " + c.comment);
        std::string path = temp.file("song.mp3");
        fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l3_joint.mp3", path,
                      fs::copy_options::overwrite_existing);
        AudioFile file(path.c_str());
        setTexts(file, c.title.c_str(), c.comment);
        file.tag.genre = c.genre;
        ASSERT_TRUE(writeTagExpanded(file, genres, TagPadding::Zeros, findCodePage(c.codePage))
                        .succeeded());
        EXPECT_EQ(std::string(file.tag.comment), c.expected);
    }
}
