// tarvo-cli against what an unkind user or a busy system does to it: trees that hold pipes and
// devices, writers racing on one file, a file size limit, names that are not names, paths that
// do not fit a list entry, control characters on their way to a terminal.
#include "cli_run.h"
#include "flat_json.h"
#include "support/full_attributes.h"
#include "support/special_files.h"
#include "temp_tree.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path DataDirectory = fs::path(TARVO_SOURCE_DIR) / "tests/data";

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class CliHostile : public testing::Test {
protected:
    fs::path copy(const std::string& source, const std::string& relative) {
        fs::path target = tree.root / relative;
        fs::create_directories(target.parent_path());
        fs::copy_file(DataDirectory / source, target);
        return target;
    }
    FlatJson infoOf(const fs::path& path) {
        CliRun run = runCli({"info", "--json", path.string()});
        std::vector<std::string> lines = linesOf(run.out);
        return lines.size() == 1 ? parseFlatJson(lines[0]) : FlatJson{};
    }
    TempTree tree;
};

// --- only regular files -------------------------------------------------------------------

// A "*.mp3" FIFO and a "*.mp3" link to /dev/null inside a tree were handed on as files: the
// tag went to /dev/null with status 0 (over a block device, it wrote the first sector), and
// rename renamed the FIFO. Each is now named on standard error and left alone; status 1.
TEST_F(CliHostile, AWalkHandsOnOnlyRegularFiles) {
    fs::path song = copy("mpeg1_l3_joint.mp3", "music/song.mp3");
    const fs::path pipe = tree.root / "music" / "pipe.mp3";
    const fs::path null = tree.root / "music" / "null.mp3";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/null", null);
    const std::string music = (tree.root / "music").string();
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"strip", music},
          std::vector<std::string>{"tag", "--title", "X", music},
          std::vector<std::string>{"info", music},
          std::vector<std::string>{"rename", "-e", "--keep-spaces", "--template", "renamed $T",
                                   music}}) {
        SCOPED_TRACE(command[0]);
        CliRun run = runCli(command);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_TRUE(contains(run.err, pipe.string() + ": not a regular file")) << run.err;
        EXPECT_TRUE(contains(run.err, null.string() + ": not a regular file")) << run.err;
        EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
        EXPECT_TRUE(fs::is_symlink(null));
    }
    EXPECT_TRUE(fs::exists(tree.root / "music" / "renamed X.mp3"));
    EXPECT_FALSE(fs::exists(song));
}

// A process waiting to write into the FIFO at path: its open returns once anything opens the
// FIFO for reading, which opened() then tells.
class WaitingWriter {
public:
    explicit WaitingWriter(const fs::path& path) : path(path) {
        child = fork();
        if (child == 0) {
            int fd = open(path.c_str(), O_WRONLY);
            _exit(fd >= 0 ? 0 : 1);
        }
        // Until the child sleeps in its open.
        for (int i = 0; i < 2000 && state() != 'S'; ++i)
            usleep(1000);
    }
    ~WaitingWriter() {
        int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK); // lets a waiting child go
        waitpid(child, nullptr, 0);
        if (reader >= 0)
            close(reader);
    }
    bool opened() {
        usleep(20000);
        return waitpid(child, nullptr, WNOHANG) == child;
    }

private:
    char state() const {
        std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::size_t end = text.rfind(')');
        return end != std::string::npos && end + 2 < text.size() ? text[end + 2] : '?';
    }
    fs::path path;
    pid_t child;
};

// A FIFO and a link to a device named on the command line, beside a file: each is named on
// standard error and never opened, the file is read; status 1.
TEST_F(CliHostile, AFifoOrDeviceNamedOnTheCommandLineIsNotOpened) {
    fs::path song = copy("mpeg1_l3_joint.mp3", "song.mp3");
    const fs::path pipe = tree.root / "pipe.mp3";
    const fs::path null = tree.root / "null.mp3";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/null", null);
    for (bool json : {true, false}) {
        SCOPED_TRACE(json ? "--json" : "human");
        std::vector<std::string> words = {"info", pipe.string(), song.string(), null.string()};
        if (json)
            words.insert(words.begin() + 1, "--json");
        WaitingWriter writer(pipe);
        CliRun run = runCli(words);
        EXPECT_EQ(run.status, 1) << run.err;
        for (const fs::path& special : {pipe, null})
            EXPECT_TRUE(
                contains(run.err, special.string() + ": neither a regular file nor a directory"))
                << run.err;
        EXPECT_TRUE(contains(run.out, song.string())) << run.out;
        EXPECT_FALSE(contains(run.out, pipe.string())) << run.out;
        EXPECT_FALSE(writer.opened()) << "the FIFO was opened";
    }
}

// A link to a block device is only ever looked at here (never tagged: a fault would write it).
TEST_F(CliHostile, ALinkToABlockDeviceIsNotListed) {
    std::string device = anyBlockDevice();
    if (device.empty())
        GTEST_SKIP() << "no block device under /dev to link to";
    copy("mpeg1_l3_joint.mp3", "music/song.mp3");
    const fs::path disk = tree.root / "music" / "disk.mp3";
    fs::create_symlink(device, disk);
    CliRun run = runCli({"info", "--json", (tree.root / "music").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(linesOf(run.out).size(), 1u) << run.out;
    EXPECT_TRUE(contains(run.err, disk.string() + ": not a regular file")) << run.err;
}

// --- writers racing on a file's first tag -------------------------------------------------

// Runs count "tarvo-cli tag" processes on path at once (they wait on one pipe, then all start
// together). Returns how many of them exited with status 0.
int tagAtOnce(const fs::path& path, int count) {
    int gate[2];
    if (pipe(gate) != 0)
        return -1;
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        pid_t child = fork();
        if (child == 0) {
            close(gate[1]);
            char byte;
            if (read(gate[0], &byte, 1) < 0)
                _exit(126);
            std::string title = "Writer " + std::to_string(i);
            execl(TARVO_BIN_DIR "/tarvo-cli", "tarvo-cli", "tag", "--title", title.c_str(),
                  path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]); // every reader wakes with end of file
    int succeeded = 0;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            ++succeeded;
    }
    return succeeded;
}

// Eight writers at once on an untagged file left two tags in 7 of 200 rounds: the second tag
// stood in the audio part. The writers lock the file and look at its end again under the lock.
// TARVO_TAG_RACE_ROUNDS sets the rounds (the default keeps the test fast).
TEST_F(CliHostile, WritersRacingOnTheFirstTagLeaveExactlyOne) {
    const char* rounds = std::getenv("TARVO_TAG_RACE_ROUNDS");
    int roundCount = rounds != nullptr ? std::atoi(rounds) : 50;
    std::string audio = bytesOf(DataDirectory / "mpeg1_l3_mono.mp3");
    fs::path file = tree.root / "race.mp3";
    for (int round = 0; round < roundCount; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove(file);
        fs::copy_file(DataDirectory / "mpeg1_l3_mono.mp3", file);
        // Each writer plans from what it read: one that finds the file changed by another
        // writer since leaves it alone. At least one writes, and there is one tag.
        EXPECT_GE(tagAtOnce(file, 8), 1);
        std::string bytes = bytesOf(file);
        ASSERT_EQ(bytes.size(), audio.size() + 128);
        ASSERT_EQ(bytes.compare(0, audio.size(), audio), 0);
        ASSERT_EQ(bytes.compare(audio.size(), 10, "TAGWriter "), 0);
    }
}

// --- a file size limit ----------------------------------------------------------------------

// Under "ulimit -f" SIGXFSZ killed tarvo-cli half way through a tag, leaving part of it in the
// file. The signal is ignored: the write fails with EFBIG, the file is rolled back to its
// bytes, and the reason is told.
TEST_F(CliHostile, AWritePastTheFileSizeLimitLeavesTheFileAsItWas) {
    struct Case {
        const char* source;
        long limitFromEnd; // the limit, from the file's length
    };
    for (const Case& c : {Case{"mpeg1_l3_mono.mp3", 100}, Case{"tag_v11_track.mp3", -28},
                          Case{"mpeg1_l3_mono.mp3", 0}}) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.limitFromEnd));
        fs::path file = copy(c.source, "limited.mp3");
        std::string before = bytesOf(file);
        CliRun run = runCliLimited({"tag", "--title", "Too big", file.string()},
                                   before.size() + c.limitFromEnd);
        EXPECT_EQ(run.status, 1) << "killed by a signal when -1";
        EXPECT_TRUE(
            contains(run.err, file.string() + ": the tag was not written: " + std::strerror(EFBIG)))
            << run.err;
        EXPECT_EQ(bytesOf(file), before);
        fs::remove(file);
    }
}

// --- names --------------------------------------------------------------------------------

// An empty title made the file ".mp3", hidden from every later walk; "." and ".." are no
// names either. A leading "." becomes "_".
TEST_F(CliHostile, RenameRefusesNamesThatAreNoNames) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    // An empty title gives "$T" nothing of the tag to name the file after.
    ASSERT_EQ(runCli({"tag", "--title", "", file.string()}).status, 0);
    CliRun empty = runCli({"rename", "-e", file.string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_TRUE(contains(empty.err, file.string() + ": the template takes nothing from its tag"))
        << empty.err;
    for (const char* title : {".", ".."}) {
        SCOPED_TRACE(title);
        ASSERT_EQ(runCli({"tag", "--title", title, file.string()}).status, 0);
        CliRun run = runCli({"rename", "-e", file.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(contains(run.err, file.string() + ": the new name would be empty")) << run.err;
        EXPECT_TRUE(fs::exists(file));
    }
    ASSERT_EQ(runCli({"tag", "--title", ".38 Special", file.string()}).status, 0);
    CliRun run = runCli({"rename", "-e", "--keep-spaces", file.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(tree.root / "_38 Special.mp3"));
}

// --- paths that do not fit a list entry ---------------------------------------------------

// A path longer than the 259 bytes a list entry holds is refused with a line naming it, as
// the window's list refuses it; it is never cut and never passed over in silence.
TEST_F(CliHostile, APathLongerThanAListEntryIsRefusedByName) {
    std::string directory = std::string(250, 'd');
    fs::path fits = copy("mpeg1_l3_joint.mp3", "a.mp3");
    fs::path tooLong = copy("mpeg1_l3_joint.mp3", directory + "/b.mp3");
    ASSERT_GT(tooLong.string().size(), 259u);
    for (const std::string& argument : {tree.root.string(), tooLong.string()}) {
        SCOPED_TRACE(argument);
        CliRun run = runCli({"info", "--json", argument});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "tarvo-cli: " + tooLong.string() + ": the path is longer than 259 bytes\n");
        for (const std::string& line : linesOf(run.out))
            EXPECT_EQ(parseFlatJson(line)["path"], fits.string());
    }
}

// --- what reaches the terminal ------------------------------------------------------------

// Texts from files and names from the tree reach the terminal in messages and in rename's
// lines: control characters (C0, DEL and C1, as bytes or as UTF-8) are shown as "?". A rename
// no longer puts them into a name ("a<newline>b.mp3"): they become "_" there.
TEST_F(CliHostile, ControlCharactersNeverReachTheTerminal) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    // The title is text of the locale (UTF-8): U+009B, a C1 control, is stored as the byte 9B
    // of ISO-8859-1 and named as U+009B again.
    const std::string title = "A\x1b[2JB\x7f\xc2\x9b"
                              "C\xc2\x9b"
                              "D\xc3\xa9";
    ASSERT_EQ(runCli({"tag", "--title", title, "--artist", "a\nb", file.string()}).status, 0);
    fs::path odd = copy("mpeg1_l3_joint.mp3", title + ".mp3");
    CliRun renamed = runCli({"rename", "-e", "--keep-spaces", file.string()});
    ASSERT_EQ(renamed.status, 0) << renamed.err;
    fs::path cleaned = tree.root / "A_[2JB__C_D\xc3\xa9.mp3";
    EXPECT_TRUE(fs::exists(cleaned));
    EXPECT_EQ(renamed.out, file.string() + " -> " + cleaned.string() + "\n"); // UTF-8 stays
    CliRun byArtist = runCli({"rename", "-e", "--template", "$A", cleaned.string()});
    EXPECT_EQ(byArtist.status, 0) << byArtist.err;
    EXPECT_TRUE(fs::exists(tree.root / "a_b.mp3"));
    CliRun listed = runCli({"info", odd.string()});
    EXPECT_TRUE(contains(listed.out, tree.root.string() + "/A?[2JB??C?D\xc3\xa9.mp3\n"))
        << listed.out;
    CliRun info = runCli({"info", (tree.root / "a_b.mp3").string()});
    EXPECT_TRUE(contains(info.out, "A?[2JB??C?D\xc3\xa9\n")) << info.out;
    EXPECT_FALSE(contains(info.out, "\x1b")) << info.out;

    fs::path missing = tree.root / "gone\x1b]0;owned\x07.mp3";
    CliRun failed = runCli({"strip", missing.string()});
    EXPECT_EQ(failed.err, "tarvo-cli: " + tree.root.string() +
                              "/gone?]0;owned?.mp3: no such file or directory\n");
    // A byte of a name that is no UTF-8 (here a lone C1 byte) shows escaped, as in the window.
    CliRun lone = runCli({"strip", (tree.root / "gone\x9b.mp3").string()});
    EXPECT_EQ(lone.err,
              "tarvo-cli: " + tree.root.string() + "/gone\\x9B.mp3: no such file or directory\n");
    CliRun usage = runCli({"info", "--\x1b[31m", "x.mp3"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(contains(usage.err, "unknown option --?[31m\n")) << usage.err;
}

// The list on a terminal and the JSON of info: DEL and the C1 controls passed there as they
// were (U+009B starts an escape sequence on a terminal). The table shows them as "?" on a
// terminal and elsewhere (as the window's export writes it), CSV keeps every byte off a
// terminal; the JSON escapes them.
TEST_F(CliHostile, TheListOnATerminalAndTheJsonShowNoControlCharacter) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    ASSERT_EQ(runCli({"tag", "--title",
                      "A\x1b[2JB\x7f\xc2\x9b"
                      "D\xc3\xa9",
                      "--artist", "x\ry\nz", file.string()})
                  .status,
              0);
    const std::string profile = "-i" + tree.root.string();
    for (const char* csv : {"--no-header", "--csv"}) {
        SCOPED_TRACE(csv);
        CliRun shown = runCliOnTerminal({"list", profile, csv, file.string()});
        ASSERT_EQ(shown.status, 0) << shown.err;
        EXPECT_TRUE(contains(shown.out, "A?[2JB??D\xc3\xa9")) << shown.out;
        EXPECT_TRUE(contains(shown.out, "x?y?z")) << shown.out;
        EXPECT_TRUE(contains(shown.out, "\r\n")) << "line ends are kept";
        for (const char* control : {"\x1b", "\x7f", "\xc2\x9b", "\ry", "\nz"})
            EXPECT_FALSE(contains(shown.out, control)) << shown.out;
        // Off a terminal the table masks them too (a newline broke its lines); CSV keeps
        // every byte, quoted.
        CliRun piped = runCli({"list", profile, csv, file.string()});
        if (std::string(csv) == "--csv") {
            EXPECT_TRUE(contains(piped.out, "A\x1b[2JB\x7f")) << "every byte in CSV";
            EXPECT_TRUE(contains(piped.out, "\"x\ry\nz\"")) << piped.out;
        } else {
            EXPECT_TRUE(contains(piped.out, "A?[2JB??D\xc3\xa9")) << piped.out;
            EXPECT_TRUE(contains(piped.out, "x?y?z")) << piped.out;
            EXPECT_EQ(linesOf(piped.out).size(), 1u) << piped.out;
        }
    }
    CliRun json = runCli({"info", "--json", file.string()});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(contains(json.out, "\"title\":\"A\\u001b[2JB\\u007f\\u009bD\xc3\xa9\""))
        << json.out;
    EXPECT_FALSE(contains(json.out, "\x7f")) << json.out;
}

// --- comments, tracks, codes ----------------------------------------------------------------

// With a track, the comment keeps 28 bytes (ID3 v1.1): a longer one was cut without a word.
TEST_F(CliHostile, ACommentBesideATrackTakesAtMost28Bytes) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    std::string comment28(28, 'c');
    CliRun tooLong = runCli({"tag", "--track", "3", "--comment", comment28 + "x", file.string()});
    EXPECT_EQ(tooLong.status, 2);
    EXPECT_TRUE(contains(tooLong.err, "--comment takes at most 28 bytes with a track"))
        << tooLong.err;
    ASSERT_EQ(runCli({"tag", "--track", "3", "--comment", comment28, file.string()}).status, 0);
    EXPECT_EQ(infoOf(file)["comment"], comment28);
    // The file's own track counts as well; --track 0 gives the two bytes back.
    CliRun fileTrack = runCli({"tag", "--comment", comment28 + "xx", file.string()});
    EXPECT_EQ(fileTrack.status, 1);
    EXPECT_TRUE(contains(fileTrack.err,
                         file.string() + ": the comment does not fit beside the track number"))
        << fileTrack.err;
    EXPECT_EQ(infoOf(file)["comment"], comment28);
    ASSERT_EQ(runCli({"tag", "--track", "0", "--comment", comment28 + "xx", file.string()}).status,
              0);
    EXPECT_EQ(infoOf(file)["comment"], comment28 + "xx");
}

// "--track 3" on a file whose comment had 29 or 30 bytes cut the comment to 28 without a word,
// where a --comment of 29 bytes with --track is refused. Refused alike: status 2, and no file
// is written, the others named with it neither; a --comment that fits is taken instead.
TEST_F(CliHostile, ATrackThatWouldCutTheFilesCommentIsRefused) {
    fs::path fits = copy("mpeg1_l3_joint.mp3", "music/a.mp3");
    fs::path longer = copy("mpeg1_l3_joint.mp3", "music/b.mp3");
    ASSERT_EQ(runCli({"tag", "--comment", std::string(28, 'c'), fits.string()}).status, 0);
    for (std::size_t length : {29u, 30u}) {
        SCOPED_TRACE(length);
        const std::string comment(length, 'c');
        ASSERT_EQ(runCli({"tag", "--track", "0", "--comment", comment, longer.string()}).status, 0);
        const std::string before = bytesOf(fits) + bytesOf(longer);
        CliRun run = runCli({"tag", "--track", "3", (tree.root / "music").string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(contains(run.err, "tarvo-cli: " + longer.string() + ": the comment has " +
                                          std::to_string(length) +
                                          " bytes, but beside --track it takes at most 28"))
            << run.err;
        EXPECT_TRUE(bytesOf(fits) + bytesOf(longer) == before) << "a file was written";
        EXPECT_EQ(infoOf(longer)["comment"], comment);
    }
    CliRun given = runCli({"tag", "--track", "3", "--comment", "new", longer.string()});
    EXPECT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(infoOf(longer)["comment"], "new");
    EXPECT_EQ(infoOf(longer)["track"], "3");
    EXPECT_EQ(runCli({"tag", "--track", "4", fits.string()}).status, 0);
    EXPECT_EQ(infoOf(fits)["comment"], std::string(28, 'c'));
}

// The comment already in a file was expanded as a template by every later "tag" (a "$t" of
// another program's comment became a time). Codes are expanded only in a --comment given with
// --expand-codes.
TEST_F(CliHostile, OnlyAGivenCommentIsExpandedAndOnlyWhenAsked) {
    fs::path file = copy("mpeg1_l3_joint.mp3", "song.mp3");
    ASSERT_EQ(runCli({"tag", "--title", "T1", "--comment", "$T at $t", file.string()}).status, 0);
    EXPECT_EQ(infoOf(file)["comment"], "$T at $t");
    ASSERT_EQ(runCli({"tag", "--title", "T2", file.string()}).status, 0);
    EXPECT_EQ(infoOf(file)["comment"], "$T at $t");
    ASSERT_EQ(runCli({"tag", "--expand-codes", "--comment", "$T!", file.string()}).status, 0);
    EXPECT_EQ(infoOf(file)["comment"], "T2!");
    CliRun alone = runCli({"tag", "--expand-codes", "--title", "T3", file.string()});
    EXPECT_EQ(alone.status, 2);
    EXPECT_TRUE(contains(alone.err, "--expand-codes")) << alone.err;
}

// --- .LONGNAME ----------------------------------------------------------------------------

// A .LONGNAME that could not be written was told, but the status was 0. It names the file,
// says the rename was done, and the status is 1; -e keeps it untold, status 0.
TEST_F(CliHostile, ALongNameThatCannotBeWrittenMakesTheStatusOne) {
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "-e" : "without -e");
        fs::path file = copy("tag_v11_track.mp3", "full.mp3");
        if (fillUserAttributes(file.string()) == 0)
            GTEST_SKIP() << "the user attributes of a file cannot be filled here";
        std::vector<std::string> arguments = {"rename", file.string()};
        if (quiet)
            arguments.insert(arguments.begin() + 1, "-e");
        CliRun run = runCli(arguments);
        fs::path renamed = tree.root / "Intro.mp3";
        EXPECT_TRUE(fs::exists(renamed));
        EXPECT_EQ(run.out, file.string() + " -> " + renamed.string() + "\n");
        if (quiet) {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(contains(run.err, "tarvo-cli: " + renamed.string() + ": renamed from " +
                                              file.string() + ", but the .LONGNAME attribute"))
                << run.err;
        }
        fs::remove(renamed);
    }
}

TEST(CliHelp, SaysWhatTheAttributeIsAndWhatDashEDoes) {
    CliRun help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(contains(help.out, "user..LONGNAME")) << help.out;
    EXPECT_TRUE(contains(help.out, "-e ")) << help.out;
    EXPECT_TRUE(contains(help.out, "--expand-codes")) << help.out;
}

} // namespace
