// The error boxes the main window shows for what the audio file model reports: a file without
// a frame header, one that cannot be opened, a tag that cannot be written or removed, and the
// genres file.
#include "main_window_fixture.h"
#include "support/file_size_limit.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

using Boxes = std::vector<std::pair<std::string, std::string>>;

class AudioReportTest : public MainWindowTest {
protected:
    // Caption and text of every box the user saw, in order.
    Boxes boxes() const {
        Boxes seen;
        for (const auto& box : driver.messageBoxes)
            seen.emplace_back(box.caption, box.text);
        return seen;
    }
    std::string writeGenres(const std::string& text) {
        std::string path = (root / "my genres.txt").string();
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(AudioReportTest, AFileWithoutAFrameHeaderIsReportedWithItsPath) {
    std::string path = addMusic("garbage.mp3", "Noise.mp3");
    driver.then([&](HWND w) { EXPECT_EQ(textOf(w, mw::IdPanelFrame), "No valid MPEG header"); });
    driver.close();
    run(path.c_str());
    EXPECT_EQ(boxes(), (Boxes{{"File error", path + " has no valid MPEG audio header."}}));
    EXPECT_EQ(driver.messageBoxes.at(0).style, 0x4040u);
}

// The start path loads with the window on the screen: behind the first file's warning the count
// already tells what was loaded.
TEST_F(AudioReportTest, TheCountOfALoadIsShownBehindTheFirstFilesWarning) {
    addMusic("garbage.mp3", "a.mp3");
    addMusic("mpeg1_l3_joint.mp3", "b.mp3");
    std::string countBehindTheBox;
    bool listEnabled = false;
    driver.onMessageBox = [&](const ShownMessageBox& box) {
        countBehindTheBox = textOf(box.owner, mw::IdFileCount);
        listEnabled = isEnabled(box.owner, mw::IdFileList);
    };
    driver.close();
    run(music().c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(countBehindTheBox, "2 files");
    EXPECT_TRUE(listEnabled);
}

TEST_F(AudioReportTest, SettingSixSilencesTheInvalidStreamWarning) {
    std::string path = addMusic("garbage.mp3", "Noise.mp3");
    configure([](AppSettings& s) { s.setFlag(SettingNoInvalidMp3Warning, 1); });
    driver.then([&](HWND w) { EXPECT_EQ(textOf(w, mw::IdPanelFrame), "No valid MPEG header"); });
    driver.close();
    run(path.c_str());
    EXPECT_TRUE(driver.messageBoxes.empty());
}

// A listed file that turned into a link to itself exists but cannot be opened (ELOOP stops
// root too): it is reported with the system's error number and stays listed.
TEST_F(AudioReportTest, AFileThatCannotBeOpenedIsReportedAndStaysListed) {
    std::string a = addMusic("mpeg1_l3_joint.mp3", "a.mp3");
    std::string b = addMusic("mpeg1_l3_mono.mp3", "b.mp3");
    driver.then([&](HWND) {
        fs::remove(b);
        fs::create_symlink(b, b);
    });
    driver.select(mw::IdFileList, 1).then([&](HWND w) {
        EXPECT_EQ(entries(w), (std::vector<std::string>{a, b}));
        EXPECT_EQ(textOf(w, mw::IdFileCount), "2 files");
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(boxes(), (Boxes{{"File error",
                               "Could not open " + b + " (Too many levels of symbolic links)."}}));
}

// The file may not grow (RLIMIT_FSIZE): the appended tag fails, is cut off again, and the box
// names the file and the system's reason.
TEST_F(AudioReportTest, ATagThatCannotBeWrittenIsReportedWithTheReason) {
    std::string path = addMusic("mpeg1_l3_joint.mp3", "Song.mp3");
    std::string before = readFileBytes(path);
    std::optional<FileSizeLimit> limit;
    driver.type(mw::IdTitle, "New").then([&](HWND) { limit.emplace(before.size()); });
    driver.click(mw::CmdSaveTag).then([&](HWND w) {
        limit.reset();
        EXPECT_EQ(textOf(w, mw::IdTagState), "No tag");
    });
    driver.close();
    run(path.c_str());
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(boxes(), (Boxes{{"File error", "Could not write the tag of " + path + ": " +
                                                 std::strerror(EFBIG) + "."}}));
}

// Another program stripped the tag after it was shown: saving would overwrite audio.
TEST_F(AudioReportTest, ATagThatVanishedIsNotOverwrittenAndSaysWhy) {
    std::string path = addMusic("tag_v11_track.mp3", "Tagged.mp3");
    std::string stripped;
    driver.then([&](HWND) {
        fs::resize_file(path, fs::file_size(path) - 128);
        stripped = readFileBytes(path);
    });
    driver.click(mw::CmdSaveTag).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "No tag");
    });
    driver.close();
    run(path.c_str());
    EXPECT_EQ(readFileBytes(path), stripped);
    EXPECT_EQ(boxes(), (Boxes{{"File error", "Could not write the tag of " + path +
                                                 ": the file has changed since it was read."}}));
}

// The file became immutable after it was shown (chattr +i, which holds for root): the removal
// cannot open it for writing and says so with the error number.
TEST_F(AudioReportTest, ATagThatCannotBeRemovedIsReported) {
    std::string path = addMusic("tag_v11_track.mp3", "Tagged.mp3");
    std::string before = readFileBytes(path);
    bool immutable = false;
    driver.then([&](HWND) {
        immutable = std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) == 0;
    });
    driver.click(mw::CmdRemoveTag).then([&](HWND) {
        if (immutable)
            std::system(("chattr -i '" + path + "'").c_str());
    });
    driver.close();
    run(path.c_str());
    if (!immutable)
        GTEST_SKIP() << "chattr +i does not work here";
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(boxes(),
              (Boxes{{"File error", "Could not open " + path + " (Operation not permitted)."}}));
}

TEST_F(AudioReportTest, AGenresFileThatCannotBeReadIsReportedAtStart) {
    std::string missing = (root / "no genres.txt").string();
    configure([&](AppSettings& s) { s.setString(SettingGenresFile, missing.c_str()); });
    driver.then([&](HWND w) { EXPECT_EQ(genreText(w), "(no genre)"); });
    driver.close();
    run();
    EXPECT_EQ(boxes(), (Boxes{{"Genres", "Could not read the genres file " + missing +
                                             " (error 2). Genre numbers are shown without "
                                             "names."}}));
}

// A FIFO as the genres file hung the start, which then did not even end on SIGTERM. It is
// told as a genres file that cannot be read, with its own reason (EINVAL, not the ENOENT of the
// name beside the program), and the window starts.
TEST_F(AudioReportTest, AFifoAsTheGenresFileIsToldAndTheWindowStarts) {
    std::string fifo = (root / "genres fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    configure([&](AppSettings& s) { s.setString(SettingGenresFile, fifo.c_str()); });
    driver.then([&](HWND w) { EXPECT_EQ(genreText(w), "(no genre)"); });
    driver.close();
    run();
    EXPECT_EQ(boxes(), (Boxes{{"Genres", "Could not read the genres file " + fifo + " (error " +
                                             std::to_string(EINVAL) +
                                             "). Genre numbers are shown without names."}}));
}

TEST_F(AudioReportTest, EachGenreDefinedAgainIsReportedWithItsLine) {
    std::string genres = writeGenres("Blues\n0 Again\nJazz\n1 Twice\n");
    configure([&](AppSettings& s) { s.setString(SettingGenresFile, genres.c_str()); });
    driver.close();
    run();
    EXPECT_EQ(
        boxes(),
        (Boxes{{"Genres", "Genre 0 is defined again in line 2; the first definition stays."},
               {"Genres", "Genre 1 is defined again in line 4; the first definition stays."}}));
}

} // namespace
