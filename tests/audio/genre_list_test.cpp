#include "base/globals.h"
#include "base/resource_string.h"
#include "audio/genre_list.h"
#include "audio_test_support.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

class Genres : public AudioTest {
protected:
    // A list read from text (through a file in the scratch directory).
    GenreList& listOf(const std::string& text) {
        std::string path = temp.path("genres.txt");
        writeBytes(path, Bytes(text.begin(), text.end()));
        list = std::make_unique<GenreList>(path.c_str());
        return *list;
    }
    static std::string name(const GenreList& list, USHORT number) {
        const char* text = list.nameOf(number);
        return text != nullptr ? text : "<none>";
    }
    std::unique_ptr<GenreList> list;
};

} // namespace

TEST_F(Genres, NumberedAndUnnumberedLines) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<USHORT, const char*>> names;
        USHORT count;
        USHORT nextFree;
    };
    const Case cases[] = {
        {"the format's example",
         "# comment\nBlues\nClassic Rock\n80 Folk\n",
         {{0, "Blues"}, {1, "Classic Rock"}, {80, "Folk"}, {2, "<none>"}},
         3,
         2},
        {"number in between",
         "Blues\n2 Country\nDance\n",
         {{0, "Blues"}, {1, "Dance"}, {2, "Country"}},
         3,
         3},
        {"number first",
         "2 Country\nBlues\nDance\n",
         {{0, "Blues"}, {1, "Dance"}, {2, "Country"}},
         3,
         3},
        {"a bare number is a name", "12\n", {{0, "12"}}, 1, 1},
        {"digits and letters are a name", "1a Foo\n", {{0, "1a Foo"}}, 1, 1},
        {"300 is ignored, 65537 is 1", "300 Foo\n65537 Bar\n", {{1, "Bar"}, {0, "<none>"}}, 1, 0},
        {"leading space is genre 0", " Rock\nPop\n", {{0, "Rock"}, {1, "Pop"}}, 2, 2},
        {"tab does not separate", "5\tJazz\n", {{0, "5\tJazz"}, {5, "<none>"}}, 1, 1},
        {"blanks after the number skipped", "7   Seven  \n", {{7, "Seven"}}, 1, 0},
        {"DOS lines",
         "Blues\r\n\r\n2 Country\r\nDance\r\n",
         {{0, "Blues"}, {1, "Dance"}, {2, "Country"}},
         3,
         3},
        {"last line without LF", "Blues\nJazz", {{0, "Blues"}, {1, "Jazz"}}, 2, 2},
        {"white space only line ignored", "Blues\n   \n\t\nJazz\n", {{1, "Jazz"}}, 2, 2},
        {"number 256 is ignored", "256 X\n255 Last\n", {{255, "Last"}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenreList& genres = listOf(c.text);
        for (const auto& [number, expected] : c.names) {
            EXPECT_EQ(name(genres, number), expected) << number;
        }
        EXPECT_EQ(genres.count, c.count);
        EXPECT_EQ(genres.nextFree, c.nextFree);
    }
    EXPECT_TRUE(driver.messageBoxes.empty());
}

TEST_F(Genres, DuplicateNumberIsReportedWithItsLine) {
    GenreList& genres = listOf("A\nB\nC\nD\n5 First\nE\nF\nG\n5 Second\n");
    EXPECT_EQ(name(genres, 5), "First");
    EXPECT_EQ(name(genres, 6), "F");
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, ResourceString(1).text);
    char expected[400];
    std::snprintf(expected, sizeof expected, ResourceString(102).text, 5, 9);
    EXPECT_EQ(driver.messageBoxes[0].text, expected);
    EXPECT_EQ(genres.lineNumber, 9);
}

TEST_F(Genres, ALongLineIsCutAndEndsTheFile) {
    std::string longName(300, 'x');
    GenreList& genres = listOf("Blues\n" + longName + "\nJazz\n");
    EXPECT_EQ(name(genres, 0), "Blues");
    EXPECT_EQ(name(genres, 1), std::string(256, 'x'));
    EXPECT_EQ(genres.nameOf(2), nullptr);
    EXPECT_EQ(genres.count, 2);
}

TEST_F(Genres, ReadingStopsAt256Names) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "G" + std::to_string(i) + "\n";
    }
    GenreList& genres = listOf(text);
    EXPECT_EQ(genres.count, 256);
    EXPECT_EQ(genres.nextFree, 256);
    EXPECT_EQ(name(genres, 255), "G255");
    EXPECT_EQ(genres.lineNumber, 256);
    EXPECT_EQ(genres.addNext("More"), 256);
    EXPECT_EQ(genres.nameOf(256), nullptr);
    EXPECT_EQ(genres.nameOf(65535), nullptr);
}

TEST_F(Genres, AddAtAndAddNext) {
    GenreList genres;
    EXPECT_EQ(genres.addAt("One", 1), 1);
    EXPECT_EQ(genres.nextFree, 0);
    EXPECT_EQ(genres.addNext("Zero"), 0);
    EXPECT_EQ(genres.nextFree, 2); // 1 was taken already
    EXPECT_EQ(genres.addAt("Big", 256), 256);
    EXPECT_EQ(genres.count, 2);
    EXPECT_TRUE(driver.messageBoxes.empty());
    EXPECT_EQ(genres.addAt("Again", 1), 256);
    EXPECT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_STREQ(genres.nameOf(1), "One");
}

TEST_F(Genres, MissingFileIsReportedAndTheListStaysEmpty) {
    std::string missing = temp.path("no-such-genres.txt");
    GenreList genres(missing.c_str());
    EXPECT_EQ(genres.count, 0);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, ResourceString(1).text);
    EXPECT_NE(driver.messageBoxes[0].text.find(missing), std::string::npos);

    // An empty name would open the program directory itself: still reported.
    driver.messageBoxes.clear();
    GenreList unnamed("");
    EXPECT_EQ(unnamed.count, 0);
    EXPECT_EQ(driver.messageBoxes.size(), 1u);
}

TEST_F(Genres, FoundBesideTheProgramWhenNotAtTheGivenName) {
    std::string dir = temp.path("program");
    std::filesystem::create_directory(dir);
    writeBytes(dir + "/mygenres.txt", {'R', 'o', 'c', 'k', '\n'});
    char saved[PathBufferSize];
    std::memcpy(saved, programDirectory, sizeof saved);
    std::snprintf(programDirectory, sizeof programDirectory, "%s/", dir.c_str());
    GenreList genres("mygenres.txt");
    std::memcpy(programDirectory, saved, sizeof saved);
    EXPECT_EQ(name(genres, 0), "Rock");
}

TEST_F(Genres, TheShippedGenresFile) {
    GenreList genres((std::string(TARVO_SOURCE_DIR) + "/genres.txt").c_str());
    EXPECT_TRUE(driver.messageBoxes.empty());
    EXPECT_EQ(genres.count, 192);
    EXPECT_EQ(genres.nextFree, 192);
    EXPECT_EQ(name(genres, 0), "Blues");
    EXPECT_EQ(name(genres, 12), "Other");
    EXPECT_EQ(name(genres, 17), "Rock");
    EXPECT_EQ(name(genres, 60), "Top 40");
    EXPECT_EQ(name(genres, 80), "Folk");
    EXPECT_EQ(name(genres, 147), "Synthpop");
    EXPECT_EQ(name(genres, 191), "Psybient");
    EXPECT_EQ(genres.nameOf(192), nullptr);
}

TEST_F(Genres, ProcessWideList) {
    GenreList genres;
    setCurrentGenreList(&genres);
    EXPECT_EQ(currentGenreList(), &genres);
    setCurrentGenreList(nullptr);
    EXPECT_EQ(currentGenreList(), nullptr);
}
