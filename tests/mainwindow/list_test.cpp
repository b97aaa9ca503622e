// Removing entries, clearing the list, and listed files that vanished from the disk.
#include "main_window_fixture.h"

#include <cstdio>
#include <cstdlib>

namespace {

using Strings = std::vector<std::string>;

class ListTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        a = addMusic("tag_v11_track.mp3", "a.mp3");
        b = addMusic("mpeg1_l3_joint.mp3", "b.mp3");
        c = addMusic("mpeg1_l2_stereo.mp3", "c.mp3");
    }
    std::string a, b, c;
};

// The empty state: every display cleared and every command that needs a file unavailable.
void expectEmpty(HWND w) {
    EXPECT_TRUE(entries(w).empty());
    EXPECT_FALSE(isEnabled(w, mw::IdFileList));
    EXPECT_EQ(textOf(w, mw::IdFileCount), "No files");
    for (USHORT id : {mw::IdVersion, mw::IdLayer, mw::IdSampleRate, mw::IdBitRate,
                      mw::IdPlayingTime, mw::IdChannelMode, mw::IdEmphasis})
        EXPECT_EQ(textOf(w, id), "") << id;
    EXPECT_FALSE(isChecked(w, mw::IdCrc));
    EXPECT_EQ(textOf(w, mw::IdPanelFrame), "No file");
    EXPECT_EQ(textOf(w, mw::IdTagState), "No file");
    EXPECT_EQ(textOf(w, mw::IdTitle), "");
    EXPECT_FALSE(isEnabled(w, mw::IdTitle));
    EXPECT_FALSE(isEnabled(w, mw::IdGenre));
    for (USHORT id : {mw::CmdSaveTag, mw::CmdRemoveTag, mw::CmdApplyTagToAll, mw::CmdRemoveAllTags,
                      mw::CmdExportList})
        EXPECT_FALSE(isEnabled(w, id)) << id;
    for (USHORT id : {mw::CmdSaveTag, mw::CmdNextFile, mw::CmdPreviousFile, mw::CmdRemoveEntry,
                      mw::CmdClearList, mw::CmdRenameAll})
        EXPECT_TRUE(menuItemHas(w, id, MIA_DISABLED)) << id;
    for (USHORT id : {mw::CmdAddFiles, mw::CmdAbout, mw::CmdClose})
        EXPECT_TRUE(isEnabled(w, id)) << id;
}

// Help is there from the start, with an empty list too (help_test.cpp: a run without it).
TEST_F(ListTest, StartingWithoutAPathShowsTheEmptyStateWithHelp) {
    driver.then([&](HWND w) {
        expectEmpty(w);
        EXPECT_TRUE(isEnabled(w, mw::IdHelpButton));
        EXPECT_FALSE(menuItemHas(w, mw::MenuHelpItem, MIA_DISABLED));
        EXPECT_FALSE(menuItemHas(w, mw::CmdHelpContents, MIA_DISABLED));
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52");
    });
    driver.close();
    run();
    EXPECT_TRUE(driver.messageBoxes.empty());
}

TEST_F(ListTest, RemovingEntriesSelectsTheNeighbour) {
    driver.select(mw::IdFileList, 1).chooseMenu(mw::CmdRemoveEntry).then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{a, c}));
        EXPECT_EQ(selectedEntry(w), 1);
        EXPECT_EQ(textOf(w, mw::IdFileCount), "2 files");
        EXPECT_EQ(textOf(w, mw::IdSampleRate), "48000 Hz");
    });
    // Removing the last entry selects the one before it.
    driver.chooseMenu(mw::CmdRemoveEntry).then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{a}));
        EXPECT_EQ(selectedEntry(w), 0);
        EXPECT_EQ(textOf(w, mw::IdFileCount), "1 file");
        EXPECT_EQ(textOf(w, mw::IdTitle), "Intro");
    });
    driver.chooseMenu(mw::CmdRemoveEntry).then(expectEmpty);
    driver.close();
    run(music().c_str());
    // The files themselves stay.
    EXPECT_TRUE(fs::exists(a) && fs::exists(b) && fs::exists(c));
}

TEST_F(ListTest, ClearingTheListEmptiesEveryDisplay) {
    driver.chooseMenu(mw::CmdClearList).then(expectEmpty);
    driver.close();
    run(music().c_str());
}

// A listed file removed from outside: selecting it says so in words, and its entry leaves the
// list; the entry that takes its place is selected and shown, as after Remove entry, so that
// the count, the selection, the fields and the commands agree.
TEST_F(ListTest, AFileThatVanishedIsReportedAndTheNextEntryIsShown) {
    driver.then([&](HWND) { fs::remove(b); });
    driver.select(mw::IdFileList, 1).then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{a, c}));
        EXPECT_EQ(textOf(w, mw::IdFileCount), "2 files");
        EXPECT_EQ(selectedEntry(w), 1);
        EXPECT_EQ(textOf(w, mw::IdSampleRate), "48000 Hz");
        EXPECT_TRUE(isEnabled(w, mw::CmdSaveTag));
        EXPECT_TRUE(isEnabled(w, mw::CmdApplyTagToAll));
    });
    driver.close();
    run(music().c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "File error");
    EXPECT_EQ(driver.messageBoxes[0].text, "Could not open " + b + " (No such file or directory).");
}

// Two vanished files in a row are told one after the other; the last entry left is shown.
TEST_F(ListTest, VanishedFilesInARowAreEachToldAndTheEntryLeftIsShown) {
    driver.then([&](HWND) {
        fs::remove(b);
        fs::remove(c);
    });
    driver.select(mw::IdFileList, 1).then([&](HWND w) {
        EXPECT_EQ(entries(w), (Strings{a}));
        EXPECT_EQ(textOf(w, mw::IdFileCount), "1 file");
        EXPECT_EQ(selectedEntry(w), 0);
        EXPECT_NE(textOf(w, mw::IdTagState), "No file");
        EXPECT_TRUE(isEnabled(w, mw::CmdSaveTag));
    });
    driver.close();
    run(music().c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 2u);
    EXPECT_EQ(driver.messageBoxes[1].text, "Could not open " + c + " (No such file or directory).");
}

TEST_F(ListTest, TheCloseButtonAndTheExitCommandEndTheRun) {
    driver.click(mw::CmdClose);
    run(music().c_str());
    EXPECT_TRUE(fs::exists(profile()));
}

} // namespace

namespace {

// A language module without dialog 1: an error box says so instead of a silent end.
TEST_F(MainWindowTest, ALanguageModuleWithoutTheMainWindowIsReported) {
    fs::path bin = root / "bin";
    fs::create_directories(bin);
    // A module built from the string table alone.
    std::string rc = (root / "strings_only.rc").string();
    std::FILE* script = std::fopen(rc.c_str(), "w");
    std::fprintf(script, "#include \"%s/lang/english/strings.rc\"\n", TARVO_SOURCE_DIR);
    std::fclose(script);
    std::string command = std::string(TARVO_BIN_DIR) + "/tarvo-rc -o '" +
                          (bin / "english.dll").string() + "' '" + rc + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    fs::copy_file(fs::path(TARVO_BIN_DIR) / "genres.txt", bin / "genres.txt");
    std::snprintf(programDirectory, PathBufferSize, "%s/", bin.c_str());
    int status = 0;
    {
        Application app(nullptr);
        status = app.run();
    }
    EXPECT_EQ(status, 1);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "ERROR");
    EXPECT_NE(driver.messageBoxes[0].text.find("dialog 1"), std::string::npos);
}

} // namespace

namespace {

// With a current file among several, every command over the list and the file is available;
// save and remove follow the file's tag.
TEST_F(ListTest, WithSeveralFilesTheCommandsOfTheListAndTheFileAreAvailable) {
    driver.then([&](HWND w) {
        for (USHORT id : {mw::CmdApplyTagToAll, mw::CmdRemoveAllTags, mw::CmdExportList,
                          mw::CmdSaveTag, mw::CmdRemoveTag})
            EXPECT_TRUE(isEnabled(w, id)) << id;
        for (USHORT id : std::initializer_list<USHORT>{
                 mw::CmdSaveTag, mw::CmdRemoveTag, mw::CmdApplyTagToAll, mw::CmdRemoveAllTags,
                 mw::CmdNextFile, mw::CmdPreviousFile, mw::CmdExportList, mw::CmdRemoveEntry,
                 mw::CmdClearList, mw::CmdRenameAll, 116, 117, 118})
            EXPECT_FALSE(menuItemHas(w, id, MIA_DISABLED)) << id;
    });
    // An untagged, writable file: its tag can be saved but there is none to remove.
    driver.select(mw::IdFileList, 1).then([&](HWND w) {
        EXPECT_TRUE(isEnabled(w, mw::CmdSaveTag));
        EXPECT_FALSE(menuItemHas(w, mw::CmdSaveTag, MIA_DISABLED));
        EXPECT_FALSE(isEnabled(w, mw::CmdRemoveTag));
        EXPECT_TRUE(menuItemHas(w, mw::CmdRemoveTag, MIA_DISABLED));
    });
    driver.close();
    run(music().c_str());
}

} // namespace

namespace {

// Without a file and with setting 7 (Extras/OnlyReadonly) on, the text fields are made
// read-only instead of being disabled; genre and track are disabled either way.
TEST_F(ListTest, WithOnlyReadonlyTheEmptyFieldsAreReadOnly) {
    configure([](AppSettings& s) { s.setFlag(SettingOnlyReadonly, 1); });
    driver.chooseMenu(mw::CmdClearList).then([&](HWND w) {
        for (USHORT id : {mw::IdTitle, mw::IdArtist, mw::IdAlbum, mw::IdYear, mw::IdComment}) {
            EXPECT_TRUE(isReadOnly(w, id)) << id;
            EXPECT_TRUE(isEnabled(w, id)) << id;
        }
        EXPECT_FALSE(isEnabled(w, mw::IdGenre));
        EXPECT_FALSE(isEnabled(w, mw::IdTrack));
        EXPECT_EQ(textOf(w, mw::IdTagState), "No file");
    });
    driver.close();
    run(music().c_str());
}

} // namespace
