// Apply tag to all (command 26) and Remove all tags (command 27) as a user runs them: the
// confirmation, the files on disk afterwards, the count told and the window shown again.
#include "audio/audio_file.h"
#include "batch_fixture.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Strings = std::vector<std::string>;

constexpr ULONG ConfirmStyle = MB_OKCANCEL | MB_QUERY | MB_DEFBUTTON2 | MB_MOVEABLE;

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
    std::string immutable;
};

// Only the artist filled: every file gets that artist and keeps its other values; a file that
// had no tag gets one, with genre 12 for the no-genre entry.
TEST_F(WholeListTest, ApplyWithOnlyTheArtistFilled) {
    std::string a = tagged("a.mp3", {"Alpha", "Ann", "One", "2001", "c1", 17, 4});
    std::string b = addMusic("mpeg1_l2_stereo.mp3", "b.mp3");
    notifyWithBoxes();
    clearFields();
    driver.type(mw::IdArtist, "New Artist");
    driver.answerNextMessageBox(MBID_OK);
    driver.click(mw::CmdApplyTagToAll).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdArtist), "New Artist");
        EXPECT_EQ(textOf(w, mw::IdTitle), "Alpha");
        EXPECT_EQ(textOf(w, 0), "Tarvo 2.52");
    });
    driver.close();
    run(music().c_str());
    AudioFile first(a.c_str());
    EXPECT_STREQ(first.tag.title, "Alpha");
    EXPECT_STREQ(first.tag.artist, "New Artist");
    EXPECT_STREQ(first.tag.album, "One");
    EXPECT_STREQ(first.tag.year, "2001");
    EXPECT_STREQ(first.tag.comment, "c1");
    EXPECT_EQ(first.tag.genre, 17);
    EXPECT_EQ(first.tag.track, 4);
    AudioFile second(b.c_str());
    EXPECT_TRUE(second.hasTag);
    EXPECT_STREQ(second.tag.title, "");
    EXPECT_STREQ(second.tag.artist, "New Artist");
    EXPECT_EQ(second.tag.genre, 12);
    EXPECT_EQ(boxTexts(),
              (Strings{"Apply tag to all: Write the tag fields into every file of "
                       "the list?",
                       "Tags written: The tag was written to every file of the list."}));
    EXPECT_EQ(driver.messageBoxes[0].style, ConfirmStyle);
    EXPECT_NE(std::find(driver.titles.begin(), driver.titles.end(), "Writing the tag of " + b),
              driver.titles.end());
}

// A comment with $-codes is expanded for each file from that file's own fields.
TEST_F(WholeListTest, ACommentWithCodesIsExpandedForEveryFile) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "2001", "", 0, 0});
    std::string b = tagged("b.mp3", {"Beta", "", "", "2002", "", 0, 0});
    clearFields();
    driver.type(mw::IdComment, "$T ($Y)");
    driver.answerNextMessageBox(MBID_OK);
    driver.click(mw::CmdApplyTagToAll).close();
    run(music().c_str());
    EXPECT_STREQ(AudioFile(a.c_str()).tag.comment, "Alpha (2001)");
    EXPECT_STREQ(AudioFile(b.c_str()).tag.comment, "Beta (2002)");
}

// A read-only file and a file that vanished inside the run are not counted; the others are
// written, and the count says how many were.
TEST_F(WholeListTest, AReadOnlyAndAVanishedFileInsideAnApply) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "", "", 0, 0});
    std::string b = tagged("b.mp3", {"Beta", "", "", "", "", 0, 0});
    std::string c = tagged("c.mp3", {"Gamma", "", "", "", "", 0, 0});
    if (!makeReadOnly(b))
        GTEST_SKIP() << "no way to make a file read-only here";
    std::string locked = contentOf(b);
    notifyWithBoxes();
    driver.then([&](HWND) { fs::remove(c); });
    driver.answerNextMessageBox(MBID_OK);
    driver.type(mw::IdArtist, "Everyone").click(mw::CmdApplyTagToAll).close();
    run(music().c_str());
    EXPECT_STREQ(AudioFile(a.c_str()).tag.artist, "Everyone");
    EXPECT_EQ(contentOf(b), locked);
    EXPECT_FALSE(fs::exists(c));
    ASSERT_FALSE(driver.messageBoxes.empty());
    EXPECT_EQ(boxTexts().back(), "Tags written: Not every file could be changed. Tags written: 1.");
}

TEST_F(WholeListTest, RemoveAllTagsCountsTheTagsRemoved) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "", "", 0, 0});
    std::string b = addMusic("mpeg1_l2_stereo.mp3", "b.mp3");
    std::string c = tagged("c.mp3", {"Gamma", "", "", "", "", 0, 0});
    std::uintmax_t untagged = fs::file_size(b);
    notifyWithBoxes();
    driver.answerNextMessageBox(MBID_OK);
    driver.click(mw::CmdRemoveAllTags).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "No tag");
    });
    driver.close();
    run(music().c_str());
    for (const std::string& path : {a, b, c})
        EXPECT_FALSE(AudioFile(path.c_str()).hasTag) << path;
    EXPECT_EQ(fs::file_size(b), untagged);
    EXPECT_EQ(boxTexts(),
              (Strings{"Remove all tags: Remove the tag from every file of the list?",
                       "Tags removed: Not every file had a tag that could be removed. Tags "
                       "removed: 2."}));
    EXPECT_EQ(driver.messageBoxes[0].style, ConfirmStyle);
    EXPECT_NE(std::find(driver.titles.begin(), driver.titles.end(), "No tag to remove in " + b),
              driver.titles.end());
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
    driver.answerNextMessageBox(MBID_OK);
    driver.click(mw::CmdRemoveAllTags).close();
    run(music().c_str());
    EXPECT_EQ(contentOf(both), on ? before.substr(0, before.size() - 128) : before);
    EXPECT_FALSE(AudioFile(other.c_str()).hasTag);
}

INSTANTIATE_TEST_SUITE_P(Setting37, RemoveAllWithId3v2, ::testing::Values(0, 1));

struct CancelCase {
    const char* name;
    USHORT command;
    ULONG answer;
};

class CancelledOperation : public WholeListTest,
                           public ::testing::WithParamInterface<CancelCase> {};

// Cancel (or closing the box, which answers the same) changes no file and keeps the shown file.
TEST_P(CancelledOperation, ChangesNothing) {
    std::string a = tagged("a.mp3", {"Alpha", "", "", "", "", 0, 0});
    std::string b = addMusic("mpeg1_l2_stereo.mp3", "b.mp3");
    std::string before = contentOf(a) + contentOf(b);
    driver.type(mw::IdArtist, "Typed");
    driver.answerNextMessageBox(GetParam().answer);
    driver.click(GetParam().command).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdArtist), "Typed");
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.0 tag");
        EXPECT_TRUE(isEnabled(w, mw::CmdSaveTag));
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(contentOf(a) + contentOf(b), before);
    ASSERT_EQ(driver.messageBoxes.size(), 1u);
    EXPECT_EQ(driver.messageBoxes[0].style, ConfirmStyle);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CancelledOperation,
    ::testing::Values(CancelCase{"ApplyCancelled", mw::CmdApplyTagToAll, MBID_CANCEL},
                      CancelCase{"RemoveCancelled", mw::CmdRemoveAllTags, MBID_CANCEL},
                      CancelCase{"ApplyBoxClosed", mw::CmdApplyTagToAll, MBID_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
