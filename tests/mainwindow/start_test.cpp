// The start of a run as the user sees it: a profile that cannot be used is told before the
// main window appears and the start notebook asks for the language, which the main window
// then has; a language module that cannot be loaded ends the run with status 1 after its box,
// writing nothing.
#include "main_window_fixture.h"
#include "settings/current_settings.h"
#include "settings/notebook_ids.h"
#include "settings/program_files.h"
#include "settings/settings_notebook.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

class StartTest : public MainWindowTest {
protected:
    void TearDown() override {
        AppSettings::startNotebookRunner = showStartNotebook;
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

// The controls of the start notebook that the person sees.
struct StartNotebookSeen {
    std::string title;
    LONG pages = -1;
    bool help = true, undo = true, note = true;
};

// Looks at the start notebook, then chooses the module file and leaves with OK.
void chooseInStartNotebook(HeadlessDriver& driver, StartNotebookSeen& seen, const char* file) {
    driver.then([&seen](HWND d) {
        seen.title = textOf(d, 0);
        seen.pages = LONG(
            LONGFROMMR(WinSendMsg(WinWindowFromID(d, nb::IdNotebook), BKM_QUERYPAGECOUNT, 0, 0)));
        seen.help = isEnabled(d, mw::IdHelpButton);
        seen.undo = isEnabled(d, nb::IdUndo);
        HWND book = WinWindowFromID(d, nb::IdNotebook);
        const ULONG top =
            LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0)));
        HWND page = HWND(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(top), 0)));
        seen.note = isEnabled(page, nb::IdNextStartNote);
    });
    const std::vector<std::string> files = programFiles(".dll");
    const LONG entry = LONG(std::find(files.begin(), files.end(), file) - files.begin());
    driver.select(nb::IdLanguageList, entry).click(nb::IdOk);
}

TEST_F(StartTest, AnUnopenableProfileIsToldBeforeTheWindowAndNothingIsWritten) {
    fs::remove(profile());
    fs::create_directory(profile());
    HWND shownWhileBoxed = 1;
    driver.then([&](HWND w) { shownWhileBoxed = w; });
    driver.click(nb::IdOk).close();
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

// A profile of another version is told once: the start notebook runs, the defaults are used,
// and the file is then written with this version's stamp, so the next start reads what the
// person chose (with the old stamp kept, every start used the defaults again).
TEST_F(StartTest, AProfileOfAnotherVersionIsToldOnceThenTheSettingsChosenStay) {
    writeProfile("[Profile]\nVersion=\"5\"\n[List]\nFile=\"stored.txt\"\n");
    static int notebookRuns;
    notebookRuns = 0;
    AppSettings::startNotebookRunner = [](AppSettings& settings) {
        ++notebookRuns;
        EXPECT_STREQ(settings.getString(SettingListFile), "mp3list.txt");
        EXPECT_NE(languageModuleHandle, 0u);
        settings.setString(SettingListFile, "chosen.txt");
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
    EXPECT_EQ(file.rfind("[Profile]\nVersion=\"6\"\n\n[List]\nFile=\"chosen.txt\"\n", 0), 0u)
        << file;

    driver.messageBoxes.clear();
    driver.close();
    EXPECT_EQ(runStatus(), 0);
    EXPECT_EQ(notebookRuns, 1);
    EXPECT_TRUE(driver.messageBoxes.empty());
    AppSettings again(profile().c_str());
    EXPECT_STREQ(again.getString(SettingListFile), "chosen.txt");
}

// Whatever keeps the profile from being used, the person chooses the language first, in a
// notebook of the language page alone, and the main window comes up in it at once.
TEST_F(StartTest, AnUnusableProfileAsksForTheLanguageWhichTheMainWindowThenHas) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> spoil;
        bool written; // the profile is written at the end
    } cases[] = {
        {"a directory in its place", [](const std::string& p) { fs::create_directory(p); }, false},
        {"a file of another version",
         [](const std::string& p) {
             std::FILE* f = std::fopen(p.c_str(), "w");
             std::fputs("[Profile]\nVersion=\"5\"\n", f);
             std::fclose(f);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(profile());
        c.spoil(profile());
        driver.messageBoxes.clear();
        StartNotebookSeen seen;
        std::string closeButton, boxCaption;
        chooseInStartNotebook(driver, seen, "deutsch.dll");
        driver.then([&](HWND w) {
            closeButton = textOf(w, mw::CmdClose);
            boxCaption = driver.messageBoxes.empty() ? "" : driver.messageBoxes[0].caption;
        });
        driver.close();
        EXPECT_EQ(runStatus(), 0);
        EXPECT_EQ(boxCaption, "Settings") << "the box came first, in the module of the profile";
        EXPECT_EQ(seen.title, "Settings");
        EXPECT_EQ(seen.pages, 1);
        EXPECT_FALSE(seen.help);
        EXPECT_FALSE(seen.undo);
        EXPECT_FALSE(seen.note);
        EXPECT_EQ(closeButton, "S~chlie\xC3\x9F"
                               "en");
        if (c.written)
            EXPECT_NE(readFileBytes(profile()).find("Language=\"Deutsch\""), std::string::npos);
        else
            EXPECT_TRUE(fs::is_directory(profile()));
    }
}

// Lines the profile reader does not understand are passed over: no box, no start notebook.
TEST_F(StartTest, AProfileWithDamagedLinesOpensNormally) {
    writeProfile("[Profile]\nVersion=\"6\"\n\x01\x02 not a line\n[Extras\nLanguage=\"deutsch\"\n"
                 "[List]\nFile=\"stored.txt\"\nFile\n=\"\n");
    driver.close();
    EXPECT_EQ(runStatus(), 0);
    EXPECT_TRUE(driver.messageBoxes.empty());
    EXPECT_NE(readFileBytes(profile()).find("File=\"stored.txt\""), std::string::npos);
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
