// Many files in flight (--jobs, which gives every file to the threads): the reading commands
// print exactly what one file after another prints, in the same order, with the same messages
// and the same status, over a tree where every kind of trouble is mixed in.
#include "cli_run.h"
#include "flat_json.h"
#include "support/special_files.h"
#include "temp_tree.h"
#include "unreadable_directory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path DataDirectory = fs::path(TARVO_SOURCE_DIR) / "tests/data";

// Albums of encoder files with what a music folder may also hold: a FIFO, links to /dev/null,
// to a block device, to nothing, to themselves and back up the tree, a link to a folder
// outside, a folder that cannot be listed, a path too long for the list, a file without any
// write bit and one that is immutable, an ID3v2 file and files without a frame header.
class JobsTree : public testing::Test {
protected:
    void SetUp() override {
        const char* const sources[] = {
            "tag_v11_track.mp3", "mpeg1_l3_joint.mp3", "id3v2_and_v1.mp3",
            "garbage.mp3",       "vbr_xing_v2.mp3",    "mpeg2_l2_stereo.mp3",
            "tag_cp1251.mp3",    "empty.mp3",          "tag_v10_full_comment.mp3"};
        int n = 0;
        for (int album = 0; album < 12; ++album) {
            for (const char* source : sources) {
                std::string name = "Artist " + std::to_string(album % 3) + "/Album " +
                                   std::to_string(album) + "/" + std::to_string(n++) + " " + source;
                fs::create_directories((tree.root / name).parent_path());
                fs::copy_file(DataDirectory / source, tree.root / name);
            }
        }
        fs::path odd = tree.root / "Artist 1" / "Odd";
        fs::create_directories(odd);
        fs::copy_file(DataDirectory / "tag_v11_track.mp3", odd / "locked.mp3");
        fs::copy_file(DataDirectory / "tag_v11_track.mp3", odd / "no write bit.mp3");
        chmod((odd / "no write bit.mp3").c_str(), 0444);
        immutable = runTool({"chattr", "+i", (odd / "locked.mp3").string()}).status == 0;
        mkfifo((odd / "pipe.mp3").c_str(), 0600);
        fs::create_symlink("/dev/null", odd / "null.mp3");
        if (std::string device = anyBlockDevice(); !device.empty())
            fs::create_symlink(device, odd / "disk.mp3");
        fs::create_symlink("gone.mp3", odd / "dangling.mp3");
        fs::create_symlink("loop.mp3", odd / "loop.mp3");
        fs::create_symlink("..", odd / "up");
        fs::create_directories(outside.root / "Elsewhere");
        fs::copy_file(DataDirectory / "mpeg1_l3_mono.mp3", outside.root / "Elsewhere/x.mp3");
        fs::create_directory_symlink(outside.root / "Elsewhere", odd / "linked");
        if (haveUnreadableDirectory())
            fs::create_directory_symlink(UnreadableDirectory, tree.root / "Artist 2" / "map");
        fs::path deep = tree.root / "Artist 0" / std::string(120, 'd') / std::string(120, 'e');
        fs::create_directories(deep);
        fs::copy_file(DataDirectory / "tag_v11_track.mp3", deep / "too long.mp3");
    }
    void TearDown() override {
        if (immutable)
            runTool({"chattr", "-i", (tree.root / "Artist 1/Odd/locked.mp3").string()});
    }

    // The command's arguments: the tree, files given alone, a missing path, the FIFO, a file
    // used as a folder, the tree again.
    std::vector<std::string> paths() const {
        const std::string r = tree.root.string();
        return {r,
                r + "/Artist 1/Odd/locked.mp3",
                r + "/Artist 0/Album 0/1 mpeg1_l3_joint.mp3",
                r + "/nowhere.mp3",
                r + "/Artist 1/Odd/pipe.mp3",
                r + "/Artist 0/Album 0/1 mpeg1_l3_joint.mp3/x.mp3",
                r + "/Artist 0/Album 3",
                r + "/Artist 1/Odd/no write bit.mp3",
                r};
    }

    TempTree tree;
    TempTree outside;
    bool immutable = false;
};

// The command with --jobs N (0: none given) before its paths.
std::vector<std::string> withJobs(std::vector<std::string> command, int jobs,
                                  const std::vector<std::string>& paths) {
    if (jobs != 0) {
        command.push_back("--jobs");
        command.push_back(std::to_string(jobs));
    }
    command.insert(command.end(), paths.begin(), paths.end());
    return command;
}

// Both streams into one, as a terminal or "2>&1" shows them.
std::string together(const std::vector<std::string>& arguments) {
    std::string line = "exec '" TARVO_BIN_DIR "/tarvo-cli'";
    for (const std::string& a : arguments)
        line += " '" + a + "'";
    return runTool({"sh", "-c", line + " 2>&1"}).out;
}

TEST_F(JobsTree, ManyFilesInFlightPrintWhatOneAfterAnotherPrints) {
    const std::vector<std::vector<std::string>> commands = {
        {"info", "--json"},         {"info"}, {"info", "--id3v2-files"},
        {"list", "--no-auto-size"}, {"list"}, {"list", "--csv"},
        {"list", "--id3v2-files"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(testing::PrintToString(command));
        CliRun one = runCli(withJobs(command, 1, paths()));
        EXPECT_EQ(one.status, 1); // the troubles are told
        EXPECT_NE(one.err.find("pipe.mp3: "), std::string::npos) << one.err;
        EXPECT_NE(one.out.find("locked.mp3"), std::string::npos);
        std::string oneTogether = together(withJobs(command, 1, paths()));
        for (int jobs : {0, 2, 16, 64}) {
            SCOPED_TRACE(jobs);
            CliRun many = runCli(withJobs(command, jobs, paths()));
            EXPECT_EQ(many.status, one.status);
            EXPECT_EQ(many.out, one.out);
            EXPECT_EQ(many.err, one.err);
            EXPECT_EQ(together(withJobs(command, jobs, paths())), oneTogether);
        }
    }
}

// The files a command reads are told as read-only as they are one after another: a file
// without any write bit, an immutable one.
TEST_F(JobsTree, LockedFilesAreToldAsReadOnly) {
    const std::string odd = (tree.root / "Artist 1/Odd").string();
    CliRun run = runCli({"info", "--json", odd + "/no write bit.mp3", odd + "/locked.mp3"});
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out << run.err;
    EXPECT_NE(lines[0].find("\"readOnly\":true"), std::string::npos) << lines[0];
    std::string locked = immutable ? "\"readOnly\":true" : "\"readOnly\":false";
    EXPECT_NE(lines[1].find(locked), std::string::npos) << lines[1];
}

TEST(CliJobs, JobsTakesANumberOfFilesFrom1To256) {
    const std::string song = (DataDirectory / "tag_v11_track.mp3").string();
    for (const char* command : {"info", "list"}) {
        for (const char* bad : {"0", "257", "x", "-1", "4x", ""}) {
            SCOPED_TRACE(std::string(command) + " --jobs '" + bad + "'");
            CliRun run = runCli({command, "--jobs", bad, song});
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find("--jobs takes a number of files from 1 to 256"),
                      std::string::npos)
                << run.err;
            EXPECT_TRUE(run.out.empty());
        }
        for (const char* good : {"1", "256"})
            EXPECT_EQ(runCli({command, "--jobs", good, song}).status, 0) << command << good;
    }
}

} // namespace
