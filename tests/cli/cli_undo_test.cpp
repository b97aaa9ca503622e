// tarvo-cli undo and journal: every kind of change put back to the byte with the names and
// attributes of before, also after tarvo-cli tag was killed at any moment; files changed again
// since left and named; undo of an undo; the journal listed; a journal that cannot be kept
// stops the command first.
#include "audio/audio_file.h"
#include "audio/long_name_value.h"
#include "cli_run.h"
#include "flat_json.h"
#include "support/folder_snapshot.h"
#include "temp_tree.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path DataDirectory = fs::path(TARVO_SOURCE_DIR) / "tests/data";

class CliUndo : public ::testing::Test {
public:
    fs::path copy(const std::string& source, const std::string& name) {
        fs::path path = tree.root / name;
        fs::create_directories(path.parent_path());
        fs::copy_file(DataDirectory / source, path, fs::copy_options::overwrite_existing);
        return path;
    }
    std::string music() const { return (tree.root / "music").string(); }
    std::string inMusic(const std::string& name) const { return music() + "/" + name; }

protected:
    void SetUp() override {
        setenv("XDG_STATE_HOME", (tree.root / "state").c_str(), 1);
        // Tags written with spaces after their texts, which tarvo-cli never writes.
        tagged("music/a.mp3", "Alpha");
        tagged("music/b.mp3", "Beta");
        copy("mpeg1_l3_joint.mp3", "music/untagged.mp3");
    }
    void TearDown() override { setenv("XDG_STATE_HOME", savedState.c_str(), 1); }
    fs::path tagged(const std::string& name, const char* title) {
        fs::path path = copy("mpeg1_l3_stereo_crc.mp3", name);
        AudioFile file(path.c_str());
        std::snprintf(file.tag.title, sizeof file.tag.title, "%s", title);
        std::snprintf(file.tag.artist, sizeof file.tag.artist, "%s", "Someone");
        EXPECT_TRUE(file.writeTag(TagPadding::Spaces).succeeded());
        return path;
    }
    bool userAttributesWork() const {
        const std::string path = inMusic("a.mp3");
        return setxattr(path.c_str(), "user.tarvo-test", "1", 1, 0) == 0 &&
               removexattr(path.c_str(), "user.tarvo-test") == 0;
    }

    TempTree tree;
    const std::string savedState = std::getenv("XDG_STATE_HOME");
};

// Each kind of change, then tarvo-cli undo: the folder as it was, bytes, names and attributes.
TEST_F(CliUndo, EveryKindOfChangeIsPutBackAsItWas) {
    struct Case {
        const char* name;
        std::vector<std::string> command;
        std::function<void(CliUndo&)> prepare;
    };
    const Case cases[] = {
        {"a tag over a tag, a first tag", {"tag", "--album", "Live", "--genre", "Rock"}, {}},
        {"tags removed", {"strip"}, {}},
        {"renamed, .LONGNAME written where there was none", {"rename", "--template", "$T"}, {}},
        {"renamed, the old .LONGNAME given back",
         {"rename", "--template", "$T"},
         [](CliUndo& t) {
             EXPECT_EQ(putLongNameValue(t.inMusic("a.mp3").c_str(), {true, "\xFD\xFF\x01\0a"}), 0);
         }},
        {"renamed to a taken name, numbered",
         {"rename", "--template", "Song"},
         [](CliUndo& t) { t.copy("mpeg1_l3_mono.mp3", "music/Song.mp3"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tree.root / "state");
        if (c.prepare)
            c.prepare(*this);
        if (!userAttributesWork())
            GTEST_SKIP() << "no user extended attributes here";
        const FolderSnapshot before = snapshotOf(music());
        std::vector<std::string> command = c.command;
        command.push_back(music());
        CliRun changed = runCli(command);
        ASSERT_NE(snapshotOf(music()), before) << changed.out << changed.err;
        CliRun undone = runCli({"undo"});
        EXPECT_EQ(undone.status, 0) << undone.err;
        EXPECT_EQ(differences(before, snapshotOf(music())), "");
        EXPECT_EQ(runCli({"undo"}).status, 1) << "nothing is left to undo";
    }
}

// The undo names each file it puts back as the plans of tarvo-cli name changes; --dry-run
// changes nothing; another working directory finds the same files.
TEST_F(CliUndo, TheUndoIsPlannedAndPrintedAsAnyCommand) {
    ASSERT_EQ(runCli({"tag", "--title", "New", "music/a.mp3"}, "", tree.root.string()).status, 0);
    const FolderSnapshot changed = snapshotOf(music());
    CliRun dry = runCli({"undo", "--dry-run"}, "", "/");
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, inMusic("a.mp3") + ": Title \"New\" -> \"Alpha\"\n");
    EXPECT_EQ(snapshotOf(music()), changed);
    CliRun json = runCli({"undo", "--dry-run", "--json"});
    EXPECT_NE(json.out.find("\"action\":\"write-tag\""), std::string::npos) << json.out;
    CliRun undone = runCli({"undo", "1"}, "", "/");
    EXPECT_EQ(undone.out, dry.out);
    EXPECT_STREQ(AudioFile(inMusic("a.mp3").c_str()).tag.title, "Alpha");
}

// Another program changed b.mp3 after tarvo-cli tag: undo puts a.mp3 back, leaves b.mp3 as
// the other program left it and names it, and ends with status 1.
TEST_F(CliUndo, AFileChangedAgainSinceIsLeftAndNamed) {
    const FolderSnapshot before = snapshotOf(music());
    ASSERT_EQ(runCli({"tag", "--year", "1999", music()}).status, 0);
    {
        AudioFile other(inMusic("b.mp3").c_str());
        std::snprintf(other.tag.album, sizeof other.tag.album, "%s", "Theirs");
        ASSERT_TRUE(other.writeTag(TagPadding::Zeros).succeeded());
    }
    const std::string theirs = snapshotOf(music()).at("b.mp3").bytes;
    CliRun undone = runCli({"undo"});
    EXPECT_EQ(undone.status, 1);
    EXPECT_EQ(undone.err,
              "tarvo-cli: " + inMusic("b.mp3") + ": it was changed again after the command\n");
    const FolderSnapshot after = snapshotOf(music());
    EXPECT_EQ(after.at("a.mp3"), before.at("a.mp3"));
    EXPECT_EQ(after.at("untagged.mp3"), before.at("untagged.mp3"));
    EXPECT_EQ(after.at("b.mp3").bytes, theirs);
}

// An undo that can put nothing back (every file changed again since) still counts: the next
// undo takes the command before, instead of the same one for ever.
TEST_F(CliUndo, AnUndoWithNothingToPutBackStillTakesTheCommandBefore) {
    const std::string first = snapshotOf(music()).at("a.mp3").bytes;
    ASSERT_EQ(runCli({"tag", "--year", "2001", inMusic("a.mp3")}).status, 0);
    ASSERT_EQ(runCli({"tag", "--year", "2002", inMusic("b.mp3")}).status, 0);
    {
        AudioFile other(inMusic("b.mp3").c_str());
        std::snprintf(other.tag.album, sizeof other.tag.album, "%s", "Theirs");
        ASSERT_TRUE(other.writeTag(TagPadding::Zeros).succeeded());
    }
    EXPECT_EQ(runCli({"undo"}).status, 1) << "b.mp3 was changed again";
    CliRun second = runCli({"undo"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(snapshotOf(music()).at("a.mp3").bytes, first);
    EXPECT_NE(runCli({"journal"}).out.find("tarvo-cli undo of 2: 0 files"), std::string::npos);
}

// An undo is an entry of its own: undoing it gives the command's changes back; the journal
// lists each entry with what became of it.
TEST_F(CliUndo, AnUndoCanBeUndoneAndTheJournalSaysSo) {
    const FolderSnapshot before = snapshotOf(music());
    ASSERT_EQ(runCli({"rename", "--template", "$T", inMusic("a.mp3"), inMusic("b.mp3")}).status, 0);
    const FolderSnapshot renamed = snapshotOf(music());
    ASSERT_EQ(runCli({"undo"}).status, 0);
    EXPECT_EQ(snapshotOf(music()), before);
    EXPECT_EQ(runCli({"undo", "1"}).status, 1) << "entry 1 is undone already";
    CliRun again = runCli({"undo", "2"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(snapshotOf(music()), renamed);
    CliRun listed = runCli({"journal"});
    EXPECT_EQ(listed.status, 0);
    std::vector<std::string> lines = linesOf(listed.out);
    ASSERT_EQ(lines.size(), 3u) << listed.out;
    EXPECT_NE(lines[0].find("  tarvo-cli rename: 2 files"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("undone"), std::string::npos) << "its undo was undone";
    EXPECT_NE(lines[1].find("  tarvo-cli undo of 1: 2 files, undone by 3"), std::string::npos)
        << lines[1];
    EXPECT_NE(lines[2].find("  tarvo-cli undo of 2: 2 files"), std::string::npos) << lines[2];
    CliRun json = runCli({"journal", "--json"});
    std::vector<std::string> objects = linesOf(json.out);
    ASSERT_EQ(objects.size(), 3u);
    FlatJson second = parseFlatJson(objects[1]);
    EXPECT_EQ(second["number"], "2");
    EXPECT_EQ(second["command"], "tarvo-cli undo");
    EXPECT_EQ(second["files"], "2");
    EXPECT_EQ(second["undone"], "true");
    EXPECT_EQ(second["undoneBy"], "3");
    EXPECT_EQ(second["undoes"], "1");
    EXPECT_EQ(parseFlatJson(objects[0])["undoes"], "null");
}

// tag --from-id3v2 changes one file after another, not through a plan of them all: its run is
// one entry all the same, and undo gives every file back.
TEST_F(CliUndo, TagFromId3v2IsOneEntryUndoneAsAnyOther) {
    const fs::path first = copy("id3v22_latin1.mp3", "id3v2/first.mp3");
    const fs::path second = copy("id3v2_and_v1.mp3", "id3v2/second.mp3");
    const FolderSnapshot before = snapshotOf(tree.root / "id3v2");
    CliRun tagged = runCli({"tag", "--from-id3v2", first.string(), second.string()});
    EXPECT_EQ(tagged.status, 0) << tagged.err;
    ASSERT_NE(snapshotOf(tree.root / "id3v2"), before);
    EXPECT_EQ(linesOf(runCli({"journal"}).out).size(), 1u);
    EXPECT_EQ(runCli({"undo"}).status, 0);
    EXPECT_EQ(differences(before, snapshotOf(tree.root / "id3v2")), "");
}

// The journal cannot be written: tag changes no file and says why; with the profile's journal
// switched off it tags and keeps nothing.
TEST_F(CliUndo, NothingIsChangedWithoutItsWayBack) {
    const FolderSnapshot before = snapshotOf(music());
    tree.file("state", "a file where the journal's folder would be");
    CliRun refused = runCli({"tag", "--year", "1999", music()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("the undo journal " + (tree.root / "state").string() +
                               "/tarvo/journal could not be kept: its folder"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(snapshotOf(music()), before);

    tree.file("profile/tarvo.ini", "[Extras]\nJournal=#00000000\n");
    const std::string profile = "-i" + (tree.root / "profile").string();
    CliRun tagged = runCli({"tag", profile, "--year", "1999", music()});
    EXPECT_EQ(tagged.status, 0) << tagged.err;
    EXPECT_STREQ(AudioFile(inMusic("a.mp3").c_str()).tag.year, "1999");
    CliRun undo = runCli({"undo", profile});
    EXPECT_EQ(undo.status, 1);
}

// tarvo-cli tag over 5,000 files killed (SIGKILL, nothing to clean up) while it reads them, just
// after its first file, in the middle and later: tarvo-cli undo gives every file back
// to the byte, whatever the kill left half done.
TEST(CliUndoAfterKill, EveryFileIsAsItWasWhereverTheRunWasKilled) {
    TempTree tree;
    const std::string saved = std::getenv("XDG_STATE_HOME");
    setenv("XDG_STATE_HOME", (tree.root / "state").c_str(), 1);
    constexpr int Files = 5000;
    const fs::path pristine = tree.root / "pristine";
    for (int i = 0; i < Files; ++i) {
        fs::path folder = pristine / ("Album " + std::to_string(i / 100));
        fs::create_directories(folder);
        fs::copy_file(DataDirectory / (i % 2 == 0 ? "tag_v11_track.mp3" : "mpeg1_l3_joint.mp3"),
                      folder / ("Track " + std::to_string(i) + ".mp3"));
    }
    const FolderSnapshot before = snapshotOf(pristine);
    const fs::path music = tree.root / "music";
    const std::string program = std::string(TARVO_BIN_DIR) + "/tarvo-cli";
    // Lines the run has printed (files done) when it is killed; -1: killed before any.
    for (int linesBeforeKill : {-1, 1, 2500, 4000}) {
        SCOPED_TRACE("killed after " + std::to_string(linesBeforeKill) + " lines");
        fs::remove_all(music);
        fs::remove_all(tree.root / "state");
        fs::copy(pristine, music, fs::copy_options::recursive);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(program.c_str(), program.c_str(), "tag", "--album", "Killed", "--track", "9",
                  music.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        int lines = 0;
        char buffer[4096];
        while (lines < linesBeforeKill) {
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            lines += int(std::count(buffer, buffer + n, '\n'));
        }
        if (linesBeforeKill < 0)
            usleep(20000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(out[0]);
        if (linesBeforeKill > 0) {
            CliRun journal = runCli({"journal"});
            EXPECT_NE(journal.out.find("planned, cut short"), std::string::npos)
                << "the run ended before it was killed: " << journal.out;
        }
        CliRun undone = runCli({"undo"});
        if (linesBeforeKill > 0) {
            EXPECT_EQ(undone.status, 0) << undone.err.substr(0, 2000);
        }
        EXPECT_EQ(differences(before, snapshotOf(music)), "");
    }
    setenv("XDG_STATE_HOME", saved.c_str(), 1);
}

} // namespace
