// The start of a run as the user sees it: a profile that cannot be used is told before the
// main window appears, and a language module that cannot be loaded ends the run with status 1
// after its box, writing nothing.
#include "main_window_fixture.h"
#include "settings/current_settings.h"

#include <gmock/gmock.h>

namespace {

class StartTest : public MainWindowTest {
protected:
    void TearDown() override {
        AppSettings::startNotebookRunner = nullptr;
        MainWindowTest::TearDown();
    }
    void writeProfile(const std::string& text) {
        std::FILE* file = std::fopen(profile().c_str(), "w");
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    int runStatus() {
        Application app(nullptr);
        return app.run();
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> shown;
        for (const ShownMessageBox& box : driver.messageBoxes)
            shown.push_back(box.caption);
        return shown;
    }
};

const char* const MissingModuleText =
    "Could not \\(re\\)load Tarvo resource module '.*/%s\\.dll' \\(DosLoadModule\\(\\) return "
    "code 2\\)\\. Delete TARVO\\.INI and start Tarvo again\\. If this does not help, please "
    "report it to the Tarvo developers\\.";

std::string missingModuleText(const char* name) {
    char text[512];
    std::snprintf(text, sizeof text, MissingModuleText, name);
    return text;
}

TEST_F(StartTest, AnUnopenableProfileIsToldBeforeTheWindowAndNothingIsWritten) {
    fs::remove(profile());
    fs::create_directory(profile());
    HWND shownWhileBoxed = 1;
    driver.then([&](HWND w) { shownWhileBoxed = w; });
    driver.close();
    EXPECT_EQ(runStatus(), 0);
    ASSERT_GE(driver.messageBoxes.size(), 1u);
    const ShownMessageBox& box = driver.messageBoxes[0];
    EXPECT_EQ(box.caption, "Settings");
    EXPECT_EQ(box.text, "Could not open the settings file " + profile() +
                            ". The default settings are used and will not be saved.");
    EXPECT_EQ(box.style, 0x4040u);
    EXPECT_EQ(box.owner, 0u) << "no window existed yet";
    EXPECT_NE(shownWhileBoxed, 1u) << "the main window ran after the box";
    EXPECT_TRUE(fs::is_directory(profile()));
}

TEST_F(StartTest, AProfileOfAnotherVersionIsToldThenTheStartNotebookRunsAndTheStampIsKept) {
    writeProfile("[Profile]\nVersion=\"5\"\n[List]\nFile=\"stored.txt\"\n");
    static int notebookRuns;
    notebookRuns = 0;
    AppSettings::startNotebookRunner = [](AppSettings& settings) {
        ++notebookRuns;
        EXPECT_STREQ(settings.getString(SettingListFile), "mp3list.txt");
        EXPECT_NE(languageModuleHandle, 0u);
        return true;
    };
    driver.close();
    EXPECT_EQ(runStatus(), 0);
    EXPECT_EQ(notebookRuns, 1);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Settings");
    EXPECT_EQ(driver.messageBoxes[0].text,
              "The settings file " + profile() +
                  " was written by another version of Tarvo. The default settings are used.");
    std::string file = readFileBytes(profile());
    EXPECT_EQ(file.rfind("[Profile]\nVersion=\"5\"\n\n[List]\nFile=\"mp3list.txt\"\n", 0), 0u)
        << file;
}

TEST_F(StartTest, AMissingLanguageModuleEndsTheRunWithStatusOneAfterItsBox) {
    configure([](AppSettings& s) { s.setString(SettingLanguage, "klingon"); });
    std::string before = readFileBytes(profile());
    EXPECT_EQ(runStatus(), 1);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "ERROR");
    EXPECT_EQ(driver.messageBoxes[0].style, 0x4040u);
    EXPECT_THAT(driver.messageBoxes[0].text, ::testing::MatchesRegex(missingModuleText("klingon")));
    EXPECT_TRUE(topLevelWindows().empty());
    EXPECT_EQ(readFileBytes(profile()), before) << "a run that ends at once writes nothing";
    EXPECT_EQ(languageModuleHandle, 0u);
    EXPECT_EQ(currentSettings(), nullptr);
}

// The module of the language chosen in the start notebook is loaded after it; when it cannot
// be, its box follows the profile's and the run ends.
TEST_F(StartTest, ALanguageChosenInTheStartNotebookThatCannotBeLoadedEndsTheRun) {
    writeProfile("[Profile]\nVersion=\"5\"\n");
    AppSettings::startNotebookRunner = [](AppSettings& settings) {
        settings.setString(SettingLanguage, "no-such-language");
        return true;
    };
    EXPECT_EQ(runStatus(), 1);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Settings", "ERROR"}));
    EXPECT_THAT(driver.messageBoxes.back().text,
                ::testing::MatchesRegex(missingModuleText("no-such-language")));
    EXPECT_EQ(readFileBytes(profile()), "[Profile]\nVersion=\"5\"\n");
}

} // namespace
