// tarvo-cli tag, strip and rename with their plans: --dry-run changes no byte and no time, the
// plan's lines and JSON lines say what the run then does, and the run's lines are out before
// the next file is changed.
#include "cli_run.h"
#include "flat_json.h"
#include "support/write_watch.h"
#include "temp_tree.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path DataDirectory = fs::path(TARVO_SOURCE_DIR) / "tests/data";

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a file is on the disk: its name, bytes and modification time.
struct FileState {
    std::string bytes;
    long long seconds = 0, nanoseconds = 0;
    bool operator==(const FileState&) const = default;
};

std::map<std::string, FileState> stateOf(const fs::path& folder) {
    std::map<std::string, FileState> state;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status;
        ::stat(entry.path().c_str(), &status);
        state[entry.path().string()] = {entry.is_regular_file() ? bytesOf(entry.path()) : "",
                                        status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    }
    return state;
}

// A JSON line of a run without what only a run adds (its result and error).
std::string withoutResult(const std::string& line) {
    std::size_t at = line.find(",\"result\":");
    return at == std::string::npos ? line : line.substr(0, at) + "}";
}

class CliPlan : public ::testing::Test {
protected:
    void SetUp() override {
        copy("tag_v11_track.mp3", "music/1 Intro.mp3");
        copy("mpeg1_l3_joint.mp3", "music/2 Untagged.mp3");
        copy("tag_v10_full_comment.mp3", "music/3 Long comment.mp3");
        copy("id3v2_and_v1.mp3", "music/4 Both tags.mp3");
        copy("tag_latin1.mp3", "music/5 Latin.mp3");
    }
    fs::path copy(const std::string& source, const std::string& name) {
        fs::path path = tree.root / name;
        fs::create_directories(path.parent_path());
        fs::copy_file(DataDirectory / source, path);
        return path;
    }
    std::string music() const { return (tree.root / "music").string(); }
    TempTree tree;
};

// Every command's --dry-run, in both forms, leaves every byte, name and modification time and
// opens nothing for writing; the plain form names each file that would change.
TEST_F(CliPlan, ADryRunChangesNothing) {
    const std::vector<std::vector<std::string>> commands = {
        {"tag", "--artist", "Everyone", "--year", "2024"},
        {"tag", "--comment", "$T", "--expand-codes"},
        {"tag", "--from-name", "$r $T"},
        {"strip"},
        {"rename", "--template", "$r2 $T"}};
    const std::map<std::string, FileState> before = stateOf(tree.root);
    WriteWatch watch(tree.root);
    ASSERT_TRUE(watch.ready());
    for (std::vector<std::string> command : commands) {
        for (const char* form : {"--dry-run", "--json"}) {
            std::vector<std::string> arguments = command;
            arguments.push_back("--dry-run");
            if (std::string(form) == "--json")
                arguments.push_back("--json");
            arguments.push_back(music());
            CliRun run = runCli(arguments);
            SCOPED_TRACE(command[0] + " " + form);
            EXPECT_EQ(run.status, 1) << "the file with both tags is refused: " << run.err;
            EXPECT_FALSE(run.out.empty());
            EXPECT_TRUE(watch.take().written.empty());
            EXPECT_EQ(stateOf(tree.root), before);
        }
    }
}

// The JSON plan of each command is, line for line, what the run then says it did; the files
// then hold the planned values and names.
TEST_F(CliPlan, TheJsonPlanIsWhatTheRunDoes) {
    const std::vector<std::vector<std::string>> commands = {
        {"tag", "--album", "Planned", "--year", "2024"},
        {"rename", "--template", "$r2 $a"},
        {"strip"}};
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        std::vector<std::string> dry = command, real = command;
        dry.insert(dry.end(), {"--dry-run", "--json", music()});
        real.insert(real.end(), {"--json", music()});
        CliRun plan = runCli(dry);
        CliRun run = runCli(real);
        EXPECT_EQ(plan.status, run.status);
        std::vector<std::string> planned = linesOf(plan.out), done = linesOf(run.out);
        ASSERT_EQ(planned.size(), done.size());
        for (std::size_t i = 0; i < planned.size(); ++i) {
            EXPECT_EQ(withoutResult(done[i]), planned[i]);
            bool changes = planned[i].find("\"action\":\"leave\"") == std::string::npos;
            EXPECT_NE(done[i].find(changes ? "\"result\":\"done\"" : "\"result\":\"left\""),
                      std::string::npos)
                << done[i];
        }
    }
    fs::path renamed = tree.root / "music" / "07_Planned.mp3";
    ASSERT_TRUE(fs::exists(renamed)) << "the tagged files took their album for their names";
    CliRun info = runCli({"info", "--json", renamed.string()});
    EXPECT_NE(info.out.find("\"hasTag\":false"), std::string::npos) << info.out;
}

// A plan line for each kind of file: each field's old and new value; a file left alone with
// its reason on standard error (a comment of 29 bytes does not fit beside a file's own track).
TEST_F(CliPlan, ThePlainPlanNamesEachChangeAndEachRefusal) {
    const std::string comment = "This comment is 29 bytes long";
    CliRun run =
        runCli({"tag", "--dry-run", "--artist", "Everyone", "--comment", comment, music()});
    EXPECT_EQ(run.status, 1);
    const std::string dir = music() + "/";
    EXPECT_EQ(run.out, dir + "2 Untagged.mp3: Artist \"\" -> \"Everyone\", Comment \"\" -> \"" +
                           comment + "\", Genre (none) -> Other\n" + dir +
                           "3 Long comment.mp3: Artist \"Artist\" -> \"Everyone\", Comment \"A "
                           "comment of thirty bytes long\" -> \"" +
                           comment + "\"\n");
    const std::string beside = ": the comment does not fit beside the track number (28 bytes)\n";
    EXPECT_EQ(run.err, "tarvo-cli: " + dir + "1 Intro.mp3" + beside + "tarvo-cli: " + dir +
                           "4 Both tags.mp3: an ID3 version 2 tag is in front of its audio\n" +
                           "tarvo-cli: " + dir + "5 Latin.mp3" + beside);
}

// tag --from-name: each file's fields from its name and folders, the values given going over
// them; a file whose name does not match is refused (status 1). The dry run changes nothing,
// its JSON plan is what the run does, and the files then hold what their names said.
TEST_F(CliPlan, TagFromTheNames) {
    copy("mpeg1_l3_joint.mp3", "Artist/Album/01 - Title.mp3");
    copy("mpeg1_l2_stereo.mp3", "Artist/Album/02_-_Second_Song.mp3");
    copy("mpeg1_l3_mono.mp3", "Artist/Album/Notes.MP3");
    const std::string album = (tree.root / "Artist" / "Album").string();
    const std::string pattern = "$A/$a/$r2 - $T";
    const std::map<std::string, FileState> before = stateOf(tree.root);
    CliRun dry = runCli({"tag", "--from-name", pattern, "--year", "2024", "--dry-run", album});
    EXPECT_EQ(dry.status, 1);
    const std::string fields = "Artist \"\" -> \"Artist\", Album \"\" -> \"Album\", Year \"\" -> "
                               "\"2024\", Genre (none) -> Other, Track (none) -> ";
    EXPECT_EQ(dry.out, album + "/01 - Title.mp3: Title \"\" -> \"Title\", " + fields + "1\n" +
                           album + "/02_-_Second_Song.mp3: Title \"\" -> \"Second Song\", " +
                           fields + "2\n");
    EXPECT_EQ(dry.err, "tarvo-cli: " + album + "/Notes.MP3: its name does not match the pattern\n");
    EXPECT_EQ(stateOf(tree.root), before);

    CliRun plan =
        runCli({"tag", "--from-name", pattern, "--artist", "Given", "--dry-run", "--json", album});
    CliRun run = runCli({"tag", "--from-name", pattern, "--artist", "Given", "--json", album});
    EXPECT_EQ(run.status, 1);
    std::vector<std::string> planned = linesOf(plan.out), done = linesOf(run.out);
    ASSERT_EQ(planned.size(), 3u);
    ASSERT_EQ(done.size(), 3u);
    for (std::size_t i = 0; i < planned.size(); ++i)
        EXPECT_EQ(withoutResult(done[i]), planned[i]);
    EXPECT_NE(planned[2].find("\"reason\":\"no-match\""), std::string::npos) << planned[2];
    FlatJson info = parseFlatJson(runCli({"info", "--json", album + "/02_-_Second_Song.mp3"}).out);
    EXPECT_EQ(info["title"], "Second Song");
    EXPECT_EQ(info["artist"], "Given") << "a value given wins over the name";
    EXPECT_EQ(info["album"], "Album");
    EXPECT_EQ(info["track"], "2");

    CliRun kept = runCli({"tag", "--from-name", "$r2 - $T", "--keep-underscores", "--dry-run",
                          album + "/02_-_Second_Song.mp3"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.err.find("does not match"), std::string::npos) << kept.err;
    EXPECT_EQ(runCli({"tag", "--from-name", "$T", "--from-id3v2", album}).status, 2);
    EXPECT_EQ(runCli({"tag", "--keep-underscores", "--title", "T", album}).status, 2);
}

// tag --from-id3v2 plans too: the dry run changes nothing, and its JSON plan is what the run
// then does; a file without an ID3v2 tag is refused.
TEST_F(CliPlan, CopyFromId3v2Plans) {
    copy("id3v22_latin1.mp3", "music/6 Latin1 v2.mp3");
    const std::map<std::string, FileState> before = stateOf(tree.root);
    CliRun dry = runCli({"tag", "--from-id3v2", "--dry-run", music()});
    EXPECT_EQ(dry.status, 1);
    EXPECT_EQ(stateOf(tree.root), before);
    EXPECT_EQ(dry.out,
              music() + "/4 Both tags.mp3: left as it is: its tag would stay the same\n" + music() +
                  "/6 Latin1 v2.mp3: Title \"\" -> \"Caf\u00e9 Latin\", Artist \"\" "
                  "-> \"Artist 22\", Album \"\" -> \"Album 22\", Year \"\" -> \"1982\", "
                  "Comment \"\" -> \"Two two\", Genre (none) -> Rock, Track (none) -> 4\n");
    EXPECT_NE(dry.err.find("2 Untagged.mp3: it has no ID3v2 tag to copy from"), std::string::npos)
        << dry.err;
    CliRun plan = runCli({"tag", "--from-id3v2", "--dry-run", "--json", music()});
    CliRun run = runCli({"tag", "--from-id3v2", "--json", music()});
    std::vector<std::string> planned = linesOf(plan.out), done = linesOf(run.out);
    ASSERT_EQ(planned.size(), 6u);
    ASSERT_EQ(done.size(), planned.size());
    for (std::size_t i = 0; i < planned.size(); ++i)
        EXPECT_EQ(withoutResult(done[i]), planned[i]);
    FlatJson info = parseFlatJson(
        runCli({"info", "--json", "--id3v2-files", music() + "/6 Latin1 v2.mp3"}).out);
    EXPECT_EQ(info["title"], "Caf\u00e9 Latin");
    EXPECT_EQ(info["genreName"], "Rock");
}

// Output that cannot be written stops the run before the next file: what was changed has its
// line out (or the run ends at the first change), and no file after it is touched.
TEST_F(CliPlan, TheRunStopsAtAnOutputThatCannotBeWritten) {
    const std::map<std::string, FileState> before = stateOf(tree.root);
    CliRun run = runCliWritingTo({"tag", "--title", "Changed", music()}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    std::map<std::string, FileState> after = stateOf(tree.root);
    int changed = 0;
    for (const auto& [path, state] : after)
        if (!(state == before.at(path)))
            ++changed;
    EXPECT_EQ(changed, 1) << "the first file only";
}

} // namespace
