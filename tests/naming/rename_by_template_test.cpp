#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "naming/rename_by_template.h"
#include "platform/codepage/code_pages.h"
#include "platform/headless/headless_driver.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SampleFile = fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l3_joint.mp3";

// A fresh directory with one real MP3 file; any message box the rename shows fails the test.
class RenameByTemplate : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarvo_rename_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        setCurrentDriver(&driver);
    }
    void TearDown() override {
        setCurrentDriver(nullptr);
        EXPECT_TRUE(driver.messageBoxes.empty());
        fs::remove_all(directory);
    }

    fs::path place(const std::string& name) {
        fs::path path = directory / name;
        fs::copy_file(SampleFile, path);
        return path;
    }
    std::unique_ptr<AudioFile> open(const fs::path& path, const char* title) {
        auto file = std::make_unique<AudioFile>(path.c_str());
        std::strcpy(file->tag.title, title);
        return file;
    }
    bool exists(const std::string& name) { return fs::exists(directory / name); }

    fs::path directory;
    HeadlessDriver driver;
    GenreList genres;
};

struct NameCase {
    const char* name;
    const char* title;
    bool replaceSpaces;
    USHORT limit;
    const char* expected;
};

TEST_F(RenameByTemplate, NewNames) {
    const NameCase cases[] = {
        {"colonAndQuestionMark", "Who: Me?", true, 0, "Who__Me_.mp3"},
        {"spacesKept", "Who: Me?", false, 0, "Who_ Me_.mp3"},
        {"everyForbiddenCharacter", "a\"*/:<>?\\|b", false, 0, "a_________b.mp3"},
        {"cutToTheLimit", "abcdefghijklmnopqrst", true, 12, "abcdefgh.mp3"},
        {"fitsTheLimit", "abcdefgh", true, 12, "abcdefgh.mp3"},
        {"leadingDotBecomesAnUnderscore", ".38 Special", false, 0, "_38 Special.mp3"},
        {"onlyTheFirstDot", "..and more", true, 0, "_.and_more.mp3"},
        {"caseChangeIsApplied", "old", true, 0, "old.mp3"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path original = place("Old.mp3");
        auto file = open(original, c.title);
        EXPECT_TRUE(renameByTemplate(*file, genres, "$T", c.replaceSpaces, c.limit, nullptr));
        EXPECT_EQ(file->path, (directory / c.expected).string());
        EXPECT_TRUE(exists(c.expected));
        EXPECT_FALSE(exists("Old.mp3"));
        fs::remove(directory / c.expected);
    }
}

// An empty expansion made the file ".mp3", a hidden file that no later walk lists; "." and ".."
// would name the directory itself or its parent where a file has no extension. The file stays.
TEST_F(RenameByTemplate, EmptyDotAndDotDotNamesAreRefused) {
    for (const char* original : {"Old.mp3", "plain"}) {
        for (const char* title : {"", ".", ".."}) {
            SCOPED_TRACE(std::string(original) + " titled \"" + title + "\"");
            fs::path path = place(original);
            auto file = open(path, title);
            RenameResult result = renameTemplated(*file, genres, "$T", true, 0, nullptr);
            EXPECT_EQ(result.outcome, RenameOutcome::UnusableName);
            EXPECT_FALSE(result.succeeded());
            EXPECT_EQ(file->path, path.string());
            EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()),
                      1);
            fs::remove(path);
        }
    }
}

// A file that already has the name the template gives keeps it, untouched (not even its
// stream is closed): also once a leading "." has become "_", and under a limit the cut name of
// a file that already has it, which would otherwise receive a number (and lose it again on the
// next rename).
TEST_F(RenameByTemplate, AFileThatAlreadyHasItsNewNameIsLeftAlone) {
    struct AlreadyNamedCase {
        const char* fileName;
        const char* title;
        bool limitLength;
        USHORT limit;
    };
    const AlreadyNamedCase cases[] = {
        {"Intro.mp3", "Intro", true, 0},
        {"_38 Special.mp3", ".38 Special", false, 0},
        {"abcdefgh.mp3", "abcdefghijklmnopqrst", true, 12},
    };
    for (const AlreadyNamedCase& c : cases) {
        SCOPED_TRACE(c.fileName);
        fs::path original = place(c.fileName);
        auto file = open(original, c.title);
        RenameResult result = renameTemplated(*file, genres, "$T", c.limitLength, c.limit, nullptr);
        EXPECT_EQ(result.outcome, RenameOutcome::AlreadyNamed);
        EXPECT_TRUE(file->hasStream());
        EXPECT_EQ(file->path, original.string());
        EXPECT_TRUE(exists(c.fileName));
        EXPECT_FALSE(exists(original.stem().string() + "_1.mp3"));
    }
}

// The file went away between its load and its rename: the rename's own error and what the
// reload found travel back in the result.
TEST_F(RenameByTemplate, AFailedRenameCarriesItsErrorAndTheReload) {
    fs::path original = place("Old.mp3");
    auto file = open(original, "New");
    fs::remove(original);
    RenameResult result = renameTemplated(*file, genres, "$T", true, 0, nullptr);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.outcome, RenameOutcome::RenameFailed);
    EXPECT_EQ(result.newPath, (directory / "New.mp3").string());
    EXPECT_EQ(result.fileRename.outcome, FileRenameOutcome::NotRenamed);
    EXPECT_EQ(result.fileRename.error, ENOENT);
    EXPECT_EQ(result.fileRename.reload.state, LoadState::Missing);
    EXPECT_EQ(file->path, original.string());
    EXPECT_FALSE(exists("New.mp3"));
}

TEST_F(RenameByTemplate, ExtensionReachingTheLimitFailsAtOnce) {
    fs::path original = place("Old.mp3");
    auto file = open(original, "New");
    EXPECT_EQ(renameTemplated(*file, genres, "$T", true, 4, nullptr).outcome,
              RenameOutcome::ExtensionTooLong);
    EXPECT_FALSE(renameByTemplate(*file, genres, "$T", true, 4, nullptr));
    EXPECT_TRUE(file->hasStream());
    EXPECT_TRUE(exists("Old.mp3"));
}

TEST_F(RenameByTemplate, TakenNamesGetNumbers) {
    place("Song.mp3");
    place("Song_1.mp3");
    fs::path original = place("Old.mp3");
    auto file = open(original, "Song");
    EXPECT_TRUE(renameByTemplate(*file, genres, "$T", true, 0, nullptr));
    EXPECT_EQ(file->path, (directory / "Song_2.mp3").string());
    EXPECT_TRUE(exists("Song.mp3"));
    EXPECT_TRUE(exists("Song_1.mp3"));
    EXPECT_FALSE(exists("Old.mp3"));
}

// Many files that want one name: the numbers of one run go on from the last one given (each
// file no longer tries every number before), also under a limit, and a file whose present name
// is a number passed over that way keeps it, as a search from 1 would have found.
TEST_F(RenameByTemplate, ARunGoesOnFromTheLastNumberGiven) {
    struct Case {
        const char* name;
        USHORT limit;
        std::vector<std::string> files; // renamed in this order, each titled "Same"
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"noLimit",
         0,
         {"a.mp3", "b.mp3", "c.mp3", "d.mp3"},
         {"Same.mp3", "Same_1.mp3", "Same_2.mp3", "Same_3.mp3"}},
        {"aNumberedFileKeepsItsName",
         0,
         {"a.mp3", "b.mp3", "Same_1.mp3", "c.mp3"},
         {"Same.mp3", "Same_2.mp3", "Same_1.mp3", "Same_3.mp3"}},
        {"underALimit",
         8,
         {"a.mp3", "b.mp3", "Sa_1.mp3", "c.mp3"},
         {"Same.mp3", "Sa_2.mp3", "Sa_1.mp3", "Sa_3.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<AudioFile>> files;
        for (const std::string& name : c.files)
            files.push_back(open(place(name), "Same"));
        NameNumbers numbers;
        std::vector<std::string> names;
        for (auto& file : files) {
            EXPECT_TRUE(
                renameTemplated(*file, genres, "$T", true, c.limit, nullptr, &numbers).succeeded());
            names.push_back(fs::path(file->path).filename().string());
        }
        EXPECT_EQ(names, c.expected);
        files.clear();
        for (const fs::directory_entry& entry : fs::directory_iterator(directory))
            fs::remove(entry.path());
    }
}

// The taken files must keep their contents: nothing is ever replaced.
TEST_F(RenameByTemplate, NeverReplacesAnotherFile) {
    fs::path taken = directory / "Song.mp3";
    {
        std::FILE* f = std::fopen(taken.c_str(), "w");
        std::fputs("keep", f);
        std::fclose(f);
    }
    auto file = open(place("Old.mp3"), "Song");
    EXPECT_TRUE(renameByTemplate(*file, genres, "$T", true, 0, nullptr));
    EXPECT_EQ(fs::file_size(taken), 4u);
    EXPECT_TRUE(exists("Song_1.mp3"));
}

TEST_F(RenameByTemplate, TakenNameIsShortenedUnderALimit) {
    place("abcdef.mp3");
    auto file = open(place("Old.mp3"), "abcdefgh");
    EXPECT_TRUE(renameByTemplate(*file, genres, "$T", true, 10, nullptr));
    EXPECT_EQ(file->path, (directory / "abcd_1.mp3").string());
}

TEST_F(RenameByTemplate, NameThatCannotBeShortenedFurther) {
    place("ab.mp3");
    fs::path original = place("Old.mp3");
    auto file = open(original, "abc");
    EXPECT_EQ(renameTemplated(*file, genres, "$T", true, 6, nullptr).outcome,
              RenameOutcome::NoFreeName);
    EXPECT_TRUE(exists("Old.mp3"));
    EXPECT_TRUE(exists("ab.mp3"));
}

TEST_F(RenameByTemplate, NameWithoutExtension) {
    auto file = open(place("plain"), "New");
    EXPECT_TRUE(renameByTemplate(*file, genres, "$T", true, 0, nullptr));
    EXPECT_EQ(file->path, (directory / "New").string());
}

// A dot at the start of the name does not begin an extension.
TEST_F(RenameByTemplate, LeadingDotIsNoExtension) {
    auto file = open(place(".hidden"), "New");
    EXPECT_TRUE(renameByTemplate(*file, genres, "$T", true, 0, nullptr));
    EXPECT_EQ(file->path, (directory / "New").string());
}

TEST_F(RenameByTemplate, PathLongerThanTheLimitIsRefused) {
    fs::path deep = directory / std::string(240, 'd');
    fs::create_directory(deep);
    fs::copy_file(SampleFile, deep / "a.mp3");
    auto file = open(deep / "a.mp3", "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(renameTemplated(*file, genres, "$T", true, 0, nullptr).outcome,
              RenameOutcome::PathTooLong);
    EXPECT_TRUE(fs::exists(deep / "a.mp3"));
}

TEST_F(RenameByTemplate, RecordsTheLongName) {
    auto file = open(place("Old.mp3"), "Artist - Title");
    ASSERT_TRUE(renameByTemplate(*file, genres, "$T", false, 0, nullptr));
    char value[64];
    ssize_t length = getxattr(file->path.c_str(), "user..LONGNAME", value, sizeof value);
    if (length < 0)
        GTEST_SKIP() << "no user extended attributes here";
    ASSERT_EQ(length, 4 + 14);
    EXPECT_EQ(std::string(value + 4, 14), "Artist - Title");
}

TEST_F(RenameByTemplate, TemplateOfSeveralFields) {
    auto file = open(place("Old.mp3"), "Intro");
    file->tag.track = 3;
    std::strcpy(file->tag.artist, "Band");
    EXPECT_TRUE(renameByTemplate(*file, genres, "$r2 $A - $T", false, 0, nullptr));
    EXPECT_EQ(file->path, (directory / "03 Band - Intro.mp3").string());
}

} // namespace

namespace {

// A name of 256 bytes fits a relative path of 259 but no Linux directory entry.
TEST_F(RenameByTemplate, FileNameLongerThanADirectoryEntryIsRefused) {
    fs::path previous = fs::current_path();
    fs::current_path(directory);
    fs::copy_file(SampleFile, "a.mp3");
    AudioFile file("a.mp3");
    std::string longName(252, 'n');
    RenameOutcome outcome =
        renameTemplated(file, genres, longName.c_str(), true, 0, nullptr).outcome;
    bool stayed = fs::exists("a.mp3");
    fs::current_path(previous);
    EXPECT_EQ(outcome, RenameOutcome::PathTooLong);
    EXPECT_TRUE(stayed);
}

} // namespace

namespace {

// The tag's texts are bytes of the tag character set; a file name is UTF-8. A byte the set
// cannot decode becomes "_", and a name cut by the limit is cut between characters.
TEST_F(RenameByTemplate, TagTextsAreDecodedForTheName) {
    struct Case {
        const char* codePage;
        const char* title;
        USHORT limit;
        const char* expected;
    };
    const Case cases[] = {
        {"ISO-8859-1",
         "Caf\xE9 \xFC"
         "ber",
         0, "Café_über.mp3"},
        {"Windows-1251", "\xCC\xEE\xF1\xEA\xE2\xE0", 0, "Москва.mp3"},
        {"UTF-8", "Caf\xE9", 0, "Caf_.mp3"},
        {"UTF-8", "Café", 0, "Café.mp3"},
        {"ISO-8859-1", "\xE9\xE9\xE9", 7, "é.mp3"}, // 3 bytes left: one "é" and no half
        {"ISO-8859-1", "\xE9\xE9\xE9", 8, "éé.mp3"},
        // Control characters went into names as they were ("a<newline>b.mp3"): C0, DEL and
        // C1 (here U+009B, the byte 9B of ISO-8859-1) become "_" as well.
        {"ISO-8859-1",
         "a\nb\tc\x1b[2Jd\x7f"
         "e\x9b"
         "f\x85g",
         0, "a_b_c_[2Jd_e_f_g.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codePage) + " " + c.expected);
        fs::path original = place("Old.mp3");
        auto file = open(original, c.title);
        EXPECT_TRUE(renameByTemplate(*file, genres, "$T", true, c.limit, findCodePage(c.codePage)));
        EXPECT_EQ(file->path, (directory / c.expected).string());
        fs::remove(file->path);
    }
}

} // namespace
