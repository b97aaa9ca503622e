// Saving and removing the tag of the shown file, and files whose tag cannot be written.
#include "audio/audio_file.h"
#include "main_window_fixture.h"
#include "mainwindow/leave_file.h"
#include "mainwindow/tag_fields.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// An ID3v1 tag is a fixed block of 128 bytes at the very end of a file, so adding or removing one
// changes the file size by exactly this much.
constexpr std::size_t TagSize = 128;

class TagTest : public MainWindowTest {};

// The driver calls queue steps that play once run() opens the window. close() has to be the last
// step, and the file itself is checked only after run() has returned.
TEST_F(TagTest, SavingWritesTheFieldsIntoTheFile) {
    std::string path = addMusic("mpeg1_l3_joint.mp3", "Song.mp3");
    std::size_t before = readFileBytes(path).size();
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "No tag");
        EXPECT_TRUE(isEnabled(w, mw::CmdSaveTag));
        EXPECT_FALSE(isEnabled(w, mw::CmdRemoveTag));
    });
    // The year of an ID3v1 tag has four bytes. Of the five digits typed, "20245", both the field
    // and the file must keep "2024".
    driver.type(mw::IdTitle, "New Title").type(mw::IdArtist, "Someone").type(mw::IdYear, "20245");
    // Two steps up take the track from 0 to 2. A track number is what makes the saved tag version
    // 1.1; without one the state line reads v1.0.
    driver.select(mw::IdGenre, 1).spin(mw::IdTrack, +1).spin(mw::IdTrack, +1).click(mw::CmdSaveTag);
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.1 tag");
        EXPECT_TRUE(isEnabled(w, mw::CmdRemoveTag));
        EXPECT_EQ(textOf(w, mw::IdYear), "2024");
    });
    driver.close();
    run(path.c_str());
    std::string bytes = readFileBytes(path);
    ASSERT_EQ(bytes.size(), before + TagSize);
    AudioFile file(path.c_str());
    EXPECT_STREQ(file.tag.title, "New Title");
    EXPECT_STREQ(file.tag.artist, "Someone");
    EXPECT_STREQ(file.tag.year, "2024");
    EXPECT_EQ(file.tag.track, 2);
    EXPECT_NE(file.tag.genre, NoGenre);
}

// Saves without touching a field. The file has no earlier genre to keep, unlike a tagged file,
// where storing without a chosen genre can leave the old number in place.
TEST_F(TagTest, NoGenreChosenForAnUntaggedFileStoresGenre12) {
    std::string path = addMusic("mpeg1_l3_joint.mp3", "Song.mp3");
    driver.click(mw::CmdSaveTag).close();
    run(path.c_str());
    EXPECT_EQ(AudioFile(path.c_str()).tag.genre, 12);
}

// A genres file may number its names: every named genre is offered, also one whose number
// lies past the count of names ("80 Folk" after one unnumbered name), and saving keeps it.
TEST_F(TagTest, ANumberedGenrePastTheCountOfNamesIsOfferedAndKept) {
    std::string genres = (root / "numbered genres.txt").string();
    writeFile(genres, "Blues\n80 Folk\n");
    configure([&](AppSettings& s) { s.setString(SettingGenresFile, genres.c_str()); });
    std::string path = addMusic("tag_v11_track.mp3", "Song.mp3");
    std::string bytes = readFileBytes(path);
    // The genre is the last byte of an ID3v1 tag and the tag ends the file, so this changes the
    // genre to 80 and nothing else.
    bytes.back() = char(80);
    writeFile(path, bytes);
    driver.then([&](HWND w) { EXPECT_EQ(genreText(w), "Folk"); });
    // Only the title is edited, so the genre has to survive the way from the file into the list
    // and back. Storing the list position instead of the number would not give 80.
    driver.type(mw::IdTitle, "Other").click(mw::CmdSaveTag);
    driver.close();
    run(path.c_str());
    EXPECT_EQ(AudioFile(path.c_str()).tag.genre, 80);
}

TEST_F(TagTest, RemovingTheTagCutsItOff) {
    std::string path = addMusic("tag_v11_track.mp3", "Tagged.mp3");
    // This size still includes the tag, so the file must end up 128 bytes shorter.
    std::size_t before = readFileBytes(path).size();
    driver.click(mw::CmdRemoveTag).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "No tag");
        EXPECT_EQ(textOf(w, mw::IdArtist), "");
        EXPECT_FALSE(isEnabled(w, mw::CmdRemoveTag));
    });
    driver.close();
    run(path.c_str());
    EXPECT_EQ(readFileBytes(path).size(), before - TagSize);
}

TEST_F(TagTest, AFileWithAnId3v2HeaderIsShownLockedWithEmptyFields) {
    std::string path = addMusic("id3v2_and_v1.mp3", "Both.mp3");
    std::string bytes = readFileBytes(path);
    driver.then([&](HWND w) {
        // rfind with position 0 matches only at the start, so this tests for the prefix and leaves
        // the rest of the version open.
        EXPECT_EQ(textOf(w, mw::IdTagState).rfind("ID3 v2.", 0), 0u) << textOf(w, mw::IdTagState);
        EXPECT_EQ(textOf(w, mw::IdTitle), ""); // no title from the file name either
        EXPECT_EQ(textOf(w, mw::IdArtist), "");
        EXPECT_FALSE(isEnabled(w, mw::CmdSaveTag));
        EXPECT_FALSE(isEnabled(w, mw::CmdRemoveTag));
        EXPECT_TRUE(menuItemHas(w, mw::CmdSaveTag, MIA_DISABLED));
        EXPECT_FALSE(isEnabled(w, mw::IdTitle)); // disabled while setting 7 is off
        EXPECT_FALSE(isEnabled(w, mw::IdGenre));
        EXPECT_FALSE(isEnabled(w, mw::IdTrack));
    });
    driver.close();
    run(path.c_str());
    // Compares the whole content and not just the size, so a tag rewritten in place would be
    // noticed too.
    EXPECT_EQ(readFileBytes(path), bytes);
}

// With setting 37 on, a file with both tags shows its ID3v1 fields and saves them like any
// other file's; the ID3v2 tag and the audio before the trailer stay byte for byte.
TEST_F(TagTest, WithSetting37AFileWithBothTagsIsTaggedLikeAnyOther) {
    configure([](AppSettings& s) { s.setFlag(SettingTagId3v2Files, 1); });
    std::string path = addMusic("id3v2_and_v1.mp3", "Both.mp3");
    std::string bytes = readFileBytes(path);
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.0 and v2.3.0 tags");
        EXPECT_EQ(textOf(w, mw::IdTitle), "Both Tags");
        EXPECT_EQ(textOf(w, mw::IdArtist), "Artist");
        EXPECT_TRUE(isEnabled(w, mw::CmdSaveTag));
        EXPECT_TRUE(isEnabled(w, mw::CmdRemoveTag));
        EXPECT_TRUE(isEnabled(w, mw::IdTrack));
    });
    driver.type(mw::IdTitle, "Saved Title").spin(mw::IdTrack, +1).click(mw::CmdSaveTag);
    driver.then([&](HWND w) { EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.1 and v2.3.0 tags"); });
    driver.click(mw::CmdRemoveTag).then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v2.3.0 tag, no v1 tag");
        EXPECT_FALSE(isEnabled(w, mw::CmdRemoveTag));
    });
    driver.close();
    run(path.c_str());
    EXPECT_EQ(readFileBytes(path), bytes.substr(0, bytes.size() - TagSize));
}

// A file with an ID3v2 tag and no ID3v1 tag gets its first trailer appended behind the audio.
TEST_F(TagTest, WithSetting37AFileWithOnlyId3v2GetsATrailer) {
    configure([](AppSettings& s) { s.setFlag(SettingTagId3v2Files, 1); });
    std::string path = addMusic("id3v2_only.mp3", "Only.mp3");
    std::string bytes = readFileBytes(path);
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v2.3.0 tag, no v1 tag");
        EXPECT_EQ(textOf(w, mw::IdTitle), "Only"); // the title from the file name, as for any
    });
    driver.click(mw::CmdSaveTag).close();
    run(path.c_str());
    std::string written = readFileBytes(path);
    EXPECT_EQ(written.substr(0, bytes.size()), bytes);
    AudioFile file(path.c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
    EXPECT_STREQ(file.tag.title, "Only");
}

// A file that cannot be opened for writing. Root writes through permission bits, so the
// file is also made immutable (chattr +i); where neither works the test is skipped.
class ReadOnlyTest : public MainWindowTest {
protected:
    // An immutable file cannot be deleted, so the attribute is taken off before the fixture's own
    // teardown runs.
    void TearDown() override {
        if (immutable)
            std::system(("chattr -i '" + path + "' 2>/dev/null").c_str());
        MainWindowTest::TearDown();
    }
    // Tries the permission bits first and the immutable attribute only if the file can still be
    // opened for writing. The result comes from a fresh attempt to open it, not from the exit
    // status of chattr. Set path before calling this.
    bool makeReadOnly() {
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
        if (writable()) {
            immutable = std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) == 0;
        }
        return !writable();
    }
    bool writable() const {
        // Without O_CREAT or O_TRUNC the attempt changes nothing in the file, whether it succeeds
        // or not.
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    }
    std::string path;
    // True only after chattr +i has succeeded, so TearDown leaves files alone that the permission
    // bits were enough for.
    bool immutable = false;
};

TEST_F(ReadOnlyTest, ItsTagIsShownButCannotBeChanged) {
    path = addMusic("tag_v11_track.mp3", "Locked.mp3");
    // The skip leaves the test body at once, but TearDown still runs and undoes what was tried.
    if (!makeReadOnly())
        GTEST_SKIP() << "no way to make a file read-only here";
    std::string bytes = readFileBytes(path);
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTitle), "Intro");
        EXPECT_EQ(textOf(w, mw::IdTagState), "ID3 v1.1 tag (locked)");
        EXPECT_FALSE(isEnabled(w, mw::CmdSaveTag));
        EXPECT_FALSE(isEnabled(w, mw::CmdRemoveTag));
        EXPECT_FALSE(isEnabled(w, mw::IdArtist));
        EXPECT_FALSE(isEnabled(w, mw::IdGenre));
    });
    driver.close();
    run(path.c_str());
    EXPECT_EQ(readFileBytes(path), bytes);
}

TEST_F(ReadOnlyTest, WithOnlyReadonlyItsFieldsAreReadOnlyInsteadOfDisabled) {
    path = addMusic("mpeg1_l3_joint.mp3", "Locked.mp3");
    if (!makeReadOnly())
        GTEST_SKIP() << "no way to make a file read-only here";
    configure([](AppSettings& s) { s.setFlag(SettingOnlyReadonly, 1); });
    driver.then([&](HWND w) {
        EXPECT_EQ(textOf(w, mw::IdTagState), "No tag (read-only file)");
        // A read-only entry field stays enabled, so its text can still be selected and copied. The
        // genre and track controls are disabled even with this setting on.
        EXPECT_TRUE(isEnabled(w, mw::IdArtist));
        EXPECT_TRUE(isReadOnly(w, mw::IdArtist));
        EXPECT_FALSE(isEnabled(w, mw::IdGenre));
        EXPECT_FALSE(isEnabled(w, mw::IdTrack));
    });
    driver.close();
    run(path.c_str());
}

} // namespace

namespace {

// Storing without "all" (as the whole-list operation does it): empty fields and a zero track
// leave the file's values alone; filled ones and the chosen genre replace them.
TEST_F(TagTest, StoringWithoutAllTakesOverOnlyTheFilledFields) {
    std::string path = addMusic("tag_v11_track.mp3", "Tagged.mp3");
    driver.type(mw::IdTitle, "")
        .type(mw::IdArtist, "Other Band")
        .type(mw::IdAlbum, "")
        .type(mw::IdComment, "");
    driver.type(mw::IdYear, "").select(mw::IdGenre, 0).then([&](HWND w) {
        WinSendMsg(WinWindowFromID(w, mw::IdTrack), SPBM_SETCURRENTVALUE, MPFROMLONG(0), 0);
        Application& app = *currentApplication();
        storeTagFields(app, false);
        const AudioFile& file = *app.currentFile;
        EXPECT_STREQ(file.tag.title, "Intro");
        EXPECT_STREQ(file.tag.artist, "Other Band");
        EXPECT_STREQ(file.tag.album, "First Album");
        EXPECT_STREQ(file.tag.year, "1999");
        EXPECT_STREQ(file.tag.comment, "Nice");
        EXPECT_EQ(file.tag.genre, 17) << "no genre chosen for a tagged file leaves its genre";
        EXPECT_EQ(file.tag.track, 7);
        storeTagFields(app, true);
        EXPECT_STREQ(file.tag.title, "");
        EXPECT_EQ(file.tag.track, 0);
        EXPECT_EQ(app.trackCounter, 0u);
    });
    driver.close().click(leave_dialog::CmdDiscard);
    run(path.c_str());
}

} // namespace
