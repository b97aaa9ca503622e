// The main window as a desktop window: its colour and font survive a restart, the keys of
// its accelerator table, its place on the screen, and the about box.
#include "audio/audio_file.h"
#include "main_window_fixture.h"
#include "mainwindow/leave_file.h"

#include <cstring>

namespace {

class WindowTest : public MainWindowTest {
protected:
    // The placement a previous run stored for the main window.
    void storePlacement(LONG x, LONG y, LONG cx, LONG cy) {
        configure([&](AppSettings& s) {
            SWP stored{};
            stored.x = x, stored.y = y, stored.cx = cx, stored.cy = cy;
            const USHORT words[7] = {};
            s.setWindowPlacement(&stored, words);
        });
    }
};

// A frame as the person sees it: the dialog area with title bar, menu bar and borders.
struct Outer {
    LONG left, bottom, right, top;
};

Outer outerOf(HWND frame) {
    SWP pos{};
    WinQueryWindowPos(frame, &pos);
    const FrameMargins m = currentDriver()->frameMargins(frame);
    return {pos.x - m.left, pos.y - m.bottom, pos.x + pos.cx + m.right, pos.y + pos.cy + m.top};
}

struct StoredPlacement {
    const char* name;
    LONG x, y, cx, cy;
};

// The headless screen is 1920 x 1080; the main window is 788 x 416 pixels.
const StoredPlacement StoredPlacements[] = {
    // The person shrank the window to 450 x 250 at the top of the screen (on a screen that
    // let them): the window comes back at its own size, so the stored size cannot be used.
    {"shrunk at the top", 700, 830, 450, 250},
    {"shrunk at the right", 1470, 300, 450, 250},
    // Dragged partly off the left and the bottom edge.
    {"negative position", -120, -60, 788, 416},
    // A window put at the very top keeps its menu bar and title bar on the screen.
    {"top edge at the screen's top", 100, 1080 - 416, 788, 416},
    {"damaged values", 2000000000, 2000000000, 5, 5},
};

TEST_F(WindowTest, ARestoredWindowLandsWhollyOnTheScreen) {
    for (const StoredPlacement& c : StoredPlacements) {
        SCOPED_TRACE(c.name);
        storePlacement(c.x, c.y, c.cx, c.cy);
        driver.then([&](HWND w) {
            const Outer outer = outerOf(w);
            EXPECT_GE(outer.left, 0);
            EXPECT_GE(outer.bottom, 0);
            EXPECT_LE(outer.right, 1920);
            EXPECT_LE(outer.top, 1080);
            EXPECT_EQ(placeOf(w, 0).cx, 788) << "the window keeps its own size";
        });
        driver.close();
        run();
    }
}

TEST_F(WindowTest, AWindowLeftWhereItFitsStaysThere) {
    storePlacement(300, 200, 788, 416);
    driver.then([](HWND w) {
        EXPECT_EQ(placeOf(w, 0).x, 300);
        EXPECT_EQ(placeOf(w, 0).y, 200);
    });
    driver.close();
    run();
}

TEST_F(WindowTest, ColourAndFontChangedByTheUserAreKeptForTheNextStart) {
    BYTE colour[4] = {0x10, 0x20, 0x30, 0x00};
    char font[] = "12.Courier";
    driver.then([&](HWND w) {
        BYTE start[4] = {};
        EXPECT_EQ(WinQueryPresParam(w, PP_BACKGROUNDCOLOR, 0, nullptr, 4, start, QPF_NOINHERIT),
                  4u);
        EXPECT_EQ(std::memcmp(start, "\x80\xC0\xE0\x00", 4), 0) << "the default colour";
        WinSetPresParam(w, PP_BACKGROUNDCOLOR, sizeof colour, colour);
        WinSetPresParam(w, PP_FONTNAMESIZE, sizeof font, font);
    });
    driver.close();
    run();
    HeadlessDriver second;
    second.fail = driver.fail;
    setCurrentDriver(&second);
    second.then([&](HWND w) {
        BYTE now[4] = {};
        WinQueryPresParam(w, PP_BACKGROUNDCOLOR, 0, nullptr, 4, now, QPF_NOINHERIT);
        EXPECT_EQ(std::memcmp(now, colour, 4), 0);
        char nowFont[80] = "";
        WinQueryPresParam(w, PP_FONTNAMESIZE, 0, nullptr, sizeof nowFont, nowFont, QPF_NOINHERIT);
        EXPECT_STREQ(nowFont, font);
    });
    second.close();
    Application(nullptr).run();
    setCurrentDriver(&driver);
}

TEST_F(WindowTest, AcceleratorsSaveStepAndExit) {
    std::string a = addMusic("mpeg1_l3_joint.mp3", "a.mp3");
    addMusic("mpeg1_l3_joint.mp3", "b.mp3");
    driver.type(mw::IdArtist, "Keyboard").pressChar('s', KC_CTRL).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.0 tag");
    });
    driver.pressChar('n', KC_CTRL).then([&](HWND w) { EXPECT_EQ(selectedEntry(w), 1); });
    driver.pressKey(VK_F3);
    run(music().c_str());
    EXPECT_STREQ(AudioFile(a.c_str()).tag.artist, "Keyboard");
}

TEST_F(WindowTest, CtrlQEndsTheProgramAsF3DoesWithEverySettingWritten) {
    driver.chooseMenu(mw::CmdToggleButtons).pressChar('q', KC_CTRL);
    run();
    EXPECT_EQ(AppSettings(profile().c_str()).getFlag(SettingShowButtons), 0);
    EXPECT_NE(readFileBytes(profile()).find("SWP=#"), std::string::npos);
}

// The dialog manager turns Esc into command 2, which is Add files here: Esc must do nothing,
// while the button, the menu item and Ctrl+O still add files.
TEST_F(WindowTest, EscDoesNothingWhileAddFilesStillComesFromItsButtonMenuAndKey) {
    addMusic("mpeg1_l3_joint.mp3", "a.mp3");
    driver.pressKey(VK_ESC).type(mw::IdTitle, "Typed").pressKey(VK_ESC).then([&](HWND w) {
        EXPECT_TRUE(driver.fileDialogs.empty());
        EXPECT_TRUE(driver.messageBoxes.empty());
        EXPECT_TRUE(WinIsWindowVisible(w)) << "the window stays";
        EXPECT_EQ(textOf(w, mw::IdTitle), "Typed");
    });
    for (int i = 0; i < 3; ++i)
        driver.cancelFileDialog();
    driver.click(mw::CmdAddFiles).chooseMenu(mw::CmdAddFiles).pressChar('o', KC_CTRL);
    driver.then([&](HWND) { EXPECT_EQ(driver.fileDialogs.size(), 3u); });
    driver.close().click(leave_dialog::CmdDiscard);
    run(music().c_str());
}

// Centred: the middles of both frames, margins included, lie within a pixel of each other.
void expectCentredOver(HWND dialog, HWND owner) {
    const Outer d = outerOf(dialog), o = outerOf(owner);
    EXPECT_NEAR(d.left + d.right, o.left + o.right, 2);
    EXPECT_NEAR(d.bottom + d.top, o.bottom + o.top, 2);
}

TEST_F(WindowTest, TheAboutBoxOpensOverTheMainWindowAndCloses) {
    HWND mainWindow = 0;
    driver.then([&](HWND w) { mainWindow = w; });
    driver.click(mw::CmdAbout).then([&](HWND about) {
        EXPECT_NE(about, mainWindow);
        EXPECT_EQ(WinQueryWindow(about, QW_OWNER), mainWindow);
        expectCentredOver(about, mainWindow);
    });
    driver.pressKey(VK_ESC).then([&](HWND w) { EXPECT_EQ(w, mainWindow); });
    driver.close();
    run();
}

TEST_F(WindowTest, TheAboutBoxFollowsTheMainWindowUntilThePersonMovesIt) {
    storePlacement(1000, 500, 788, 416);
    HWND mainWindow = 0;
    driver.then([&](HWND w) { mainWindow = w; });
    driver.click(mw::CmdAbout).then([&](HWND about) { expectCentredOver(about, mainWindow); });
    driver.moveWindow(150, 120).pressKey(VK_ESC);
    driver.moveWindow(20, 30).click(mw::CmdAbout).then([](HWND about) {
        EXPECT_EQ(placeOf(about, 0).x, 150) << "where the person put it";
        EXPECT_EQ(placeOf(about, 0).y, 120);
    });
    driver.pressKey(VK_ESC).close();
    run();
}

// Dialogs without an owner opened at their template's place, the screen's bottom left corner.
void expectCentredOnTheScreen(HWND dialog) {
    const Outer d = outerOf(dialog);
    EXPECT_NEAR(d.left + d.right, 1920, 2);
    EXPECT_NEAR(d.bottom + d.top, 1080, 2);
}

TEST_F(WindowTest, TheDirectoryChooserOpensInTheMiddleOfTheScreenThenWhereThePersonMovedIt) {
    driver.chooseMenu(mw::CmdChooseDirectory).then([](HWND chooser) {
        EXPECT_EQ(WinQueryWindow(chooser, QW_OWNER), 0u) << "the chooser has no owner";
        expectCentredOnTheScreen(chooser);
    });
    driver.moveWindow(200, 100).click(DID_CANCEL);
    driver.chooseMenu(mw::CmdChooseDirectory).then([](HWND chooser) {
        EXPECT_EQ(placeOf(chooser, 0).x, 200) << "where the person put it";
        EXPECT_EQ(placeOf(chooser, 0).y, 100);
    });
    driver.click(DID_CANCEL).close();
    run();
}

TEST_F(WindowTest, TheStartNotebookOpensInTheMiddleOfTheScreen) {
    std::FILE* file = std::fopen(profile().c_str(), "w");
    std::fputs("[Profile]\nVersion=\"5\"\n", file);
    std::fclose(file);
    bool seen = false;
    driver.then([&](HWND notebook) {
        seen = true;
        EXPECT_EQ(WinQueryWindowUShort(notebook, QWS_ID), 4);
        expectCentredOnTheScreen(notebook);
    });
    driver.click(43).close();
    run();
    EXPECT_TRUE(seen);
}

} // namespace
