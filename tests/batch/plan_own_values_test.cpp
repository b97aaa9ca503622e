// Plans that give each file values of its own, against their runs over real files: the tag
// from each file's name and folders, and the copy of each file's ID3v2 texts into its ID3v1
// tag, with the files whose values they cannot have left alone.
#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "batch/make_plan.h"
#include "batch/plan_tag.h"
#include "batch/run_plan.h"
#include "batch/values_from_id3v2.h"
#include "batch/values_from_name.h"
#include "platform/codepage/code_pages.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Data = fs::path(TARVO_SOURCE_DIR) / "tests/data";

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Expected {
    PlanAction action;
    LeaveReason reason;
};

class OwnValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        genres.addAt("Rock", 17);
        genres.addAt("Other", 12);
        genres.addAt("Electronic", 52);
    }
    // Copies tests/data/source to name (folders made as needed) below the test's folder.
    std::string place(const std::string& name, const char* source = "mpeg1_l3_joint.mp3") {
        fs::path path = dir.path() / name;
        fs::create_directories(path.parent_path());
        fs::copy_file(Data / source, path);
        return path.string();
    }
    // The plan says of each file what expected says, and the run changes exactly the files
    // the plan changes: the others keep every byte.
    void expectPlanAndRun(const Plan& plan, const std::vector<Expected>& expected) {
        ASSERT_EQ(plan.files.size(), expected.size());
        std::vector<std::string> before;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(plan.files[i].action, expected[i].action) << plan.files[i].path;
            EXPECT_EQ(plan.files[i].reason, expected[i].reason) << plan.files[i].path;
            before.push_back(bytesOf(plan.files[i].path));
        }
        RunHooks hooks;
        std::vector<FileResult> results = runPlan(plan, hooks);
        for (std::size_t i = 0; i < plan.files.size(); ++i) {
            const PlannedFile& planned = plan.files[i];
            EXPECT_EQ(results[i].outcome, planned.changes() ? RunOutcome::Done : RunOutcome::Left)
                << planned.path;
            if (!planned.changes()) {
                EXPECT_EQ(bytesOf(planned.path), before[i]) << planned.path;
            }
        }
    }
    TempDir dir;
    GenreList genres;
    const CodePage& latin1 = *findCodePage(std::string_view("ISO-8859-1"));
    const CodePage& utf8 = *findCodePage(std::string_view("UTF-8"));
};

// A folder of untagged files named Artist/Album/01 - Title.mp3, read with $A/$a/$r2 - $T:
// each file gets its own fields; a name that does not match, one whose track is too large and
// one that the tag character set cannot hold are left alone; a long title is cut and says so.
TEST_F(OwnValuesTest, TagFromEachFilesName) {
    std::vector<std::string> paths = {
        place("The Band/Live/01 - Intro.mp3"),
        place("The Band/Live/02 - A title that is longer than thirty bytes.mp3"),
        place("The Band/Live/Untitled.mp3"),
        place("The Band/Live/300 - Too far.mp3"),
        place("The Band/Live/04 - \xD0\xBC\xD0\xB8\xD1\x80.mp3"),
        place("The Band/Live/05 - Outro.mp3", "tag_v11_track.mp3"),
    };
    NamePattern pattern("$A/$a/$r2 - $T", false, genres);
    TagRule rule;
    rule.valuesOf = [&](const AudioFile& file) {
        return nameValuesOf(pattern, file, latin1, file.tag.track);
    };
    rule.genres = &genres;
    rule.tagPage = &latin1;
    Plan plan = planTagWrites(readFiles(paths, Id3v2Files::Locked), rule);
    EXPECT_EQ(plan.files[1].cutFields, fieldBit(TagField::Title));
    EXPECT_EQ(plan.files[4].replacedFields, fieldBit(TagField::Title));
    expectPlanAndRun(plan, {{PlanAction::WriteTag, LeaveReason::None},
                            {PlanAction::WriteTag, LeaveReason::None},
                            {PlanAction::Leave, LeaveReason::NoMatch},
                            {PlanAction::Leave, LeaveReason::TrackTooLarge},
                            {PlanAction::Leave, LeaveReason::CannotEncode},
                            {PlanAction::WriteTag, LeaveReason::None}});
    AudioFile first(paths[0].c_str());
    EXPECT_STREQ(first.tag.title, "Intro");
    EXPECT_STREQ(first.tag.artist, "The Band");
    EXPECT_STREQ(first.tag.album, "Live");
    EXPECT_EQ(first.tag.track, 1);
    EXPECT_EQ(first.tag.genre, NewTagGenre) << "a new tag's genre";
    EXPECT_STREQ(AudioFile(paths[1].c_str()).tag.title, "A title that is longer than th");
    AudioFile tagged(paths[5].c_str());
    EXPECT_STREQ(tagged.tag.title, "Outro");
    EXPECT_EQ(tagged.tag.track, 5);
    EXPECT_STRNE(tagged.tag.year, "") << "a field the pattern does not read keeps its value";
}

// A pattern that reads no field makes no tag of nothing.
TEST_F(OwnValuesTest, APatternThatReadsNothingChangesNothing) {
    std::vector<std::string> paths = {place("01 - Intro.mp3")};
    NamePattern pattern("$r2 - $t", false, genres);
    TagRule rule;
    rule.valuesOf = [&](const AudioFile& file) {
        return nameValuesOf(pattern, file, latin1, file.tag.track);
    };
    Plan plan = planTagWrites(readFiles(paths, Id3v2Files::Locked), rule);
    expectPlanAndRun(plan, {{PlanAction::WriteTag, LeaveReason::None}});

    NamePattern nothing("$t - $b", false, genres);
    rule.valuesOf = [&](const AudioFile& file) {
        return nameValuesOf(nothing, file, latin1, file.tag.track);
    };
    expectPlanAndRun(planTagWrites(readFiles(paths, Id3v2Files::Locked), rule),
                     {{PlanAction::Leave, LeaveReason::Unchanged}});
}

// Each file's ID3v2 texts into its ID3v1 tag: read through the file's stream as the list is
// read for the plan. A file without an ID3v2 tag is left alone, and so is one whose texts the
// set cannot hold (in UTF-8 that one's title is cut at the field's limit instead) and one
// whose ID3v1 tag says the same already.
TEST_F(OwnValuesTest, CopyEachFilesId3v2Texts) {
    std::vector<std::string> paths = {
        place("latin1.mp3", "id3v22_latin1.mp3"), place("utf8.mp3", "id3v24_utf8.mp3"),
        place("plain.mp3", "mpeg1_l3_joint.mp3"), place("both.mp3", "id3v2_and_v1.mp3")};
    const std::string head = bytesOf(paths[1]).substr(0, fs::file_size(paths[1]) - 128);
    auto planIn = [&](const CodePage& page) {
        Id3v2TextsOfList texts(paths.size());
        ReadFiles files = readFiles(paths, Id3v2Files::Tagged, {}, texts.reader());
        texts.follow(files);
        TagRule rule;
        rule.valuesOf = id3v2ValuesOf(texts, page, genres);
        rule.genres = &genres;
        rule.tagPage = &page;
        return planTagWrites(files, rule);
    };
    Plan latin = planIn(latin1);
    expectPlanAndRun(latin, {{PlanAction::WriteTag, LeaveReason::None},
                             {PlanAction::Leave, LeaveReason::CannotEncode},
                             {PlanAction::Leave, LeaveReason::NoId3v2},
                             {PlanAction::Leave, LeaveReason::Unchanged}});
    AudioFile latinCopy(paths[0].c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
    EXPECT_STREQ(latinCopy.tag.title, "Caf\xE9 Latin");
    EXPECT_STREQ(latinCopy.tag.comment, "Two two");
    EXPECT_EQ(latinCopy.tag.track, 4);
    EXPECT_EQ(latinCopy.tag.genre, 17);

    Plan unicode = planIn(utf8);
    EXPECT_EQ(unicode.files[1].cutFields, fieldBit(TagField::Title));
    expectPlanAndRun(unicode, {{PlanAction::WriteTag, LeaveReason::None},
                               {PlanAction::WriteTag, LeaveReason::None},
                               {PlanAction::Leave, LeaveReason::NoId3v2},
                               {PlanAction::Leave, LeaveReason::Unchanged}});
    AudioFile copied(paths[1].c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
    EXPECT_STREQ(copied.tag.artist, "Bj\xC3\xB6rk");
    EXPECT_EQ(copied.tag.track, 3);
    EXPECT_EQ(copied.tag.genre, 52);
    EXPECT_EQ(bytesOf(paths[1]).substr(0, head.size()), head) << "the ID3v2 tag stays";
}

} // namespace
