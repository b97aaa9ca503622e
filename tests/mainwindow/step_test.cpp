// Stepping through the list with Next and Previous: the shown file is saved first, and the
// keep rules carry values on to the next file.
#include "audio/audio_file.h"
#include "main_window_fixture.h"

namespace {

constexpr Beep EndOfList = {1000, 10};

class StepTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        tagged = addMusic("tag_v11_track.mp3", "1 Intro.mp3");
        untagged = addMusic("mpeg1_l3_joint.mp3", "2 Second Song.mp3");
        other = addMusic("tag_v10_full_comment.mp3", "3 Third.mp3");
    }
    void keepRules(bool on, bool onlyIfMissing) {
        configure([&](AppSettings& s) {
            s.setFlag(SettingKeepTagInfo, on);
            s.setFlag(SettingKeepOnlyIfMissing, onlyIfMissing);
        });
    }
    std::string tagged, untagged, other;
};

struct Fields {
    std::string title, artist, album, year, comment, genre;
    LONG track;
    bool operator==(const Fields&) const = default;
};

Fields shown(HWND w) {
    return {textOf(w, mw::IdTitle), textOf(w, mw::IdArtist),  textOf(w, mw::IdAlbum),
            textOf(w, mw::IdYear),  textOf(w, mw::IdComment), genreText(w),
            trackValue(w)};
}

void PrintTo(const Fields& f, std::ostream* os) {
    *os << "{" << f.title << "|" << f.artist << "|" << f.album << "|" << f.year << "|" << f.comment
        << "|" << f.genre << "|" << f.track << "}";
}

TEST_F(StepTest, WithoutKeepRulesTheNextFileShowsOnlyItsOwnValues) {
    Fields second;
    driver.chooseMenu(mw::CmdNextFile).then([&](HWND w) { second = shown(w); });
    driver.close();
    run(music().c_str());
    // An untagged file: empty fields, the title taken from its name.
    EXPECT_EQ(second, (Fields{"2 Second Song", "", "", "", "", "(no genre)", 0}));
    EXPECT_TRUE(driver.beeps.size() == 3u) << "only the load notice beeps";
}

TEST_F(StepTest, KeepRulesCarryArtistAlbumYearGenreAndTheNextTrack) {
    keepRules(true, true);
    Fields second, third;
    driver.chooseMenu(mw::CmdNextFile).then([&](HWND w) {
        second = shown(w);
        EXPECT_EQ(textOf(w, mw::IdTagState), "No tag");
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(w, mw::IdTitle));
    });
    driver.chooseMenu(mw::CmdNextFile).then([&](HWND w) { third = shown(w); });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(second, (Fields{"2 Second Song", "The Band", "First Album", "1999", "", "Rock", 8}));
    // The second file was written with what it showed when Next was chosen again.
    AudioFile written(untagged.c_str());
    EXPECT_TRUE(written.hasTag);
    EXPECT_STREQ(written.tag.title, "2 Second Song");
    EXPECT_STREQ(written.tag.artist, "The Band");
    EXPECT_STREQ(written.tag.year, "1999");
    EXPECT_EQ(written.tag.genre, 17);
    EXPECT_EQ(written.tag.track, 8);
    // A tagged file keeps only what it lacks (setting 13): its own artist, album and year.
    // It has no track number, but the next one is not kept either: beside a track its own
    // comment of 30 bytes would lose two.
    EXPECT_EQ(third.artist, "Artist");
    EXPECT_EQ(third.album, "Album");
    EXPECT_EQ(third.year, "2001");
    EXPECT_EQ(third.title, "Title Padded With Spaces");
    EXPECT_EQ(third.comment, "A comment of thirty bytes long");
    EXPECT_EQ(third.track, 0);
}

TEST_F(StepTest, KeepRulesWithoutOnlyIfMissingOverrideTaggedFiles) {
    keepRules(true, false);
    Fields third;
    driver.chooseMenu(mw::CmdNextFile).chooseMenu(mw::CmdNextFile).then([&](HWND w) {
        third = shown(w);
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(third.artist, "The Band");
    EXPECT_EQ(third.album, "First Album");
    EXPECT_EQ(third.year, "1999");
    EXPECT_EQ(third.genre, "Rock");
    // Title and comment are not kept by default. The file's own comment of 30 bytes wins over
    // the track kept from the file before: beside a track only 28 bytes would be saved.
    EXPECT_EQ(third.title, "Title Padded With Spaces");
    EXPECT_EQ(third.comment, "A comment of thirty bytes long");
    EXPECT_EQ(third.track, 0);
}

TEST_F(StepTest, ChoosingAnEntryShowsTheFileAsItIsEvenWithKeepRules) {
    keepRules(true, true);
    Fields second;
    driver.select(mw::IdFileList, 1).then([&](HWND w) { second = shown(w); });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(second, (Fields{"2 Second Song", "", "", "", "", "(no genre)", 0}));
    // Choosing does not write anything.
    EXPECT_FALSE(AudioFile(untagged.c_str()).hasTag);
}

TEST_F(StepTest, PreviousOnTheFirstAndNextOnTheLastEntryOnlyBeepAfterSaving) {
    driver.type(mw::IdArtist, "Changed").chooseMenu(mw::CmdPreviousFile).then([&](HWND w) {
        EXPECT_EQ(selectedEntry(w), 0);
    });
    driver.chooseMenu(mw::CmdNextFile)
        .chooseMenu(mw::CmdNextFile)
        .chooseMenu(mw::CmdNextFile)
        .then([&](HWND w) { EXPECT_EQ(selectedEntry(w), 2); });
    driver.close();
    run(music().c_str());
    EXPECT_STREQ(AudioFile(tagged.c_str()).tag.artist, "Changed");
    ASSERT_EQ(driver.beeps.size(), 5u); // three for the load notice
    EXPECT_EQ(driver.beeps[3], EndOfList);
    EXPECT_EQ(driver.beeps[4], EndOfList);
}

TEST_F(StepTest, WithOneFileNextAndPreviousAreNotAvailable) {
    driver.then([&](HWND w) {
        EXPECT_TRUE(menuItemHas(w, mw::CmdNextFile, MIA_DISABLED));
        EXPECT_TRUE(menuItemHas(w, mw::CmdPreviousFile, MIA_DISABLED));
        EXPECT_FALSE(isEnabled(w, mw::CmdApplyTagToAll));
        EXPECT_FALSE(isEnabled(w, mw::CmdRemoveAllTags));
        EXPECT_TRUE(isEnabled(w, mw::CmdExportList));
    });
    driver.close();
    run(tagged.c_str());
}

TEST_F(StepTest, TheTrackCounterStopsAt255) {
    fs::remove(tagged);
    addMusic("tag_full_title.mp3", "1 Intro.mp3"); // track 255
    keepRules(true, true);
    LONG second = -1;
    ULONG counter = 0;
    driver.chooseMenu(mw::CmdNextFile).then([&](HWND w) {
        second = trackValue(w);
        counter = currentApplication()->trackCounter; // the spin button would clamp 256
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(second, 255);
    EXPECT_EQ(counter, 255u);
}

TEST_F(StepTest, AOneCharacterTitleIsReplacedByTheFileName) {
    std::string shownTitle;
    driver.select(mw::IdFileList, 1).type(mw::IdTitle, "x").click(mw::CmdSaveTag).then([&](HWND w) {
        shownTitle = textOf(w, mw::IdTitle);
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(shownTitle, "2 Second Song");
}

} // namespace

namespace {

// One step with Next from "1 Intro.mp3" (tagged: Intro, The Band, First Album, 1999, Nice,
// Rock, track 7) to a second file, under one combination of the keep settings.
struct KeepCase {
    const char* name;
    const char* second;   // test file copied as the second entry
    bool tagInfo;         // setting 14, the master switch
    ULONG keep[6];        // setting 11: title artist album year genre comment
    bool adjustTrack;     // setting 12
    bool onlyIfMissing;   // setting 13
    bool filenameToTitle; // setting 2
    Fields expected;      // what the second file shows after the step
    const char* tagState; // the tag state text it shows
};

const KeepCase KeepCases[] = {
    {"EverythingKeptOnAnUntaggedFile",
     "mpeg1_l3_joint.mp3",
     true,
     {1, 1, 1, 1, 1, 1},
     true,
     true,
     true,
     {"Intro", "The Band", "First Album", "1999", "Nice", "Rock", 8},
     "No tag"},
    {"OnlyTitleAndCommentKept",
     "mpeg1_l3_joint.mp3",
     true,
     {1, 0, 0, 0, 0, 1},
     true,
     true,
     true,
     {"Intro", "", "", "", "Nice", "(no genre)", 8},
     "No tag"},
    {"TrackNotCarriedWithoutAdjustTrack",
     "mpeg1_l3_joint.mp3",
     true,
     {0, 1, 1, 1, 1, 0},
     false,
     true,
     true,
     {"2 Second", "The Band", "First Album", "1999", "", "Rock", 0},
     "No tag"},
    {"NothingKeptWithTheMasterSwitchOff",
     "mpeg1_l3_joint.mp3",
     false,
     {1, 1, 1, 1, 1, 1},
     true,
     true,
     false,
     {"", "", "", "", "", "(no genre)", 0},
     "No tag"},
    // A tagged file with setting 13: its own values where it has them, the kept ones where
    // it lacks them (album and year); its genre 255 and track 255 are its own. Its artist is
    // the Latin-1 byte F6, shown as the letter it is.
    {"OnlyIfMissingFillsTheGapsOfATaggedFile",
     "tag_full_title.mp3",
     true,
     {1, 1, 1, 1, 1, 1},
     true,
     true,
     true,
     {"TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT", "Bj\xC3\xB6rk", "First Album", "1999", "Nice", "(no genre)",
      255},
     "ID3 v1.1 tag"},
    // Without setting 13 the kept values override a tagged file's own, the track too.
    {"KeptValuesOverrideATaggedFile",
     "tag_full_title.mp3",
     true,
     {1, 1, 1, 1, 1, 1},
     true,
     false,
     true,
     {"Intro", "The Band", "First Album", "1999", "Nice", "Rock", 8},
     "ID3 v1.1 tag"},
    // A locked file (an ID3v2 header) keeps nothing and gets no title from its name.
    {"ALockedFileKeepsNothing",
     "id3v2_and_v1.mp3",
     true,
     {1, 1, 1, 1, 1, 1},
     true,
     false,
     true,
     {"", "", "", "", "", "(no genre)", 0},
     "ID3 v2.3.0 tag (read-only)"},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const KeepCase& keepCase, std::ostream* os) {
    *os << keepCase.name;
}

class KeepRuleTest : public MainWindowTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepRuleTest, NextShowsTheSecondFileByTheKeepRules) {
    const KeepCase& c = GetParam();
    addMusic("tag_v11_track.mp3", "1 Intro.mp3");
    addMusic(c.second, "2 Second.mp3");
    configure([&](AppSettings& s) {
        BYTE block[24] = {};
        for (int i = 0; i < 6; ++i)
            block[4 * i] = BYTE(c.keep[i]);
        s.setBlock(SettingKeepInfo, block, sizeof block);
        s.setFlag(SettingKeepTagInfo, c.tagInfo);
        s.setFlag(SettingKeepAdjustTrack, c.adjustTrack);
        s.setFlag(SettingKeepOnlyIfMissing, c.onlyIfMissing);
        s.setFlag(SettingFilenameToTitle, c.filenameToTitle);
    });
    Fields second;
    std::string state;
    driver.chooseMenu(mw::CmdNextFile).then([&](HWND w) {
        EXPECT_EQ(selectedEntry(w), 1);
        second = shown(w);
        state = textOf(w, mw::IdTagState);
    });
    driver.close();
    run(music().c_str());
    EXPECT_EQ(second, c.expected);
    EXPECT_EQ(state, c.tagState);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepRuleTest, ::testing::ValuesIn(KeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Previous counts the carried track number down, and not below 0.
TEST_F(MainWindowTest, PreviousCarriesTheTrackNumberDownToZero) {
    struct Case {
        const char* second; // tagged file shown before Previous
        LONG expected;      // track the first (untagged) file then shows
    };
    for (Case c : {Case{"tag_v11_track.mp3", 6}, Case{"tag_v10_full_comment.mp3", 0}}) {
        SCOPED_TRACE(c.second);
        addMusic("mpeg1_l3_joint.mp3", "1 First.mp3");
        addMusic(c.second, "2 Second.mp3");
        configure([](AppSettings& s) { s.setFlag(SettingKeepTagInfo, 1); });
        HeadlessDriver user;
        user.fail = driver.fail;
        setCurrentDriver(&user);
        LONG shownTrack = -1;
        ULONG counter = 99;
        user.select(mw::IdFileList, 1).chooseMenu(mw::CmdPreviousFile).then([&](HWND w) {
            EXPECT_EQ(selectedEntry(w), 0);
            shownTrack = trackValue(w);
            counter = currentApplication()->trackCounter;
        });
        user.close();
        Application(music().c_str()).run();
        setCurrentDriver(&driver);
        EXPECT_EQ(shownTrack, c.expected);
        EXPECT_EQ(counter, ULONG(c.expected));
    }
}

} // namespace
