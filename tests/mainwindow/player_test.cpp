// Play file (command 65): the selected file handed to the player of setting 8 through the
// shell. A recording script stands in for the player and writes down every argument it got.
#include "main_window_fixture.h"
#include "mainwindow/commands.h"
#include "mainwindow/player_command.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

using Strings = std::vector<std::string>;

TEST(PlayerCommandLine, TheFirstFileCodeBecomesTheQuotedPathAndTheRestStaysAsWritten) {
    struct Case {
        const char* player;
        const char* path;
        const char* line;
    };
    const Case cases[] = {
        {"$f", "/m/a.mp3", "'/m/a.mp3'"},
        {"mpv --no-video $f --loop", "/m/a.mp3", "mpv --no-video '/m/a.mp3' --loop"},
        {"mpv \"$f\"", "/m/a.mp3", "mpv '/m/a.mp3'"}, // the person's quotes go
        {"mpv '$f' &", "/m/a.mp3", "mpv '/m/a.mp3' &"},
        {"mpv --file=\"$f\"", "/m/a.mp3", "mpv --file='/m/a.mp3'"},
        {"mpv \"$f'", "/m/a.mp3", "mpv \"'/m/a.mp3''"},             // no pair of quotes: kept
        {"play $f $f", "/m/a.mp3", "play '/m/a.mp3' $f"},           // only the first
        {"audacious --enqueue", "/m/a.mp3", "audacious --enqueue"}, // no file at all
        {"$f", "/m/it's.mp3", "'/m/it'\\''s.mp3'"},
        {"$f", "/m/$(rm -rf x) `y` \"z\"\n.mp3", "'/m/$(rm -rf x) `y` \"z\"\n.mp3'"},
        {"", "/m/a.mp3", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playerCommandLine(c.player, c.path), c.line) << c.player << " / " << c.path;
}

// What the recording script received: each argument, or nothing when it did not run within
// the time given (the player runs on its own, so the test waits for it).
std::optional<Strings> receivedArguments(const fs::path& record, int milliseconds = 10000) {
    const fs::path count = record.string() + ".count";
    for (int i = 0; i < milliseconds / 10 && !fs::exists(count); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fs::exists(count))
        return std::nullopt;
    Strings arguments;
    const int n = std::stoi(readFileBytes(count.string()));
    for (int i = 1; i <= n; ++i)
        arguments.push_back(readFileBytes(record.string() + "." + std::to_string(i)));
    return arguments;
}

class PlayerTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        recorder = (root / "record-player").string();
        record = root / "received";
        writeScript(recorder, record);
    }

    // A script that writes each of its arguments to record.N, then the count to record.count.
    static void writeScript(const std::string& path, const fs::path& record) {
        std::ofstream script(path);
        script << "#!/bin/sh\n"
               << "i=0\n"
               << "for argument; do\n"
               << "  i=$((i + 1))\n"
               << "  printf '%s' \"$argument\" > '" << record.string() << ".'$i\n"
               << "done\n"
               << "echo $i > '" << record.string() << ".tmp'\n"
               << "/bin/mv '" << record.string() << ".tmp' '" << record.string() << ".count'\n";
        script.close();
        fs::permissions(path, fs::perms::owner_all);
    }

    void setPlayer(const std::string& command) {
        configure([&](AppSettings& s) { s.setString(SettingPlayerCommand, command.c_str()); });
    }

    // Starts the program on file, presses F5 and closes the window.
    void play(const std::string& file) {
        driver.pressKey(VK_F5).close();
        run(file.c_str());
    }

    std::string recorder;
    fs::path record;
};

// A name with blanks, both quotes, a command substitution, shell operators and a newline.
const char* const HostileName = "it's a \"song\" $(touch PWNED) `touch PWNED` ;|&<>*\nnext.mp3";

TEST_F(PlayerTest, EveryWayOfWritingTheFileCodeGivesThePathAsOneUnchangedArgument) {
    struct Case {
        const char* name;
        std::string player; // after the script's path
        Strings arguments;  // what the script gets; "@" is the file's path
    };
    const Case cases[] = {
        {"alone", " $f", {"@"}},
        {"in double quotes", " \"$f\"", {"@"}},
        {"in single quotes", " '$f'", {"@"}},
        {"in the middle", " --before $f --after", {"--before", "@", "--after"}},
        {"absent", " --no-file", {"--no-file"}},
    };
    const std::string song = addMusic("mpeg1_l3_joint.mp3", HostileName);
    for (const Case& c : cases) {
        fs::remove_all(root / "received.count");
        setPlayer(recorder + c.player);
        play(song);
        Strings expected = c.arguments;
        std::replace(expected.begin(), expected.end(), std::string("@"), song);
        EXPECT_EQ(receivedArguments(record), expected) << c.name;
        EXPECT_TRUE(driver.messageBoxes.empty()) << c.name;
    }
    EXPECT_FALSE(fs::exists(root / "PWNED"));
    EXPECT_FALSE(fs::exists("PWNED"));
}

TEST_F(PlayerTest, TheFileIsOpenedAgainAfterThePlayerStarted) {
    const std::string song = addMusic("tag_v11_track.mp3", "song.mp3");
    setPlayer(recorder + " \"$f\"");
    std::string before, after;
    bool current = false;
    driver.then([&](HWND w) {
        before = textOf(w, mw::IdTitle);
        // Changed on disk while the window shows the old tag.
        AudioFile other(song.c_str());
        std::snprintf(other.tag.title, sizeof other.tag.title, "%s", "Changed");
        ASSERT_TRUE(other.writeTag(TagPadding::Zeros).succeeded());
    });
    driver.pressKey(VK_F5).then([&](HWND w) {
        after = textOf(w, mw::IdTitle);
        current = currentApplication()->currentFile != nullptr;
    });
    driver.close();
    run(song.c_str());
    EXPECT_EQ(before, "Intro");
    EXPECT_EQ(after, "Changed");
    EXPECT_TRUE(current);
    EXPECT_EQ(receivedArguments(record), Strings{song});
}

TEST_F(PlayerTest, AShellThatCannotBeStartedIsToldWithTheCommandLine) {
    const std::string song = addMusic("mpeg1_l3_joint.mp3", "song.mp3");
    setPlayer("mpv \"$f\"");
    bool current = false;
    driver.then([&](HWND) {
        startPlayer(*currentApplication(), "/no/such/shell");
        current = currentApplication()->currentFile != nullptr;
    });
    driver.answerNextMessageBox(MBID_OK);
    driver.close();
    run(song.c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Error");
    EXPECT_EQ(driver.messageBoxes[0].text,
              "Could not start the player with mpv '" + song + "' (No such file or directory).");
    EXPECT_EQ(driver.messageBoxes[0].style, 0x4040u);
    EXPECT_TRUE(current);
}

// Without a player set, the desktop's default application opens the file where xdg-open is
// installed; else a box says how to set a player. PATH holds only a folder of the test's own.
class NoPlayerTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        const char* path = std::getenv("PATH");
        oldPath = path != nullptr ? path : "";
        bin = root / "bin";
        fs::create_directories(bin);
        ::setenv("PATH", bin.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        PlayerTest::TearDown();
    }
    std::string oldPath;
    fs::path bin;
};

TEST_F(NoPlayerTest, TheDesktopsDefaultApplicationOpensTheFile) {
    writeScript((bin / "xdg-open").string(), record);
    const std::string song = addMusic("mpeg1_l3_joint.mp3", HostileName);
    play(song);
    EXPECT_EQ(receivedArguments(record), Strings{song});
    EXPECT_TRUE(driver.messageBoxes.empty());
}

TEST_F(NoPlayerTest, WithoutADefaultApplicationABoxSaysHowToSetAPlayer) {
    // One that cannot be run does not count.
    std::ofstream((bin / "xdg-open").string()) << "#!/bin/sh\n";
    const std::string song = addMusic("mpeg1_l3_joint.mp3", "song.mp3");
    driver.answerNextMessageBox(MBID_OK);
    play(song);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Error");
    EXPECT_EQ(driver.messageBoxes[0].text,
              "No player is set, and xdg-open (which opens a file in the desktop's default "
              "application) is not installed. Enter a player command under File > Settings on "
              "the Extras page, for example: mpv \"$f\"");
    EXPECT_FALSE(receivedArguments(record, 200).has_value());
}

// When the desktop would open MP3 files with Tarvo itself (its desktop entry is the default
// for audio/mpeg where no player is installed), no second Tarvo starts: a box says that no
// player is set and how to set one.
TEST_F(NoPlayerTest, WhereTheDesktopWouldOpenTarvoItselfABoxSaysHowToSetAPlayer) {
    writeScript((bin / "xdg-open").string(), record);
    const std::string mime = (bin / "xdg-mime").string();
    std::ofstream(mime) << "#!/bin/sh\n"
                        << "[ \"$1 $2 $3\" = 'query default audio/mpeg' ] && "
                        << "echo org.tarvo.Tarvo.desktop\n";
    fs::permissions(mime, fs::perms::owner_all);
    const std::string song = addMusic("mpeg1_l3_joint.mp3", "song.mp3");
    driver.answerNextMessageBox(MBID_OK);
    play(song);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].text,
              "No player is set, and the desktop opens MP3 files with Tarvo itself. Enter a player "
              "command under File > Settings on the Extras page, for example: mpv \"$f\"");
    EXPECT_FALSE(receivedArguments(record, 200).has_value());
}

// A player command that the shell cannot run ends at once with status 127 (not found) or 126
// (not executable): a box names the command and the reason, where nothing appeared before.
TEST_F(PlayerTest, APlayerThatCannotRunIsToldWithTheCommandAndTheReason) {
    const std::string song = addMusic("mpeg1_l3_joint.mp3", "song.mp3");
    const std::string notExecutable = (root / "not-executable").string();
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    const struct {
        std::string player, reason;
    } cases[] = {
        {"no-such-player-of-tarvo", "the shell found no such program"},
        {notExecutable, "the program cannot be run: it is not executable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        setPlayer(c.player + " \"$f\"");
        driver.messageBoxes.clear();
        driver.answerNextMessageBox(MBID_OK);
        // The watch looks at the player every tenth of a second.
        driver.pressKey(VK_F5);
        for (int i = 0; i < 30; ++i)
            driver.wait(100);
        driver.close();
        run(song.c_str());
        ASSERT_EQ(driver.messageBoxes.size(), 1u);
        EXPECT_EQ(driver.messageBoxes[0].caption, "Error");
        EXPECT_EQ(driver.messageBoxes[0].text, "Could not start the player with " + c.player +
                                                   " '" + song + "' (" + c.reason + ").");
    }
}

// A player that runs is not told about.
TEST_F(PlayerTest, APlayerThatRunsIsNotTold) {
    const std::string song = addMusic("mpeg1_l3_joint.mp3", "song.mp3");
    setPlayer(recorder + " \"$f\"");
    driver.pressKey(VK_F5);
    for (int i = 0; i < 10; ++i)
        driver.wait(100);
    driver.close();
    run(song.c_str());
    EXPECT_EQ(receivedArguments(record), Strings{song});
    EXPECT_TRUE(driver.messageBoxes.empty());
}

TEST_F(PlayerTest, WithoutAFileNothingIsStarted) {
    setPlayer(recorder + " \"$f\"");
    driver.pressKey(VK_F5).close();
    run();
    EXPECT_FALSE(receivedArguments(record, 200).has_value());
    EXPECT_TRUE(driver.messageBoxes.empty());
}

} // namespace
