// Apply tag to all (command 26) and Remove all tags (command 27) as a user runs them: the plan
// shown before anything is written, the field boxes, the files on disk afterwards, the result
// told and the window shown again.
#include "audio/audio_file.h"
#include "batch_fixture.h"
#include "mainwindow/leave_file.h"
#include "support/file_size_limit.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Strings = std::vector<std::string>;

// The check box of a field in the plan's dialog.
USHORT boxOf(TagField field) {
    return USHORT(plan_dialog::IdFirstField + USHORT(field));
}

class WholeListTest : public BatchTest {
protected:
    void TearDown() override {
        if (!immutable.empty())
            std::system(("chattr -i '" + immutable + "' 2>/dev/null").c_str());
        BatchTest::TearDown();
    }
    // Empties the shown file's fields, as a user does who fills in only some of them.
    void clearFields() {
        for (USHORT id : {mw::IdTitle, mw::IdArtist, mw::IdAlbum, mw::IdComment, mw::IdYear})
            driver.type(id, "");
        driver.select(mw::IdGenre, 0).type(mw::IdTrack, "0");
    }
    // Makes path impossible to open for writing, even for root (chattr +i); false where that
    // cannot be done.
    bool makeReadOnly(const std::string& path) {
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return true;
        ::close(fd);
        if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0)
            return false;
        immutable = path;
        return true;
    }
    // What the plan's dialog shows, kept as the user sees it.
    void readPlan() {
        driver.then([this](HWND d) {
            planCaption = textOf(d, 0);
            planSummary = textOf(d, plan_dialog::IdSummary);
            planLines = itemsOf(d, plan_dialog::IdLines);
        });
    }
    std::string immutable;
    std::string planCaption, planSummary;
    Strings planLines;
};

// The album of the first hour: three untagged files, the first shown with its title taken
// from its name, only the artist typed. Every file keeps its own title: the one the window
// took from the first file's name is offered, not ticked, and goes into no file.
TEST_F(WholeListTest, OnlyTheArtistTypedLeavesEveryTitleAlone) {
    std::string first = addMusic("mpeg1_l3_joint.mp3", "01 First.mp3");
    std::string second = addMusic("mpeg1_l2_stereo.mp3", "02 Second.mp3");
    std::string third = addMusic("mpeg1_l3_mono.mp3", "03 Third.mp3");
    notifyWithBoxes();
    driver.then([](HWND w) { EXPECT_EQ(textOf(w, mw::IdTitle), "01 First"); });
    driver.type(mw::IdArtist, "The Band").chooseMenu(mw::CmdApplyTagToAll).then([](HWND d) {
        EXPECT_EQ(textOf(d, plan_dialog::CmdGo), "~Apply");
        EXPECT_FALSE(isChecked(d, boxOf(TagField::Title))) << "from the file's name";
        EXPECT_TRUE(isEnabled(d, boxOf(TagField::Title)));
        EXPECT_TRUE(isChecked(d, boxOf(TagField::Artist)));
        EXPECT_FALSE(isEnabled(d, boxOf(TagField::Album))) << "nothing to write";
        EXPECT_TRUE(HeadlessDriver::viewOf(d, plan_dialog::CmdCancel).isDefault);
    });
    readPlan();
    driver.click(plan_dialog::CmdGo).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdArtist), "The Band");
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.0 tag") << "the file as it is now";
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52");
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(planCaption, "Apply tag to all");
    EXPECT_EQ(planSummary, "Files that change: 3. Left as they are: 0.");
    std::string change = ": Artist \"\" -> \"The Band\", Genre (none) -> Other";
    EXPECT_EQ(planLines, (Strings{first + change, second + change, third + change}));
    for (const std::string& path : {first, second, third}) {
        AudioFile file(path.c_str());
        EXPECT_STREQ(file.tag.title, "") << path;
        EXPECT_STREQ(file.tag.artist, "The Band") << path;
        EXPECT_EQ(file.tag.genre, NewTagGenre) << path;
    }
    EXPECT_EQ(boxTexts(), (Strings{"Tags written: Tags written: 3. Left as they were: 0."}));
}

// The shown file's title and track typed over: every line says what they would do, and the
// person leaves both out before applying. A tagged file keeps its own title and track.
TEST_F(WholeListTest, FieldsUntickedAreLeftOut) {
    std::string a = tagged("a.mp3", {"Alpha", "Ann", "One", "2001", "c1", 17, 4});
    std::string b = tagged("b.mp3", {"Beta", "Bob", "Two", "2002", "c2", 17, 5});
    clearFields();
    driver
        .type(mw::IdTitle, "\xC3\x9C"
                           "berall")
        .type(mw::IdTrack, "1")
        .type(mw::IdAlbum, "Live");
    driver.chooseMenu(mw::CmdApplyTagToAll);
    readPlan();
    driver.then([&](HWND) {
        EXPECT_EQ(planLines[1], b + ": Title \"Beta\" -> \"\xC3\x9C"
                                    "berall\", Album \"Two\" -> \"Live\", Track 5 -> 1");
    });
    driver.click(boxOf(TagField::Title)).click(boxOf(TagField::Track));
    readPlan();
    // The title and track left out stay typed, unsaved: leaving them is asked about.
    driver.click(plan_dialog::CmdGo).close().click(leave_dialog::CmdDiscard);
    run(music().c_str());
    EXPECT_EQ(planLines,
              (Strings{a + ": Album \"One\" -> \"Live\"", b + ": Album \"Two\" -> \"Live\""}));
    AudioFile second(b.c_str());
    EXPECT_STREQ(second.tag.title, "Beta");
    EXPECT_STREQ(second.tag.album, "Live");
    EXPECT_EQ(second.tag.track, 5);
    EXPECT_STREQ(AudioFile(a.c_str()).tag.title, "Alpha");
}

// Fields the person typed and then left out of the plan are not lost: after the run the shown
// file shows its new state, and those edits stay in their fields as unsaved edits (the title
// bar marks them); the field the run wrote is no edit any more.
TEST_F(WholeListTest, EditsLeftOutStayAfterTheRun) {
    std::string a = tagged("a.mp3", {"Alpha", "Ann", "One", "2001", "c1", 17, 4});
    std::string b = tagged("b.mp3", {"Beta", "Ann", "Two", "2002", "c2", 17, 5});
    clearFields();
    driver.type(mw::IdArtist, "Bob").type(mw::IdAlbum, "Live").type(mw::IdYear, "1999");
    driver.chooseMenu(mw::CmdApplyTagToAll);
    driver.click(boxOf(TagField::Album)).click(boxOf(TagField::Year));
    driver.click(plan_dialog::CmdGo).then([](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdArtist), "Bob");
        EXPECT_EQ(textOf(w, mw::IdAlbum), "Live") << "left out, kept";
        EXPECT_EQ(textOf(w, mw::IdYear), "1999") << "left out, kept";
        EXPECT_EQ(textOf(w, mw::IdTitle), "Alpha") << "the file's, as it holds it";
        EXPECT_EQ(textOf(w, 0), "*Tarvo 2.52") << "the edits kept are unsaved";
    });
    driver.type(mw::IdAlbum, "One").type(mw::IdYear, "2001").then([](HWND w) {
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52") << "the file's own values are no edit";
    });
    driver.close();
    run(music().c_str());
    AudioFile first(a.c_str());
    EXPECT_STREQ(first.tag.artist, "Bob");
    EXPECT_STREQ(first.tag.album, "One");
    EXPECT_STREQ(first.tag.year, "2001");
    EXPECT_STREQ(AudioFile(b.c_str()).tag.album, "Two");
}

// A title the person typed (also over the one from the file's name) is ticked and written.
TEST_F(WholeListTest, AnEditedTitleIsTicked) {
    std::string a = addMusic("mpeg1_l3_joint.mp3", "01 First.mp3");
    std::string b = addMusic("mpeg1_l2_stereo.mp3", "02 Second.mp3");
    driver.type(mw::IdTitle, "Same").chooseMenu(mw::CmdApplyTagToAll).then([](HWND d) {
        EXPECT_TRUE(isChecked(d, boxOf(TagField::Title)));
    });
    driver.click(plan_dialog::CmdGo).close();
    run(music().c_str());
    EXPECT_STREQ(AudioFile(b.c_str()).tag.title, "Same");
}

// A comment with $-codes is expanded for each file from that file's own fields; a comment
// whose expansion is longer than the field is shown cut.
TEST_F(WholeListTest, ACommentWithCodesIsExpandedForEveryFile) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "2001", "", 0, 0});
    std::string b = tagged("b.mp3", {"A title of thirty bytes long..", "", "", "2002", "", 0, 0});
    clearFields();
    driver.type(mw::IdComment, "$T ($Y)").chooseMenu(mw::CmdApplyTagToAll);
    readPlan();
    driver.click(plan_dialog::CmdGo).close();
    run(music().c_str());
    EXPECT_STREQ(AudioFile(a.c_str()).tag.comment, "Alpha (2001)");
    EXPECT_STREQ(AudioFile(b.c_str()).tag.comment, "A title of thirty bytes long..");
    EXPECT_EQ(planLines[1],
              b + ": Comment \"\" -> \"A title of thirty bytes long..\" (cut to fit)");
}

// A locked file, a file whose comment would not fit beside its track and a file that would not
// change are left alone, and the plan says why; a file that vanished after the plan was made is
// named in the result box, which stays until OK.
TEST_F(WholeListTest, WhatThePlanLeavesAndWhatTheRunCouldNotDo) {
    std::string a = tagged("a.mp3", {"Alpha", "Everyone", "", "", "", 0, 0});
    std::string b = tagged("b.mp3", {"Beta", "", "", "", "", 0, 0});
    std::string c = tagged("c.mp3", {"Gamma", "", "", "", "", 0, 0});
    std::string d = tagged("d.mp3", {"Delta", "", "", "", "", 0, 3});
    if (!makeReadOnly(b))
        GTEST_SKIP() << "no way to make a file read-only here";
    std::string locked = contentOf(b);
    notifyWithBoxes();
    clearFields();
    driver.type(mw::IdArtist, "Everyone")
        .type(mw::IdComment, "A comment of thirty bytes long")
        .chooseMenu(mw::CmdApplyTagToAll);
    readPlan();
    driver.then([&](HWND) { fs::remove(c); }).click(plan_dialog::CmdGo);
    readResultBox();
    driver.close();
    run(music().c_str());
    std::string comment = "Comment \"\" -> \"A comment of thirty bytes long\"";
    EXPECT_EQ(planLines,
              (Strings{a + ": " + comment, b + ": left as it is: the file is read-only",
                       c + ": Artist \"\" -> \"Everyone\", " + comment,
                       d + ": left as it is: the comment does not fit beside the track number "
                           "(28 bytes)"}));
    EXPECT_EQ(planSummary, "Files that change: 2. Left as they are: 2.");
    EXPECT_STREQ(AudioFile(a.c_str()).tag.comment, "A comment of thirty bytes long");
    EXPECT_EQ(contentOf(b), locked);
    EXPECT_STREQ(AudioFile(d.c_str()).tag.comment, "");
    EXPECT_EQ(result.caption, "Tags written");
    EXPECT_EQ(result.summary, "Tags written: 1. Not written: 1. Left as they were: 2.");
    EXPECT_EQ(result.lines,
              (Strings{c + ": it changed after the plan was made and was left alone"}));
    EXPECT_TRUE(driver.messageBoxes.empty()) << "the result box is all";
}

// A write that fails (a file size limit stops the tag appended to an untagged file) is named
// with its error in the result box; the shown file is shown as it is now by then.
TEST_F(WholeListTest, AFailedWriteIsNamedInTheResult) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "", "", 0, 0});
    std::string b = addMusic("mpeg1_l2_stereo.mp3", "b.mp3");
    std::unique_ptr<FileSizeLimit> limit;
    clearFields();
    driver.type(mw::IdArtist, "Everyone").chooseMenu(mw::CmdApplyTagToAll).then([&](HWND) {
        limit = std::make_unique<FileSizeLimit>(fs::file_size(b));
    });
    driver.click(plan_dialog::CmdGo).then([&](HWND box) {
        limit.reset();
        HWND main = WinQueryWindow(box, QW_OWNER);
        EXPECT_EQ(textOf(main, mw::IdArtist), "Everyone") << "a is shown as it is now";
        EXPECT_EQ(textOf(main, 0), "Tarvo 2.52");
    });
    readResultBox();
    driver.close();
    run(music().c_str());
    EXPECT_EQ(result.lines,
              (Strings{b + ": it could not be changed (error " + std::to_string(EFBIG) + ")"}));
    EXPECT_FALSE(AudioFile(b.c_str()).hasTag);
}

TEST_F(WholeListTest, RemoveAllTagsShowsWhatItRemoves) {
    std::string a = tagged("a.mp3", {"Alpha", "Ann", "", "", "", 0, 0});
    std::string b = addMusic("mpeg1_l2_stereo.mp3", "b.mp3");
    std::string c = tagged("c.mp3", {"Gamma", "", "", "", "", 0, 0});
    std::uintmax_t untagged = fs::file_size(b);
    notifyWithBoxes();
    driver.chooseMenu(mw::CmdRemoveAllTags).then([](HWND d) {
        EXPECT_FALSE(isVisible(d, plan_dialog::IdFields)) << "no fields to choose";
        EXPECT_EQ(textOf(d, plan_dialog::CmdGo), "~Remove tags");
    });
    readPlan();
    driver.click(plan_dialog::CmdGo).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "No tag");
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(planCaption, "Remove all tags");
    EXPECT_EQ(planLines,
              (Strings{a + ": the tag is removed: Title \"Alpha\", Artist \"Ann\", Genre Blues",
                       b + ": left as it is: it has no tag",
                       c + ": the tag is removed: Title \"Gamma\", Genre Blues"}));
    for (const std::string& path : {a, b, c})
        EXPECT_FALSE(AudioFile(path.c_str()).hasTag) << path;
    EXPECT_EQ(fs::file_size(b), untagged);
    EXPECT_EQ(boxTexts(), (Strings{"Tags removed: Tags removed: 2. Left as they were: 1."}));
    EXPECT_NE(std::find(driver.titles.begin(), driver.titles.end(), "Removing the tag of " + c),
              driver.titles.end());
}

// Remove all tags passes over a file that also has an ID3v2 tag while setting 37 is off, and
// cuts its ID3v1 tag (and nothing else) while it is on.
class RemoveAllWithId3v2 : public WholeListTest, public ::testing::WithParamInterface<LONG> {};

TEST_P(RemoveAllWithId3v2, FollowsSetting37) {
    const LONG on = GetParam();
    configure([&](AppSettings& s) { s.setFlag(SettingTagId3v2Files, on); });
    std::string both = addMusic("id3v2_and_v1.mp3", "both.mp3");
    std::string other = tagged("other.mp3", {"Other", "", "", "", "", 0, 0});
    std::string before = contentOf(both);
    driver.chooseMenu(mw::CmdRemoveAllTags);
    readPlan();
    driver.click(plan_dialog::CmdGo).close();
    run(music().c_str());
    EXPECT_EQ(planLines,
              (Strings{on ? both + ": the tag is removed: Title \"Both Tags\", Artist \"Artist\""
                          : both + ": left as it is: an ID3 version 2 tag is in front of its audio",
                       other + ": the tag is removed: Title \"Other\", Genre Blues"}));
    EXPECT_EQ(contentOf(both), on ? before.substr(0, before.size() - 128) : before);
    EXPECT_FALSE(AudioFile(other.c_str()).hasTag);
}

INSTANTIATE_TEST_SUITE_P(Setting37, RemoveAllWithId3v2, ::testing::Values(0, 1));

struct CancelCase {
    const char* name;
    USHORT command;
    std::function<void(HeadlessDriver&)> leave;
};

class CancelledOperation : public WholeListTest,
                           public ::testing::WithParamInterface<CancelCase> {};

// Cancel, Esc, Enter (Cancel is the default) and the close button change no file and keep the
// shown file with what was typed.
TEST_P(CancelledOperation, ChangesNothing) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "", "", 0, 0});
    std::string b = addMusic("mpeg1_l2_stereo.mp3", "b.mp3");
    std::string before = contentOf(b);
    if (GetParam().command == mw::CmdApplyTagToAll)
        driver.type(mw::IdArtist, "Typed");
    driver.chooseMenu(GetParam().command);
    GetParam().leave(driver);
    driver.then([&](HWND w) {
        if (GetParam().command == mw::CmdApplyTagToAll) {
            EXPECT_EQ(textOf(w, mw::IdArtist), "Typed");
        }
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.0 tag");
        EXPECT_TRUE(isEnabled(w, mw::CmdSaveTag));
    });
    driver.click(mw::CmdSaveTag).close();
    run(music().c_str());
    EXPECT_EQ(contentOf(b), before);
    EXPECT_STREQ(AudioFile(a.c_str()).tag.title, "Alpha");
    EXPECT_TRUE(driver.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CancelledOperation,
    ::testing::Values(CancelCase{"ApplyCancelled", mw::CmdApplyTagToAll,
                                 [](HeadlessDriver& d) { d.click(plan_dialog::CmdCancel); }},
                      CancelCase{"RemoveCancelled", mw::CmdRemoveAllTags,
                                 [](HeadlessDriver& d) { d.click(plan_dialog::CmdCancel); }},
                      CancelCase{"ApplyEscape", mw::CmdApplyTagToAll,
                                 [](HeadlessDriver& d) { d.pressKey(VK_ESC); }},
                      CancelCase{"RemoveEnter", mw::CmdRemoveAllTags,
                                 [](HeadlessDriver& d) { d.pressKey(VK_NEWLINE); }},
                      CancelCase{"ApplyBoxClosed", mw::CmdApplyTagToAll,
                                 [](HeadlessDriver& d) { d.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Remove all tags with edits in the shown file asks about them first; Cancel there stops the
// command before anything is read.
TEST_F(WholeListTest, RemoveAllAsksAboutTheShownFilesEdits) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "", "", 0, 0});
    tagged("b.mp3", {"Beta", "", "", "", "", 0, 0});
    std::string before = contentOf(a);
    driver.type(mw::IdArtist, "Typed").chooseMenu(mw::CmdRemoveAllTags).then([](HWND d) {
        EXPECT_EQ(textOf(d, leave_dialog::IdQuestion), "Save the changes to the tag of a.mp3?");
    });
    driver.click(leave_dialog::CmdCancel).then([](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdArtist), "Typed");
    });
    driver.click(mw::CmdSaveTag);
    // Discarded, the edits leave the fields even when the command is then cancelled.
    driver.type(mw::IdArtist, "Discarded").chooseMenu(mw::CmdRemoveAllTags);
    driver.click(leave_dialog::CmdDiscard).click(plan_dialog::CmdCancel).then([](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdArtist), "Typed");
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52");
    });
    driver.close();
    run(music().c_str());
    EXPECT_STREQ(AudioFile(a.c_str()).tag.artist, "Typed");
}

} // namespace
