// What the person typed into the tag fields and has not saved: the mark in the title bar, the
// question every way of leaving the shown file asks (Save, Discard, Cancel), what keeps the
// edits, and the comment's room beside a track.
#include "audio/audio_file.h"
#include "batch/plan_dialog.h"
#include "main_window_fixture.h"
#include "mainwindow/leave_file.h"

namespace {

using Strings = std::vector<std::string>;

constexpr const char* Marked = "*Tarvo 2.52";

class EditsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        first = addMusic("tag_v11_track.mp3", "1 Intro.mp3");
        second = addMusic("tag_v10_full_comment.mp3", "2 Second.mp3");
        firstBytes = readFileBytes(first);
    }
    std::string first, second, firstBytes;
};

TEST_F(EditsTest, TheTitleBarMarksUnsavedEdits) {
    driver.then([](HWND w) { EXPECT_EQ(textOf(w, 0), "Tarvo 2.52"); });
    driver.type(mw::IdArtist, "Typed").then([](HWND w) { EXPECT_EQ(textOf(w, 0), Marked); });
    driver.type(mw::IdArtist, "The Band").then([](HWND w) {
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52") << "as it was shown again";
    });
    driver.select(mw::IdGenre, 0).then([](HWND w) { EXPECT_EQ(textOf(w, 0), Marked); });
    driver.chooseMenu(mw::CmdApplyTagToAll).click(plan_dialog::CmdCancel).then([](HWND w) {
        EXPECT_EQ(textOf(w, 0), Marked) << "reading the list for a plan keeps the mark";
    });
    driver.click(mw::CmdSaveTag).then([](HWND w) { EXPECT_EQ(textOf(w, 0), "Tarvo 2.52"); });
    driver.spin(mw::IdTrack, +1).then([](HWND w) { EXPECT_EQ(textOf(w, 0), Marked); });
    driver.chooseMenu(mw::CmdNextFile).then([](HWND w) {
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52") << "Next saves, as it always did";
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(AudioFile(first.c_str()).tag.track, 8);
}

// One way of leaving the shown file, what it leads to, and what shows that it happened.
struct Leaving {
    const char* name;
    std::function<void(HeadlessDriver&)> leave;
    bool closes;                    // the window closes when the person goes on
    std::function<bool(HWND)> left; // true once the shown file has been left
};

struct LeavingCase {
    Leaving way;
    USHORT answer; // leave_dialog::CmdSave, CmdDiscard or CmdCancel
};

std::string caseName(const ::testing::TestParamInfo<LeavingCase>& info) {
    const USHORT answer = info.param.answer;
    return std::string(info.param.way.name) + (answer == leave_dialog::CmdSave      ? "Save"
                                               : answer == leave_dialog::CmdDiscard ? "Discard"
                                                                                    : "Cancel");
}

bool secondShown(HWND w) {
    return selectedEntry(w) == 1;
}
bool listEmpty(HWND w) {
    return entries(w).empty();
}
bool firstGone(HWND w) {
    return entries(w).size() == 1;
}

const Leaving Ways[] = {
    {"ChooseAnother", [](HeadlessDriver& d) { d.select(mw::IdFileList, 1); }, false, secondShown},
    {"ClearList", [](HeadlessDriver& d) { d.chooseMenu(mw::CmdClearList); }, false, listEmpty},
    {"RemoveEntry", [](HeadlessDriver& d) { d.chooseMenu(mw::CmdRemoveEntry); }, false, firstGone},
    {"CloseButton", [](HeadlessDriver& d) { d.close(); }, true, nullptr},
    {"F3", [](HeadlessDriver& d) { d.pressKey(VK_F3); }, true, nullptr},
    {"CtrlQ", [](HeadlessDriver& d) { d.pressChar('q', KC_CTRL); }, true, nullptr},
    {"CloseCommand", [](HeadlessDriver& d) { d.click(mw::CmdClose); }, true, nullptr},
};

std::vector<LeavingCase> everyCase() {
    std::vector<LeavingCase> cases;
    for (const Leaving& way : Ways)
        for (USHORT answer :
             {leave_dialog::CmdSave, leave_dialog::CmdDiscard, leave_dialog::CmdCancel})
            cases.push_back({way, answer});
    return cases;
}

class LeavingTheShownFile : public EditsTest, public ::testing::WithParamInterface<LeavingCase> {};

// Save writes the fields and goes on, Discard goes on and writes nothing, Cancel goes back to
// the fields as they were left and nothing happens.
TEST_P(LeavingTheShownFile, AsksFirst) {
    const LeavingCase& c = GetParam();
    driver.type(mw::IdArtist, "Typed");
    c.way.leave(driver);
    driver.then([](HWND d) {
        EXPECT_EQ(textOf(d, 0), "Unsaved changes");
        EXPECT_EQ(textOf(d, leave_dialog::IdQuestion),
                  "Save the changes to the tag of 1 Intro.mp3?");
        EXPECT_TRUE(HeadlessDriver::viewOf(d, leave_dialog::CmdSave).isDefault);
    });
    driver.click(c.answer);
    bool goesOn = c.answer != leave_dialog::CmdCancel;
    if (!goesOn || !c.way.closes) {
        driver.then([&](HWND w) {
            if (goesOn) {
                EXPECT_TRUE(c.way.left(w));
                EXPECT_EQ(textOf(w, 0), "Tarvo 2.52");
            } else {
                EXPECT_FALSE(c.way.left != nullptr && c.way.left(w));
                EXPECT_EQ(selectedEntry(w), 0);
                EXPECT_EQ(textOf(w, mw::IdArtist), "Typed");
                EXPECT_EQ(textOf(w, 0), Marked);
            }
        });
        driver.close();
        if (!goesOn)
            driver.click(leave_dialog::CmdDiscard); // the edits are still there
    }
    run(music().c_str());
    if (c.answer == leave_dialog::CmdSave)
        EXPECT_STREQ(AudioFile(first.c_str()).tag.artist, "Typed");
    else
        EXPECT_EQ(readFileBytes(first), firstBytes);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheShownFile, ::testing::ValuesIn(everyCase()), caseName);

// Without edits nothing asks: choosing another file and closing go on at once.
TEST_F(EditsTest, WithoutEditsNothingAsks) {
    driver.type(mw::IdArtist, "Typed").type(mw::IdArtist, "The Band");
    driver.select(mw::IdFileList, 1).then([](HWND w) { EXPECT_EQ(selectedEntry(w), 1); });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(readFileBytes(first), firstBytes);
}

// Files added to the list, the settings notebook and the player keep the shown file with what
// was typed.
TEST_F(EditsTest, AddingFilesAndTheSettingsKeepTheEdits) {
    fs::create_directories(root / "more");
    std::string added = (root / "more" / "0 Added.mp3").string();
    fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l3_joint.mp3", added);
    driver.type(mw::IdArtist, "Typed").type(mw::IdTitle, "New title");
    driver.pickFiles({added});
    driver.click(mw::CmdAddFiles).then([&](HWND w) {
        EXPECT_EQ(entries(w).size(), 3u);
        EXPECT_EQ(textOf(w, mw::IdFileList), first);
        EXPECT_EQ(textOf(w, mw::IdArtist), "Typed");
        EXPECT_EQ(textOf(w, mw::IdTitle), "New title");
        EXPECT_EQ(textOf(w, 0), Marked);
    });
    driver.chooseMenu(mw::CmdSettings).pressKey(VK_ESC).then([](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdArtist), "Typed");
        EXPECT_EQ(textOf(w, 0), Marked);
    });
    driver.click(mw::CmdSaveTag).close();
    run(music().c_str());
    EXPECT_STREQ(AudioFile(first.c_str()).tag.artist, "Typed");
}

// The comment takes 28 bytes beside a track, 30 without one; a track set over a longer comment
// is refused with a beep and stays 0.
TEST_F(EditsTest, TheCommentsRoomFollowsTheTrack) {
    const std::string thirty = "A comment of thirty bytes long";
    driver.select(mw::IdFileList, 1).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdComment), thirty);
        EXPECT_EQ(trackValue(w), 0);
        EXPECT_EQ(HeadlessDriver::viewOf(w, mw::IdComment).textLimit, 30u);
    });
    driver.spin(mw::IdTrack, +1).then([&](HWND w) {
        EXPECT_EQ(trackValue(w), 0) << "refused";
        EXPECT_EQ(driver.beeps.size(), 4u) << "the load's three, and the refusal";
        EXPECT_EQ(textOf(w, mw::IdComment), thirty);
    });
    driver.type(mw::IdComment, "Short").spin(mw::IdTrack, +1).then([&](HWND w) {
        EXPECT_EQ(trackValue(w), 1);
        EXPECT_EQ(HeadlessDriver::viewOf(w, mw::IdComment).textLimit, 28u);
    });
    driver.type(mw::IdComment, thirty).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdComment).size(), 28u) << "cut as it is typed, not when saved";
    });
    driver.type(mw::IdTrack, "0").then([&](HWND w) {
        EXPECT_EQ(HeadlessDriver::viewOf(w, mw::IdComment).textLimit, 30u);
    });
    driver.click(mw::CmdSaveTag).close();
    run(music().c_str());
    EXPECT_STREQ(AudioFile(second.c_str()).tag.comment, "A comment of thirty bytes lo");
}

} // namespace
