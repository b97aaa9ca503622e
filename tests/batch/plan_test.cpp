// The planner and its run over real files, without a window: what each plan says of a list of
// files that are locked, untagged, taken or cannot hold a text, and that the run then does
// exactly that to exactly those files, leaving alone a file that changed in between.
#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "batch/make_plan.h"
#include "batch/plan_rename.h"
#include "batch/plan_tag.h"
#include "batch/run_plan.h"
#include "platform/codepage/code_pages.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Data = fs::path(TARVO_SOURCE_DIR) / "tests/data";

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One file of the list: where it comes from and what is done to it before it is planned.
struct Listed {
    const char* name;
    const char* source; // in tests/data; nullptr: no file at all
    bool readOnly = false;
};

class PlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        genres.addAt("Rock", 17);
        genres.addAt("Other", 12);
        genres.addAt("Москва", 80);
    }
    std::vector<std::string> list(const std::vector<Listed>& files) {
        std::vector<std::string> paths;
        for (const Listed& file : files) {
            paths.push_back(dir.file(file.name));
            if (file.source != nullptr)
                fs::copy_file(Data / file.source, paths.back());
            if (file.readOnly)
                fs::permissions(paths.back(), fs::perms::owner_read | fs::perms::group_read);
        }
        return paths;
    }
    std::map<std::string, std::string> contents(const std::vector<std::string>& paths) {
        std::map<std::string, std::string> bytes;
        for (const std::string& path : paths)
            bytes[path] = bytesOf(path);
        return bytes;
    }
    TempDir dir;
    GenreList genres;
    const CodePage& latin1 = *findCodePage(std::string_view("ISO-8859-1"));
};

struct Expected {
    PlanAction action;
    LeaveReason reason;
};

void expectPlan(const Plan& plan, const std::vector<Expected>& expected) {
    ASSERT_EQ(plan.files.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(plan.files[i].action, expected[i].action) << plan.files[i].path;
        EXPECT_EQ(plan.files[i].reason, expected[i].reason) << plan.files[i].path;
    }
}

// The run changes exactly the files the plan changes: each of them is done, every other one
// keeps its bytes.
void expectRunAsPlanned(const Plan& plan, const std::vector<FileResult>& results,
                        const std::map<std::string, std::string>& before) {
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const PlannedFile& planned = plan.files[i];
        if (planned.changes()) {
            EXPECT_EQ(results[i].outcome, RunOutcome::Done) << planned.path;
        } else {
            EXPECT_EQ(results[i].outcome, RunOutcome::Left) << planned.path;
            if (fs::exists(planned.path)) {
                EXPECT_EQ(bytesOf(planned.path), before.at(planned.path)) << planned.path;
            }
        }
    }
}

TEST_F(PlanTest, ATagWriteAgainstItsRun) {
    std::vector<std::string> paths = list({{"tagged.mp3", "tag_v11_track.mp3"},
                                           {"untagged.mp3", "mpeg1_l3_joint.mp3"},
                                           {"locked.mp3", "tag_latin1.mp3", true},
                                           {"id3v2.mp3", "id3v2_and_v1.mp3"},
                                           {"long comment.mp3", "tag_v10_full_comment.mp3"},
                                           {"missing.mp3", nullptr}});
    TagRule rule;
    rule.values.texts[std::size_t(TagField::Artist)] = FieldValue{"Everyone"};
    rule.values.track = 3;
    rule.genres = &genres;
    rule.tagPage = &latin1;
    Plan plan = planTagWrites(readFiles(paths, Id3v2Files::Locked), rule);
    expectPlan(plan, {{PlanAction::WriteTag, LeaveReason::None},
                      {PlanAction::WriteTag, LeaveReason::None},
                      {PlanAction::Leave, LeaveReason::ReadOnly},
                      {PlanAction::Leave, LeaveReason::Id3v2},
                      {PlanAction::Leave, LeaveReason::CommentBesideTrack},
                      {PlanAction::Leave, LeaveReason::Missing}});
    EXPECT_EQ(plan.counts().changing, 2u);
    EXPECT_EQ(plan.counts().left, 4u);
    std::map<std::string, std::string> before = contents(paths);
    RunHooks hooks;
    std::vector<FileResult> results = runPlan(plan, hooks);
    expectRunAsPlanned(plan, results, before);
    for (const std::string& path : {paths[0], paths[1]}) {
        AudioFile file(path.c_str());
        EXPECT_STREQ(file.tag.artist, "Everyone") << path;
        EXPECT_EQ(file.tag.track, 3) << path;
    }
    EXPECT_STREQ(AudioFile(paths[0].c_str()).tag.title, "Intro") << "a field not given stays";
}

// While files with an ID3v2 tag are tagged (setting 37), their ID3v1 tag is planned and
// written like any other, and the run reads them as the plan did: the ID3v2 tag and the audio
// stay as they were.
TEST_F(PlanTest, FilesWithAnId3v2TagWhileTheyAreTagged) {
    std::vector<std::string> paths =
        list({{"both.mp3", "id3v2_and_v1.mp3"}, {"only.mp3", "id3v2_only.mp3"}});
    std::map<std::string, std::string> before = contents(paths);
    TagRule rule;
    rule.values.texts[std::size_t(TagField::Artist)] = FieldValue{"Everyone"};
    rule.genres = &genres;
    rule.tagPage = &latin1;
    Plan plan = planTagWrites(readFiles(paths, Id3v2Files::Tagged), rule);
    EXPECT_EQ(plan.id3v2Files, Id3v2Files::Tagged);
    expectPlan(plan, {{PlanAction::WriteTag, LeaveReason::None},
                      {PlanAction::WriteTag, LeaveReason::None}});
    RunHooks hooks;
    std::vector<FileResult> results = runPlan(plan, hooks);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(results[i].outcome, RunOutcome::Done) << paths[i];
        AudioFile file(paths[i].c_str(), PathLook::lookFirst, Id3v2Files::Tagged);
        EXPECT_STREQ(file.tag.artist, "Everyone") << paths[i];
        const std::string& old = before.at(paths[i]);
        std::string now = bytesOf(paths[i]);
        std::size_t kept = old.size() - (i == 0 ? 128 : 0);
        EXPECT_EQ(now.substr(0, kept), old.substr(0, kept)) << paths[i];
    }
    Plan removal = planTagRemovals(readFiles(paths, Id3v2Files::Tagged));
    expectPlan(removal, {{PlanAction::RemoveTag, LeaveReason::None},
                         {PlanAction::RemoveTag, LeaveReason::None}});
    expectRunAsPlanned(removal, runPlan(removal, hooks), contents(paths));
    EXPECT_EQ(bytesOf(paths[1]), before.at(paths[1])) << "the file as it was before its tag";
}

// A comment whose codes give a text the tag character set cannot hold is not written: the
// file is left alone and the plan says which field.
TEST_F(PlanTest, ATextTheSetCannotHoldLeavesTheFile) {
    std::vector<std::string> paths =
        list({{"moscow.mp3", "tag_v11_track.mp3"}, {"rock.mp3", "tag_v11_track.mp3"}});
    {
        AudioFile second(paths[1].c_str());
        second.tag.genre = 17;
        ASSERT_TRUE(second.writeTag(TagPadding::Zeros).succeeded());
        AudioFile first(paths[0].c_str());
        first.tag.genre = 80;
        ASSERT_TRUE(first.writeTag(TagPadding::Zeros).succeeded());
    }
    TagRule rule;
    rule.values.texts[std::size_t(TagField::Comment)] = FieldValue{"$G"};
    rule.expandCodes = true;
    rule.genres = &genres;
    rule.tagPage = &latin1;
    Plan plan = planTagWrites(readFiles(paths, Id3v2Files::Locked), rule);
    expectPlan(plan, {{PlanAction::Leave, LeaveReason::CannotEncode},
                      {PlanAction::WriteTag, LeaveReason::None}});
    EXPECT_EQ(plan.files[0].replacedFields, fieldBit(TagField::Comment));
    std::vector<FieldChange> changes = fieldChanges(plan.files[1]);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].oldText, "Nice");
    EXPECT_EQ(changes[0].newText, "Rock");
}

// Values a file gets of its own (tag from its name, from its ID3v2 tag) come through valuesOf;
// one the set cannot hold leaves that file alone.
TEST_F(PlanTest, EachFileItsOwnValues) {
    std::vector<std::string> paths =
        list({{"One.mp3", "mpeg1_l3_joint.mp3"}, {"Two.mp3", "mpeg1_l3_joint.mp3"}});
    TagRule rule;
    rule.valuesOf = [](const AudioFile& file) {
        FieldValues values;
        std::string name = fs::path(file.path).stem().string();
        values.texts[std::size_t(TagField::Title)] = FieldValue{name, false, name == "Two"};
        return values;
    };
    Plan plan = planTagWrites(readFiles(paths, Id3v2Files::Locked), rule);
    expectPlan(plan, {{PlanAction::WriteTag, LeaveReason::None},
                      {PlanAction::Leave, LeaveReason::CannotEncode}});
    EXPECT_STREQ(plan.files[0].newTag.title, "One");
}

// A tag that would read back the same is not written; a file removal plan leaves files without
// a tag and locked ones.
TEST_F(PlanTest, UnchangedTagsAndRemovals) {
    std::vector<std::string> paths = list({{"tagged.mp3", "tag_v11_track.mp3"},
                                           {"untagged.mp3", "mpeg1_l3_joint.mp3"},
                                           {"locked.mp3", "tag_latin1.mp3", true}});
    TagRule same;
    same.values.texts[std::size_t(TagField::Title)] = FieldValue{"Intro"};
    Plan unchanged = planTagWrites(readFiles({paths[0]}, Id3v2Files::Locked), same);
    expectPlan(unchanged, {{PlanAction::Leave, LeaveReason::Unchanged}});
    Plan removal = planTagRemovals(readFiles(paths, Id3v2Files::Locked));
    expectPlan(removal, {{PlanAction::RemoveTag, LeaveReason::None},
                         {PlanAction::Leave, LeaveReason::NoTag},
                         {PlanAction::Leave, LeaveReason::ReadOnly}});
    std::map<std::string, std::string> before = contents(paths);
    RunHooks hooks;
    expectRunAsPlanned(removal, runPlan(removal, hooks), before);
    EXPECT_FALSE(AudioFile(paths[0].c_str()).hasTag);
}

// Each way a file can change between its plan and its run leaves it alone: a new tag written by
// another program, bytes appended, the file replaced by another of the same bytes.
TEST_F(PlanTest, AFileChangedAfterThePlanIsLeftAlone) {
    std::vector<std::string> paths = list({{"retagged.mp3", "tag_v11_track.mp3"},
                                           {"grown.mp3", "tag_v11_track.mp3"},
                                           {"replaced.mp3", "tag_v11_track.mp3"},
                                           {"same.mp3", "tag_v11_track.mp3"}});
    TagRule rule;
    rule.values.texts[std::size_t(TagField::Album)] = FieldValue{"Planned"};
    Plan plan = planTagWrites(readFiles(paths, Id3v2Files::Locked), rule);
    {
        AudioFile retagged(paths[0].c_str());
        std::snprintf(retagged.tag.title, sizeof retagged.tag.title, "%s", "Other program");
        ASSERT_TRUE(retagged.writeTag(TagPadding::Zeros).succeeded());
    }
    std::ofstream(paths[1], std::ios::app) << "more audio";
    fs::remove(paths[2]);
    fs::copy_file(Data / "tag_v11_track.mp3", paths[2]);
    std::map<std::string, std::string> before = contents(paths);
    RunHooks hooks;
    std::vector<FileResult> results = runPlan(plan, hooks);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(results[i].outcome, RunOutcome::Changed) << paths[i];
        EXPECT_EQ(bytesOf(paths[i]), before[paths[i]]) << paths[i];
    }
    EXPECT_EQ(results[3].outcome, RunOutcome::Done);
    EXPECT_STREQ(AudioFile(paths[3].c_str()).tag.album, "Planned");
}

// A rename plan: a taken name gets a number, an untagged file under "$r2 $T" is left alone, a
// tag byte the set cannot read becomes "_" and is marked; the run gives exactly those names.
TEST_F(PlanTest, ARenameAgainstItsRun) {
    std::vector<std::string> paths = list({{"a.mp3", "tag_v11_track.mp3"},
                                           {"b.mp3", "tag_v11_track.mp3"},
                                           {"c.mp3", "mpeg1_l3_joint.mp3"},
                                           {"d.mp3", "tag_latin1.mp3"}});
    fs::copy_file(Data / "mpeg1_l3_joint.mp3", dir.file("07_Intro.mp3")); // taken on the disk
    RenameRule rule{"$r2 $T", true, 0, &genres, findCodePage(std::string_view("UTF-8"))};
    ReadFiles files = readFiles(paths, Id3v2Files::Locked);
    Plan plan = planRenames(files, rule);
    expectPlan(plan, {{PlanAction::Rename, LeaveReason::None},
                      {PlanAction::Rename, LeaveReason::None},
                      {PlanAction::Leave, LeaveReason::NoTagText},
                      {PlanAction::Rename, LeaveReason::None}});
    EXPECT_EQ(plan.files[0].newPath, dir.file("07_Intro_1.mp3"));
    EXPECT_EQ(plan.files[1].newPath, dir.file("07_Intro_2.mp3"));
    EXPECT_TRUE(plan.files[0].numbered);
    EXPECT_TRUE(plan.files[3].nameReplaced);
    std::map<std::string, std::string> before = contents(paths);
    RunHooks hooks;
    std::vector<FileResult> results = runPlan(plan, hooks);
    expectRunAsPlanned(plan, results, before);
    for (std::size_t i : {0u, 1u, 3u}) {
        EXPECT_EQ(results[i].newPath, plan.files[i].newPath);
        EXPECT_EQ(bytesOf(plan.files[i].newPath), before[paths[i]]);
        EXPECT_FALSE(fs::exists(paths[i]));
    }
}

// The hooks see every batch before it is changed, in order; a false answer stops the run there,
// and every file after it gets no result.
class CountingHooks : public RunHooks {
public:
    std::size_t batchSize() const override { return 2; }
    bool beforeChanges(const Plan&, std::size_t first, std::size_t count) override {
        batches.push_back({first, count});
        return batches.size() < stopAtBatch;
    }
    bool finished(const PlannedFile& planned, const FileResult&) override {
        done.push_back(planned.path);
        return done.size() < stopAfterFile;
    }
    std::vector<std::pair<std::size_t, std::size_t>> batches;
    std::vector<std::string> done;
    std::size_t stopAtBatch = 100, stopAfterFile = 100;
};

TEST_F(PlanTest, TheRunGoesThroughItsHooksInBatches) {
    std::vector<std::string> paths;
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3"})
        paths.push_back(list({{name, "tag_v11_track.mp3"}})[0]);
    Plan plan = planTagRemovals(readFiles(paths, Id3v2Files::Locked));
    CountingHooks all;
    runPlan(plan, all);
    using Batches = std::vector<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(all.batches, (Batches{{0, 2}, {2, 2}, {4, 1}}));
    EXPECT_EQ(all.done, paths);

    std::vector<std::string> again = {dir.file("6.mp3"), dir.file("7.mp3"), dir.file("8.mp3")};
    for (const std::string& path : again)
        fs::copy_file(Data / "tag_v11_track.mp3", path);
    Plan second = planTagRemovals(readFiles(again, Id3v2Files::Locked));
    CountingHooks stopping;
    stopping.stopAtBatch = 2; // the second batch is refused: 8.mp3 is not touched
    std::vector<FileResult> results = runPlan(second, stopping);
    EXPECT_EQ(results[1].outcome, RunOutcome::Done);
    EXPECT_EQ(results[2].outcome, RunOutcome::NotRun);
    EXPECT_TRUE(AudioFile(again[2].c_str()).hasTag);
}

} // namespace
