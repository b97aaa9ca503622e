// tarvo-cli settings: the defaults for a directory without a profile, the stored values of a
// profile the store wrote, and a profile that is never changed or created by looking at it.
#include "base/globals.h"
#include "cli/settings_command.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/driver.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The complete listing expected when no stored value applies: number, group and key, type, value.
// Rows stand in the order the command prints them, which is not numeric (4, 34, 33, 6), and tests
// compare the text exactly, so a new setting or a changed default needs its row here.
const char* const defaultSettings = R"(1 Directories/Work string ""
2 Extras/FilenameToTitle flag 1
3 Extras/Genresfile string "genres.txt"
4 Extras/Language string "english"
34 Extras/LanguageHelp string "english"
33 Extras/CustomFileDialog flag 1
6 Extras/NoInvalidMP3Warning flag 0
7 Extras/OnlyReadonly flag 0
8 Extras/Playercommand string ""
9 Extras/ShowButtons flag 1
10 Extras/ShowFileinfo flag 1
35 Extras/ShowToolbar flag 1
11 Keep/Info block 000000000100000001000000010000000100000000000000
12 Keep/AdjustTrack flag 1
13 Keep/OnlyIfMissing flag 1
14 Keep/TagInfo flag 0
15 List/AutoSize flag 1
16 List/Include block 010101010101010100000000000000
17 List/File string "mp3list.txt"
18 List/OnlyTagged flag 0
19 Notify/List flag 1
20 Notify/Load flag 1
21 Notify/Remove flag 1
22 Notify/Rename flag 1
23 Notify/Save flag 1
24 Notify/Style integer 1
25 Window/BackgroundColor block 80C0E000
26 Window/FontNameSize string "10.Helv"
27 Window/SWP block 000000000000000000000000000000000000000000000000000000000000000000000000
28 Window/US block 0000000000000000000000000000
29 Rename/Template string "$T"
30 Rename/LimitLength flag 0
31 Rename/Length integer 31
32 Rename/ReplaceSpaces flag 1
40 Rename/Pattern string "$A - $T"
36 Extras/TagCodepage string "ISO-8859-1"
37 Extras/TagId3v2Files flag 0
38 Extras/Jobs integer 16
39 Extras/Journal flag 1
)";

class SettingsCommandTest : public testing::Test {
protected:
    // The current driver is a global pointer to a member of this fixture; TearDown clears it
    // before the fixture is destroyed, so it never points to a dead driver.
    void SetUp() override { setCurrentDriver(&driver); }
    void TearDown() override { setCurrentDriver(nullptr); }

    // Runs "settings" with the arguments; returns the exit status and keeps the output.
    int run(std::vector<std::string> arguments) {
        // The command's own name takes the place of argv[0]. The vector is a copy, so its strings
        // stay alive and writable for the pointers collected below.
        arguments.insert(arguments.begin(), "settings");
        std::vector<char*> argv;
        for (std::string& a : arguments) {
            argv.push_back(a.data());
        }
        // The closing null is not counted: run({"-iX"}) passes a count of 2 and three pointers.
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        int status = runSettingsCommand(static_cast<int>(arguments.size()), argv.data());
        // Each run replaces the output of the one before, so check it before running again.
        output = testing::internal::GetCapturedStdout();
        return status;
    }

    HeadlessDriver driver;
    TempDir dir;
    // Initialized from dir, which therefore has to be declared first.
    std::string path = dir.file("tarvo.ini");
    std::string output;
};

TEST_F(SettingsCommandTest, DirectoryWithoutProfileShowsEveryDefaultAndCreatesNothing) {
    EXPECT_EQ(run({"-i" + dir.path().string()}), 0);
    // Comparing the whole output also proves that nothing is printed beyond these lines. A missing
    // profile counts as success, status 0.
    EXPECT_EQ(output, "profile " + path + "\nopenStatus 3 NewProfile (no file; none created)\n" +
                          "profileVersion 0\n" + defaultSettings);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(driver.messageBoxes.empty());
}

TEST_F(SettingsCommandTest, ProfileWrittenByTheStoreShowsItsValuesAndStaysUnchanged) {
    // With version 6 the profile opens as OpenOk; compare the test with version 5 below.
    writeFile(path, "[Profile]\nVersion=\"6\"\n");
    // This test needs no language module.
    AppSettings::languageLoader = [](PCSZ) { return LanguageModuleLoad{}; };
    {
        // The inner block ends the store's life before the file is read back, so anything it
        // writes on closing is already in the snapshot.
        AppSettings settings(path.c_str());
        // A quote, a tab and a byte that is not valid UTF-8: the listing must show each one
        // escaped, on a single line.
        settings.setString(SettingPlayerCommand, "mpv --no-video \"x\"\t\xFF");
        settings.setFlag(SettingShowToolbar, 0);
        settings.setInt(SettingRenameLength, -5);
        settings.setWorkDirectory("/music/");
        const BYTE color[4] = {1, 2, 3, 0};
        settings.setBlock(SettingBackgroundColor, color, 4);
    }
    const std::string stored = readFile(path);
    // The capital -I and the closing slash must lead to the same profile as -i without a slash.
    EXPECT_EQ(run({"-I" + dir.path().string() + "/"}), 0);
    EXPECT_EQ(stored, readFile(path));
    // The stored "/music/" is listed without its last slash. The newline that starts each pattern
    // ties it to the beginning of a row: "\n8 " cannot match inside row 18 or 28.
    EXPECT_NE(output.find("\nopenStatus 0 OpenOk\nprofileVersion 6\n"
                          "1 Directories/Work string \"/music\"\n"),
              std::string::npos)
        << output;
    // The escapes are expected as visible characters: a backslash and a t for the tab, and the
    // four characters \xFF for the last byte.
    EXPECT_NE(output.find("\n8 Extras/Playercommand string \"mpv --no-video \\\"x\\\"\\t\\xFF\"\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("\n35 Extras/ShowToolbar flag 0\n"), std::string::npos);
    EXPECT_NE(output.find("\n31 Rename/Length integer -5\n"), std::string::npos);
    EXPECT_NE(output.find("\n25 Window/BackgroundColor block 01020300\n"), std::string::npos);
}

TEST_F(SettingsCommandTest, OtherVersionShowsTheDefaultsAndLeavesTheFile) {
    // Style is stored with a value other than its default, so the 1 expected below can only come
    // from the defaults.
    const std::string content = "[Profile]\nVersion=\"5\"\n[Notify]\nStyle=#02000000\n";
    writeFile(path, content);
    EXPECT_EQ(run({"-i" + dir.path().string()}), 0);
    EXPECT_NE(output.find("openStatus 2 VersionMismatch\nprofileVersion 5\n"), std::string::npos);
    EXPECT_NE(output.find("\n24 Notify/Style integer 1\n"), std::string::npos);
    EXPECT_EQ(readFile(path), content);
}

TEST_F(SettingsCommandTest, UnopenableProfileListsDefaultsWithStatusOne) {
    // A directory in the profile's place cannot be read as a file even by root, whom permission
    // bits would not stop.
    std::filesystem::create_directory(path);
    EXPECT_EQ(run({"-i" + dir.path().string()}), 1);
    EXPECT_NE(output.find("openStatus 1 OpenFailed\n"), std::string::npos);
    EXPECT_NE(output.find(defaultSettings), std::string::npos);
}

// A profile that a run could not create is reported as the run would find it.
TEST_F(SettingsCommandTest, ProfileThatCannotBeCreatedIsReportedAsOpenFailed) {
    // Two ways for creation to fail: the directory does not exist, or its name belongs to an
    // ordinary file.
    writeFile(dir.file("plain"), "x");
    for (const std::string& where : {dir.file("missing"), dir.file("plain")}) {
        EXPECT_EQ(run({"-i" + where}), 1) << where;
        EXPECT_EQ(output, "profile " + where + "/tarvo.ini\nopenStatus 1 OpenFailed\n" +
                              "profileVersion 0\n" + defaultSettings);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    // A dangling link: following it finds no file, yet the place is taken, so the answer must be
    // OpenFailed and not NewProfile.
    std::filesystem::create_symlink(dir.file("nowhere"), path);
    EXPECT_EQ(run({"-i" + dir.path().string()}), 1);
    EXPECT_NE(output.find("\nopenStatus 1 OpenFailed\n"), std::string::npos) << output;
}

// A -iDIR too long for a profile path was dropped without a word, and the settings went beside
// the program. It is a folder no profile can be kept in, as one that does not exist: the
// profile named in full, OpenFailed, nothing created there (here DIR does exist).
TEST_F(SettingsCommandTest, ADirectoryTooLongForAProfilePathIsOneThatCannotBeUsed) {
    // Two levels, because one file name may usually have no more than 255 bytes. They add 262
    // characters with their slashes, and "/tarvo.ini" 10 more, to the length of the temporary
    // directory.
    std::filesystem::path longer = dir.path() / std::string(200, 'd') / std::string(60, 'e');
    std::filesystem::create_directories(longer);
    const std::string profile = longer.string() + "/tarvo.ini";
    // Stops the test if the limit ever grows past this path, as the checks below would then prove
    // nothing.
    ASSERT_GT(profile.size(), std::size_t(MaxPathLength));
    EXPECT_EQ(run({"-i" + longer.string()}), 1);
    EXPECT_EQ(output, "profile " + profile + "\nopenStatus 1 OpenFailed\n" + "profileVersion 0\n" +
                          defaultSettings);
    EXPECT_FALSE(std::filesystem::exists(profile));
    EXPECT_EQ(run({"-i" + longer.string(), "-i" + dir.path().string()}), 1)
        << "the leftmost -i counts, too long or not";
}

TEST_F(SettingsCommandTest, LeftmostProfileDirectoryWins) {
    TempDir other;
    EXPECT_EQ(run({"-i" + dir.path().string(), "-i" + other.path().string()}), 0);
    // rfind from position 0 can match only at the very start of the output.
    EXPECT_EQ(output.rfind("profile " + path + "\n", 0), 0u);
}

TEST_F(SettingsCommandTest, OtherArgumentsAreRefused) {
    // Catches the message meant for the user so that it does not clutter the test log; its wording
    // is not checked. Status 2 sets refused arguments apart from the 1 of an unusable profile.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"-i" + dir.path().string(), "/music"}), 2);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, "");
}

} // namespace
