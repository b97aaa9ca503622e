// Loading what an unkind tree holds: pipes and devices beside the music, entries that change
// between the walk and their selection, and paths that do not fit an entry of the list.
#include "main_window_fixture.h"
#include "mainwindow/file_list.h"
#include "support/special_files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Strings = std::vector<std::string>;

class HostileLoad : public MainWindowTest {};

std::string notAFileText(const std::string& path, int error) {
    return path + " is neither a file nor a directory, or cannot be read (error " +
           std::to_string(error) + ").";
}

// A "*.mp3" FIFO, links to /dev/null and to a block device were listed as files (and a later
// Apply to all wrote through them). Inside a walk they are passed over as hidden entries are.
TEST_F(HostileLoad, AWalkListsOnlyRegularFiles) {
    std::string song = addMusic("mpeg1_l3_joint.mp3", "song.mp3");
    ASSERT_EQ(mkfifo((music() + "/pipe.mp3").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", music() + "/null.mp3");
    if (std::string device = anyBlockDevice(); !device.empty())
        fs::create_symlink(device, music() + "/disk.mp3");
    driver.then([&](HWND w) { EXPECT_EQ(entries(w), Strings{song}); });
    driver.close();
    run(music().c_str());
    EXPECT_TRUE(driver.messageBoxes.empty());
}

// Given directly, through the file dialog, something other than a regular file gets the box of
// string 104 and is not listed (the dialog added whatever it was handed).
TEST_F(HostileLoad, TheFileDialogListsOnlyRegularFiles) {
    std::string song = addMusic("mpeg1_l3_joint.mp3", "song.mp3");
    std::string pipe = music() + "/pipe.mp3";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string null = music() + "/null.mp3";
    fs::create_symlink("/dev/null", null);
    driver.pickFiles({song, pipe, null});
    driver.click(mw::CmdAddFiles).then([&](HWND w) { EXPECT_EQ(entries(w), Strings{song}); });
    driver.close();
    run();
    ASSERT_EQ(driver.messageBoxes.size(), 2u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Error");
    EXPECT_EQ(driver.messageBoxes[0].text, notAFileText(pipe, 0));
    EXPECT_EQ(driver.messageBoxes[1].text, notAFileText(null, 0));
}

// A listed file that became a FIFO before it was selected is not opened: its box, and its
// entry leaves the list as a vanished file's does.
TEST_F(HostileLoad, AListedFileThatIsNoLongerARegularFileLeavesTheList) {
    std::string first = addMusic("mpeg1_l3_joint.mp3", "a.mp3");
    std::string second = addMusic("tag_v11_track.mp3", "b.mp3");
    driver.then([&](HWND) {
        fs::remove(second);
        ASSERT_EQ(mkfifo(second.c_str(), 0600), 0);
    });
    driver.select(mw::IdFileList, 1).then([&](HWND w) {
        EXPECT_EQ(entries(w), Strings{first});
        EXPECT_EQ(textOf(w, mw::IdFileCount), "1 file");
    });
    driver.close();
    run(music().c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].text, notAFileText(second, 0));
}

// The saved work directory was cut to 259 bytes, a path that does not exist. It is stored
// whole. The files below it do not fit an entry of the list: one box tells how many were not
// listed and names the first, instead of leaving them out in silence.
TEST_F(HostileLoad, PathsLongerThanAnEntryAreToldOnceAndTheWorkDirectoryIsKeptWhole) {
    std::string deep = music() + "/" + std::string(240, 'd');
    std::string fits = addMusic("mpeg1_l3_joint.mp3", "a.mp3");
    std::string first = addMusic("mpeg1_l3_joint.mp3", std::string(240, 'd') + "/b.mp3");
    addMusic("mpeg1_l3_joint.mp3", std::string(240, 'd') + "/c.mp3");
    ASSERT_GT(first.size(), std::size_t(MaxPathLength));
    driver.then([&](HWND w) {
        EXPECT_EQ(entries(w), Strings{fits});
        EXPECT_EQ(loadPath(*currentApplication(), deep.c_str()), 0u);
        EXPECT_STREQ(currentApplication()->settings->getString(SettingWorkDirectory), deep.c_str());
    });
    driver.close();
    run(music().c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 2u);
    for (const auto& box : driver.messageBoxes) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, "Paths longer than 259 bytes were not listed: 2, the first of them " +
                                first + ".");
    }
    EXPECT_NE(readFileBytes(profile()).find("Work=\"" + deep + "\""), std::string::npos);
}

} // namespace
