// Files and folders dragged from a file manager onto the main window, with each operation the
// keys choose, as the headless driver delivers them.
#include "main_window_fixture.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

using Strings = std::vector<std::string>;

// A web link or a text dragged from another program: not a file.
DragObject otherObject(const std::string& text) {
    return {"DRM_URL", "DRF_TEXT", "", text};
}

class DropTest : public MainWindowTest {
protected:
    // What the drop left in the window, read while it runs.
    void lookAtList(Strings& listed) {
        driver.then([&listed](HWND w) { listed = entries(w); });
    }
};

TEST_F(DropTest, OnlyTheDefaultOperationAndLinksMayDrop) {
    struct Case {
        const char* name;
        USHORT operation;
        USHORT indicator;
        USHORT replyOperation;
    };
    const Case cases[] = {
        {"no keys", DO_DEFAULT, DOR_DROP, DO_UNKNOWN},
        {"Ctrl+Shift (link)", DO_LINK, DOR_DROP, DO_UNKNOWN},
        {"Ctrl (copy)", DO_COPY, DOR_NODROPOP, 0},
        {"Shift (move)", DO_MOVE, DOR_NODROPOP, 0},
        {"unknown to the source", DO_UNKNOWN, DOR_NODROPOP, 0},
    };
    const std::string song = addMusic("mpeg1_l3_joint.mp3", "song.mp3");
    std::vector<Strings> listed(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        driver.then([](HWND w) { WinSendMsg(w, WM_COMMAND, MPFROMSHORT(mw::CmdClearList), 0); });
        driver.drop({song}, cases[i].operation);
        lookAtList(listed[i]);
    }
    driver.close();
    run();

    std::size_t record = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ASSERT_LT(record, driver.drags.size()) << c.name;
        const DragRecord& over = driver.drags[record++];
        EXPECT_EQ(over.message, DM_DRAGOVER) << c.name;
        EXPECT_EQ(over.reply, (DragReply{c.indicator, c.replyOperation, true, true})) << c.name;
        const bool drops = c.indicator == DOR_DROP;
        if (drops) {
            ASSERT_LT(record, driver.drags.size()) << c.name;
            const DragRecord& drop = driver.drags[record++];
            EXPECT_EQ(drop.message, DM_DROP) << c.name;
            EXPECT_EQ(drop.reply, (DragReply{DOR_DROP, DO_UNKNOWN, true, true})) << c.name;
        }
        EXPECT_EQ(listed[i], drops ? Strings{song} : Strings{}) << c.name;
    }
    EXPECT_EQ(record, driver.drags.size());
}

TEST_F(DropTest, TheLastObjectDecidesAtDragOverAndOnlyFilesAreAddedAtTheDrop) {
    const std::string a = addMusic("mpeg1_l3_joint.mp3", "a.mp3");
    const std::string b = addMusic("tag_v11_track.mp3", "b.mp3");
    Strings afterLastIsLink, afterFirstIsLink;
    // The last object is a web link: refused as a whole, nothing is added.
    driver.dropObjects({fileDragObject(a), otherObject("https://example.org/c.mp3")}, DO_DEFAULT);
    lookAtList(afterLastIsLink);
    // The first is a link, the last a file: taken, and only the file is added.
    driver.dropObjects({otherObject("https://example.org/c.mp3"), fileDragObject(b)}, DO_DEFAULT);
    lookAtList(afterFirstIsLink);
    driver.close();
    run();

    ASSERT_EQ(driver.drags.size(), 3u);
    EXPECT_EQ(driver.drags[0].reply.indicator, DOR_NEVERDROP);
    EXPECT_EQ(driver.drags[0].reply.operation, DO_UNKNOWN);
    EXPECT_EQ(driver.drags[1].reply.indicator, DOR_DROP);
    EXPECT_EQ(driver.drags[2].message, DM_DROP);
    EXPECT_EQ(driver.drags[2].reply.indicator, DOR_DROP); // the last object was a file
    EXPECT_TRUE(afterLastIsLink.empty());
    EXPECT_EQ(afterFirstIsLink, Strings{b});
    EXPECT_TRUE(driver.messageBoxes.empty()); // objects that are no files are passed over
}

TEST_F(DropTest, AFolderAndTwoFilesAreCountedTogetherWithoutWaitPointerOrWorkDirectory) {
    const std::string rock1 = addMusic("mpeg1_l3_joint.mp3", "Rock/one.mp3");
    const std::string rock2 = addMusic("tag_v11_track.mp3", "Rock/Live/two.mp3");
    addMusic("mpeg1_l3_mono.mp3", "Rock/cover.jpg");
    const std::string single1 = addMusic("mpeg1_l2_stereo.mp3", "Singles/x.mp3");
    const std::string single2 = addMusic("mpeg2_l3_joint.mp3", "Singles/y.mp3");
    configure([](AppSettings& s) { s.setInt(SettingNotifyStyle, NotifyStyleMessageBox); });
    driver.answerNextMessageBox(MBID_OK);
    Strings listed;
    std::string title, shownTitle;
    driver.drop({music() + "/Rock", single1, single2}, DO_DEFAULT);
    driver.then([&](HWND w) {
        listed = entries(w);
        title = textOf(w, 0);
        shownTitle = textOf(w, mw::IdTitle);
    });
    driver.close();
    run();

    EXPECT_EQ(listed, (Strings{rock2, rock1, single1, single2}));
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Files added");
    EXPECT_EQ(driver.messageBoxes[0].text, "4 files were added to the list.");
    // The scan showed its progress in the title, which is the program's own again.
    EXPECT_NE(
        std::find(driver.titles.begin(), driver.titles.end(), "Scanning " + music() + "/Rock"),
        driver.titles.end());
    EXPECT_EQ(title, "Tarvo 2.52");
    EXPECT_EQ(shownTitle, "Intro"); // entry 0 was selected and shown
    EXPECT_TRUE(driver.pointers.empty());
    EXPECT_EQ(readFileBytes(profile()).find("Work=\"" + music()), std::string::npos);
}

TEST_F(DropTest, WhatIsNeitherFileNorFolderIsToldAndTheOtherObjectsAreStillAdded) {
    const std::string song = addMusic("mpeg1_l3_joint.mp3", "song.mp3");
    const std::string pipe = music() + "/a pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string gone = music() + "/gone.mp3";
    // Files whose paths are too long for the list: names of 240 characters.
    const std::string longName = addMusic("mpeg1_l3_mono.mp3", std::string(240, 'n') + ".mp3");
    const std::string longer = addMusic("mpeg1_l3_mono.mp3", std::string(241, 'n') + ".mp3");
    Strings listed;
    driver.drop({pipe, longer, gone, song, longName}, DO_DEFAULT);
    lookAtList(listed);
    driver.close();
    for (int i = 0; i < 3; ++i)
        driver.answerNextMessageBox(MBID_OK);
    run();

    EXPECT_EQ(listed, Strings{song});
    ASSERT_EQ(driver.messageBoxes.size(), 3u);
    const char* tail = " is neither a file nor a directory, or cannot be read (error ";
    EXPECT_EQ(driver.messageBoxes[0].text, pipe + tail + "0).");
    EXPECT_EQ(driver.messageBoxes[1].text, gone + tail + std::to_string(ENOENT) + ").");
    // The long paths are left out whole (cut, they would name other files) and told together
    // once the drop is done, the first of them in the list's order.
    EXPECT_EQ(driver.messageBoxes[2].text,
              "Paths longer than 259 bytes were not listed: 2, the first of them " + longName +
                  ".");
    for (const ShownMessageBox& box : driver.messageBoxes)
        EXPECT_EQ(box.caption, "Error");
}

// A drop goes into the list in one batch: a file named by two objects, and again by the folder
// of a third, is listed and counted once, and files listed before are not counted again.
TEST_F(DropTest, WhatSeveralObjectsNameTwiceIsListedAndCountedOnce) {
    const std::string one = addMusic("mpeg1_l3_joint.mp3", "Rock/one.mp3");
    const std::string two = addMusic("tag_v11_track.mp3", "Rock/two.mp3");
    const std::string three = addMusic("mpeg1_l2_stereo.mp3", "three.mp3");
    configure([](AppSettings& s) { s.setInt(SettingNotifyStyle, NotifyStyleMessageBox); });
    driver.answerNextMessageBox(MBID_OK);
    driver.answerNextMessageBox(MBID_OK);
    Strings listed;
    driver.drop({two}, DO_DEFAULT);
    driver.drop({one, one, music() + "/Rock", three, two}, DO_DEFAULT);
    lookAtList(listed);
    driver.close();
    run();

    EXPECT_EQ(listed, (Strings{one, two, three}));
    ASSERT_EQ(driver.messageBoxes.size(), 2u);
    EXPECT_EQ(driver.messageBoxes[0].text, "1 file was added to the list.");
    EXPECT_EQ(driver.messageBoxes[1].text, "2 files were added to the list.");
}

} // namespace
