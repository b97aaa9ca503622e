// tarvo-cli list and rename --dry-run end to end: the built program on copies of the test
// files, with profiles written as the program writes them.
#include "cli_run.h"
#include "temp_tree.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string pad(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

class CliList : public ::testing::Test {
protected:
    // A copy of a test file, tagged through the program.
    std::string song(const std::string& name, const std::vector<std::string>& tagOptions = {}) {
        fs::path path = tree.root / "music" / name;
        fs::create_directories(path.parent_path());
        fs::copy_file(fs::path(TARVO_SOURCE_DIR) / "tests/data/mpeg1_l3_joint.mp3", path);
        if (!tagOptions.empty()) {
            std::vector<std::string> arguments = {"tag"};
            arguments.insert(arguments.end(), tagOptions.begin(), tagOptions.end());
            arguments.push_back(path.string());
            EXPECT_EQ(runCli(arguments).status, 0);
        }
        return path.string();
    }
    // A profile of the program's form with the list settings given as profile lines.
    std::string profileWith(const std::string& listLines) {
        fs::path directory = tree.root / "profile";
        fs::create_directories(directory);
        std::ofstream(directory / "tarvo.ini") << "[Profile]\nVersion=\"6\"\n[List]\n" << listLines;
        return "-i" + directory.string();
    }
    std::string music() const { return (tree.root / "music").string(); }
    // With no profile in the directory every setting has its default.
    std::string noProfile() {
        fs::create_directories(tree.root / "empty");
        return "-i" + (tree.root / "empty").string();
    }
    TempTree tree;
};

// Without options the profile's defaults hold: eight columns, no header or footer. Entries come
// in the file list's order, which sorts letters without their case.
TEST_F(CliList, TheDefaultTableInTheFileListsOrder) {
    std::string b = song("B.mp3", {"--title", "Bee", "--artist", "Band", "--genre", "17"});
    std::string a = song("a.mp3", {"--title", "Ay", "--year", "2001"});
    std::string c = song("sub/c.mp3");
    CliRun run = runCli({"list", noProfile(), music()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::size_t p = c.size();
    // Title 5, time 6, artist 6, album 5, year 4, genre 5, comment 7 wide: their titles' widths.
    EXPECT_EQ(run.out, pad(a, p) + " Ay      0:00              2001 Other         \r\n" +
                           pad(b, p) + " Bee     0:00 Band              Rock          \r\n" + c +
                           "         0:00                                 \r\n");
}

TEST_F(CliList, OptionsChooseOverTheProfile) {
    std::string a = song("a.mp3", {"--title", "Ay", "--year", "2001"});
    std::string profile = profileWith("Include=#000000000000000100000000000101\n");
    CliRun fromProfile = runCli({"list", profile, music()});
    ASSERT_EQ(fromProfile.status, 0) << fromProfile.err;
    std::string dashes = std::string(a.size(), '-') + " \r\n";
    EXPECT_EQ(fromProfile.out, pad("Path", a.size()) + " \r\n" + dashes + a + " \r\n" + dashes +
                                   "Total playing time:  0:00:00\r\n");
    CliRun chosen = runCli({"list", profile, "--no-footer", "--columns", "year,title", music()});
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(chosen.out, "Title Year \r\n----- ---- \r\nAy    2001 \r\n");
}

TEST_F(CliList, OnlyTaggedLeavesTheOthersOut) {
    std::string a = song("a.mp3", {"--title", "Ay"});
    song("b.mp3");
    CliRun run = runCli({"list", noProfile(), "--only-tagged", "--columns", "path", music()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, a + " \r\n");
}

// The same columns as RFC 4180 CSV: a row of titles, texts unpadded, a field with a comma, a
// quote or a line break quoted with its quotes doubled.
TEST_F(CliList, CsvForSpreadsheets) {
    std::string a = song("a.mp3", {"--title", "Hello, \"World\"", "--artist", "Plain"});
    CliRun run = runCli({"list", noProfile(), "--csv", "--header", "--footer", "--columns",
                         "path,title,artist,time,samplerate,bitrate", music()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Path,Title,Time,Artist,Sample rate,Bit rate\r\n" + a +
                           ",\"Hello, \"\"World\"\"\",0:00,Plain,44100 Hz,128 kbit/s\r\n");
}

TEST_F(CliList, IntoAFile) {
    std::string a = song("a.mp3");
    fs::path out = tree.root / "list.txt";
    std::ofstream(out) << "old";
    CliRun run = runCli({"list", noProfile(), "--columns", "path", "-o", out.string(), music()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(bytesOf(out), a + " \r\n");
}

TEST_F(CliList, AFileThatCannotBeWrittenIsReportedWithItsReason) {
    song("a.mp3");
    std::string out = (tree.root / "missing" / "list.txt").string();
    CliRun run = runCli({"list", noProfile(), "-o", out, music()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvo-cli: " + out + ": No such file or directory\n");
}

// "-o x" where x was a device, a FIFO or /dev/stdout replaced it by a regular file (as root,
// "-o /dev/null" replaced the system's /dev/null, "-o /dev/stdout" the file behind it). A
// FIFO with a reader, a character device (a node of /dev/null's numbers of our own, also
// behind a link) and standard output are written in place; a FIFO that nothing reads and a
// block device (a node of our own) are refused and left; a file of several links keeps them.
TEST_F(CliList, WhatStandsAtTheListsNameDecidesHowItIsWritten) {
    std::string a = song("a.mp3");
    const std::vector<std::string> list = {"list", noProfile(), "--columns", "path", "-o"};
    auto listTo = [&](const fs::path& out) {
        std::vector<std::string> arguments = list;
        arguments.insert(arguments.end(), {out.string(), music()});
        return runCli(arguments);
    };
    fs::path fifo = tree.root / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CliRun unread = listTo(fifo);
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.err, "tarvo-cli: " + fifo.string() +
                              ": a FIFO that nothing reads from; the list is not written\n");
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    CliRun read = listTo(fifo);
    EXPECT_EQ(read.status, 0) << read.err;
    char text[512] = {};
    EXPECT_EQ(::read(reader, text, sizeof text - 1), ssize_t(a.size() + 3));
    close(reader);
    EXPECT_EQ(std::string(text), a + " \r\n");
    EXPECT_TRUE(fs::is_fifo(fifo));

    fs::path out = tree.root / "out.txt";
    { std::ofstream(out) << "before "; }
    struct stat before {};
    stat(out.c_str(), &before);
    CliRun toStdout = runCliAppendingTo(
        {"list", noProfile(), "--columns", "path", "-o", "/dev/stdout", music()}, out.string());
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(bytesOf(out), "before " + a + " \r\n");
    struct stat after {};
    stat(out.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file behind standard output was replaced";

    fs::path linked = tree.root / "linked.txt";
    fs::create_hard_link(out, linked);
    ASSERT_EQ(listTo(out).status, 0);
    EXPECT_EQ(bytesOf(linked), a + " \r\n");

    fs::path null = tree.root / "null";
    fs::path block = tree.root / "block";
    if (mknod(null.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0 ||
        mknod(block.c_str(), S_IFBLK | 0600, makedev(7, 200)) != 0)
        GTEST_SKIP() << "cannot make device nodes here";
    fs::path link = tree.root / "link";
    fs::create_symlink(null, link);
    for (const fs::path& device : {null, link})
        EXPECT_EQ(listTo(device).status, 0) << device;
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_TRUE(fs::is_symlink(link));
    CliRun onBlock = listTo(block);
    EXPECT_EQ(onBlock.status, 1);
    EXPECT_EQ(onBlock.err, "tarvo-cli: " + block.string() +
                               ": a block device; a list is never written onto one\n");
    EXPECT_TRUE(fs::is_block_file(block));
    for (const auto& entry : fs::directory_iterator(tree.root))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// A PATH that names nothing is reported; the others are listed all the same.
TEST_F(CliList, APathThatIsNotThere) {
    std::string a = song("a.mp3");
    std::string missing = (tree.root / "nothing.mp3").string();
    CliRun run = runCli({"list", noProfile(), "--columns", "path", missing, music()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvo-cli: " + missing + ": No such file or directory\n");
    EXPECT_EQ(run.out, a + " \r\n");
}

TEST_F(CliList, UsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"list"},
        {"list", "--columns", "path,nothing", "x"},
        {"list", "--header", "--no-header", "x"},
        {"list", "--columns", "", "x"},
        {"list", "-o"},
    };
    for (const auto& arguments : cases) {
        CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments.size();
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
}

// A dry run prints what the rename would do, each file seeing the names the ones before it
// would take, and changes nothing.
TEST_F(CliList, RenameDryRunChangesNothing) {
    std::string a = song("a.mp3", {"--title", "Who: Me?"});
    std::string b = song("b.mp3", {"--title", "Who: Me?"});
    std::string c = song("c.mp3", {"--title", "a"});
    CliRun run = runCli({"rename", "--dry-run", music()});
    ASSERT_EQ(run.status, 0) << run.err;
    fs::path dir = tree.root / "music";
    EXPECT_EQ(run.out, a + " -> " + (dir / "Who__Me_.mp3").string() + "\n" + b + " -> " +
                           (dir / "Who__Me__1.mp3").string() + " (the name was taken: numbered)\n" +
                           c + " -> " + (dir / "a.mp3").string() + "\n");
    for (const std::string& path : {a, b, c})
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_FALSE(fs::exists(dir / "Who__Me_.mp3"));
    CliRun real = runCli({"rename", "-e", music()});
    EXPECT_EQ(real.out, run.out) << "the dry run said what the rename then did";
}

} // namespace
