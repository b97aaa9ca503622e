// Files that also have an ID3v2 tag in the window while setting 37 tags them: the line of the
// ID3v2 texts, Copy from ID3 version 2 into the fields, and the question before letters the tag
// character set cannot hold are saved as "?".
#include "audio/audio_file.h"
#include "main_window_fixture.h"
#include "mainwindow/leave_file.h"

#include <cstdlib>

namespace {

// The v2.4 tag of id3v24_utf8.mp3 as the line shows it.
const std::string Id3v24Line = "ID3 v2.4.0: Caf\u00e9 \u043c\u0438\u0440, a title longer than "
                               "thirty bytes \u00b7 Bj\u00f6rk \u00b7 Homogenic \u00b7 1997 "
                               "\u00b7 Electronic \u00b7 track 3 \u00b7 J\u00f3ga";
// Its title as ISO-8859-1 fields hold it: 30 bytes, the Cyrillic letters counted as "?".
const std::string CopiedTitle = "Caf\u00e9 \u043c\u0438\u0440, a title longer than ";

class Id3v2WindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        configure([](AppSettings& s) { s.setFlag(SettingTagId3v2Files, 1); });
    }
    // The bytes of path before its ID3v1 tag.
    static std::string head(const std::string& path) {
        std::string bytes = readFileBytes(path);
        return bytes.substr(0, bytes.size() - 128);
    }
};

// The file shows its ID3v1 fields and, in a line of their own, its ID3v2 texts (also as that
// line's tooltip); Copy from ID3 version 2 is there, in the Tag menu and the toolbar.
TEST_F(Id3v2WindowTest, AFileWithBothTagsShowsItsV1FieldsAndItsV2Texts) {
    std::string path = addMusic("id3v24_utf8.mp3", "Both.mp3");
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Old V1 Title");
        EXPECT_EQ(textOf(w, mw::IdArtist), "Old V1 Artist");
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.1 and v2.4.0 tags");
        EXPECT_TRUE(isVisible(w, mw::IdId3v2Texts));
        EXPECT_EQ(textOf(w, mw::IdId3v2Texts), Id3v24Line);
        EXPECT_EQ(driver.tooltips[WinWindowFromID(w, mw::IdId3v2Texts)], Id3v24Line);
        EXPECT_FALSE(menuItemHas(w, mw::CmdCopyFromId3v2, MIA_DISABLED));
    });
    driver.close();
    run(path.c_str());
}

// Copy fills every field the ID3v2 tag has a text for, cut at 30 bytes in the tag character
// set; the line under the fields says what was cut and which letters ISO-8859-1 cannot hold,
// which are selected in the title field. Nothing is written until the person saves: No to the
// question saves nothing, Yes saves them as "?"; the ID3v2 tag and the audio stay byte for byte.
TEST_F(Id3v2WindowTest, CopyFillsTheFieldsAndSavingAsksForTheUnencodableLetters) {
    std::string path = addMusic("id3v24_utf8.mp3", "Both.mp3");
    const std::string before = readFileBytes(path);
    driver.chooseMenu(mw::CmdCopyFromId3v2).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), CopiedTitle);
        EXPECT_EQ(textOf(w, mw::IdArtist), "Bj\u00f6rk");
        EXPECT_EQ(textOf(w, mw::IdAlbum), "Homogenic");
        EXPECT_EQ(textOf(w, mw::IdYear), "1997");
        EXPECT_EQ(textOf(w, mw::IdComment), "J\u00f3ga");
        EXPECT_EQ(genreText(w), "Electronic");
        EXPECT_EQ(trackValue(w), 3);
        EXPECT_EQ(textOf(w, mw::IdTagState),
                  "Copied from ID3 v2.4.0; cut: Title; not in ISO-8859-1: \u043c\u0438\u0440");
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(w, mw::IdTitle));
        ControlView title = HeadlessDriver::viewOf(w, mw::IdTitle);
        EXPECT_EQ(title.selectionStart, 6); // "Café " is 6 bytes of UTF-8
        EXPECT_EQ(title.selectionEnd, 12);
    });
    driver.answerNextMessageBox(MBID_NO);
    driver.click(mw::CmdSaveTag).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), CopiedTitle) << "the fields stay as they stand";
    });
    driver.answerNextMessageBox(MBID_YES);
    driver.click(mw::CmdSaveTag).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Caf\u00e9 ???, a title longer than");
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.1 and v2.4.0 tags");
    });
    driver.close();
    run(path.c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 2u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Tag character set");
    EXPECT_EQ(driver.messageBoxes[0].text,
              "Some fields hold letters that ISO-8859-1 cannot hold: \u043c\u0438\u0440 (Title). "
              "Save them with \"?\" in their place?");
    EXPECT_EQ(driver.messageBoxes[0].style,
              ULONG(MB_YESNO | MB_QUERY | MB_DEFBUTTON2 | MB_MOVEABLE));
    // The head of the file before the ID3v1 tag is what it was; mutagen reads both tags.
    EXPECT_EQ(head(path), before.substr(0, before.size() - 128));
    std::string check = "/usr/bin/python3 -c 'import sys, mutagen.id3 as m\n"
                        "v2 = m.ID3(sys.argv[1])\n"
                        "v1 = m.ParseID3v1(open(sys.argv[1], \"rb\").read()[-128:])\n"
                        "assert str(v2[\"TPE1\"]) == \"Bj\\u00f6rk\", v2\n"
                        "assert str(v1[\"TPE1\"]) == \"Bj\\u00f6rk\", v1\n"
                        "assert str(v1[\"TIT2\"]) == \"Caf\\u00e9 ???, a title longer than\", v1\n"
                        "assert str(v1[\"TRCK\"]) == \"3\", v1' '" +
                        path + "'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

// Texts the set holds whole are saved without a question; a field the ID3v2 tag has no text
// for keeps what it held.
TEST_F(Id3v2WindowTest, CopyOfTextsTheSetHoldsIsSavedWithoutAQuestion) {
    std::string path = addMusic("id3v2_and_v1.mp3", "Lame.mp3");
    driver.type(mw::IdAlbum, "Typed Album").chooseMenu(mw::CmdCopyFromId3v2).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Both Tags");
        EXPECT_EQ(textOf(w, mw::IdAlbum), "Typed Album");
        EXPECT_EQ(textOf(w, mw::IdTagState), "Copied from ID3 v2.3.0");
    });
    driver.click(mw::CmdSaveTag).close();
    run(path.c_str());
    EXPECT_TRUE(driver.messageBoxes.empty());
    AudioFile file(path.c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
    EXPECT_STREQ(file.tag.album, "Typed Album");
}

// Next file saves first: declining the question keeps the person on the file.
TEST_F(Id3v2WindowTest, NextFileStaysWhenTheSaveIsDeclined) {
    addMusic("id3v24_utf8.mp3", "a.mp3");
    addMusic("mpeg1_l3_joint.mp3", "b.mp3");
    driver.chooseMenu(mw::CmdCopyFromId3v2);
    driver.answerNextMessageBox(MBID_NO);
    driver.click(mw::CmdNextFile).then([&](HWND w) {
        EXPECT_EQ(selectedEntry(w), 0);
        EXPECT_EQ(textOf(w, mw::IdTitle), CopiedTitle);
    });
    // The copied fields are edits of their own: closing asks about them.
    driver.close().click(leave_dialog::CmdDiscard);
    run(music().c_str());
}

// The copied fields are kept across the settings notebook as they were shown: the letters
// the tag character set cannot hold are still asked about when they are saved.
TEST_F(Id3v2WindowTest, CopiedLettersOutlastTheSettingsNotebook) {
    std::string path = addMusic("id3v24_utf8.mp3", "Both.mp3");
    driver.chooseMenu(mw::CmdCopyFromId3v2);
    driver.chooseMenu(mw::CmdSettings).pressKey(VK_ESC).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), CopiedTitle);
        EXPECT_EQ(textOf(w, 0), "*Tarvo 2.52");
    });
    driver.answerNextMessageBox(MBID_NO);
    driver.click(mw::CmdSaveTag).close().click(leave_dialog::CmdDiscard);
    run(path.c_str());
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].caption, "Tag character set");
    EXPECT_STREQ(AudioFile(path.c_str(), PathLook::lookFirst, Id3v2Files::Tagged).tag.title,
                 "Old V1 Title");
}

// A file without an ID3v2 tag shows an empty line and has nothing to copy; with the setting
// off there is no line, and Copy is never available.
TEST_F(Id3v2WindowTest, NothingToCopyWithoutAnId3v2TagOrTheSetting) {
    std::string path = addMusic("tag_v11_track.mp3", "Plain.mp3");
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdId3v2Texts), "");
        EXPECT_TRUE(menuItemHas(w, mw::CmdCopyFromId3v2, MIA_DISABLED));
    });
    driver.close();
    run(path.c_str());
}

class Id3v2SettingOffTest : public MainWindowTest {};

TEST_F(Id3v2SettingOffTest, TheLineIsHiddenAndCopyNotAvailable) {
    std::string path = addMusic("id3v24_utf8.mp3", "Both.mp3");
    driver.then([&](HWND w) {
        EXPECT_FALSE(isVisible(w, mw::IdId3v2Texts));
        EXPECT_EQ(textOf(w, mw::IdTitle), "");
        EXPECT_TRUE(menuItemHas(w, mw::CmdCopyFromId3v2, MIA_DISABLED));
    });
    driver.close();
    run(path.c_str());
}

} // namespace
