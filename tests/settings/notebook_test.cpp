// The settings notebook as a person uses it, through the headless driver: AppSettings over a
// real profile, the English module and a program directory holding english.dll, deutsch.dll
// and english.hlp. The person changes the pages, then leaves the notebook in one of its ways;
// the test reads what the pages showed and what the settings hold afterwards.
#include "base/globals.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"
#include "settings/app_settings.h"
#include "settings/notebook_ids.h"
#include "settings/setting_ids.h"
#include "settings/settings_notebook.h"
#include "support/temp_dir.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tests queue the person's steps on the headless driver first and then call runNotebook, which
// works them off while the notebook runs and returns once it has closed. Controls exist only as
// long as the dialog does, so the steps given to then() copy what they see into locals, and the
// expectations compare those and the settings after the return. A script has to end with a step
// that leaves the notebook, and a page has to be turned to before its controls are used.
enum Tab { NotifyTab, KeepTab, ExtrasTab, LanguageTab };

// The window of a control of the notebook dialog or of the page on top.
HWND controlOf(HWND dialog, USHORT id) {
    // The dialog's own controls are tried first, so OK, Undo and Help are found whichever page is
    // on top.
    if (HWND own = WinWindowFromID(dialog, id))
        return own;
    HWND book = WinWindowFromID(dialog, nb::IdNotebook);
    // The top page is asked for anew at each call, since the script may have turned pages in
    // between. A control of a page below is not found this way, so the script turns to its page
    // before the look.
    const ULONG top = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0)));
    HWND page = HWND(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(top), 0)));
    return WinWindowFromID(page, id);
}

bool enabled(HWND dialog, USHORT id) {
    return WinIsWindowEnabled(controlOf(dialog, id)) != 0;
}

std::vector<std::string> listEntries(HWND dialog, USHORT id) {
    HWND list = controlOf(dialog, id);
    std::vector<std::string> texts;
    const LONG count = LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)));
    for (LONG i = 0; i < count; ++i) {
        char text[256] = "";
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(i), sizeof text), MPFROMP(text));
        texts.emplace_back(text);
    }
    return texts;
}

std::vector<std::string> tabTexts(HWND dialog) {
    HWND book = WinWindowFromID(dialog, nb::IdNotebook);
    std::vector<std::string> texts;
    // The walk begins at BKA_FIRST and then asks for the page after the current one. Past the last
    // page the answer is 0; BOOKERR_INVALID_PARAMETERS ends the loop too, because it is an error
    // value and not a page id to go on from.
    for (ULONG page = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
         page != 0 && page != BOOKERR_INVALID_PARAMETERS;
         page = LONGFROMMR(
             WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(page), MPFROM2SHORT(BKA_NEXT, 0)))) {
        char text[64] = "";
        BOOKTEXT query = {text, sizeof text};
        WinSendMsg(book, BKM_QUERYTABTEXT, MPFROMLONG(page), MPFROMP(&query));
        texts.emplace_back(text);
    }
    return texts;
}

// Reads the keep block as 4-byte numbers: index 1 copies bytes 4 to 7. A block that is absent or
// of another length gives 0, which is also what a rule switched off gives.
ULONG keepElement(const AppSettings& settings, int index) {
    ULONG length = 0;
    const BYTE* block = settings.getBlock(SettingKeepInfo, &length);
    ULONG value = 0;
    if (block != nullptr && length == KeepInfoLength)
        std::memcpy(&value, block + 4 * index, 4);
    return value;
}

class NotebookTest : public ::testing::Test {
protected:
    // The order counts: the program directory is filled and named before AppSettings is built,
    // because building it loads the language module from there, and the driver is current before a
    // notebook can open.
    void SetUp() override {
        for (const char* file : {"english.dll", "deutsch.dll", "english.hlp"})
            fs::create_symlink(fs::path(TARVO_BIN_DIR) / file, program.path() / file);
        std::snprintf(programDirectory, PathBufferSize, "%s/", program.path().c_str());
        setCurrentDriver(&driver);
        driver.fail = [](const std::string& reason) { ADD_FAILURE() << reason; };
        settings = std::make_unique<AppSettings>(profile.file("tarvo.ini").c_str());
        // A fatal failure here keeps gtest from running the test body, which could not work
        // without the module's texts. TearDown still runs, so the driver is taken back in that
        // case too.
        ASSERT_TRUE(settings->languageModule().loaded());
        loadTabTexts();
    }
    void TearDown() override {
        settings.reset();
        setCurrentDriver(nullptr);
    }
    // Runs the notebook until the scripted person leaves it; then nothing may be left over.
    void runNotebook(LONG start = 0) {
        settings->runNotebook(HWND_DESKTOP, start);
        // Steps left over would also run in the next notebook of a looping test and spoil its
        // result.
        EXPECT_EQ(driver.pendingSteps(), 0u) << "the notebook closed before the script ended";
        EXPECT_EQ(settings->notebookWindow, 0u);
        EXPECT_EQ(settings->startMode, 0);
    }
    // A change on every page: notify on load off, beeps, keep rules on with the title, another
    // genres file, and Deutsch.
    void changeEveryPage() {
        // The Notify page is on top when the notebook opens, so no turn is needed. The click
        // toggles: the flag goes from its default 1 to 0, which is why the tests call this with
        // the settings at their defaults.
        driver.click(nb::IdNotifyLoad).click(nb::IdStyleBeeps);
        // The switch is clicked before the title, because the title's box is disabled while the
        // switch is off.
        driver.turnPage(nb::IdNotebook, KeepTab).click(nb::IdKeepTagInfo).click(nb::IdKeepTitle);
        driver.turnPage(nb::IdNotebook, ExtrasTab).type(nb::IdGenresFile, "other-genres.txt");
        driver.turnPage(nb::IdNotebook, LanguageTab).select(nb::IdLanguageList, 0);
    }
    void expectUnchanged() const {
        EXPECT_EQ(settings->getFlag(SettingNotifyLoad), 1);
        EXPECT_EQ(settings->getInt(SettingNotifyStyle), NotifyStyleTimedNotice);
        EXPECT_EQ(settings->getFlag(SettingKeepTagInfo), 0);
        EXPECT_EQ(keepElement(*settings, 0), 0u);
        EXPECT_STREQ(settings->getString(SettingGenresFile), "genres.txt");
        // The same module: the page stores the text of the entry it shows, with its capital.
        EXPECT_STREQ(settings->getString(SettingLanguage), "English");
    }

    TempDir program;
    TempDir profile;
    HeadlessDriver driver;
    std::unique_ptr<AppSettings> settings;
};

TEST_F(NotebookTest, OpensWithFourPagesShowingTheSettings) {
    std::vector<std::string> tabs;
    LONG style = -1, load = -1;
    std::string genres;
    driver.then([&](HWND d) {
        tabs = tabTexts(d);
        load = HeadlessDriver::viewOf(d, nb::IdNotifyLoad).checkState;
        style = HeadlessDriver::viewOf(d, nb::IdStyleTimedNotice).checkState;
    });
    driver.turnPage(nb::IdNotebook, ExtrasTab).then([&](HWND d) {
        genres = HeadlessDriver::textOf(d, 84);
    });
    driver.click(nb::IdOk);
    runNotebook();
    EXPECT_EQ(tabs, (std::vector<std::string>{"Notify", "Keep", "Extras", "Language"}));
    EXPECT_EQ(load, 1);
    EXPECT_EQ(style, 1);
    EXPECT_EQ(genres, "genres.txt");
}

// Cancel refills every page before the notebook closes, however the person cancels.
TEST_F(NotebookTest, CancelInAnyWayAfterChangesOnEveryPageLeavesEverySettingAsItWas) {
    const struct {
        const char* name;
        std::function<void(HeadlessDriver&)> cancel;
    } ways[] = {
        {"the Cancel button", [](HeadlessDriver& d) { d.click(DID_CANCEL); }},
        {"Esc inside a page", [](HeadlessDriver& d) { d.pressKey(VK_ESC); }},
        {"Esc on the buttons",
         [](HeadlessDriver& d) {
             // With the focus on OK the key goes to the dialog's own button and not to a control
             // of the page, which is the other road by which Esc can cancel.
             d.then(
                 [](HWND dialog) { WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, nb::IdOk)); });
             d.pressKey(VK_ESC);
         }},
    };
    // The rounds share one settings object, so each starts from what the cancelled round before it
    // left; a change that stuck would also turn the toggling clicks the other way.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        changeEveryPage();
        way.cancel(driver);
        runNotebook();
        expectUnchanged();
    }
}

TEST_F(NotebookTest, OkOrTheCloseButtonAppliesTheChangesOfEveryPage) {
    for (bool withOk : {true, false}) {
        SCOPED_TRACE(withOk ? "OK" : "close button");
        // Ended before the new one is built: the assignment alone would build the second object
        // while the first still exists.
        settings.reset();
        // A profile of its own for each round. With the first round's file the second would start
        // from the changed values, and the click on notify on load would turn it from 0 back to 1.
        settings = std::make_unique<AppSettings>(profile.file(withOk ? "ok.ini" : "x.ini").c_str());
        changeEveryPage();
        if (withOk)
            driver.click(nb::IdOk);
        else
            driver.close();
        runNotebook();
        EXPECT_EQ(settings->getFlag(SettingNotifyLoad), 0);
        EXPECT_EQ(settings->getInt(SettingNotifyStyle), NotifyStyleBeeps);
        EXPECT_EQ(settings->getFlag(SettingKeepTagInfo), 1);
        EXPECT_EQ(keepElement(*settings, 0), 1u);
        EXPECT_EQ(keepElement(*settings, 1), 1u) << "the artist kept its default";
        EXPECT_STREQ(settings->getString(SettingGenresFile), "other-genres.txt");
        EXPECT_STREQ(settings->getString(SettingLanguage), "Deutsch");
    }
}

// The Extras page's box of setting 37 shows it and stores the person's choice.
TEST_F(NotebookTest, TheExtrasPageSwitchesTaggingFilesWithId3v2) {
    LONG shown = -1;
    driver.turnPage(nb::IdNotebook, ExtrasTab).then([&](HWND d) {
        shown = HeadlessDriver::viewOf(d, nb::IdTagId3v2Files).checkState;
    });
    driver.click(nb::IdTagId3v2Files).click(nb::IdOk);
    runNotebook();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(settings->getFlag(SettingTagId3v2Files), 1);
}

// Undo (the button or Alt+Backspace) refills only the page on top.
TEST_F(NotebookTest, UndoRestoresTheShownPageOnlyAndTheOthersAreApplied) {
    std::string afterUndo, afterKey;
    // This change lies on a page that is hidden when Undo comes, so it has to outlive Undo and be
    // stored by OK.
    driver.click(nb::IdNotifyLoad);
    driver.turnPage(nb::IdNotebook, ExtrasTab)
        .type(nb::IdGenresFile, "typed.txt")
        .type(nb::IdPlayerCommand, "mpv");
    driver.click(nb::IdUndo).then([&](HWND d) {
        afterUndo = HeadlessDriver::textOf(d, nb::IdGenresFile);
    });
    driver.type(nb::IdGenresFile, "again.txt").pressKey(VK_BACKSPACE, KC_ALT);
    driver.then([&](HWND d) { afterKey = HeadlessDriver::textOf(d, nb::IdGenresFile); });
    driver.click(nb::IdOk);
    runNotebook();
    EXPECT_EQ(afterUndo, "genres.txt");
    EXPECT_EQ(afterKey, "genres.txt");
    EXPECT_STREQ(settings->getString(SettingGenresFile), "genres.txt");
    EXPECT_STREQ(settings->getString(SettingPlayerCommand), "");
    EXPECT_EQ(settings->getFlag(SettingNotifyLoad), 0) << "the notify page was not on top";
}

TEST_F(NotebookTest, EnglishIsListedWithItsCapitalSelectedByDefaultAndStoredSo) {
    std::vector<std::string> languages, helps;
    std::vector<LONG> language, help;
    driver.turnPage(nb::IdNotebook, LanguageTab).then([&](HWND d) {
        languages = listEntries(d, nb::IdLanguageList);
        helps = listEntries(d, nb::IdHelpList);
        language = HeadlessDriver::viewOf(d, nb::IdLanguageList).selected;
        help = HeadlessDriver::viewOf(d, nb::IdHelpList).selected;
    });
    driver.click(nb::IdOk);
    runNotebook();
    EXPECT_EQ(languages, (std::vector<std::string>{"Deutsch", "English"})) << "sorted by name";
    EXPECT_EQ(helps, (std::vector<std::string>{"English"}));
    EXPECT_EQ(language, std::vector<LONG>{1});
    EXPECT_EQ(help, std::vector<LONG>{0});
    EXPECT_STREQ(settings->getString(SettingLanguage), "English");
    EXPECT_STREQ(settings->getString(SettingLanguageHelp), "English");
}

TEST_F(NotebookTest, AModuleNameThatIsNotThereSelectsTheFirstEntry) {
    settings->setString(SettingLanguage, "klingon");
    settings->setString(SettingLanguageHelp, "");
    std::vector<LONG> selected;
    driver.turnPage(nb::IdNotebook, LanguageTab).then([&](HWND d) {
        selected = HeadlessDriver::viewOf(d, nb::IdLanguageList).selected;
    });
    driver.click(nb::IdOk);
    runNotebook();
    // No entry matches klingon, so entry 0 is selected. OK stores the entry shown, so the setting
    // becomes Deutsch although nobody chose it.
    EXPECT_EQ(selected, std::vector<LONG>{0});
    EXPECT_STREQ(settings->getString(SettingLanguage), "Deutsch");
    EXPECT_STREQ(settings->getString(SettingLanguageHelp), "English");
}

// Only the lowest 8 bits of the style count; any value but 0 and 2 is the timed notice.
TEST_F(NotebookTest, EachStyleShowsItsRadioButtonAndIsStoredAsThatButton) {
    // One row per stored style: the button expected to be checked and the number OK writes back.
    // 256 is 0x100 with a low byte of 0, 258 is 0x102 with 2, and -1 has the low byte 255, which
    // is neither 0 nor 2.
    const struct {
        LONG stored;
        USHORT shown;
        LONG storedAfter;
    } cases[] = {{0, nb::IdStyleMessageBox, 0},   {1, nb::IdStyleTimedNotice, 1},
                 {2, nb::IdStyleBeeps, 2},        {7, nb::IdStyleTimedNotice, 1},
                 {256, nb::IdStyleMessageBox, 0}, {258, nb::IdStyleBeeps, 2},
                 {-1, nb::IdStyleTimedNotice, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings->setInt(SettingNotifyStyle, c.stored);
        std::vector<LONG> checks;
        driver.then([&](HWND d) {
            for (USHORT id : {nb::IdStyleMessageBox, nb::IdStyleTimedNotice, nb::IdStyleBeeps})
                checks.push_back(HeadlessDriver::viewOf(d, id).checkState);
        });
        driver.click(nb::IdOk);
        runNotebook();
        std::vector<LONG> expected = {0, 0, 0};
        // The button's id serves as an index, so the three ids have to be consecutive in the order
        // message box, timed notice, beeps. For a stored 258 the beeps button gives index 2 and
        // the expected states are 0, 0, 1.
        expected[c.shown - nb::IdStyleMessageBox] = 1;
        EXPECT_EQ(checks, expected);
        EXPECT_EQ(settings->getInt(SettingNotifyStyle), c.storedAfter);
    }
}

// The rules (90 to 98) follow the master switch 99, from the first showing of the page on.
TEST_F(NotebookTest, TheKeepRulesAreEnabledExactlyWhileTheSwitchIsOn) {
    const USHORT rules[] = {
        90, 91, 92, 93, 94, 95, 96, nb::IdKeepAdjustTrack, nb::IdKeepOnlyIfMissing};
    auto rulesEnabled = [&rules](HWND d) {
        std::vector<bool> states;
        for (USHORT id : rules)
            states.push_back(enabled(d, id));
        return states;
    };
    const std::vector<bool> allOn(std::size(rules), true), allOff(std::size(rules), false);
    for (LONG stored : {0, 1}) {
        SCOPED_TRACE(stored);
        settings->setFlag(SettingKeepTagInfo, stored);
        // Three looks for one round. With 0 stored the rules are off, then on after the first
        // click, then off after the second; with 1 stored it is the reverse.
        std::vector<bool> first, clicked, again;
        LONG switchShown = -1;
        driver.turnPage(nb::IdNotebook, KeepTab).then([&](HWND d) {
            first = rulesEnabled(d);
            switchShown = HeadlessDriver::viewOf(d, nb::IdKeepTagInfo).checkState;
        });
        driver.click(nb::IdKeepTagInfo).then([&](HWND d) { clicked = rulesEnabled(d); });
        driver.click(nb::IdKeepTagInfo).then([&](HWND d) { again = rulesEnabled(d); });
        driver.click(nb::IdOk);
        runNotebook();
        EXPECT_EQ(switchShown, stored);
        EXPECT_EQ(first, stored ? allOn : allOff);
        EXPECT_EQ(clicked, stored ? allOff : allOn);
        EXPECT_EQ(again, first);
        EXPECT_EQ(settings->getFlag(SettingKeepTagInfo), stored);
    }
}

// A whole path of 259 bytes goes through the page unchanged (the fields held 32 bytes before).
TEST_F(NotebookTest, TheTextFieldsTakeAWholePathAndClosingNeverCutsIt) {
    // 1 + 254 + 4 bytes for the file and 19 + 240 for the command both make 259, the longest text
    // that fits with its closing zero into 260 bytes.
    const std::string genres = "/" + std::string(254, 'g') + ".txt";
    const std::string player = "mpv --really-quiet " + std::string(240, 'p');
    ASSERT_EQ(genres.size(), 259u);
    ASSERT_EQ(player.size(), 259u);
    settings->setString(SettingGenresFile, genres.c_str());
    settings->setString(SettingPlayerCommand, player.c_str());
    ULONG limit = 0;
    driver.turnPage(nb::IdNotebook, ExtrasTab).then([&](HWND d) {
        limit = HeadlessDriver::viewOf(d, nb::IdGenresFile).textLimit;
    });
    // Nothing is typed: showing the page and leaving with OK already takes both texts into the
    // fields and back, so a shorter field would cut the stored setting.
    driver.click(nb::IdOk);
    runNotebook();
    EXPECT_EQ(limit, 259u);
    EXPECT_EQ(settings->getString(SettingGenresFile), genres);
    EXPECT_EQ(settings->getString(SettingPlayerCommand), player);
}

TEST_F(NotebookTest, StartModeShowsOnlyTheLanguagePageWithoutHelpUndoAndTheNote) {
    std::vector<std::string> tabs;
    bool help = true, undo = true, note = true;
    driver.then([&](HWND d) {
        tabs = tabTexts(d);
        help = enabled(d, nb::IdHelp);
        undo = enabled(d, nb::IdUndo);
        note = enabled(d, nb::IdNextStartNote);
    });
    // Alt+Backspace, Undo's key, does nothing while Undo is disabled.
    driver.select(nb::IdLanguageList, 0).pressKey(VK_BACKSPACE, KC_ALT);
    driver.click(nb::IdOk);
    runNotebook(1);
    EXPECT_EQ(tabs, std::vector<std::string>{"Language"});
    EXPECT_FALSE(help);
    EXPECT_FALSE(undo);
    EXPECT_FALSE(note);
    // Had Alt+Backspace refilled the page, the selection would be back on English here.
    EXPECT_STREQ(settings->getString(SettingLanguage), "Deutsch");
    for (HWND page : settings->pageWindows)
        EXPECT_EQ(page, 0u);
}

TEST_F(NotebookTest, OutsideStartModeHelpUndoAndTheNoteAreEnabled) {
    bool help = false, undo = false, note = false;
    driver.then([&](HWND d) {
        help = enabled(d, nb::IdHelp);
        undo = enabled(d, nb::IdUndo);
    });
    // The note is on the language page, so it can be found only after the turn; the two buttons
    // belong to the dialog.
    driver.turnPage(nb::IdNotebook, LanguageTab).then([&](HWND d) {
        note = enabled(d, nb::IdNextStartNote);
    });
    driver.click(nb::IdOk);
    runNotebook();
    EXPECT_TRUE(help);
    EXPECT_TRUE(undo);
    EXPECT_TRUE(note);
}

} // namespace
