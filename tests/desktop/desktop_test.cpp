// Tarvo on a real X screen, as people meet it: once under a window manager (openbox), which
// frames, places and stacks the windows, and once without one. Each case starts the program,
// acts with keys as a person would and reads what the window system shows.
#include "desktop_session.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string MainTitle = "Tarvo 2.52";
const std::string Data = std::string(TARVO_SOURCE_DIR) + "/tests/data";

class DesktopTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_EQ(session.problem(), "");
        std::filesystem::create_directories(settings());
    }

    std::string settings() const { return work.file("settings"); }
    // A profile of this version with the given sections (none: every setting at its default).
    void writeProfile(const std::string& sections) {
        writeFile(settings() + "/tarvo.ini", "[Profile]\nVersion=\"6\"\n" + sections);
    }
    // Starts Tarvo on the test files with the notice of the load switched off; the main window.
    std::string startOnTestFiles(const std::string& sections = "") {
        writeProfile("[Notify]\nLoad=#00000000\n" + sections);
        session.startTarvo(settings(), {Data + "/mpeg1_l3_joint.mp3"});
        const std::string window = session.waitForWindow(MainTitle);
        session.settle();
        return window;
    }
    // The id of the window that the frame's WM_TRANSIENT_FOR names, or "".
    std::string transientFor(const std::string& window) {
        const std::string text = session.property(window, "WM_TRANSIENT_FOR");
        const auto at = text.find("0x");
        return at == std::string::npos ? ""
                                       : std::to_string(std::stoul(text.substr(at), nullptr, 16));
    }

    TempDir work;
    DesktopSession session{GetParam()};
};

std::string nameOf(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "UnderOpenbox" : "WithoutWindowManager";
}

// Each dialog: its title and the keys that open it from the main window.
struct DialogCase {
    const char* title;
    const char* keys;
};
const DialogCase Dialogs[] = {
    {"Settings", "alt+f s"},    {"Export list", "ctrl+l"},  {"Rename all files", "alt+a n"},
    {"About Tarvo", "alt+f b"}, {"Add a folder", "ctrl+d"},
};

// Every dialog opens where it opened the first time, as often as it is opened: the window
// manager's frame is counted once (it crept 20 pixels down and one right each time). Each is a
// dialog of the main window: transient for it, of the dialog type.
TEST_P(DesktopTest, EveryDialogOpensAtTheSamePlaceAsADialogOfTheMainWindow) {
    const std::string main = startOnTestFiles();
    ASSERT_NE(main, "");
    for (const DialogCase& dialog : Dialogs) {
        SCOPED_TRACE(dialog.title);
        std::optional<ScreenRect> first;
        for (int opening = 1; opening <= 5; ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening));
            session.key(dialog.keys);
            const std::string window = session.waitForWindow(dialog.title);
            ASSERT_NE(window, "");
            session.settle();
            const ScreenRect place = session.placeOf(window);
            if (!first)
                first = place;
            EXPECT_EQ(place, *first);
            EXPECT_EQ(transientFor(window), main);
            EXPECT_NE(session.property(window, "_NET_WM_WINDOW_TYPE").find("DIALOG"),
                      std::string::npos);
            session.key("Escape");
            ASSERT_TRUE(session.waitUntilGone(dialog.title));
        }
    }
}

// The main window has a fixed size: the window manager offers no maximising of it (openbox
// may still draw the button, disabled).
TEST_P(DesktopTest, TheFixedSizeMainWindowCannotBeMaximised) {
    const std::string main = startOnTestFiles();
    ASSERT_NE(main, "");
    if (!session.hasWindowManager())
        GTEST_SKIP() << "only a window manager offers maximising";
    const std::string actions = session.property(main, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_NE(actions.find("_NET_WM_ACTION_MOVE"), std::string::npos) << actions;
    EXPECT_EQ(actions.find("MAXIMIZE"), std::string::npos) << actions;
}

// A window manager may minimise a dialog whatever it offers (openbox does, and takes the main
// window with it): the dialog comes back, and the program with it, instead of vanishing.
TEST_P(DesktopTest, AMinimisedDialogComesBackWithTheProgram) {
    const std::string main = startOnTestFiles();
    ASSERT_NE(main, "");
    session.key("ctrl+l");
    const std::string dialog = session.waitForWindow("Export list");
    ASSERT_NE(dialog, "");
    session.x("xdotool windowminimize " + dialog);
    session.settle();
    EXPECT_TRUE(session.isShown(dialog));
    EXPECT_TRUE(session.isShown(main));
    session.key("Escape");
    EXPECT_TRUE(session.waitUntilGone("Export list"));
}

// A box at the start, and what comes after it: the settings error before the start notebook,
// the first of the two boxes of a missing help file before the second.
struct BoxCase {
    const char* name;
    const char* boxTitle;  // the box pressed with Enter
    const char* nextTitle; // the window that must still show afterwards
};
const BoxCase StartBoxes[] = {
    {"SettingsFileIsAFolder", "Settings", "Settings"},
    {"HelpFileMissing", "Help", "Help"},
};

// One press of Enter closes one box, however long the key is held: its repeats and its
// release do not reach the window that comes next.
TEST_P(DesktopTest, EnterHeldOnABoxClosesThatBoxOnly) {
    for (const BoxCase& c : StartBoxes) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        if (std::string(c.name) == "SettingsFileIsAFolder")
            std::filesystem::create_directory(folder.file("tarvo.ini"));
        else
            writeFile(folder.file("tarvo.ini"),
                      "[Profile]\nVersion=\"6\"\n[Extras]\nLanguageHelp=\"nohelp\"\n");
        session.startTarvo(folder.path().string());
        const std::string box = session.waitForWindow(c.boxTitle);
        ASSERT_NE(box, "");
        session.settle();
        // Longer than the keyboard waits before it repeats a key (660 ms on this server).
        session.holdKey("Return", 1.5);
        session.settle();
        EXPECT_FALSE(session.isShown(box));
        EXPECT_NE(session.waitForWindow(c.nextTitle, 3), "");
        EXPECT_TRUE(session.windowsTitled(MainTitle).empty() ||
                    std::string(c.name) == "HelpFileMissing");
        session.stopTarvo();
    }
}

// The window manager's frame around a window (left, right, top, bottom), none without one.
struct Extents {
    int left = 0, right = 0, top = 0, bottom = 0;
};
Extents frameExtents(DesktopSession& session, const std::string& window) {
    Extents e;
    const std::string text = session.property(window, "_NET_FRAME_EXTENTS");
    if (const auto at = text.find('='); at != std::string::npos)
        std::sscanf(text.c_str() + at + 1, " %d, %d, %d, %d", &e.left, &e.right, &e.top, &e.bottom);
    return e;
}

// The help viewer opens wholly on the screen, its frame included, also where Qt scales
// everything by two (it was 1600 x 1120 pixels there, on a smaller screen).
TEST_P(DesktopTest, TheHelpViewerOpensWhollyOnTheScreen) {
    for (const char* scale : {"1", "2"}) {
        SCOPED_TRACE(std::string("QT_SCALE_FACTOR=") + scale);
        writeProfile("[Notify]\nLoad=#00000000\n");
        session.startTarvo(settings(), {Data + "/mpeg1_l3_joint.mp3"},
                           {std::string("QT_SCALE_FACTOR=") + scale});
        const std::string main = session.waitForWindow(MainTitle);
        ASSERT_NE(main, "");
        session.settle();
        session.key("F1");
        std::string viewer;
        for (int i = 0; i < 50 && viewer.empty(); ++i) {
            for (const std::string& w : session.windowsTitled(MainTitle))
                if (w != main)
                    viewer = w;
            if (viewer.empty())
                session.settle(0.2);
        }
        ASSERT_NE(viewer, "");
        session.settle();
        const ScreenRect inside = session.placeOf(viewer);
        const Extents frame = frameExtents(session, viewer);
        EXPECT_GE(inside.x - frame.left, 0);
        EXPECT_GE(inside.y - frame.top, 0);
        EXPECT_LE(inside.x + inside.width + frame.right, 1280);
        EXPECT_LE(inside.y + inside.height + frame.bottom, 900);
        session.stopTarvo();
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopTest, ::testing::Values(true, false), nameOf);

} // namespace

namespace {

// Tarvo under a Wayland compositor (weston's headless backend), where the program learns no
// places of windows: it starts, its main window shows, and it ends as a logout ends it.
TEST(WaylandDesktop, TarvoShowsItsWindowUnderWeston) {
    TempDir work;
    const std::string runtime = work.file("runtime");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::filesystem::create_directories(work.file("settings"));
    writeFile(work.file("settings/tarvo.ini"),
              "[Profile]\nVersion=\"6\"\n[Notify]\nLoad=#00000000\n");
    const std::string log = work.file("tarvo.log");
    const std::string weston = "XDG_RUNTIME_DIR='" + runtime +
                               "' exec weston --backend=headless-backend.so --socket=tarvo-test "
                               "--width=1280 --height=900 >/dev/null 2>&1";
    const pid_t compositor = ::fork();
    if (compositor == 0) {
        ::setpgid(0, 0);
        ::execl("/bin/sh", "sh", "-c", weston.c_str(), nullptr);
        ::_exit(127);
    }
    for (int i = 0; i < 100 && !std::filesystem::exists(runtime + "/tarvo-test"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(runtime + "/tarvo-test")) << "weston did not start";
    // Qt's Wayland client keeps memory of its library to the end, which the leak check of the
    // sanitizer build would count against the program: that check is the other tests'.
    const std::string program = "ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR='" + runtime +
                                "' WAYLAND_DISPLAY=tarvo-test QT_QPA_PLATFORM=wayland " +
                                "TARVO_TEST_REPORT_WINDOWS=1 exec '" + TARVO_BIN_DIR +
                                "/tarvo' '-i" + work.file("settings") + "' '" + Data +
                                "/mpeg1_l3_joint.mp3' 2>'" + log + "'";
    const pid_t tarvo = ::fork();
    if (tarvo == 0) {
        ::execl("/bin/sh", "sh", "-c", program.c_str(), nullptr);
        ::_exit(127);
    }
    bool shown = false;
    for (int i = 0; i < 300 && !shown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shown = readFile(log).find("window shown [" + MainTitle + "]") != std::string::npos;
    }
    EXPECT_TRUE(shown) << readFile(log);
    ::kill(tarvo, SIGTERM);
    int status = -1;
    ::waitpid(tarvo, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(log);
    ::kill(-compositor, SIGTERM);
    ::waitpid(compositor, nullptr, 0);
}

} // namespace
