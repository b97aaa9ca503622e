// Help in the main window: the help instance over the library that setting 34 names, the help
// commands, F1 and the Help buttons asking for the panels the help table names (also in the
// dialogs the main window opens), and a run without help when the library cannot be used.
#include "main_window_fixture.h"

#include <fstream>

namespace {

constexpr USHORT Toolbar = 90;

struct Shown {
    HelpView view;
    USHORT panel;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    const char* names[] = {"panel", "index", "contents"};
    return out << names[int(shown.view)] << " " << shown.panel;
}

class HelpTest : public MainWindowTest {
protected:
    std::vector<Shown> shown() const {
        std::vector<Shown> result;
        for (const HelpRequest& request : driver.helpRequests)
            result.push_back(
                {request.view, request.view == HelpView::panel ? request.panel : USHORT(0)});
        return result;
    }
};

// Gives the focus to a control of the dialog that waits, as a click into it would.
std::function<void(HWND)> focusOn(USHORT id) {
    return [id](HWND d) { WinSetFocus(HWND_DESKTOP, WinWindowFromID(d, id)); };
}

TEST_F(HelpTest, TheHelpCommandsAndButtonsShowTheGeneralPanelTheIndexTheContentsAndTheKeys) {
    driver.chooseMenu(GeneralHelp).chooseMenu(HelpIndex).chooseMenu(HelpContents);
    driver.chooseMenu(KeysHelp).click(HelpButton).click(Toolbar, GeneralHelp).close();
    run();
    const std::vector<Shown> expected = {{HelpView::panel, 1000}, {HelpView::index, 0},
                                         {HelpView::contents, 0}, {HelpView::panel, 1001},
                                         {HelpView::panel, 1100}, {HelpView::panel, 1000}};
    EXPECT_EQ(shown(), expected);
    ASSERT_FALSE(driver.helpRequests.empty());
    for (const HelpRequest& request : driver.helpRequests) {
        EXPECT_EQ(request.instance, driver.helpRequests.front().instance) << "one instance";
        EXPECT_EQ(request.title, "Tarvo 2.52");
        EXPECT_EQ(request.keysPanel, 1001) << "the main window names its keys panel";
        EXPECT_FALSE(request.showPanelIds);
    }
    // The help instance goes with the main window.
    EXPECT_EQ(driver.helpViewersClosed, std::vector<HWND>{driver.helpRequests.front().instance});
}

// Setting 34 names the library beside the executable: english.hlp by default.
TEST_F(HelpTest, Setting34ChoosesTheHelpLibraryOfALanguage) {
    const struct {
        const char* setting; // nullptr: the default
        const char* generalTitle;
    } cases[] = {{nullptr, "General help"}, {"deutsch", "Allgemeine Hilfe"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "default");
        driver.helpRequests.clear();
        if (c.setting)
            configure([&](AppSettings& s) { s.setString(SettingLanguageHelp, c.setting); });
        driver.chooseMenu(GeneralHelp).close();
        run();
        ASSERT_EQ(driver.helpRequests.size(), 1u);
        const HelpPanel* general = driver.helpRequests[0].library->find(1000);
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->title, c.generalTitle);
        EXPECT_TRUE(driver.messageBoxes.empty());
    }
}

struct FocusCase {
    const char* what;
    std::vector<USHORT> opening; // menu items that open the dialog, none for the main window
    USHORT control;              // the control with the focus when F1 is pressed
    USHORT closing;              // the button that closes the dialog afterwards
    USHORT panel;                // what the help table names
};

const FocusCase FocusCases[] = {
    {"the main window's artist field", {}, Artist, 0, 1130},
    {"the main window's file list", {}, FileList, 0, 1110},
    {"the main window's track number", {}, Track, 0, 1130},
    {"the main window's Save tag button", {}, SaveTag, 0, 1203},
    {"the rename dialog's template", {RenameAll}, 111, 44, 1257},
    {"the rename dialog's length limit", {RenameAll}, 113, 44, 1521},
    {"the rename dialog's Rename button", {RenameAll}, 115, 44, 1257},
    {"the export dialog's columns", {ExportList}, 48, 44, 1233},
    {"the export dialog's header lines", {ExportList}, 46, 44, 1511},
    {"the export dialog's auto-size", {ExportList}, 50, 44, 1511},
    {"the export dialog's Browse button", {ExportList}, 35, 44, 1233},
    {"the about box's OK button", {About}, DID_OK, DID_OK, 1205},
};

TEST_F(HelpTest, F1ShowsThePanelTheHelpTableNamesForTheFocusedControl) {
    addMusic("tag_v11_track.mp3");
    for (const FocusCase& c : FocusCases) {
        SCOPED_TRACE(c.what);
        driver.helpRequests.clear();
        for (USHORT item : c.opening)
            driver.chooseMenu(item);
        driver.then(focusOn(c.control)).pressKey(VK_F1);
        if (c.closing != 0)
            driver.click(c.closing);
        driver.close();
        run(music().c_str());
        EXPECT_EQ(shown(), (std::vector<Shown>{{HelpView::panel, c.panel}}));
    }
}

// The library is looked up where setting 34 says; the program directory holds the modules.
class MissingHelpTest : public HelpTest {
protected:
    void SetUp() override {
        HelpTest::SetUp();
        const fs::path bin = TARVO_BIN_DIR;
        fs::create_directories(root / "bin");
        for (const char* file : {"english.dll", "genres.txt"})
            fs::create_symlink(bin / file, root / "bin" / file);
        std::snprintf(programDirectory, PathBufferSize, "%s/", (root / "bin").c_str());
        std::ofstream(root / "bin" / "damaged.hlp") << "TARVOHLP and then nothing of a library";
        fs::create_directories(root / "bin" / "folder.hlp");
    }
};

TEST_F(MissingHelpTest, WithoutItsLibraryTheProgramTellsItAndRunsWithHelpDisabled) {
    const struct {
        const char* setting;
        const char* text; // of the first box
    } cases[] = {
        {"nowhere", "Could not open the help file nowhere.hlp; help is not available."},
        {"damaged", "Could not open the help file damaged.hlp; help is not available."},
        {"folder", "Could not open the help file folder.hlp; help is not available."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        driver.messageBoxes.clear();
        configure([&](AppSettings& s) { s.setString(SettingLanguageHelp, c.setting); });
        driver.then([](HWND w) {
            EXPECT_FALSE(isEnabled(w, HelpButton));
            EXPECT_TRUE(menuItemHas(w, HelpMenu, MIA_DISABLED));
            EXPECT_TRUE(menuItemHas(w, HelpContents, MIA_DISABLED));
            EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(WinWindowFromID(w, Toolbar), 123)));
            const Application& app = *currentApplication();
            ASSERT_TRUE(app.help);
            EXPECT_EQ(app.help->helpWindow, 0u);
            EXPECT_EQ(app.help->available, 0);
            app.help->showPanel(1000);
            for (USHORT command : {GeneralHelp, HelpIndex, HelpContents, KeysHelp})
                WinSendMsg(w, WM_COMMAND, MPFROMSHORT(command), MPFROM2SHORT(CMDSRC_MENU, 0));
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(w, Artist));
        });
        driver.pressKey(VK_F1).close();
        run();
        ASSERT_EQ(driver.messageBoxes.size(), 2u);
        EXPECT_EQ(driver.messageBoxes[0].caption, "Help");
        EXPECT_EQ(driver.messageBoxes[0].text, c.text);
        EXPECT_EQ(driver.messageBoxes[1].caption, "Help");
        EXPECT_EQ(driver.messageBoxes[1].text,
                  "The help could not be attached to the main window; help is not available.");
        for (const ShownMessageBox& box : driver.messageBoxes)
            EXPECT_EQ(box.style, ULONG(MB_OK | MB_ERROR | MB_MOVEABLE));
        EXPECT_TRUE(driver.helpRequests.empty()) << "nothing shows help";
    }
}

} // namespace
