// The real main window on the Qt screen driver (QT_QPA_PLATFORM=offscreen): started on a
// folder, it shows the folder's files, the first file's stream properties and its tag.
#include "app/globals.h"
#include "audio/audio_file.h"
#include "mainwindow/application.h"
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/qt/qt_driver.h"
#include "settings/app_settings.h"
#include "settings/setting_ids.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the timer saw in the running main window.
struct Seen {
    std::vector<std::string> entries;
    std::string count, sampleRate, title, artist, tagState;
    bool visible = false;
    bool typed = false, clicked = false, closed = false;
};
Seen seen;

std::string textOf(HWND window, ULONG id) {
    char text[300] = "";
    WinQueryWindowText(WinWindowFromID(window, id), sizeof text, text);
    return text;
}

// A window of its own whose timer looks at the main window once it runs, then closes it.
MRESULT watcherProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_TIMER)
        return WinDefWindowProc(window, msg, mp1, mp2);
    WinStopTimer(anchorBlock, window, 1);
    HWND main = currentApplication() != nullptr ? currentApplication()->mainWindow : 0;
    if (main != 0) {
        HWND list = WinWindowFromID(main, 24);
        LONG n = LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)));
        for (LONG i = 0; i < n; ++i) {
            char text[300] = "";
            WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(i), sizeof text), MPFROMP(text));
            seen.entries.emplace_back(text);
        }
        seen.count = textOf(main, 25);
        seen.sampleRate = textOf(main, 6);
        seen.title = textOf(main, 11);
        seen.artist = textOf(main, 12);
        seen.tagState = textOf(main, 32);
        seen.visible = WinIsWindowVisible(main) != 0;
        // The person edits the artist, presses Save tag and closes the window.
        seen.typed = inputText(WinWindowFromID(main, 12), "Edited On Screen");
        seen.clicked = inputClick(WinWindowFromID(main, 3));
        seen.closed = inputClose(main);
    }
    return 0;
}

TEST(QtMainWindow, StartsOnAFolderWithItsControlsFilled) {
    std::string pattern = (fs::temp_directory_path() / "tarvo-qt-XXXXXX").string();
    fs::path root = ::mkdtemp(pattern.data());
    fs::create_directories(root / "music");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/tag_v11_track.mp3",
                  root / "music" / "a.mp3");
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l3_joint.mp3",
                  root / "music" / "b.mp3");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "tarvo";
    char* argv[] = {name, nullptr};
    std::string error;
    ASSERT_TRUE(startQtDriver(argc, argv, error)) << error;
    std::snprintf(programDirectory, PathBufferSize, "%s/", TARVO_BIN_DIR);
    std::snprintf(profileDirectory, PathBufferSize, "%s", root.c_str());
    anchorBlock = WinInitialize(0);
    HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
    {
        AppSettings settings((root / "tarvo.ini").c_str());
        settings.setInt(SettingNotifyStyle, NotifyStyleBeeps);
    }
    HWND watcher = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 99,
                                   nullptr, nullptr);
    ASSERT_NE(watcher, 0u);
    WinSubclassWindow(watcher, watcherProc);
    WinStartTimer(anchorBlock, watcher, 1, 300);
    std::string music = (root / "music").string();
    { Application app(music.c_str()); }
    WinDestroyWindow(watcher);
    WinDestroyMsgQueue(queue);
    WinTerminate(anchorBlock);
    stopQtDriver();

    EXPECT_EQ(seen.entries, (std::vector<std::string>{music + "/a.mp3", music + "/b.mp3"}));
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.count, "2 files");
    EXPECT_EQ(seen.sampleRate, "44100 Hz");
    EXPECT_EQ(seen.title, "Intro");
    EXPECT_EQ(seen.artist, "The Band");
    EXPECT_EQ(seen.tagState, "ID3 v1.1 tag");
    EXPECT_TRUE(seen.typed && seen.clicked && seen.closed);
    EXPECT_STREQ(AudioFile((music + "/a.mp3").c_str()).artist, "Edited On Screen");
    std::string ini;
    {
        std::ifstream in(root / "tarvo.ini");
        ini.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(ini.find("Work=\"" + music + "\""), std::string::npos) << ini;
    EXPECT_NE(ini.find("SWP=#"), std::string::npos) << ini;
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
