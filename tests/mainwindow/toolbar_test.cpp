// The toolbar under the menu bar: its picture buttons with their menu texts as tooltips, each
// enabled exactly when its command is, hidden and shown from the View menu with the window's
// height, and setting 35 (Extras/ShowToolbar) kept for the next start.
#include "audio/audio_file.h"
#include "main_window_fixture.h"
#include "mainwindow/toolbar.h"
#include "platform/pm/window_class.h"

#include <map>

namespace {

// Toolbar is the id of a child window of the main window. ToggleToolbar and Settings are command
// numbers, which also find the menu items.
constexpr USHORT Toolbar = 90;
constexpr USHORT ToggleToolbar = 77;
constexpr USHORT Settings = 28;

// The order of the rows counts: the picture test compares row i with child i of the toolbar and
// the number of rows with the number of children, so a new button needs its row at the same place.
struct Row {
    USHORT command;
    const char* picture; // the bitmap the button shows
    const char* english; // its tooltip in each module
    // Both texts are UTF-8 bytes. A literal is split after an escape when the next letter is a hex
    // digit, since "\xA4c" would be read as one escape.
    const char* deutsch;
};

// The toolbar of the commands the main window carries out, left to right.
const Row Rows[] = {
    {mw::CmdAddFiles, "#2", "Add files (Ctrl+O)", "Dateien hinzuf\xC3\xBCgen (Strg+O)"},
    {mw::CmdChooseDirectory, "#1", "Add a folder (Ctrl+D)", "Ordner hinzuf\xC3\xBCgen (Strg+D)"},
    {mw::CmdSaveTag, "#8", "Save tag (Ctrl+S)", "Tag speichern (Strg+S)"},
    {mw::CmdPreviousFile, "#10", "Previous file (Ctrl+P)", "Vorherige Datei (Strg+P)"},
    {mw::CmdNextFile, "#9", "Next file (Ctrl+N)",
     "N\xC3\xA4"
     "chste Datei (Strg+N)"},
    {mw::CmdRemoveTag, "#12", "Remove tag (Ctrl+R)", "Tag entfernen (Strg+R)"},
    {mw::CmdCopyFromId3v2, "#21", "Copy from ID3 version 2",
     "Aus ID3 Version 2 \xC3\xBC"
     "bernehmen"},
    {mw::CmdApplyTagToAll, "#11", "Apply tag to all files", "Tag auf alle Dateien anwenden"},
    {mw::CmdRemoveAllTags, "#13", "Remove all tags", "Alle Tags entfernen"},
    {mw::CmdRenameAll, "#6", "Rename all files", "Alle Dateien umbenennen"},
    {mw::CmdExportList, "#5", "Export list (Ctrl+L)", "Liste exportieren (Strg+L)"},
    {mw::CmdStartPlayer, "#14", "Play file (F5)", "Datei abspielen (F5)"},
    {Settings, "#7", "Settings", "Einstellungen"},
    {mw::CmdHelp, "#18", "General help", "Allgemeine Hilfe"},
    {mw::CmdAbout, "#17", "About Tarvo",
     "\xC3\x9C"
     "ber Tarvo"},
};

// The buttons are children of the toolbar, not of the main window, so the lookup takes two steps;
// each button has its command as its id.
HWND toolbarButton(HWND w, USHORT command) {
    return WinWindowFromID(WinWindowFromID(w, Toolbar), command);
}

bool buttonEnabled(HWND w, USHORT command) {
    return WinIsWindowEnabled(toolbarButton(w, command)) != 0;
}

// The main window's size and the place of each of its controls.
struct Layout {
    SWP window;
    std::map<HWND, SWP> controls;
};

// Id 0 asks placeOf for the window itself. Controls are keyed by handle, so layouts can only be
// compared within one run of the program. A hidden toolbar must still be among the children,
// because the hiding test looks up each earlier control with at().
Layout layoutOf(HWND w) {
    Layout layout{placeOf(w, 0), {}};
    for (HWND child : childrenOf(w))
        WinQueryWindowPos(child, &layout.controls[child]);
    return layout;
}

// Only position and size are compared, one by one, so that a failure names the value that differs;
// the other members of SWP are left out.
void expectSamePlace(const SWP& a, const SWP& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.cx, b.cx);
    EXPECT_EQ(a.cy, b.cy);
}

// Equal counts and a successful at() for each handle of a together mean that both layouts hold the
// same controls. The ASSERT leaves only this helper; the calling test goes on.
void expectSameLayout(const Layout& a, const Layout& b) {
    expectSamePlace(a.window, b.window);
    ASSERT_EQ(a.controls.size(), b.controls.size());
    for (const auto& [control, place] : a.controls) {
        SCOPED_TRACE("control " + std::to_string(WinQueryWindowUShort(control, QWS_ID)));
        expectSamePlace(place, b.controls.at(control));
    }
}

// The room between the toolbar and the file count below it, and above it to the window's top.
struct Gaps {
    LONG below, above;
    bool operator==(const Gaps&) const = default;
};

// Presentation Manager counts y from the bottom edge, so y + cy is a top edge. With the count at y
// 380 and 15 high, the bar at y 400 and 30 high and a window 440 high, below is 400 - 395 = 5 and
// above is 440 - 430 = 10.
Gaps gapsOf(HWND w) {
    const SWP bar = placeOf(w, Toolbar), count = placeOf(w, mw::IdFileCount);
    return {bar.y - (count.y + count.cy), placeOf(w, 0).cy - (bar.y + bar.cy)};
}

// This needs no window. The "~" goes wherever it stands, the dots go although a tab follows them,
// and the key after the tab moves into parentheses; an empty key gets no parentheses.
TEST(ToolbarTooltip, IsTheMenuTextWithoutMnemonicOrDotsAndWithItsKey) {
    const struct {
        const char* menuText;
        const char* tooltip;
    } cases[] = {
        {"~Add files...\tCtrl+O", "Add files (Ctrl+O)"},
        {"A~bout Tarvo...", "About Tarvo"},
        {"~Play file\tF5", "Play file (F5)"},
        {"Datei ~abspielen\tF5", "Datei abspielen (F5)"},
        {"No key after the tab\t", "No key after the tab"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tooltipOfMenuText(c.menuText), c.tooltip) << c.menuText;
}

class ToolbarTest : public MainWindowTest {};

TEST_F(ToolbarTest, ItsButtonsShowTheirPicturesWithTheMenuTextsAsTooltips) {
    for (const char* language : {"english", "deutsch"}) {
        SCOPED_TRACE(language);
        configure([&](AppSettings& s) { s.setString(SettingLanguage, language); });
        // The step is only queued here and is carried out by run(). It refers to the loop's
        // language, so run() has to stay inside the loop.
        driver.then([&](HWND w) {
            HWND toolbar = WinWindowFromID(w, Toolbar);
            // A failed ASSERT leaves only this step; the queued close still follows and ends the
            // run.
            ASSERT_NE(toolbar, 0u);
            EXPECT_TRUE(isVisible(w, Toolbar));
            EXPECT_TRUE(menuItemHas(w, ToggleToolbar, MIA_CHECKED));
            ASSERT_EQ(childrenOf(toolbar).size(), std::size(Rows));
            // Starting at -1 lets the first button stand at x 0. Its right edge is then 26, so the
            // next one must start at 27 or later: touching buttons fail.
            LONG right = -1;
            for (std::size_t i = 0; i < std::size(Rows); ++i) {
                const Row& row = Rows[i];
                SCOPED_TRACE(row.english);
                HWND button = childrenOf(toolbar)[i];
                EXPECT_EQ(button, toolbarButton(w, row.command)) << "in this order";
                // The button's window text names its bitmap, so the picture is checked without
                // looking at pixels.
                EXPECT_EQ(textOf(toolbar, row.command), row.picture);
                EXPECT_EQ(driver.tooltips[button],
                          std::string(language) == "english" ? row.english : row.deutsch);
                const SWP place = placeOf(toolbar, row.command);
                EXPECT_GT(place.x, right) << "left to right, apart";
                EXPECT_EQ(place.cx, 26);
                EXPECT_EQ(place.cy, 26);
                right = place.x + place.cx;
            }
            // Above the file count, with the file list's left edge, inside the window.
            const SWP bar = placeOf(w, Toolbar), count = placeOf(w, mw::IdFileCount);
            EXPECT_EQ(bar.x, placeOf(w, mw::IdFileList).x);
            EXPECT_GE(bar.y, count.y + count.cy);
            EXPECT_LE(bar.y + bar.cy, placeOf(w, 0).cy);
            EXPECT_LE(bar.x + bar.cx, placeOf(w, 0).cx);
        });
        driver.close();
        run();
    }
}

struct EnabledCase {
    const char* name;
    std::vector<const char*> files;     // tests/data files listed
    // A button of Rows that is not listed here must be disabled.
    std::vector<USHORT> enabledButtons; // the toolbar buttons that can be pressed
};

// Previous, next and the two tag commands for all files are expected only from two files on,
// rename all already with one. CmdCopyFromId3v2 is in no case, so it must stay disabled even for
// the file with an ID3v2 tag.
const EnabledCase EnabledCases[] = {
    {"an empty list",
     {},
     {mw::CmdAddFiles, mw::CmdChooseDirectory, Settings, mw::CmdHelp, mw::CmdAbout}},
    {"one file without a tag",
     {"mpeg1_l3_joint.mp3"},
     {mw::CmdAddFiles, mw::CmdChooseDirectory, mw::CmdSaveTag, mw::CmdRenameAll, mw::CmdExportList,
      mw::CmdStartPlayer, Settings, mw::CmdHelp, mw::CmdAbout}},
    {"two files, the first tagged",
     {"tag_v11_track.mp3", "mpeg1_l3_joint.mp3"},
     {mw::CmdAddFiles, mw::CmdChooseDirectory, mw::CmdSaveTag, mw::CmdPreviousFile, mw::CmdNextFile,
      mw::CmdRemoveTag, mw::CmdApplyTagToAll, mw::CmdRemoveAllTags, mw::CmdRenameAll,
      mw::CmdExportList, mw::CmdStartPlayer, Settings, mw::CmdHelp, mw::CmdAbout}},
    // A tag behind an ID3 version 2 tag is not written: neither save nor remove.
    {"two files, the first with an ID3v2 tag",
     {"id3v2_and_v1.mp3", "mpeg1_l3_joint.mp3"},
     {mw::CmdAddFiles, mw::CmdChooseDirectory, mw::CmdPreviousFile, mw::CmdNextFile,
      mw::CmdApplyTagToAll, mw::CmdRemoveAllTags, mw::CmdRenameAll, mw::CmdExportList,
      mw::CmdStartPlayer, Settings, mw::CmdHelp, mw::CmdAbout}},
};

TEST_F(ToolbarTest, EachButtonIsEnabledExactlyWhenItsCommandIs) {
    for (const EnabledCase& c : EnabledCases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder, so its list does not depend on the cases before
        // it.
        fs::remove_all(music());
        fs::create_directories(music());
        // The copies are named a.mp3, b.mp3 and so on, so that their names sort in the order of
        // the case.
        char name = 'a';
        for (const char* file : c.files)
            addMusic(file, std::string(1, name++) + ".mp3");
        driver.then([&](HWND w) {
            for (const Row& row : Rows) {
                SCOPED_TRACE(row.english);
                bool expected = std::find(c.enabledButtons.begin(), c.enabledButtons.end(),
                                          row.command) != c.enabledButtons.end();
                EXPECT_EQ(buttonEnabled(w, row.command), expected);
                // The check before this one pins the state itself, this one the agreement with the
                // menu; together they tell a wrong button from a wrong command state.
                EXPECT_EQ(buttonEnabled(w, row.command), !menuItemHas(w, row.command, MIA_DISABLED))
                    << "as its menu item";
            }
        });
        driver.close();
        run(c.files.empty() ? nullptr : music().c_str());
    }
}

TEST_F(ToolbarTest, ItsButtonsCarryOutTheirCommandsAndLeaveTheFocusWhereItWas) {
    std::string first = addMusic("mpeg1_l3_joint.mp3", "a.mp3");
    addMusic("tag_v11_track.mp3", "b.mp3");
    // Typing puts the focus into the artist field, and pressing the button must not take it away.
    // No track is set, so the saved tag is v1.0 and not v1.1.
    driver.type(mw::IdArtist, "From The Toolbar").click(Toolbar, mw::CmdSaveTag).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.0 tag");
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(w, mw::IdArtist));
        EXPECT_TRUE(buttonEnabled(w, mw::CmdRemoveTag)) << "the file has a tag now";
    });
    driver.click(Toolbar, mw::CmdNextFile).then([](HWND w) { EXPECT_EQ(selectedEntry(w), 1); });
    driver.click(Toolbar, mw::CmdPreviousFile).then([](HWND w) { EXPECT_EQ(selectedEntry(w), 0); });
    driver.click(Toolbar, mw::CmdRemoveTag).then([](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "No tag");
        EXPECT_FALSE(buttonEnabled(w, mw::CmdRemoveTag));
    });
    // A step is handed the window it acts on at that moment. The main window's handle is kept
    // first, so that a different one later shows that a dialog has opened.
    HWND mainWindow = 0;
    driver.then([&](HWND w) { mainWindow = w; });
    driver.click(Toolbar, mw::CmdAbout).then([&](HWND about) { EXPECT_NE(about, mainWindow); });
    // The dialog must be closed before the next click, which needs the toolbar of the main window.
    driver.pressKey(VK_ESC);
    driver.click(Toolbar, Settings).then([&](HWND notebook) {
        EXPECT_NE(notebook, mainWindow);
        EXPECT_NE(WinWindowFromID(notebook, 89), 0u) << "the settings notebook";
    });
    driver.pressKey(VK_ESC);
    // The answer to the file dialog is set before the click that opens it; the count after the run
    // shows that it did open.
    driver.cancelFileDialog();
    driver.click(Toolbar, mw::CmdAddFiles);
    driver.close();
    run(music().c_str());
    EXPECT_EQ(driver.fileDialogs.size(), 1u);
    EXPECT_FALSE(AudioFile(first.c_str()).hasTag);
}

TEST_F(ToolbarTest, HidingAndShowingItFromViewRestoresEverySizeAndPlace) {
    // The steps fill these during run(), so they are compared only after it.
    Layout before, hidden, after, afterPanel;
    Gaps gaps = {};
    SWP bar = {};
    driver.then([&](HWND w) {
        before = layoutOf(w);
        gaps = gapsOf(w);
        bar = placeOf(w, Toolbar);
    });
    driver.chooseMenu(ToggleToolbar).then([&](HWND w) {
        hidden = layoutOf(w);
        EXPECT_FALSE(isVisible(w, Toolbar));
        EXPECT_FALSE(menuItemHas(w, ToggleToolbar, MIA_CHECKED));
    });
    driver.chooseMenu(ToggleToolbar).then([&](HWND w) {
        after = layoutOf(w);
        EXPECT_TRUE(isVisible(w, Toolbar));
        EXPECT_TRUE(menuItemHas(w, ToggleToolbar, MIA_CHECKED));
    });
    // With the stream panel hidden meanwhile, the toolbar comes back above the file count.
    driver.chooseMenu(ToggleToolbar).chooseMenu(mw::CmdToggleFileInfo).chooseMenu(ToggleToolbar);
    // Only the gaps are compared here, since hiding the panel changes the rest of the layout; the
    // full comparison waits until the panel is back.
    driver.then([&](HWND w) { EXPECT_EQ(gapsOf(w), gaps); });
    driver.chooseMenu(mw::CmdToggleFileInfo).then([&](HWND w) { afterPanel = layoutOf(w); });
    driver.close();
    run();
    // Gaps left at zero would make the checks below say little. With a bar 30 high and 10 above
    // it, a window 440 high must shrink to 400, which leaves the gap below the bar as the room
    // over the file count.
    EXPECT_GT(gaps.above, 0);
    EXPECT_GT(gaps.below, 0);
    // Hidden, it takes its height off the top of the window; nothing else moves.
    EXPECT_EQ(hidden.window.cy, before.window.cy - (bar.cy + gaps.above));
    EXPECT_EQ(hidden.window.cx, before.window.cx);
    // The title bar stays where it was: the bottom edge moves up.
    EXPECT_EQ(hidden.window.y + hidden.window.cy, before.window.y + before.window.cy);
    // Places of controls are relative to the window's bottom left corner, so they stay the same
    // although the window's own bottom edge moves up. This includes the hidden toolbar.
    for (const auto& [control, place] : before.controls) {
        SCOPED_TRACE("control " + std::to_string(WinQueryWindowUShort(control, QWS_ID)));
        EXPECT_EQ(hidden.controls.at(control).x, place.x);
        EXPECT_EQ(hidden.controls.at(control).y, place.y);
    }
    expectSameLayout(before, after);
    expectSameLayout(before, afterPanel);
}

TEST_F(ToolbarTest, Setting35KeepsItHiddenAtTheNextStart) {
    SWP shownWindow = {}, hiddenWindow = {};
    driver.then([&](HWND w) { shownWindow = placeOf(w, 0); });
    driver.chooseMenu(ToggleToolbar).then([&](HWND w) { hiddenWindow = placeOf(w, 0); });
    driver.close();
    run();
    EXPECT_EQ(AppSettings(profile().c_str()).getFlag(SettingShowToolbar), 0);
    // The second start gets a driver of its own with its own steps, and takes over the failure
    // handler so that its failures are reported in the same way.
    HeadlessDriver second;
    second.fail = driver.fail;
    setCurrentDriver(&second);
    second.then([&](HWND w) {
        EXPECT_FALSE(isVisible(w, Toolbar));
        EXPECT_FALSE(menuItemHas(w, ToggleToolbar, MIA_CHECKED));
        // hiddenWindow was filled by the first run, so this compares the heights of two separate
        // starts.
        EXPECT_EQ(placeOf(w, 0).cy, hiddenWindow.cy);
    });
    second.chooseMenu(ToggleToolbar).then([&](HWND w) {
        EXPECT_TRUE(isVisible(w, Toolbar));
        EXPECT_EQ(placeOf(w, 0).cy, shownWindow.cy);
    });
    second.close();
    Application(nullptr).run();
    // second is a local of this test, so the fixture's driver has to be current again before it
    // goes out of scope.
    setCurrentDriver(&driver);
    // The first run stored 0 and this one 1, so both directions of the switch reach the profile.
    EXPECT_EQ(AppSettings(profile().c_str()).getFlag(SettingShowToolbar), 1);
}

} // namespace
