// Help in the main window: the help instance over the library that setting 34 names, the help
// commands, F1 and the Help buttons asking for the panels the help table names (also in the
// dialogs the main window opens), and a run without help when the library cannot be used.
#include "main_window_fixture.h"
#include "platform/dos/resource_format.h"
#include "platform/pm/window_class.h"
#include "platform/resource_types.h"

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

// The control of that id inside the window, also on a page of a notebook it holds, or 0.
HWND findControl(HWND window, USHORT id) {
    for (HWND child : childrenOf(window)) {
        if (WinQueryWindowUShort(child, QWS_ID) == id && WinIsWindowVisible(child))
            return child;
        if (HWND inner = findControl(child, id))
            return inner;
    }
    return 0;
}

// Gives the focus to a control of the dialog that waits, as a click into it would.
std::function<void(HWND)> focusOn(USHORT id) {
    return [id](HWND d) {
        HWND control = findControl(d, id);
        ASSERT_NE(control, 0u) << "no control " << id;
        WinSetFocus(HWND_DESKTOP, control);
    };
}

TEST_F(HelpTest, TheHelpCommandsAndButtonsShowTheGeneralPanelTheIndexTheContentsAndTheKeys) {
    driver.chooseMenu(mw::CmdHelp).chooseMenu(mw::CmdHelpIndex).chooseMenu(mw::CmdHelpContents);
    driver.chooseMenu(mw::CmdKeysHelp).click(mw::IdHelpButton).click(Toolbar, mw::CmdHelp).close();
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

// Setting 34 names the library beside the executable, in any letter case: english.hlp by
// default.
TEST_F(HelpTest, Setting34ChoosesTheHelpLibraryOfALanguage) {
    const struct {
        const char* setting; // nullptr: the default
        const char* generalTitle;
    } cases[] = {{nullptr, "General help"},
                 {"deutsch", "Allgemeine Hilfe"},
                 // as the settings notebook stores it, for deutsch.hlp
                 {"Deutsch", "Allgemeine Hilfe"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "default");
        driver.helpRequests.clear();
        if (c.setting)
            configure([&](AppSettings& s) { s.setString(SettingLanguageHelp, c.setting); });
        driver.chooseMenu(mw::CmdHelp).close();
        run();
        ASSERT_EQ(driver.helpRequests.size(), 1u);
        const HelpPanel* general = driver.helpRequests[0].library->find(1000);
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->title, c.generalTitle);
        EXPECT_TRUE(driver.messageBoxes.empty());
    }
}

// The viewer's own labels were English for a German user: the help instance gives them from
// the language module.
TEST_F(HelpTest, TheViewerHasItsLabelsInTheLanguageOfTheModule) {
    const struct {
        const char* language;
        const char* contents;
        const char* back;
        const char* found; // twelve pages
    } cases[] = {
        {"English", "Contents", "Back", "12 pages found."},
        {"Deutsch", "Inhalt",
         "Zur\xC3\xBC"
         "ck",
         "12 Seiten gefunden."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        driver.helpRequests.clear();
        configure([&](AppSettings& s) { s.setString(SettingLanguage, c.language); });
        driver.chooseMenu(mw::CmdHelp).close();
        run();
        ASSERT_EQ(driver.helpRequests.size(), 1u);
        const HelpViewerTexts& texts = driver.helpRequests[0].texts;
        EXPECT_EQ(texts.text(HVT_CONTENTS), c.contents);
        EXPECT_EQ(texts.text(HVT_BACK), c.back);
        EXPECT_EQ(texts.foundText(12), c.found);
        for (ULONG which = 0; which < HVT_COUNT; ++which)
            EXPECT_FALSE(texts.text(which).empty()) << "text " << which;
    }
}

constexpr USHORT Settings = 28;
constexpr USHORT Notebook = 89;

struct FocusCase {
    const char* what;
    std::vector<USHORT> opening; // menu items that open the dialog, none for the main window
    LONG page;                   // the notebook page turned to first, or -1
    USHORT control;              // the control with the focus when F1 is pressed
    USHORT closing;              // the button that closes the dialog afterwards
    USHORT panel;                // what the help table names
};

const FocusCase FocusCases[] = {
    {"the main window's artist field", {}, -1, mw::IdArtist, 0, 1130},
    {"the main window's file list", {}, -1, mw::IdFileList, 0, 1110},
    {"the main window's track number", {}, -1, mw::IdTrack, 0, 1130},
    {"the main window's Save tag button", {}, -1, mw::CmdSaveTag, 0, 1203},
    {"the rename dialog's template", {mw::CmdRenameAll}, -1, 111, 44, 1257},
    {"the rename dialog's length limit", {mw::CmdRenameAll}, -1, 113, 44, 1521},
    {"the rename dialog's Rename button", {mw::CmdRenameAll}, -1, 115, 44, 1257},
    {"the names dialog's pattern", {mw::CmdTagAllFromNames}, -1, 131, DID_CANCEL, 1653},
    {"the names dialog's plan", {mw::CmdTagAllFromNames}, -1, 142, DID_CANCEL, 1651},
    {"the name dialog's Fill button", {mw::CmdTagFromName}, -1, DID_OK, DID_CANCEL, 1650},
    {"the export dialog's columns", {mw::CmdExportList}, -1, 48, 44, 1233},
    {"the export dialog's header lines", {mw::CmdExportList}, -1, 46, 44, 1511},
    {"the export dialog's auto-size", {mw::CmdExportList}, -1, 50, 44, 1511},
    {"the export dialog's Browse button", {mw::CmdExportList}, -1, 35, 44, 1233},
    {"the about box's OK button", {mw::CmdAbout}, -1, DID_OK, DID_OK, 1205},
    {"the notebook's OK button", {Settings}, -1, 43, DID_CANCEL, 1228},
    {"the Notify page's message box choice", {Settings}, 0, 100, DID_CANCEL, 1341},
    {"the Keep page's master switch", {Settings}, 1, 99, DID_CANCEL, 1342},
    {"the Extras page's genres file", {Settings}, 2, 84, DID_CANCEL, 1420},
    {"the Extras page's player command", {Settings}, 2, 64, DID_CANCEL, 1265},
    {"the Extras page's file dialog choice", {Settings}, 2, 119, DID_CANCEL, 1343},
    {"the Language page's help files", {Settings}, 3, 120, DID_CANCEL, 1344},
};

TEST_F(HelpTest, F1ShowsThePanelTheHelpTableNamesForTheFocusedControl) {
    addMusic("tag_v11_track.mp3");
    for (const FocusCase& c : FocusCases) {
        SCOPED_TRACE(c.what);
        driver.helpRequests.clear();
        for (USHORT item : c.opening)
            driver.chooseMenu(item);
        if (c.page >= 0)
            driver.turnPage(Notebook, c.page);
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
    // Puts in english.dll a copy of the built one whose help table 1000 is damaged, beside the
    // intact english.hlp.
    void damageTheHelpTable() {
        namespace rf = resource_format;
        fs::create_symlink(fs::path(TARVO_BIN_DIR) / "english.hlp", root / "bin" / "english.hlp");
        fs::remove(root / "bin" / "english.dll");
        std::string bytes = readFileBytes(std::string(TARVO_BIN_DIR) + "/english.dll");
        auto* data = reinterpret_cast<unsigned char*>(bytes.data());
        std::uint32_t count = rf::readU32(data + rf::CountOffset);
        bool damaged = false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const unsigned char* entry = data + rf::HeaderSize + i * rf::EntrySize;
            if (rf::readU32(entry + rf::EntryTypeOffset) != RT_HELPTABLE ||
                rf::readU32(entry + rf::EntryIdOffset) != HelpTableId)
                continue;
            std::uint32_t offset = rf::readU32(entry + rf::EntryDataOffset);
            std::uint32_t length = rf::readU32(entry + rf::EntryLengthOffset);
            std::fill(data + offset, data + offset + length, 0xFF);
            damaged = true;
        }
        ASSERT_TRUE(damaged) << "english.dll has no help table " << HelpTableId;
        std::ofstream(root / "bin" / "english.dll", std::ios::binary) << bytes;
    }
};

// A damaged help table inside english.dll was told as "Could not open the help file
// english.hlp", blaming an intact file. The box names what is damaged.
TEST_F(MissingHelpTest, ADamagedHelpTableInTheModuleIsNamed) {
    damageTheHelpTable();
    driver.then([](HWND w) { EXPECT_FALSE(isEnabled(w, mw::IdHelpButton)); });
    driver.close();
    run();
    ASSERT_EQ(driver.messageBoxes.size(), 2u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Help");
    EXPECT_EQ(driver.messageBoxes[0].text,
              "The help table of the language module english.dll is damaged; help is not "
              "available.");
}

TEST_F(MissingHelpTest, WithoutItsLibraryTheProgramTellsItAndRunsWithHelpDisabled) {
    const struct {
        const char* setting;
        const char* text; // of the first box
    } cases[] = {
        {"nowhere", "Could not open the help file nowhere.hlp; help is not available."},
        {"damaged", "The help file damaged.hlp is damaged; help is not available."},
        {"folder", "Could not open the help file folder.hlp; help is not available."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        driver.messageBoxes.clear();
        configure([&](AppSettings& s) { s.setString(SettingLanguageHelp, c.setting); });
        driver.then([](HWND w) {
            EXPECT_FALSE(isEnabled(w, mw::IdHelpButton));
            EXPECT_TRUE(menuItemHas(w, mw::MenuHelpItem, MIA_DISABLED));
            EXPECT_TRUE(menuItemHas(w, mw::CmdHelpContents, MIA_DISABLED));
            EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(WinWindowFromID(w, Toolbar), 123)));
            const Application& app = *currentApplication();
            ASSERT_TRUE(app.help);
            EXPECT_EQ(app.help->helpWindow, 0u);
            EXPECT_EQ(app.help->available, 0);
            app.help->showPanel(1000);
            for (USHORT command :
                 {mw::CmdHelp, mw::CmdHelpIndex, mw::CmdHelpContents, mw::CmdKeysHelp})
                WinSendMsg(w, WM_COMMAND, MPFROMSHORT(command), MPFROM2SHORT(CMDSRC_MENU, 0));
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(w, mw::IdArtist));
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
