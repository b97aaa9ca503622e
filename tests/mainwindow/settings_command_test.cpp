// The settings notebook from the main window (command 28) and its effect on this run and the
// next: the file is shown again after the notebook, and a language chosen there is the one the
// next start comes up in, whatever the letter case of its entry.
#include "main_window_fixture.h"
#include "settings/notebook_ids.h"
#include "settings/program_files.h"

#include <algorithm>

namespace {

constexpr LONG ExtrasTab = 2;
constexpr LONG LanguageTab = 3;

// The index of a module's entry in the language list, which lists the modules beside the
// program sorted by name.
LONG entryOf(const char* file) {
    const std::vector<std::string> files = programFiles(".dll");
    return LONG(std::find(files.begin(), files.end(), file) - files.begin());
}

class SettingsCommandTest : public MainWindowTest {
protected:
    // Starts the program, chooses the language of that module file in the notebook, leaves
    // the notebook with OK and the program with Exit.
    void chooseLanguage(const char* file) {
        driver.chooseMenu(mw::CmdSettings).turnPage(nb::IdNotebook, LanguageTab);
        driver.select(nb::IdLanguageList, entryOf(file)).click(nb::IdOk);
        driver.chooseMenu(mw::CmdClose);
        run();
    }
    // The text of the Close button when the program starts next.
    std::string closeButtonAtNextStart() {
        std::string text;
        driver.then([&](HWND w) { text = textOf(w, mw::CmdClose); }).chooseMenu(mw::CmdClose);
        run();
        return text;
    }
};

TEST_F(SettingsCommandTest, TheNotebookBelongsToTheMainWindowWhichThenShowsTheFileAgain) {
    addMusic("mpeg1_l3_joint.mp3", "Untagged song.mp3");
    std::string before, after;
    HWND owner = 0, main = 0;
    driver.then([&](HWND w) {
        main = w;
        before = textOf(w, mw::IdTitle);
    });
    driver.chooseMenu(mw::CmdSettings).then([&](HWND nb) { owner = WinQueryWindow(nb, QW_OWNER); });
    driver.turnPage(nb::IdNotebook, ExtrasTab).click(nb::IdFilenameToTitle).click(nb::IdOk);
    driver.then([&](HWND w) { after = textOf(w, mw::IdTitle); }).close();
    run(music().c_str());
    EXPECT_EQ(before, "Untagged song");
    EXPECT_EQ(owner, main);
    EXPECT_EQ(after, "") << "no title from the file name once setting 2 was switched off";
    EXPECT_NE(readFileBytes(profile()).find("FilenameToTitle=#00000000"), std::string::npos);
}

// Closing with OK and starting again: the choice is in tarvo.ini as the list shows it, and the
// next start finds its module ignoring case.
TEST_F(SettingsCommandTest, ALanguageChosenWithOkIsStoredAsListedAndUsedAtTheNextStart) {
    const struct {
        const char* file;
        const char* stored;
        const char* closeButton;
    } cases[] = {{"deutsch.dll", "Language=\"Deutsch\"",
                  "S~chlie\xC3\x9F"
                  "en"},
                 {"english.dll", "Language=\"English\"", "~Close"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        chooseLanguage(c.file);
        EXPECT_NE(readFileBytes(profile()).find(c.stored), std::string::npos)
            << readFileBytes(profile());
        EXPECT_EQ(closeButtonAtNextStart(), c.closeButton);
    }
}

// The notebook returns the input to the main window: its keys work again.
TEST_F(SettingsCommandTest, AfterTheNotebookTheMainWindowTakesItsKeysAgain) {
    HWND active = 0, main = 0;
    driver.then([&](HWND w) { main = w; });
    driver.chooseMenu(mw::CmdSettings)
        .turnPage(nb::IdNotebook, LanguageTab)
        .select(nb::IdLanguageList, 0);
    driver.click(nb::IdOk).then([&](HWND) { active = WinQueryActiveWindow(HWND_DESKTOP); });
    driver.pressKey(VK_F3);
    run();
    EXPECT_EQ(active, main);
}

} // namespace
