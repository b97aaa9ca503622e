// tarvo-cli rename against what lies around the files: links, hard links, runs cut short,
// output that cannot be written, many files that want one name.
#include "cli_run.h"
#include "support/fat_mount.h"
#include "temp_tree.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path DataDirectory = fs::path(TARVO_SOURCE_DIR) / "tests/data";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The text of the .LONGNAME attribute of path (not following a link), or "" when it has none.
std::string longNameOf(const fs::path& path) {
    char value[1024];
    ssize_t n = lgetxattr(path.c_str(), "user..LONGNAME", value, sizeof value);
    return n >= 4 ? std::string(value + 4, std::size_t(n - 4)) : "";
}

class CliRename : public testing::Test {
protected:
    void SetUp() override {
        fs::path probe = tree.file("probe");
        if (setxattr(probe.c_str(), "user.t", "1", 1, 0) != 0)
            GTEST_SKIP() << "no user extended attributes under /tmp";
        fs::remove(probe);
    }
    fs::path copy(const std::string& source, const std::string& relative) {
        fs::path target = tree.root / relative;
        fs::create_directories(target.parent_path());
        fs::copy_file(DataDirectory / source, target);
        return target;
    }
    // count copies of one tagged file (title Intro, track 7), named f0000.mp3 ...; returns
    // their folder.
    fs::path manyFiles(int count, const std::string& folder = "many") {
        fs::path first = copy("tag_v11_track.mp3", folder + "/f0000.mp3");
        for (int i = 1; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%04d.mp3", i);
            fs::copy_file(first, first.parent_path() / name);
        }
        return first.parent_path();
    }
    // How many files of folder no longer have a name of manyFiles.
    static int renamedIn(const fs::path& folder) {
        int renamed = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            renamed += entry.path().filename().string().front() != 'f';
        return renamed;
    }
    TempTree tree;
};

// "ln -s Intro.mp3 z.mp3; rename z.mp3" renamed the link and wrote .LONGNAME onto Intro.mp3,
// a file that kept its name. The link is renamed and carries no attribute (Linux keeps none on
// links), which is told as for a file system without user attributes.
TEST_F(CliRename, ALinkIsRenamedAndTheFileItNamesIsLeftAlone) {
    fs::path target = copy("tag_v11_track.mp3", "Intro.mp3"); // its title is "Intro"
    fs::path link = tree.root / "z.mp3";
    fs::create_symlink("Intro.mp3", link);
    CliRun run = runCli({"rename", "--template", "$T", link.string()});
    fs::path renamed = tree.root / "Intro_1.mp3";
    EXPECT_EQ(run.out,
              link.string() + " -> " + renamed.string() + " (the name was taken: numbered)\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, renamed.string() + ": renamed from " + link.string() +
                                      ", but the .LONGNAME attribute could not be written"))
        << run.err;
    EXPECT_TRUE(fs::is_symlink(renamed));
    EXPECT_EQ(longNameOf(target), "");
    CliRun quiet = runCli({"rename", "-e", "--template", "$A", renamed.string()});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(longNameOf(target), "");
}

// A run cut between a rename and its attribute left the file without .LONGNAME, and the rerun
// said "A -> A" and left it so. A file that already has its new name gets the attribute when
// it lacks it or holds another name; one that records the name is not touched.
TEST_F(CliRename, AFileThatHasItsNameGetsItsMissingAttribute) {
    fs::path file = copy("tag_v11_track.mp3", "Intro.mp3");
    fs::path other = copy("tag_v11_track.mp3", "other/Intro.mp3");
    ASSERT_EQ(lsetxattr(other.c_str(), "user..LONGNAME", "\xFD\xFF\x03\x00Old", 7, 0), 0);
    for (const fs::path& path : {file, other}) {
        CliRun run = runCli({"rename", path.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, path.string() + " -> " + path.string() + "\n");
        EXPECT_EQ(longNameOf(path), "Intro") << path;
    }
    struct stat before, after;
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(runCli({"rename", file.string()}).status, 0);
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec) << "the attribute was written again";
    EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
}

// A link that already has its new name cannot get the attribute: told as after a rename.
TEST_F(CliRename, ALinkThatHasItsNameIsToldWithoutTheAttribute) {
    copy("tag_v11_track.mp3", "real.mp3");
    fs::path link = tree.root / "Intro.mp3";
    fs::create_symlink("real.mp3", link);
    CliRun run = runCli({"rename", link.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, link.string() + " -> " + link.string() + "\n");
    EXPECT_TRUE(contains(run.err, link.string() + ": already so named, but the .LONGNAME "
                                                  "attribute could not be written"))
        << run.err;
    EXPECT_EQ(longNameOf(tree.root / "real.mp3"), "");
    EXPECT_EQ(runCli({"rename", "-e", link.string()}).status, 0);
}

// On FAT (USB sticks for car stereos) every rename failed with "Operation not permitted".
// Files are renamed there and never replace one another, also where names differ only in
// letter case, which FAT takes for one name; a change of case alone is not applied, since FAT
// would not keep it apart. FAT keeps no user attributes: -e.
TEST(CliRenameOnFat, RenamesAndNumbersNamesThatDifferOnlyInCase) {
    FatMount fat;
    REQUIRE_FAT_MOUNT(fat);
    const std::string song = (DataDirectory / "mpeg1_l3_joint.mp3").string();
    const std::vector<std::pair<std::string, std::string>> titled = {
        {"a.mp3", "Intro"}, {"b.mp3", "INTRO"}, {"c.mp3", "intro"}, {"song.mp3", "Song"}};
    for (const auto& [name, title] : titled) {
        std::string path = fat.put(song, name);
        ASSERT_EQ(runCli({"tag", "--title", title, path}).status, 0) << name;
    }
    const std::string root = fat.root.string() + "/";
    CliRun run = runCli({"rename", "-e", fat.root.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string numbered = " (the name was taken: numbered)\n";
    EXPECT_EQ(run.out, root + "a.mp3 -> " + root + "Intro.mp3\n" + root + "b.mp3 -> " + root +
                           "INTRO_1.mp3" + numbered + root + "c.mp3 -> " + root + "intro_2.mp3" +
                           numbered + root + "song.mp3 -> " + root + "song.mp3\n");
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fat.root))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"INTRO_1.mp3", "Intro.mp3", "intro_2.mp3", "song.mp3"}));
    CliRun told = runCli({"rename", fat.root.string()});
    EXPECT_EQ(told.status, 1) << "no user attributes on FAT";
    EXPECT_TRUE(contains(told.err, "the .LONGNAME attribute could not be written")) << told.err;
}

// "rename x.mp3" where the new name Intro.mp3 was a hard link of x.mp3 said "x.mp3 -> x.mp3"
// with status 0 and renamed nothing. It says that the name is taken by the file itself and
// leaves both names; status 1. The dry run says the same.
TEST_F(CliRename, ANameThatIsAHardLinkOfTheFileIsTold) {
    fs::path file = copy("tag_v11_track.mp3", "x.mp3");
    fs::path link = tree.root / "Intro.mp3";
    fs::create_hard_link(file, link);
    for (bool dry : {true, false}) {
        SCOPED_TRACE(dry ? "--dry-run" : "rename");
        std::vector<std::string> arguments = {"rename", file.string()};
        if (dry)
            arguments.insert(arguments.begin() + 1, "--dry-run");
        CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tarvo-cli: " + file.string() + ": the name " + link.string() +
                               " is taken by this very file (a hard link)\n");
        EXPECT_TRUE(fs::exists(file));
        EXPECT_EQ(fs::hard_link_count(file), 2u);
    }
}

// Two names of one file that both want the same new name: the first is renamed, the second
// is then the file's other link and is refused. The dry run numbered the second instead; it
// says what the run does.
TEST_F(CliRename, TheDryRunOfTwoLinksSaysWhatTheRunDoes) {
    fs::path file = copy("tag_v11_track.mp3", "a.mp3");
    fs::create_hard_link(file, tree.root / "b.mp3");
    CliRun dry = runCli({"rename", "--dry-run", tree.root.string()});
    CliRun real = runCli({"rename", tree.root.string()});
    EXPECT_EQ(real.status, 1);
    EXPECT_TRUE(contains(real.err, "is taken by this very file")) << real.err;
    EXPECT_EQ(dry.status, real.status);
    EXPECT_EQ(dry.out, real.out);
    EXPECT_EQ(dry.err, real.err);
}

// Starts tarvo-cli with arguments, its standard output the write end of a pipe that nobody
// reads yet, its standard error errorPath (a terminal, a file); returns its process id and the
// read end in reader.
pid_t startWritingToPipe(const std::vector<std::string>& arguments, int& reader,
                         const std::string& errorPath = "/dev/null") {
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], 1);
        int error = open(errorPath.c_str(), O_WRONLY | O_CREAT, 0600);
        struct termios mode;
        if (isatty(error) && tcgetattr(error, &mode) == 0) {
            cfmakeraw(&mode);
            tcsetattr(error, TCSANOW, &mode);
        }
        dup2(error, 2);
        std::vector<std::string> argv = {TARVO_BIN_DIR "/tarvo-cli"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(ends[1]);
    reader = ends[0];
    return child;
}

// A rename whose output went to a file or pipe and that was killed half way had renamed
// many more files than it had written lines for: the lines waited in a buffer. Here the run
// writes into a pipe that nobody reads until it is full, so that the program waits in a write;
// killed then, every file renamed but the one whose line is waiting has its line.
TEST_F(CliRename, AKilledRunHasALineForEveryFileItRenamed) {
    fs::path folder = manyFiles(2000);
    int reader = -1;
    pid_t child =
        startWritingToPipe({"rename", "-e", "--template", "$T $r", folder.string()}, reader);
    ASSERT_GT(child, 0);
    // Waits until the pipe has not taken a byte for a while (it is full, or the run ended).
    int waiting = -1;
    for (int still = 0; still < 10;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        int now = 0;
        ioctl(reader, FIONREAD, &now);
        still = now == waiting ? still + 1 : 0;
        waiting = now;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::string written;
    char buffer[65536];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
        written.append(buffer, std::size_t(n));
    close(reader);
    int lines = 0;
    for (char c : written)
        lines += c == '\n';
    int renamed = renamedIn(folder);
    ASSERT_LT(renamed, 2000) << "the pipe never filled";
    EXPECT_GE(lines, renamed - 1) << renamed << " files renamed";
    EXPECT_LE(lines, renamed);
}

// "rename > /dev/full" renamed every file and ended with status 1, leaving no record of what
// it did. The run stops at the first line it cannot write, before the next rename.
TEST_F(CliRename, OutputThatCannotBeWrittenStopsTheRun) {
    fs::path folder = manyFiles(5);
    CliRun run =
        runCliWritingTo({"rename", "-e", "--template", "$T $r", folder.string()}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvo-cli: standard output: " + std::string(std::strerror(ENOSPC)) + "\n");
    EXPECT_EQ(renamedIn(folder), 1);
    CliRun dry = runCliWritingTo({"rename", "--dry-run", folder.string()}, "/dev/full");
    EXPECT_EQ(dry.status, 1);
    EXPECT_EQ(renamedIn(folder), 1);
}

// Everything that can be read from fd until its writer is gone.
std::string readToEnd(int fd) {
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0)
            text.append(buffer, std::size_t(n));
    return text;
}

// A dry run of 100,000 files ran for minutes without a sign of life. A run longer than a
// second counts its files on standard error when that is a terminal, on one line that it
// clears at the end; never into its output, nor into standard error that is a file. The run
// is held past a second by its output: a pipe that nobody reads until then.
TEST_F(CliRename, ALongRunShowsItsProgressOnATerminal) {
    fs::path folder = manyFiles(3000);
    const std::vector<std::string> arguments = {"rename", "--dry-run", "--template",
                                                "$T $r and a tail that makes the lines long",
                                                folder.string()};
    int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string errorFile = (tree.root / "errors.txt").string();
    for (const std::string& errorPath : {std::string(ptsname(terminal)), errorFile}) {
        SCOPED_TRACE(errorPath);
        int reader = -1;
        pid_t child = startWritingToPipe(arguments, reader, errorPath);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        std::string output = readToEnd(reader);
        close(reader);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
        int lines = 0;
        for (char c : output)
            lines += c == '\n';
        EXPECT_EQ(lines, 3000);
        EXPECT_FALSE(contains(output, "files done"));
        std::string shown;
        if (errorPath == errorFile) {
            std::ifstream in(errorFile);
            shown.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            EXPECT_EQ(shown, "");
            continue;
        }
        int flags = fcntl(terminal, F_GETFL);
        fcntl(terminal, F_SETFL, flags | O_NONBLOCK);
        char buffer[65536];
        for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, std::size_t(n));
        fcntl(terminal, F_SETFL, flags);
        EXPECT_TRUE(contains(shown, "\rtarvo-cli: ") && contains(shown, " files done\033[K"))
            << shown;
        EXPECT_EQ(shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 4)), "\r\033[K")
            << "the line is cleared at the end";
    }
    close(terminal);
}

} // namespace
