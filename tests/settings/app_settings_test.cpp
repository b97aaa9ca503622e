// AppSettings through a real profile file and the English language module: the settings
// table, the start-up messages of each open status, the work directory and the window
// placement.
#include "base/globals.h"
#include "base/resource_string.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/current_settings.h"
#include "settings/setting.h"
#include "settings/setting_ids.h"
#include "settings/settings_notebook.h"
#include "settings/tag_codepage.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The screen of the placement examples: 1024 by 768 pixels.
class SmallScreenDriver : public HeadlessDriver {
public:
    LONG screenWidth() override { return 1024; }
    LONG screenHeight() override { return 768; }
};

// Gives each test its own driver, temporary directory and profile path. The profile does not exist
// until a test writes it or an AppSettings object on that path is destroyed, so a test that writes
// nothing first sees a first start.
class AppSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        setCurrentDriver(&driver);
        std::snprintf(programDirectory, sizeof programDirectory, "%s/", TARVO_BIN_DIR);
    }
    void TearDown() override {
        // The driver is a member of the fixture and dies with it, so the global pointer must not
        // outlive it.
        setCurrentDriver(nullptr);
        // The runner belongs to the class, not to one object: a lambda left here by one test would
        // run in the tests after it.
        AppSettings::startNotebookRunner = showStartNotebook;
    }

    SmallScreenDriver driver;
    TempDir dir;
    // Must stay declared after dir, which its initializer uses: members are initialized in the
    // order of their declaration.
    std::string path = dir.file("tarvo.ini");
};

TEST_F(AppSettingsTest, RegistersTheSettingsInTheirOrder) {
    const USHORT order[] = {1,  2,  3,  4,  34, 33, 6,  7,  8,  9,  10, 35, 11,
                            12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                            25, 26, 27, 28, 29, 30, 31, 32, 40, 36, 37, 38, 39};
    // The list ends with a null pointer instead of carrying a count. The assertion in the loop
    // stops before a list that is too short is read past its end, and the check after it catches a
    // setting too many. The ids do not simply ascend: 34 and 33 follow 4, 40 comes before 36, and
    // there is no 5.
    Setting* const* list = appSettingList();
    for (USHORT id : order) {
        ASSERT_NE(*list, nullptr);
        EXPECT_EQ((*list)->id, id);
        ++list;
    }
    EXPECT_EQ(*list, nullptr);
}

TEST_F(AppSettingsTest, FirstStartGivesEveryDefaultAndNoMessage) {
    {
        // Lives in a block of its own because its destruction writes the profile and clears
        // currentSettings and languageModuleHandle, which the checks after the block rely on.
        AppSettings settings(path.c_str());
        EXPECT_EQ(settings.openStatus(), NewProfile);
        EXPECT_TRUE(driver.messageBoxes.empty());
        EXPECT_NE(languageModuleHandle, 0u);
        EXPECT_EQ(currentSettings(), &settings);
        EXPECT_STREQ(settings.getString(SettingWorkDirectory), "");
        EXPECT_STREQ(settings.getString(SettingGenresFile), "genres.txt");
        EXPECT_STREQ(settings.getString(SettingLanguage), "english");
        EXPECT_STREQ(settings.getString(SettingLanguageHelp), "english");
        EXPECT_STREQ(settings.getString(SettingListFile), "mp3list.txt");
        EXPECT_STREQ(settings.getString(SettingFontNameSize), "10.Helv");
        EXPECT_STREQ(settings.getString(SettingRenameTemplate), "$T");
        EXPECT_STREQ(settings.getString(SettingRenamePattern), "$A - $T");
        EXPECT_STREQ(settings.getString(SettingTagCodepage), "ISO-8859-1");
        EXPECT_EQ(settings.getInt(SettingNotifyStyle), 1);
        EXPECT_EQ(settings.getInt(SettingRenameLength), 31);
        EXPECT_EQ(settings.getInt(SettingJobs), 16);
        EXPECT_EQ(settings.getFlag(SettingFilenameToTitle), 1);
        EXPECT_EQ(settings.getFlag(SettingNoInvalidMp3Warning), 0);
        EXPECT_EQ(settings.getFlag(SettingKeepTagInfo), 0);
        EXPECT_EQ(settings.getFlag(SettingShowToolbar), 1);
        ULONG length = 0;
        const BYTE* color = settings.getBlock(SettingBackgroundColor, &length);
        ASSERT_EQ(length, 4u);
        EXPECT_EQ(std::memcmp(color, "\x80\xC0\xE0\x00", 4), 0);
        const BYTE* include = settings.getBlock(SettingListInclude, &length);
        ASSERT_EQ(length, 15u);
        EXPECT_EQ(std::memcmp(include, "\1\1\1\1\1\1\1\1\0\0\0\0\0\0\0", 15), 0);
        const BYTE* keep = settings.getBlock(SettingKeepInfo, &length);
        ASSERT_EQ(length, 24u);
        EXPECT_EQ(std::memcmp(keep, "\0\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0", 24), 0);
    }
    EXPECT_EQ(currentSettings(), nullptr);
    EXPECT_EQ(languageModuleHandle, 0u);
    std::string file = readFile(path);
    // A new profile is written without a version, so the next start on it reports NoVersion, as
    // WindowPlacementRoundTripsThroughTheProfile shows.
    EXPECT_EQ(file.find("[Profile]"), std::string::npos);
    // With position 0, rfind can match only at the very start: it gives 0 when the file begins
    // with this text and npos otherwise. Numbers and flags are written as four bytes, lowest
    // first, so the flag value 1 reads #01000000.
    EXPECT_EQ(
        file.rfind("[Directories]\nWork=\"\"\n\n[Extras]\nFilenameToTitle=#01000000\n"
                   "Genresfile=\"genres.txt\"\nLanguage=\"english\"\nLanguageHelp=\"english\"\n",
                   0),
        0u)
        << file;
}

// AppSettings shows nothing itself: the start tells the profile's problem with the string it
// names (the box itself: tests/mainwindow/start_test.cpp).
TEST_F(AppSettingsTest, UnopenableProfileNamesStringFiftySevenAndWritesNothing) {
    std::filesystem::create_directory(path);
    {
        AppSettings settings(path.c_str());
        EXPECT_EQ(settings.openStatus(), OpenFailed);
        EXPECT_EQ(settings.profileProblemText(), 57u);
        EXPECT_STRNE(ResourceString(57).text, "");
        EXPECT_TRUE(settings.languageModule().loaded());
        EXPECT_TRUE(driver.messageBoxes.empty());
        // Gives the object a changed value to save; the path must still be a directory after it is
        // destroyed.
        settings.setString(SettingLanguage, "changed");
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(AppSettingsTest, OtherVersionNamesStringFiftySixRunsTheNotebookAndStampsThisVersion) {
    writeFile(path, "[Profile]\nVersion=\"5\"\n[List]\nFile=\"stored.txt\"\n");
    static int notebookRuns;
    // Static so that the lambda can count without a capture, and reset by hand because a static
    // keeps its value when the test is repeated in one process.
    notebookRuns = 0;
    AppSettings::startNotebookRunner = [](AppSettings& settings) {
        ++notebookRuns;
        // The file says "stored.txt", but the values of another version are already dropped when
        // the notebook runs, so it starts from the defaults.
        EXPECT_STREQ(settings.getString(SettingListFile), "mp3list.txt");
        return true;
    };
    {
        AppSettings settings(path.c_str());
        EXPECT_EQ(settings.openStatus(), VersionMismatch);
        EXPECT_EQ(settings.profileProblemText(), 56u);
        // Opening the settings does not run the notebook by itself: the count is 1 only because of
        // this call.
        EXPECT_TRUE(settings.runStartNotebook());
        EXPECT_EQ(notebookRuns, 1);
        EXPECT_TRUE(settings.loadLanguage().loaded());
        EXPECT_NE(languageModuleHandle, 0u);
        EXPECT_TRUE(driver.messageBoxes.empty());
    }
    std::string file = readFile(path);
    // Sections already in the file keep their place: [List] follows [Profile] directly, although a
    // new profile starts with [Directories].
    EXPECT_EQ(file.rfind("[Profile]\nVersion=\"6\"\n\n[List]\nFile=\"mp3list.txt\"\n", 0), 0u)
        << file;
}

// The module is loaded again after the start notebook, with the language chosen there; one
// that does not exist is reported (the box and the end of the run: start_test.cpp).
TEST_F(AppSettingsTest, LanguageChosenInTheStartNotebookIsLoaded) {
    writeFile(path, "[Profile]\nVersion=\"5\"\n");
    AppSettings::startNotebookRunner = [](AppSettings& settings) {
        settings.setString(SettingLanguage, "no-such-language");
        return true;
    };
    AppSettings settings(path.c_str());
    // The constructor has already loaded the module of the default language, so the failure below
    // comes from the language chosen in the notebook.
    EXPECT_TRUE(settings.languageModule().loaded());
    ASSERT_TRUE(settings.runStartNotebook());
    const LanguageModuleLoad& load = settings.loadLanguage();
    EXPECT_FALSE(load.loaded());
    EXPECT_EQ(load.fileName, std::string(TARVO_BIN_DIR) + "/no-such-language.dll");
    // Both are the same record: loading again replaces the earlier result, and a reference taken
    // before shows the new one.
    EXPECT_EQ(&settings.languageModule(), &load);
    // After a failed load the handle is 0, not that of the module loaded before.
    EXPECT_EQ(languageModuleHandle, 0u);
}

TEST_F(AppSettingsTest, ExpectedVersionIsReadAndWrittenBack) {
    writeFile(path, "[Profile]\nVersion=\"6\"\n[Notify]\nStyle=#02000000\n");
    {
        AppSettings settings(path.c_str());
        EXPECT_EQ(settings.openStatus(), OpenOk);
        EXPECT_TRUE(driver.messageBoxes.empty());
        EXPECT_EQ(settings.getInt(SettingNotifyStyle), 2);
    }
    EXPECT_EQ(readFile(path).rfind("[Profile]\nVersion=\"6\"\n\n[Notify]\nStyle=#02000000\n", 0),
              0u);
}

TEST_F(AppSettingsTest, DefaultProfileIsTheOneProfilePathNames) {
    std::snprintf(profileDirectory, sizeof profileDirectory, "%s", dir.path().c_str());
    {
        AppSettings settings;
        EXPECT_EQ(std::string(settings.profileFile()), path);
    }
    // Emptied again because the temporary directory it names is gone after this test.
    profileDirectory[0] = '\0';
    EXPECT_TRUE(std::filesystem::exists(path));
}

struct WorkDirectoryCase {
    const char* given;
    const char* stored;
};

TEST_F(AppSettingsTest, WorkDirectoryLosesOneTrailingSeparatorExceptTheRoot) {
    AppSettings settings(path.c_str());
    // Exactly one separator goes: "/a//" becomes "/a/" and "//" becomes "/". A lone "/" stays,
    // since cutting it would leave the empty string, which is the default and no longer the root.
    for (auto c : {WorkDirectoryCase{"/music/mp3/", "/music/mp3"},
                   {"/music", "/music"},
                   {"/", "/"},
                   {"//", "/"},
                   {"/a//", "/a/"},
                   {"", ""}}) {
        settings.setWorkDirectory(c.given);
        EXPECT_STREQ(settings.getString(SettingWorkDirectory), c.stored) << c.given;
    }
    // A long path is stored whole: it was cut to 259 bytes, a directory that does not exist.
    std::string longPath = "/" + std::string(400, 'd');
    settings.setWorkDirectory((longPath + "/").c_str());
    EXPECT_EQ(settings.getString(SettingWorkDirectory), longPath);
}

struct PlacementCase {
    LONG x, cx, y, cy; // stored
    LONG placedX, placedY;
};

// When x + cx exceeds 1024, x becomes 1024 - cx, or 0 if that is negative; y follows the same rule
// with cy and 768. So 1500 with width 400 gives 624, while 10 with width 1100 would give -76 and
// is placed at 0. 624 + 400 is exactly 1024 and stays. INT32_MAX + 100 does not fit in 32 bits, so
// a plain 32-bit sum would be wrong; INT32_MAX + INT32_MIN is -1, so that position stays.
TEST_F(AppSettingsTest, WindowPlacementIsMovedOntoTheScreenWithItsSize) {
    // Screen 1024 x 768; comparisons are signed and negative positions stay.
    const PlacementCase cases[] = {
        {1500, 400, 100, 300, 624, 100},
        {10, 1100, 10, 300, 0, 10},
        {624, 400, 468, 300, 624, 468},
        {623, 400, 467, 300, 623, 467},
        {-50, 400, -20, 300, -50, -20},
        {0, 1024, 700, 768, 0, 0},
        {900, 200, 700, 100, 824, 668},
        // Values of a damaged profile must not overflow.
        {INT32_MAX, 100, INT32_MAX, 100, 924, 668},
        {INT32_MAX, INT32_MIN, 5, -10, INT32_MAX, 5},
    };
    AppSettings settings(path.c_str());
    for (const PlacementCase& c : cases) {
        SWP stored = {};
        stored.x = c.x;
        stored.cx = c.cx;
        stored.y = c.y;
        stored.cy = c.cy;
        stored.fl = 0x1234;
        // The seven words are expected back unchanged even where the window is moved: they are not
        // adjusted to the new position.
        const USHORT words[7] = {1, 2, 3, 4, 5, 6, 0xBEEF};
        settings.setWindowPlacement(&stored, words);
        SWP placed;
        USHORT back[7];
        settings.getWindowPlacement(&placed, back);
        EXPECT_EQ(placed.x, c.placedX) << c.x << "," << c.cx;
        EXPECT_EQ(placed.y, c.placedY) << c.y << "," << c.cy;
        EXPECT_EQ(placed.cx, c.cx);
        EXPECT_EQ(placed.cy, c.cy);
        EXPECT_EQ(placed.fl, 0x1234u);
        EXPECT_EQ(std::memcmp(back, words, sizeof words), 0);
    }
}

TEST_F(AppSettingsTest, WindowPlacementRoundTripsThroughTheProfile) {
    SWP stored = {};
    stored.x = 40;
    stored.y = 30;
    stored.cx = 500;
    stored.cy = 400;
    const USHORT words[7] = {40, 30, 500, 400, 0, 0, 77};
    {
        // This object must be destroyed before the second one opens the file, because only then is
        // the placement written.
        AppSettings settings(path.c_str());
        settings.setWindowPlacement(&stored, words);
    }
    AppSettings settings(path.c_str());
    EXPECT_EQ(settings.openStatus(), NoVersion);
    SWP placed;
    USHORT back[7];
    settings.getWindowPlacement(&placed, back);
    // The whole structure can be compared because nothing is moved: 40 + 500 and 30 + 400 both lie
    // within the screen.
    EXPECT_EQ(std::memcmp(&placed, &stored, sizeof stored), 0);
    EXPECT_EQ(std::memcmp(back, words, sizeof words), 0);
}

// A block of another length (only possible by setBlock) is never read past: it counts as zero.
TEST_F(AppSettingsTest, WindowPlacementOfAnotherLengthCountsAsZero) {
    AppSettings settings(path.c_str());
    const BYTE shortBlock[3] = {1, 2, 3};
    settings.setBlock(SettingWindowSwp, shortBlock, 3);
    settings.setBlock(SettingWindowUs, shortBlock, 3);
    SWP placed;
    USHORT back[7];
    // The fill pattern shows that the zeros found afterwards were written by the call and were not
    // there by chance.
    std::memset(&placed, 0x55, sizeof placed);
    settings.getWindowPlacement(&placed, back);
    SWP zero = {};
    EXPECT_EQ(std::memcmp(&placed, &zero, sizeof zero), 0);
    EXPECT_EQ(back[6], 0u);
}

TEST_F(AppSettingsTest, StoredBlocksOfTheWrongLengthGiveTheDefaults) {
    // The color has three bytes where four are needed and SWP one where 36 are: a value of the
    // wrong length is replaced whole by its default, not padded. The third color byte tells them
    // apart, 0x03 stored against 0xE0 by default.
    writeFile(path, "[Profile]\nVersion=\"6\"\n[Window]\nBackgroundColor=#010203\nSWP=#00\n"
                    "[List]\nInclude=#0000000000000000000000000000000000\n");
    AppSettings settings(path.c_str());
    ULONG length = 0;
    const BYTE* color = settings.getBlock(SettingBackgroundColor, &length);
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(color[2], 0xE0);
    settings.getBlock(SettingListInclude, &length);
    EXPECT_EQ(length, 15u);
    settings.getBlock(SettingWindowSwp, &length);
    EXPECT_EQ(length, 36u);
}

// Setting 36 came after the others: a profile of before it reads as ISO-8859-1 and is written
// with it; a name of any usual form is found, and one that names no code page reads as
// ISO-8859-1.
TEST_F(AppSettingsTest, TagCodePageOfOlderAndHandEditedProfiles) {
    struct Case {
        const char* profile;
        const char* expected;
    };
    const Case cases[] = {
        {"[Extras]\nGenresfile=\"genres.txt\"\n", "ISO-8859-1"},
        {"[Extras]\nTagCodepage=\"Windows-1251\"\n", "Windows-1251"},
        {"[Extras]\nTagCodepage=\"cp1251\"\n", "Windows-1251"},
        {"[Extras]\nTagCodepage=\"utf-8\"\n", "UTF-8"},
        {"[Extras]\nTagCodepage=\"Klingon\"\n", "ISO-8859-1"},
        {"[Extras]\nTagCodepage=\"\"\n", "ISO-8859-1"},
    };
    for (const Case& c : cases) {
        writeFile(path, std::string("[Profile]\nVersion=\"6\"\n") + c.profile);
        {
            AppSettings settings(path.c_str());
            EXPECT_EQ(settings.openStatus(), OpenOk);
            // Compares the name of the code page found, not the stored text, so "cp1251" is
            // expected as "Windows-1251".
            EXPECT_STREQ(tagCodePageOf(settings).name, c.expected) << c.profile;
        }
        // Only the profile that lacks the key is checked for the added line, and only after the
        // block above has closed and written the file.
        if (std::strstr(c.profile, "TagCodepage") == nullptr) {
            EXPECT_NE(readFile(path).find("TagCodepage=\"ISO-8859-1\"\n"), std::string::npos);
        }
    }
    AppSettings settings(path.c_str());
    // What is stored is the code page's own name, not the spelling used to find it: "koi8-r"
    // becomes "KOI8-R".
    setTagCodePage(settings, *findCodePage("koi8-r"));
    EXPECT_STREQ(settings.getString(SettingTagCodepage), "KOI8-R");
}

} // namespace

namespace {

// Setting 37 came after the others, and the profile's version stayed: a profile of before it
// reads as off (the behaviour of before) and is written with it; one that has it keeps it.
TEST_F(AppSettingsTest, TagId3v2FilesOfOlderProfiles) {
    struct Case {
        const char* profile;
        LONG expected;
    };
    const Case cases[] = {
        {"[Extras]\nGenresfile=\"genres.txt\"\n", 0},
        {"[Extras]\nTagId3v2Files=#01000000\n", 1},
        {"[Extras]\nTagId3v2Files=#00000000\n", 0},
        {"[Extras]\nTagId3v2Files=#0100\n", 0}, // another length: the first value
    };
    for (const Case& c : cases) {
        writeFile(path, std::string("[Profile]\nVersion=\"6\"\n") + c.profile);
        {
            AppSettings settings(path.c_str());
            EXPECT_EQ(settings.openStatus(), OpenOk) << c.profile;
            EXPECT_EQ(settings.getFlag(SettingTagId3v2Files), c.expected) << c.profile;
        }
        // Read only after the settings object is gone and has written the file. The two-byte value
        // #0100 must come back as the full four-byte default.
        const std::string written = readFile(path);
        EXPECT_NE(
            written.find(c.expected ? "TagId3v2Files=#01000000\n" : "TagId3v2Files=#00000000\n"),
            std::string::npos)
            << written;
    }
}

} // namespace

namespace {

// Setting 39 came after the others, the profile's version stayed: a profile of before it keeps
// the journal (on), one that switched it off keeps it off.
TEST_F(AppSettingsTest, TheJournalOfOlderProfiles) {
    struct Case {
        const char* profile;
        LONG expected;
    };
    const Case cases[] = {
        {"[Extras]\nGenresfile=\"genres.txt\"\n", 1},
        {"[Extras]\nJournal=#00000000\n", 0},
        {"[Extras]\nJournal=#01000000\n", 1},
    };
    for (const Case& c : cases) {
        writeFile(path, std::string("[Profile]\nVersion=\"6\"\n") + c.profile);
        // Created after the file is written and destroyed at the end of each round, so its own
        // writing is over before the next round replaces the profile.
        AppSettings settings(path.c_str());
        EXPECT_EQ(settings.openStatus(), OpenOk) << c.profile;
        EXPECT_EQ(settings.getFlag(SettingJournal), c.expected) << c.profile;
    }
}

} // namespace
