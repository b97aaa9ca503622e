/*
 * Checks how a genre list is filled from a text file or by single calls, and how it is queried by
 * number and by name. The parsing tests hand their text to the fixture, which writes it to a
 * scratch file, reads it into a new list and keeps the read result for the test to inspect. The
 * tests of file lookup and of direct adding build their own lists instead, because they need
 * control over the path, the program directory or the order of the calls. Slots run from 0 to 255,
 * and the count and the next free slot are checked beside the names, so that a name landing in an
 * unexpected slot shows up too.
 */
#include "audio/genre_list.h"
#include "audio_test_support.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

// The list and the result belong to the latest listOf call. A test that calls readFile on a list
// of its own must check the value returned there, since result is not touched.
class Genres : public AudioTest {
protected:
    // A list read from text (through a file in the scratch directory); result says how.
    GenreList& listOf(const std::string& text) {
        std::string path = temp.path("genres.txt");
        writeBytes(path, Bytes(text.begin(), text.end()));
        // A new list for each text, so no names carry over between table cases. This destroys the
        // previous list, so a reference returned by an earlier call must not be used afterwards.
        list = std::make_unique<GenreList>();
        result = list->readFile(path.c_str(), "");
        return *list;
    }
    static std::string name(const GenreList& list, USHORT number) {
        const char* text = list.nameOf(number);
        return text != nullptr ? text : "<none>";
    }
    std::unique_ptr<GenreList> list;
    GenresReadResult result;
};

} // namespace

TEST_F(Genres, NumberedAndUnnumberedLines) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<USHORT, const char*>> names;
        USHORT count;
        // The lowest slot without a name, which need not equal count: after "7   Seven" the count
        // is 1 but slot 0 is still free.
        USHORT nextFree;
    };
    // Unnumbered lines take the lowest free slot, whatever numbered lines came before: with "2
    // Country" first, Blues gets 0, Dance gets 1, and the next free slot jumps over 2 to 3.
    // Numbers wrap at 16 bits before the range check, so 65537 becomes 65537 - 65536 = 1, while
    // 300 and 256 stay out of range and their lines are dropped.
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
        EXPECT_EQ(result.state, GenresFileState::Read);
        EXPECT_TRUE(result.duplicates.empty());
    }
}

// The first name keeps the slot, and each later one is reported as number and line, counted from
// 1. A to D fill 0 to 3 and E takes 4; as 5 is taken, F goes to 6.
TEST_F(Genres, DuplicateNumberIsReportedWithItsLine) {
    GenreList& genres = listOf("A\nB\nC\nD\n5 First\nE\nF\nG\n5 Second\n300 Big\n5 Third\n");
    EXPECT_EQ(name(genres, 5), "First");
    EXPECT_EQ(name(genres, 6), "F");
    // Line 10 (number 300) is ignored silently.
    EXPECT_EQ(result.duplicates, (std::vector<DuplicateGenre>{{5, 9}, {5, 11}}));
    EXPECT_EQ(genres.lineNumber, 11);
}

TEST_F(Genres, ALongLineIsCutAndEndsTheFile) {
    std::string longName(300, 'x');
    GenreList& genres = listOf("Blues\n" + longName + "\nJazz\n");
    EXPECT_EQ(name(genres, 0), "Blues");
    // Of the 300 characters 256 are kept. Reading ends there, so neither the remaining 44 nor Jazz
    // becomes a genre.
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
    // One past the last slot means the list is full; addNext then returns 256 and stores nothing.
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
    // A taken slot gives the same 256 as a number out of range, and the old name stays.
    EXPECT_EQ(genres.addAt("Again", 1), 256);
    EXPECT_EQ(genres.count, 2);
    EXPECT_STREQ(genres.nameOf(1), "One");
}

TEST_F(Genres, MissingFileIsReportedAndTheListStaysEmpty) {
    std::string missing = temp.path("no-such-genres.txt");
    GenreList genres;
    GenresReadResult read = genres.readFile(missing.c_str(), "");
    EXPECT_EQ(genres.count, 0);
    EXPECT_EQ(read.state, GenresFileState::NotOpened);
    EXPECT_EQ(read.error, ENOENT);

    // An empty name would open the program directory itself: still not opened.
    std::string dir = temp.path("program/");
    std::filesystem::create_directory(dir);
    GenreList unnamed;
    read = unnamed.readFile("", dir.c_str());
    EXPECT_EQ(unnamed.count, 0);
    EXPECT_EQ(read.state, GenresFileState::NotOpened);
    // The empty name joined to the directory gives the directory's own path, hence this error and
    // not ENOENT.
    EXPECT_EQ(read.error, EISDIR);
}

// A FIFO named genres.txt hung every start (the open waited for a writer, and the window did
// not even end on SIGTERM). It is refused at once, as a file that cannot be read, and the one
// beside the program is read as for a missing one.
TEST_F(Genres, AFifoIsRefusedAtOnceAndTheOneBesideTheProgramRead) {
    std::string fifo = temp.path("genres.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    GenreList genres;
    GenresReadResult read = genres.readFile(fifo.c_str(), "");
    EXPECT_EQ(read.state, GenresFileState::NotOpened);
    EXPECT_EQ(read.error, EINVAL);
    EXPECT_EQ(genres.count, 0);

    std::string dir = temp.path("program/");
    std::filesystem::create_directory(dir);
    writeBytes(dir + "genres.txt", {'R', 'o', 'c', 'k', '\n'});
    std::string here = std::filesystem::current_path();
    // The relative name is looked up in the current directory, so the test moves to where the FIFO
    // lies. The old directory is restored before the checks, as it is shared by the whole process.
    std::filesystem::current_path(temp.path(""));
    GenreList fallback;
    read = fallback.readFile("genres.txt", dir.c_str());
    std::filesystem::current_path(here);
    EXPECT_EQ(read.state, GenresFileState::Read);
    EXPECT_EQ(name(fallback, 0), "Rock");
}

TEST_F(Genres, FoundBesideTheProgramWhenNotAtTheGivenName) {
    std::string dir = temp.path("program");
    std::filesystem::create_directory(dir);
    writeBytes(dir + "/mygenres.txt", {'R', 'o', 'c', 'k', '\n'});
    GenreList genres;
    // The directory is passed with its trailing slash. The current directory must hold no
    // mygenres.txt, or that one would be found first.
    GenresReadResult read = genres.readFile("mygenres.txt", (dir + "/").c_str());
    EXPECT_EQ(read.state, GenresFileState::Read);
    EXPECT_EQ(name(genres, 0), "Rock");
}

TEST_F(Genres, TheShippedGenresFile) {
    GenreList genres;
    GenresReadResult read =
        genres.readFile((std::string(TARVO_SOURCE_DIR) + "/genres.txt").c_str(), "");
    EXPECT_EQ(read.state, GenresFileState::Read);
    EXPECT_TRUE(read.duplicates.empty());
    EXPECT_EQ(genres.count, 192);
    // Together with the count of 192 this shows that slots 0 to 191 are filled without a gap.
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

// One lookup by name for every front end: the exact name first, else one that differs only in
// the case of ASCII letters.
TEST_F(Genres, NumberOfAName) {
    GenreList genres;
    genres.addAt("Rock", 17);
    // Differs from slot 17 only in case, so "rock" must find 40 by its exact spelling although 17
    // is lower.
    genres.addAt("rock", 40);
    genres.addAt("Classic Rock", 1);
    genres.addAt("Caf\xe9", 80);
    struct Case {
        const char* name;
        USHORT number;
    };
    const Case cases[] = {
        {"Rock", 17},
        {"rock", 40},
        {"ROCK", 17}, // the lowest of the caseless
        {"classic rock", 1},
        {"Classic", GenreSlots},
        {"", GenreSlots},
        {"caf\xe9", 80},
        {"CAF\xc9", GenreSlots}, // only ASCII letters fold
    };
    for (const Case& c : cases)
        EXPECT_EQ(genres.numberOf(c.name), c.number) << c.name;
    EXPECT_EQ(genres.numberOf(nullptr), GenreSlots);
    EXPECT_EQ(GenreList().numberOf("Rock"), GenreSlots);
}
