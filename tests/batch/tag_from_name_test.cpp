// Tag from file name as a person uses it: for the shown file (command 37, dialog 17: the fields
// filled, nothing saved) and for every listed file (command 38, dialog 16: the pattern, what it
// gives the shown file and the plan of the list, followed as it is typed), and Copy ID3
// version 2 to ID3 version 1 over the list (command 39, through the plan).
#include "audio/audio_file.h"
#include "batch_fixture.h"
#include "mainwindow/leave_file.h"
#include "naming/tag_from_name_dialog.h"

namespace {

using Strings = std::vector<std::string>;
using namespace tag_from_name_dialog;

// The value text of a field in the dialogs of Tag from file name (NameCode order).
USHORT valueOf(int field) {
    return USHORT(IdFirstValue + field);
}
constexpr int Title = 0, Artist = 1, Album = 2, Year = 3, Comment = 4, Genre = 5, Track = 6;

class TagFromNameTest : public BatchTest {
protected:
    // What dialog 16 shows, kept as the person sees it.
    void readDialog() {
        driver.then([this](HWND d) {
            summary = textOf(d, IdSummary);
            lines = itemsOf(d, IdLines);
            shownFile = textOf(d, IdShownFile);
            values.clear();
            for (int field = Title; field <= Track; ++field)
                values.push_back(textOf(d, valueOf(field)));
            goEnabled = isEnabled(d, CmdGo);
        });
    }
    std::string summary, shownFile;
    Strings lines, values;
    bool goEnabled = false;
};

// An album of untagged files in its folders, tagged in one step with $A/$a/$r2 - $T: the
// dialog shows what the pattern gives the shown file and the plan of every file as the pattern
// is typed, Cancel is the default, and Tag files writes each file its own fields. A file whose
// name does not match is left alone and says so; the pattern is kept.
TEST_F(TagFromNameTest, EveryFileFromItsOwnName) {
    std::string first = addMusic("mpeg1_l3_joint.mp3", "The Band/Live/01 - Intro.mp3");
    std::string second = addMusic("mpeg1_l2_stereo.mp3", "The Band/Live/02 - Outro.mp3");
    std::string notes = addMusic("mpeg1_l3_mono.mp3", "The Band/Live/Notes.mp3");
    notifyWithBoxes();
    driver.chooseMenu(mw::CmdTagAllFromNames).then([](HWND d) {
        EXPECT_EQ(textOf(d, 0), "Tag all files from their names");
        EXPECT_EQ(textOf(d, IdPattern), "$A - $T") << "setting 40 at first";
        EXPECT_TRUE(isChecked(d, IdUnderscores)) << "setting 32";
        EXPECT_TRUE(HeadlessDriver::viewOf(d, CmdCancel).isDefault);
    });
    readDialog();
    driver.then([&](HWND) {
        EXPECT_EQ(values[Artist], "\"01\"") << "as $A - $T reads the name";
        EXPECT_EQ(values[Title], "\"Intro\"");
    });
    driver.type(IdPattern, "$r2. $T");
    readDialog();
    driver.then([&](HWND) {
        EXPECT_EQ(shownFile, "01 - Intro.mp3 does not match the pattern");
        EXPECT_EQ(summary, "Files that change: 0. Left as they are: 3.");
        EXPECT_FALSE(goEnabled) << "nothing to do";
    });
    driver.type(IdPattern, "$A/$a/$r2 - $T");
    readDialog();
    driver.click(CmdGo).then([](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Intro") << "the shown file as it is now";
        EXPECT_EQ(textOf(w, mw::IdArtist), "The Band");
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52");
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(shownFile, "The shown file: 01 - Intro.mp3");
    EXPECT_EQ(values, (Strings{"\"Intro\"", "\"The Band\"", "\"Live\"", "(stays as it is)",
                               "(stays as it is)", "(stays as it is)", "1"}));
    EXPECT_TRUE(goEnabled);
    EXPECT_EQ(summary, "Files that change: 2. Left as they are: 1.");
    const std::string fields = "Artist \"\" -> \"The Band\", Album \"\" -> \"Live\", Genre (none) "
                               "-> Other, Track (none) -> ";
    EXPECT_EQ(lines, (Strings{first + ": Title \"\" -> \"Intro\", " + fields + "1",
                              second + ": Title \"\" -> \"Outro\", " + fields + "2",
                              notes + ": left as it is: its name does not match the pattern"}));
    AudioFile tagged(second.c_str());
    EXPECT_STREQ(tagged.tag.title, "Outro");
    EXPECT_STREQ(tagged.tag.artist, "The Band");
    EXPECT_STREQ(tagged.tag.album, "Live");
    EXPECT_EQ(tagged.tag.track, 2);
    EXPECT_FALSE(AudioFile(notes.c_str()).hasTag);
    EXPECT_EQ(boxTexts(), (Strings{"Tags written: Tags written: 2. Left as they were: 1."}));
    EXPECT_STREQ(storedSettings()->getString(SettingRenamePattern), "$A/$a/$r2 - $T");
}

// Cancel writes nothing and keeps the pattern typed; underscores read as spaces only with
// the box ticked, which is the rename's own option (setting 32).
TEST_F(TagFromNameTest, CancelWritesNothing) {
    std::string file = addMusic("mpeg1_l3_joint.mp3", "07_My_Song.mp3");
    const std::string before = contentOf(file);
    driver.chooseMenu(mw::CmdTagAllFromNames).type(IdPattern, "$r2 $T");
    readDialog();
    driver.then([&](HWND) {
        EXPECT_EQ(values[Title], "\"My Song\"");
        EXPECT_EQ(values[Track], "7");
    });
    driver.click(IdUnderscores);
    readDialog();
    driver.then([&](HWND) { EXPECT_EQ(shownFile, "07_My_Song.mp3 does not match the pattern"); });
    driver.click(CmdCancel).close();
    run(music().c_str());
    EXPECT_EQ(contentOf(file), before);
    auto stored = storedSettings();
    EXPECT_STREQ(stored->getString(SettingRenamePattern), "$r2 $T");
    EXPECT_EQ(stored->getFlag(SettingRenameReplaceSpaces), 0);
}

// The shown file's fields filled from its name, nothing written: a title longer than its
// field is cut and the letters the tag character set cannot hold are filled in and marked,
// as the tag state line says; saving stays the person's step.
TEST_F(TagFromNameTest, TheShownFilesFieldsFilledUnsaved) {
    std::string file = addMusic(
        "mpeg1_l3_joint.mp3", "Кино/03 - A title of \xD0\xBC\xD0\xB8\xD1\x80 that is too long.mp3");
    const std::string before = contentOf(file);
    driver.chooseMenu(mw::CmdTagFromName).then([](HWND d) {
        EXPECT_EQ(textOf(d, 0), "Tag from file name");
        EXPECT_TRUE(HeadlessDriver::viewOf(d, CmdGo).isDefault);
    });
    driver.type(IdPattern, "$A/$r2 - $T");
    readDialog();
    driver.click(CmdGo).then([](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "A title of \xD0\xBC\xD0\xB8\xD1\x80 that is too lon");
        EXPECT_EQ(textOf(w, mw::IdArtist), "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE");
        EXPECT_EQ(trackValue(w), 3);
        EXPECT_EQ(textOf(w, mw::IdTagState),
                  "Filled from the file name; cut: Title; not in ISO-8859-1: "
                  "\xD0\xBC\xD0\xB8\xD1\x80\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE");
        EXPECT_EQ(textOf(w, 0), "*Tarvo 2.52") << "unsaved";
    });
    driver.close().click(leave_dialog::CmdDiscard);
    run(music().c_str());
    EXPECT_EQ(values[Title], "\"A title of \xD0\xBC\xD0\xB8\xD1\x80 that is too lon\" (cut to fit) "
                             "(ISO-8859-1 cannot hold: \xD0\xBC\xD0\xB8\xD1\x80)");
    EXPECT_EQ(values[Album], "(stays as it is)");
    EXPECT_EQ(values[Track], "3");
    EXPECT_EQ(contentOf(file), before) << "nothing is written";
}

// Every listed file's ID3v2 texts into its ID3v1 tag, through the plan: fields can be left
// out, a file without an ID3v2 tag and one whose texts the set cannot hold are left alone.
// Without setting 37 (files with an ID3v2 tag locked) the command is not offered.
TEST_F(TagFromNameTest, CopyEveryFilesId3v2Texts) {
    std::string latin = addMusic("id3v22_latin1.mp3", "a.mp3");
    std::string cyrillic = addMusic("id3v24_utf8.mp3", "b.mp3");
    std::string plain = addMusic("mpeg1_l3_joint.mp3", "c.mp3");
    configure([](AppSettings& s) { s.setFlag(SettingTagId3v2Files, 1); });
    const std::string head = contentOf(latin).substr(0, contentOf(latin).size() - 128);
    Strings planLines;
    driver.chooseMenu(mw::CmdCopyAllFromId3v2).then([](HWND d) {
        EXPECT_EQ(textOf(d, 0), "Copy ID3 version 2 to ID3 version 1");
        EXPECT_EQ(textOf(d, plan_dialog::CmdGo), "~Copy");
        EXPECT_TRUE(isChecked(d, plan_dialog::IdFirstField + USHORT(TagField::Comment)));
    });
    driver.click(plan_dialog::IdFirstField + USHORT(TagField::Comment)).then([&](HWND d) {
        planLines = itemsOf(d, plan_dialog::IdLines);
    });
    driver.click(plan_dialog::CmdGo).close();
    run(music().c_str());
    EXPECT_EQ(
        planLines,
        (Strings{latin + ": Title \"\" -> \"Caf\xC3\xA9 Latin\", Artist \"\" -> \"Artist 22\", "
                         "Album \"\" -> \"Album 22\", Year \"\" -> \"1982\", Genre (none) "
                         "-> Rock, Track (none) -> 4",
                 cyrillic + ": left as it is: Title: a character the tag character set "
                            "cannot hold",
                 plain + ": left as it is: it has no ID3v2 tag to copy from"}));
    AudioFile copied(latin.c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
    EXPECT_STREQ(copied.tag.title, "Caf\xE9 Latin");
    EXPECT_STREQ(copied.tag.comment, "") << "left out";
    EXPECT_EQ(contentOf(latin).substr(0, head.size()), head) << "the ID3v2 tag stays";
    EXPECT_FALSE(AudioFile(plain.c_str()).hasTag);
}

TEST_F(TagFromNameTest, CopyIsOfferedOnlyWhileId3v2FilesAreTagged) {
    addMusic("id3v22_latin1.mp3", "a.mp3");
    driver.then([](HWND w) {
        EXPECT_TRUE(menuItemHas(w, mw::CmdCopyAllFromId3v2, MIA_DISABLED));
        EXPECT_TRUE(menuItemHas(w, mw::CmdTagFromName, MIA_DISABLED)) << "the file is locked";
        EXPECT_FALSE(menuItemHas(w, mw::CmdTagAllFromNames, MIA_DISABLED));
    });
    driver.close();
    run(music().c_str());
}

} // namespace
