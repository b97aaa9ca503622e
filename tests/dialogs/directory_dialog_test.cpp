// The directory chooser of the English module walked as a person walks it, with the scripted
// user of the headless driver. The drives come from a mount table of the test's own: the root
// "/" and two folders of a fresh tree mounted as drives, so that every path is known.
#include "base/globals.h"
#include "dialogs/directory_dialog.h"
#include "platform/dos/drives.h"
#include "platform/dos/module.h"
#include "platform/headless/headless_driver.h"
#include "platform/pm/pmwin.h"
#include "support/english_screen_test.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

constexpr USHORT DriveList = 1001;
constexpr USHORT DirectoryList = 1002;
constexpr USHORT CurrentPath = 1003;

Strings itemsOf(HWND dialog, USHORT id) {
    HWND list = WinWindowFromID(dialog, id);
    LONG count = LONG(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)));
    Strings texts;
    for (LONG i = 0; i < count; ++i) {
        char text[PathBufferSize] = "";
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(i, sizeof text), MPFROMP(text));
        texts.emplace_back(text);
    }
    return texts;
}

// The text of the selected entry of a list or combo box, "" without a selection.
std::string selectedText(HWND dialog, USHORT id) {
    const ControlView view = HeadlessDriver::viewOf(dialog, id);
    if (view.selected.empty())
        return "";
    return itemsOf(dialog, id).at(std::size_t(view.selected.front()));
}

// What the person sees of the chooser at one moment.
struct Seen {
    std::string path;     // control 1003
    std::string drive;    // the selected drive
    Strings directories;  // list 1002
    std::string selected; // the selected directory
    bool listFocused = false;
};

class DirectoryDialogTest : public EnglishScreenTest {
protected:
    void SetUp() override {
        EnglishScreenTest::SetUp();
        ASSERT_NE(getcwd(startDirectory, sizeof startDirectory), nullptr);
        disk = tree.file("disk");
        usb = tree.file("usb");
        for (const char* folder : {"disk/Music/Rock", "disk/Music/jazz", "disk/Music/.hidden",
                                   "disk/Music/Rock/Live", "disk/Books", "usb/Podcasts"})
            fs::create_directories(tree.path() / folder);
        writeFile(tree.file("disk/Music/song.mp3"), "not really music");
        mountTable = tree.file("mounts");
        mount({"/", disk, usb});
    }
    void TearDown() override {
        setMountTableFile("");
        EXPECT_EQ(chdir(startDirectory), 0);
        EnglishScreenTest::TearDown();
    }

    // Writes the mount table with these mount points, in this order, and reads the drives
    // from it afresh.
    void mount(const Strings& mountPoints) {
        remount(mountPoints);
        setMountTableFile(mountTable);
    }
    // Changes the mount table while the drives listed last stay what drive numbers mean.
    void remount(const Strings& mountPoints) {
        std::string table;
        for (const std::string& point : mountPoints)
            table += "/dev/test " + point + " ext4 rw 0 0\n";
        writeFile(mountTable, table);
    }

    // Runs the chooser from start with a buffer of capacity bytes; the chosen path goes to
    // `chosen`.
    ULONG choose(const char* start, ULONG capacity = PathBufferSize) {
        std::vector<char> buffer(capacity, 'x');
        ULONG result = dialog.chooseDirectory(0, start, buffer.data(), capacity);
        chosen.assign(buffer.data(), strnlen(buffer.data(), capacity));
        EXPECT_EQ(driver.pendingSteps(), 0u) << "the chooser closed before the script ended";
        return result;
    }

    // A step that records what the person sees now.
    void look(Seen& seen) {
        driver.then([&seen](HWND d) {
            seen.path = HeadlessDriver::textOf(d, CurrentPath);
            seen.drive = selectedText(d, DriveList);
            seen.directories = itemsOf(d, DirectoryList);
            seen.selected = selectedText(d, DirectoryList);
            seen.listFocused = WinQueryFocus(HWND_DESKTOP) == WinWindowFromID(d, DirectoryList);
        });
    }

    // Double-clicks the directory of that name in list 1002.
    void enter(const std::string& name) {
        onItem(DirectoryList, name, [](HWND list, LONG i) { return inputEnter(list, i); });
    }
    // Chooses the drive of that mount point in list 1001.
    void chooseDrive(const std::string& mountPoint) {
        onItem(DriveList, mountPoint, [](HWND list, LONG i) { return inputSelect(list, i); });
    }
    // A step that does what the person does to the item of that text in list id.
    void onItem(USHORT id, const std::string& text, bool (*input)(HWND list, LONG index)) {
        driver.then([id, text, input](HWND d) {
            const Strings items = itemsOf(d, id);
            const auto found = std::find(items.begin(), items.end(), text);
            ASSERT_NE(found, items.end()) << text << " is not listed in control " << id;
            EXPECT_TRUE(input(WinWindowFromID(d, id), LONG(found - items.begin())));
        });
    }

    DirectoryDialog dialog;
    TempDir tree;
    std::string disk, usb, mountTable, chosen;
    char startDirectory[PATH_MAX] = "";
};

// Where the chooser opens for each kind of start path, what it lists there and what OK or
// Cancel gives back: a file opens its folder, with the subfolders that are not hidden; an
// empty or relative start path goes from the current directory; a folder that is not there
// is shown with nothing in it.
TEST_F(DirectoryDialogTest, TheStartPathDecidesWhereTheChooserOpens) {
    struct StartCase {
        const char* name;
        std::string workingDirectory; // "" leaves it as it is
        std::string start;
        USHORT button;
        std::string path; // the path shown, also what OK gives back
        std::string drive;
        Strings directories;
    };
    const Strings music = {"..", "jazz", "Rock"}; // no file, no ".hidden"
    const StartCase cases[] = {
        {"a file", "", disk + "/Music/song.mp3", DID_OK, disk + "/Music", disk, music},
        {"empty", usb + "/Podcasts", "", DID_OK, usb + "/Podcasts", usb, {".."}},
        {"relative", disk, "Music/", DID_OK, disk + "/Music", disk, music},
        {"not there", "", disk + "/Gone", DID_CANCEL, disk + "/Gone", disk, {}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.workingDirectory.empty()) {
            ASSERT_EQ(chdir(c.workingDirectory.c_str()), 0);
        }
        Seen seen;
        look(seen);
        driver.click(c.button);
        EXPECT_EQ(choose(c.start.c_str()), c.button == DID_OK ? 1u : 0u);
        EXPECT_EQ(seen.path, c.path);
        EXPECT_EQ(seen.drive, c.drive);
        EXPECT_EQ(seen.directories, c.directories);
        if (c.button == DID_OK) {
            EXPECT_EQ(chosen, c.path);
        }
    }
}

TEST_F(DirectoryDialogTest, EveryDriveIsListedByItsMountPointSorted) {
    Strings drives{"/"};
    for (int i = 0; i < 30; ++i) { // more than the 26 letters there were
        drives.push_back(tree.file("drive" + std::to_string(100 + i)));
        fs::create_directory(drives.back());
    }
    drives.push_back(disk);
    drives.push_back(usb);
    mount(drives);
    Strings listed;
    driver.then([&](HWND d) { listed = itemsOf(d, DriveList); }).click(DID_CANCEL);
    choose(usb.c_str());
    std::sort(drives.begin(), drives.end());
    EXPECT_EQ(listed, drives);
}

TEST_F(DirectoryDialogTest, EnteringASubfolderShowsItWithTheFocusOnItsFirstEntry) {
    Seen rock, root;
    enter("Rock");
    look(rock);
    driver.click(DID_OK);
    EXPECT_EQ(choose((disk + "/Music").c_str()), 1u);
    EXPECT_EQ(rock.path, disk + "/Music/Rock");
    EXPECT_EQ(rock.directories, (Strings{"..", "Live"}));
    EXPECT_EQ(rock.selected, "..");
    EXPECT_TRUE(rock.listFocused);
    EXPECT_EQ(chosen, disk + "/Music/Rock");

    // At the root a folder follows the separator without doubling it.
    mount({"/"});
    enter("tmp");
    look(root);
    driver.click(DID_OK);
    EXPECT_EQ(choose("/"), 1u);
    EXPECT_EQ(root.path, "/tmp");
    EXPECT_EQ(chosen, "/tmp");
}

// Enter on a subfolder opens it, as in file dialogs; the chooser stays open (OK takes the
// folder shown). Enter with nothing to open is the default button's.
TEST_F(DirectoryDialogTest, EnterOnASubfolderOpensItAndTheChooserStays) {
    Seen rock;
    onItem(DirectoryList, "Rock", [](HWND list, LONG i) {
        return WinSetFocus(HWND_DESKTOP, list) && inputSelect(list, i);
    });
    driver.pressKey(VK_NEWLINE);
    look(rock);
    driver.then([](HWND d) {
        WinSendDlgItemMsg(d, DirectoryList, LM_SELECTITEM, MPFROMSHORT(USHORT(LIT_NONE)), 0);
    });
    driver.pressKey(VK_NEWLINE);
    EXPECT_EQ(choose((disk + "/Music").c_str()), 1u);
    EXPECT_EQ(rock.path, disk + "/Music/Rock");
    EXPECT_TRUE(rock.listFocused);
    EXPECT_EQ(chosen, disk + "/Music/Rock");
}

TEST_F(DirectoryDialogTest, GoingUpAtAMountPointSelectsTheDriveThatHoldsTheFolderAbove) {
    Seen atMount, above;
    look(atMount);
    enter("..");
    look(above);
    driver.click(DID_OK);
    EXPECT_EQ(choose(disk.c_str()), 1u);
    EXPECT_EQ(atMount.drive, disk);
    EXPECT_EQ(atMount.directories, (Strings{"..", "Books", "Music"}));
    EXPECT_EQ(above.path, tree.path().string());
    EXPECT_EQ(above.drive, "/");
    EXPECT_EQ(chosen, tree.path().string());
}

TEST_F(DirectoryDialogTest, TheRootHasNoParentAndOneLevelBelowGoesBackToIt) {
    Seen root, below, again;
    look(root);
    enter("tmp");
    look(below);
    enter("..");
    look(again);
    driver.click(DID_CANCEL);
    mount({"/"});
    EXPECT_EQ(choose("/"), 0u);
    EXPECT_EQ(root.path, "/");
    EXPECT_EQ(std::count(root.directories.begin(), root.directories.end(), ".."), 0);
    EXPECT_EQ(below.path, "/tmp");
    EXPECT_EQ(below.directories.front(), "..");
    EXPECT_EQ(again.path, "/"); // the root keeps its separator
    EXPECT_EQ(again.directories, root.directories);
}

TEST_F(DirectoryDialogTest, AnotherDriveShowsItsMountPoint) {
    Seen seen;
    chooseDrive(usb);
    look(seen);
    driver.click(DID_OK);
    EXPECT_EQ(choose((disk + "/Music").c_str()), 1u);
    EXPECT_EQ(seen.path, usb);
    EXPECT_EQ(seen.drive, usb);
    EXPECT_EQ(seen.directories, (Strings{"..", "Podcasts"}));
    EXPECT_EQ(chosen, usb);
}

TEST_F(DirectoryDialogTest, ADriveThatFailsIsToldAndTheDriveShownBeforeComesBack) {
    ASSERT_EQ(chdir((disk + "/Books").c_str()), 0); // the current drive is the disk
    const std::string gone = tree.file("gone");     // a mount point that is not there
    mount({"/", disk, usb, gone});
    Seen invalid, notReady;
    chooseDrive(gone);
    look(invalid);
    // The USB drive is unmounted after the drives were listed.
    driver.then([this, gone](HWND) { remount({"/", disk, gone}); });
    chooseDrive(usb);
    look(notReady);
    driver.click(DID_CANCEL);
    driver.answerNextMessageBox(MBID_OK);
    driver.answerNextMessageBox(MBID_OK);
    EXPECT_EQ(choose((disk + "/Music/Rock").c_str()), 0u);

    ASSERT_EQ(driver.messageBoxes.size(), 2u);
    for (const ShownMessageBox& box : driver.messageBoxes) {
        EXPECT_EQ(box.caption, "ERROR");
        EXPECT_EQ(box.style, ULONG(MB_OK | MB_ERROR | MB_MOVEABLE));
    }
    EXPECT_EQ(driver.messageBoxes[0].text, "Invalid drive.");
    EXPECT_EQ(driver.messageBoxes[1].text, "Drive not ready.");
    // Back on the drive switched to last: its current directory, not the path reached on it.
    for (const Seen* seen : {&invalid, &notReady}) {
        EXPECT_EQ(seen->drive, disk);
        EXPECT_EQ(seen->path, disk + "/Books");
        EXPECT_EQ(seen->directories, Strings{".."});
    }
}

TEST_F(DirectoryDialogTest, APathThatWouldNotFitTheBufferIsRefusedWithABeep) {
    const std::string start = disk + "/Music";
    Seen seen;
    enter("Rock");
    look(seen);
    driver.click(DID_OK);
    // Room for the start path, the separator and three more characters: "Rock" does not fit.
    const ULONG capacity = ULONG(start.size() + 1 + 4);
    EXPECT_EQ(choose(start.c_str(), capacity), 1u);
    EXPECT_EQ(seen.path, start);
    EXPECT_EQ(driver.beeps, (std::vector<Beep>{{1000, 10}}));
    EXPECT_EQ(chosen, start);
}

TEST_F(DirectoryDialogTest, OnlyOkConfirmsAndEveryOtherCommandBeeps) {
    struct Case {
        const char* name;
        std::function<void(HeadlessDriver&)> end;
        ULONG result;
    };
    const Case cases[] = {
        {"OK", [](HeadlessDriver& d) { d.click(DID_OK); }, 1},
        {"Cancel", [](HeadlessDriver& d) { d.click(DID_CANCEL); }, 0},
        {"Esc", [](HeadlessDriver& d) { d.pressKey(VK_ESC); }, 0},
        {"Enter on OK", [](HeadlessDriver& d) { d.pressKey(VK_ENTER); }, 1},
        {"F3", [](HeadlessDriver& d) { d.pressKey(VK_F3); }, 0},
        {"close button", [](HeadlessDriver& d) { d.close(); }, 0},
    };
    for (const Case& c : cases) {
        driver.beeps.clear();
        // Another command first: it only beeps and the chooser stays.
        driver.then([](HWND d) { WinSendMsg(d, WM_COMMAND, MPFROMSHORT(3), 0); });
        c.end(driver);
        EXPECT_EQ(choose(disk.c_str()), c.result) << c.name;
        EXPECT_EQ(driver.beeps, (std::vector<Beep>{{1000, 10}})) << c.name;
    }
}

TEST_F(DirectoryDialogTest, ACloseWithoutACommandAfterAnEarlierOkReturnsZero) {
    driver.click(DID_OK);
    EXPECT_EQ(choose(disk.c_str()), 1u);
    driver.then([](HWND d) { WinSendMsg(d, WM_CLOSE, 0, 0); });
    EXPECT_EQ(choose(disk.c_str()), 0u);
    EXPECT_EQ(chosen, disk);
}

TEST_F(DirectoryDialogTest, TheChooserNeverChangesTheCurrentDirectory) {
    ASSERT_EQ(chdir(usb.c_str()), 0);
    enter("Music");
    chooseDrive("/");
    driver.click(DID_OK);
    EXPECT_EQ(choose(disk.c_str()), 1u);
    char now[PATH_MAX] = "";
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    EXPECT_EQ(std::string(now), usb);
}

} // namespace
