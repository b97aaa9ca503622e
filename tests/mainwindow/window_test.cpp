// The main window as a desktop window: its colour and font survive a restart, the keys of
// its accelerator table, and the about box.
#include "audio/audio_file.h"
#include "main_window_fixture.h"

#include <cstring>

namespace {

class WindowTest : public MainWindowTest {};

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
    { Application app(nullptr); }
    setCurrentDriver(&driver);
}

TEST_F(WindowTest, AcceleratorsSaveStepAndExit) {
    std::string a = addMusic("mpeg1_l3_joint.mp3", "a.mp3");
    addMusic("mpeg1_l3_joint.mp3", "b.mp3");
    driver.type(Artist, "Keyboard").pressChar('s', KC_CTRL).then([&](HWND w) {
        EXPECT_EQ(textOf(w, TagState), "ID3 v1.0 tag");
    });
    driver.pressChar('n', KC_CTRL).then([&](HWND w) { EXPECT_EQ(selectedEntry(w), 1); });
    driver.pressKey(VK_F3);
    run(music().c_str());
    EXPECT_STREQ(AudioFile(a.c_str()).tag.artist, "Keyboard");
}

TEST_F(WindowTest, TheAboutBoxOpensOverTheMainWindowAndCloses) {
    HWND mainWindow = 0;
    driver.then([&](HWND w) { mainWindow = w; });
    driver.click(About).then([&](HWND about) {
        EXPECT_NE(about, mainWindow);
        EXPECT_EQ(WinQueryWindow(about, QW_OWNER), mainWindow);
    });
    driver.pressKey(VK_ESC).then([&](HWND w) { EXPECT_EQ(w, mainWindow); });
    driver.close();
    run();
}

} // namespace
