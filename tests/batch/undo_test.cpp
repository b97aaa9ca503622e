// Undo (command 36) as a user runs it: a command of the window changes files, the program
// ends, starts again, and Edit > Undo puts every file back as it was, bytes, names and
// extended attributes; a file changed again since is left and named; a journal that cannot be
// written stops the command before it changes anything.
#include "audio/audio_file.h"
#include "audio/long_name_value.h"
#include "batch_fixture.h"
#include "mainwindow/leave_file.h"
#include "naming/tag_from_name_dialog.h"
#include "support/folder_snapshot.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <functional>

namespace {

using Strings = std::vector<std::string>;

// The text of the Undo item of the Edit menu.
std::string undoItemText(HWND window) {
    char text[300] = "";
    WinSendMsg(WinWindowFromID(window, FID_MENU), MM_QUERYITEMTEXT,
               MPFROM2SHORT(mw::CmdUndo, sizeof text), MPFROMP(text));
    return text;
}

bool undoAvailable(HWND window) {
    return !menuItemHas(window, mw::CmdUndo, MIA_DISABLED);
}

class UndoTest : public BatchTest {
public:
    std::string addMusicFile(const std::string& name, const std::string& as) {
        return addMusic(name, as);
    }
    std::string musicPath(const std::string& name) const {
        return (root / "music" / name).string();
    }

protected:
    void SetUp() override {
        BatchTest::SetUp();
        state = root / "state";
        setenv("XDG_STATE_HOME", state.c_str(), 1);
    }
    void TearDown() override {
        setenv("XDG_STATE_HOME", savedState.c_str(), 1);
        BatchTest::TearDown();
    }
    std::string inMusic(const std::string& name) const { return (root / "music" / name).string(); }
    // The program started again on nothing: Undo, its plan read, confirmed.
    void undoInANewRun(const std::string& item) {
        driver.then([item](HWND w) {
            EXPECT_EQ(undoItemText(w), item);
            EXPECT_TRUE(undoAvailable(w));
        });
        driver.chooseMenu(mw::CmdUndo);
        driver.then([this](HWND d) {
            planCaption = textOf(d, 0);
            planLines = itemsOf(d, plan_dialog::IdLines);
        });
        driver.click(plan_dialog::CmdGo).close();
        run();
    }

    fs::path state;
    const std::string savedState = std::getenv("XDG_STATE_HOME");
    std::string planCaption;
    Strings planLines;
};

// A command of the window over the music folder, as the person gives it.
struct Command {
    const char* name;
    std::function<void(UndoTest&)> prepare; // the files before
    std::function<void(HeadlessDriver&)> give;
    const char* undoItem; // the Edit menu's item in the next run
};

bool userAttributesWork(const std::string& path) {
    return setxattr(path.c_str(), "user.tarvo-test", "1", 1, 0) == 0 &&
           removexattr(path.c_str(), "user.tarvo-test") == 0;
}

void renameAfterTitles(HeadlessDriver& driver) {
    driver.chooseMenu(mw::CmdRenameAll)
        .type(rename_dialog::IdTemplate, "$T")
        .click(rename_dialog::CmdRename);
}

// a.mp3 "Alpha" and b.mp3 (title), their tags written with spaces after the texts, which no
// write of the window makes: only their old bytes give them back exactly.
void spacedTags(UndoTest& test, const char* secondTitle = "Beta") {
    for (auto [name, title] : {std::pair{"a.mp3", "Alpha"}, std::pair{"b.mp3", secondTitle}}) {
        AudioFile file(test.addMusicFile("mpeg1_l3_joint.mp3", name).c_str());
        std::snprintf(file.tag.title, sizeof file.tag.title, "%s", title);
        std::snprintf(file.tag.artist, sizeof file.tag.artist, "%s", "Someone");
        EXPECT_TRUE(file.writeTag(TagPadding::Spaces).succeeded());
    }
}

// "Undo NAME" of the item "~Undo NAME\tCtrl+Z".
std::string captionOf(const std::string& item) {
    return "Undo" + item.substr(5, item.find('\t') - 5);
}

const Command Commands[] = {
    {"a tag written over a tag", [](UndoTest& t) { spacedTags(t); },
     [](HeadlessDriver& d) {
         d.type(mw::IdArtist, "The Band")
             .chooseMenu(mw::CmdApplyTagToAll)
             .click(plan_dialog::CmdGo);
     },
     "~Undo Apply tag to all files\tCtrl+Z"},
    {"a first tag",
     [](UndoTest& t) {
         t.addMusicFile("mpeg1_l3_joint.mp3", "a.mp3");
         t.addMusicFile("mpeg1_l2_stereo.mp3", "b.mp3");
     },
     [](HeadlessDriver& d) {
         d.type(mw::IdAlbum, "Live").chooseMenu(mw::CmdApplyTagToAll).click(plan_dialog::CmdGo);
     },
     "~Undo Apply tag to all files\tCtrl+Z"},
    {"tags removed", [](UndoTest& t) { spacedTags(t); },
     [](HeadlessDriver& d) { d.chooseMenu(mw::CmdRemoveAllTags).click(plan_dialog::CmdGo); },
     "~Undo Remove all tags\tCtrl+Z"},
    {"renamed, .LONGNAME written where there was none", [](UndoTest& t) { spacedTags(t); },
     renameAfterTitles, "~Undo Rename all files\tCtrl+Z"},
    {"renamed, the .LONGNAME of before given back",
     [](UndoTest& t) {
         spacedTags(t);
         for (const char* name : {"a.mp3", "b.mp3"})
             EXPECT_EQ(putLongNameValue(t.musicPath(name).c_str(),
                                        {true, std::string("\xFD\xFF\x02\0Ab", 6)}),
                       0);
     },
     renameAfterTitles, "~Undo Rename all files\tCtrl+Z"},
    {"renamed to names taken, numbered",
     [](UndoTest& t) {
         spacedTags(t, "Alpha");
         t.addMusicFile("mpeg1_l3_mono.mp3", "Alpha.mp3"); // the name both would take
     },
     renameAfterTitles, "~Undo Rename all files\tCtrl+Z"},
    {"tags from the file names",
     [](UndoTest& t) {
         spacedTags(t);
         t.addMusicFile("mpeg1_l3_mono.mp3", "The Band - Gamma.mp3");
     },
     [](HeadlessDriver& d) {
         d.chooseMenu(mw::CmdTagAllFromNames)
             .type(tag_from_name_dialog::IdPattern, "$T")
             .click(tag_from_name_dialog::CmdGo);
     },
     "~Undo Tag from file names\tCtrl+Z"},
    {"Save tag", [](UndoTest& t) { spacedTags(t); },
     [](HeadlessDriver& d) { d.type(mw::IdTitle, "New").click(mw::CmdSaveTag); },
     "~Undo Save tag\tCtrl+Z"},
    {"Next file, which saves first", [](UndoTest& t) { spacedTags(t); },
     [](HeadlessDriver& d) { d.type(mw::IdTitle, "New").chooseMenu(mw::CmdNextFile); },
     "~Undo Save tag\tCtrl+Z"},
    {"Remove tag", [](UndoTest& t) { spacedTags(t); },
     [](HeadlessDriver& d) { d.click(mw::CmdRemoveTag); }, "~Undo Remove tag\tCtrl+Z"},
};

class UndoRoundTrip : public UndoTest, public ::testing::WithParamInterface<std::size_t> {};

// The command in one run, Undo in the next (the program started on no file at all): every
// file as it was, to the byte, under its old name, with its old attributes; the undo is an
// entry of its own, so that nothing is left to undo.
TEST_P(UndoRoundTrip, EveryFileIsAsItWas) {
    const Command& command = Commands[GetParam()];
    SCOPED_TRACE(command.name);
    command.prepare(*this);
    if (!userAttributesWork(inMusic("a.mp3")))
        GTEST_SKIP() << "no user extended attributes here";
    const FolderSnapshot before = snapshotOf(root / "music");
    driver.then([](HWND w) { EXPECT_FALSE(undoAvailable(w)) << "nothing to undo yet"; });
    command.give(driver);
    driver.then([&](HWND w) {
        EXPECT_NE(snapshotOf(root / "music"), before) << "the command changed nothing";
        EXPECT_EQ(undoItemText(w), command.undoItem);
    });
    driver.close();
    run(music().c_str());
    undoInANewRun(command.undoItem);
    EXPECT_EQ(differences(before, snapshotOf(root / "music")), "");
    EXPECT_EQ(planCaption, captionOf(command.undoItem));
    EXPECT_FALSE(planLines.empty());
    driver.then([](HWND w) {
        EXPECT_EQ(undoItemText(w), "~Undo\tCtrl+Z");
        EXPECT_FALSE(undoAvailable(w));
    });
    driver.close();
    run();
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoRoundTrip,
                         ::testing::Range(std::size_t(0), std::size_t(std::size(Commands))));

// Another program wrote b.mp3's tag after Apply tag to all: Undo puts a.mp3 back, leaves b.mp3
// as the other program left it, and names it in the plan and in the result.
TEST_F(UndoTest, AFileChangedAgainSinceIsLeftAndNamed) {
    spacedTags(*this);
    const FolderSnapshot before = snapshotOf(root / "music");
    driver.type(mw::IdArtist, "The Band")
        .chooseMenu(mw::CmdApplyTagToAll)
        .click(plan_dialog::CmdGo);
    driver.close();
    run(music().c_str());
    {
        AudioFile other(musicPath("b.mp3").c_str());
        std::snprintf(other.tag.album, sizeof other.tag.album, "%s", "Theirs");
        ASSERT_TRUE(other.writeTag(TagPadding::Zeros).succeeded());
    }
    const std::string theirs = readFileBytes(musicPath("b.mp3"));
    notifyWithBoxes();
    driver.chooseMenu(mw::CmdUndo);
    driver.then([this](HWND d) { planLines = itemsOf(d, plan_dialog::IdLines); });
    driver.click(plan_dialog::CmdGo);
    readResultBox();
    driver.close();
    run();
    EXPECT_EQ(planLines, (Strings{musicPath("a.mp3") + ": Artist \"The Band\" -> \"Someone\"",
                                  musicPath("b.mp3") +
                                      ": left as it is: it was changed again after the command"}));
    EXPECT_EQ(readFileBytes(musicPath("a.mp3")), before.at("a.mp3").bytes);
    EXPECT_EQ(readFileBytes(musicPath("b.mp3")), theirs);
    EXPECT_EQ(result.caption, "Undo Apply tag to all files");
    EXPECT_EQ(result.summary, "Put back: 1. Not put back: 0. Left as they were: 1.");
    EXPECT_EQ(result.lines, (Strings{musicPath("b.mp3") +
                                     ": left as it is: it was changed again after the command"}));
}

// Undo after Rename all, the renamed files listed: each entry takes its file's old name back,
// in its place.
TEST_F(UndoTest, TheListFollowsRenamedFilesBack) {
    spacedTags(*this);
    renameAfterTitles(driver);
    driver.close();
    run(music().c_str());
    driver.then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{musicPath("Alpha.mp3"), musicPath("Beta.mp3")}));
    });
    driver.chooseMenu(mw::CmdUndo).click(plan_dialog::CmdGo).then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{musicPath("a.mp3"), musicPath("b.mp3")}));
        EXPECT_EQ(textOf(w, mw::IdFileList), musicPath("a.mp3"));
        EXPECT_EQ(textOf(w, mw::IdTitle), "Alpha");
    });
    driver.close();
    run(music().c_str());
    EXPECT_TRUE(fs::exists(musicPath("a.mp3")));
    EXPECT_FALSE(fs::exists(musicPath("Alpha.mp3")));
}

// Two commands, two undos: the second Undo takes the command before the first one undid, and
// every file is back as before both.
TEST_F(UndoTest, ASecondUndoTakesTheCommandBefore) {
    spacedTags(*this);
    const FolderSnapshot before = snapshotOf(root / "music");
    driver.type(mw::IdAlbum, "Live").chooseMenu(mw::CmdApplyTagToAll).click(plan_dialog::CmdGo);
    renameAfterTitles(driver);
    driver.then([](HWND w) { EXPECT_EQ(undoItemText(w), "~Undo Rename all files\tCtrl+Z"); });
    driver.chooseMenu(mw::CmdUndo).click(plan_dialog::CmdGo);
    driver.then([](HWND w) { EXPECT_EQ(undoItemText(w), "~Undo Apply tag to all files\tCtrl+Z"); });
    driver.chooseMenu(mw::CmdUndo).click(plan_dialog::CmdGo);
    driver.then([](HWND w) { EXPECT_FALSE(undoAvailable(w)); });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(differences(before, snapshotOf(root / "music")), "");
}

// Where the journal cannot be written, the command changes nothing and says why; switched off,
// the command changes the files and keeps nothing.
TEST_F(UndoTest, NothingIsChangedWithoutItsWayBack) {
    spacedTags(*this);
    const FolderSnapshot before = snapshotOf(root / "music");
    writeFile(state.string(), "a file where the journal's folder would be");
    notifyWithBoxes();
    driver.type(mw::IdArtist, "The Band")
        .chooseMenu(mw::CmdApplyTagToAll)
        .click(plan_dialog::CmdGo);
    driver.answerNextMessageBox(MBID_OK);
    // The artist typed was not written: closing asks about it.
    driver.close().click(leave_dialog::CmdDiscard);
    run(music().c_str());
    EXPECT_EQ(differences(before, snapshotOf(root / "music")), "");
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Undo journal");
    EXPECT_EQ(driver.messageBoxes[0].text,
              "The undo journal " + state.string() +
                  "/tarvo/journal could not be kept: its "
                  "folder " +
                  state.string() +
                  "/tarvo could not be made (Not a directory). So that "
                  "no file is changed without its way back, nothing more was changed. (The journal "
                  "can be switched off on the Extras page of the settings.)");

    configure([](AppSettings& s) { s.setFlag(SettingJournal, 0); });
    driver.messageBoxes.clear();
    driver.type(mw::IdTitle, "New").click(mw::CmdSaveTag).then([](HWND w) {
        EXPECT_FALSE(undoAvailable(w));
    });
    driver.close();
    run(music().c_str());
    EXPECT_TRUE(driver.messageBoxes.empty());
    EXPECT_STREQ(AudioFile(musicPath("a.mp3").c_str()).tag.title, "New");
}

} // namespace
