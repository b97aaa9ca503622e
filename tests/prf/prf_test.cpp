// The profile functions through real files: opening, queries, writing back atomically, and
// files that cannot be used.
#include "platform/prf/prf.h"
#include "support/temp_dir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

// Every test works on real files in its own directory. The path names a file that does not exist
// until a test writes it or open() creates it, so a test that needs old content must call
// writeFile first.
class PrfTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("tarvo.ini");

    HINI open() { return PrfOpenProfile(0, path.c_str()); }

    // Names of the files in the directory, to see that no temporary file stays behind.
    std::vector<std::string> files() const {
        // Directory order is unspecified, but the tests compare this list only where a single name
        // is expected.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }
};

TEST_F(PrfTest, MissingFileIsCreatedEmptyAndNotRewrittenWhenNothingWasWritten) {
    HINI h = open();
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(std::filesystem::exists(path));
    ULONG size = 99;
    // The missing key must fail the query without adding anything to the profile, which is still
    // empty after closing.
    EXPECT_FALSE(PrfQueryProfileSize(h, "S", "K", &size));
    EXPECT_TRUE(PrfCloseProfile(h));
    EXPECT_EQ(readFile(path), "");
}

TEST_F(PrfTest, UnchangedFileIsLeftByteForByte) {
    const std::string text = "; my notes\n[Extras]\nLanguage = \"english\"\nJunk line\n";
    writeFile(path, text);
    HINI h = open();
    ASSERT_NE(h, 0u);
    char buffer[20];
    // The returned length counts the closing zero: seven letters of "english" plus one.
    EXPECT_EQ(PrfQueryProfileString(h, "Extras", "Language", "x", buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "english");
    EXPECT_TRUE(PrfCloseProfile(h));
    EXPECT_EQ(readFile(path), text);
}

TEST_F(PrfTest, WrittenValuesReadBackAfterReopening) {
    HINI h = open();
    ASSERT_NE(h, 0u);
    // The s suffix keeps the embedded zero bytes. As a plain C string the data would end after its
    // first byte instead of holding six.
    const std::string data = "\x01\x00\x00\x00\xFF\x0A"s;
    EXPECT_TRUE(PrfWriteProfileData(h, "Keep", "Info", data.data(), ULONG(data.size())));
    EXPECT_TRUE(PrfWriteProfileString(h, "Profile", "Version", "6"));
    EXPECT_TRUE(PrfWriteProfileString(h, "Extras", "Playercommand", "mpv \"a b\"\n\xFF"));
    EXPECT_TRUE(PrfCloseProfile(h));
    // Sections and keys appear in the order they were written, with a blank line between sections.
    // Binary data becomes # and hex digits; strings are quoted, with quotes, newline and the byte
    // FF escaped.
    EXPECT_EQ(readFile(path), "[Keep]\nInfo=#01000000FF0A\n\n[Profile]\nVersion=\"6\"\n\n"
                              "[Extras]\nPlayercommand=\"mpv \\\"a b\\\"\\n\\xFF\"\n");

    h = open();
    ASSERT_NE(h, 0u);
    char bytes[16];
    // The size goes in as the buffer's capacity and comes back as the number of bytes copied, here
    // 6.
    ULONG size = sizeof bytes;
    EXPECT_TRUE(PrfQueryProfileData(h, "Keep", "Info", bytes, &size));
    EXPECT_EQ(std::string(bytes, size), data);
    EXPECT_EQ(PrfQueryProfileInt(h, "Profile", "Version", 0), 6);
    EXPECT_TRUE(PrfQueryProfileSize(h, "Extras", "Playercommand", &size));
    // Escapes count as the single bytes they stand for: nine characters up to the second quote,
    // the newline, the byte FF and the closing zero make 12.
    EXPECT_EQ(size, 12u);
    EXPECT_TRUE(PrfCloseProfile(h));
}

TEST_F(PrfTest, QueryDataCopiesNoMoreThanTheBufferHolds) {
    writeFile(path, "[S]\nK=#0102030405\n");
    HINI h = open();
    char bytes[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    ULONG size = 4;
    // Five bytes do not fit into four: the call reports failure, yet it fills the four, sets the
    // size to 4 and leaves the 9 behind them untouched.
    EXPECT_FALSE(PrfQueryProfileData(h, "S", "K", bytes, &size));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(bytes[4], 9);
    size = 8;
    EXPECT_FALSE(PrfQueryProfileData(h, "S", "Absent", bytes, &size));
    EXPECT_EQ(size, 0u);
    PrfCloseProfile(h);
}

TEST_F(PrfTest, QueryStringCutsToTheBufferAndUsesTheDefault) {
    writeFile(path, "[S]\nK=\"abcdef\"\nD=#41004200\n");
    HINI h = open();
    char buffer[4];
    // The closing zero has to fit as well, so a buffer of four takes "abc" and the result is 4.
    // The default below gives 3 for "zz" in the same way.
    EXPECT_EQ(PrfQueryProfileString(h, "S", "K", "zz", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(PrfQueryProfileString(h, "S", "Absent", "zz", buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "zz");
    // Binary data read as a string ends at its first zero byte: 41 00 42 00 gives "A" and length
    // 2.
    EXPECT_EQ(PrfQueryProfileString(h, "S", "D", "zz", buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "A");
    EXPECT_EQ(PrfQueryProfileString(h, "S", "K", "zz", buffer, 0), 0u);
    PrfCloseProfile(h);
}

TEST_F(PrfTest, QueryIntReadsDecimalTextOrGivesTheDefault) {
    writeFile(path, "[P]\nSix=\"6\"\nNeg=\" -12x\"\nWord=\"six\"\nBin=#06000000\nEmpty=\"\"\n");
    HINI h = open();
    EXPECT_EQ(PrfQueryProfileInt(h, "P", "Six", 0), 6);
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // -12x" gives -12. Without any digits, as in "six" or an empty text, the default is returned.
    EXPECT_EQ(PrfQueryProfileInt(h, "P", "Neg", 0), -12);
    EXPECT_EQ(PrfQueryProfileInt(h, "P", "Word", 7), 7);
    EXPECT_EQ(PrfQueryProfileInt(h, "P", "Bin", 7), 7); // binary 6 is no decimal text
    EXPECT_EQ(PrfQueryProfileInt(h, "P", "Empty", 7), 7);
    EXPECT_EQ(PrfQueryProfileInt(h, "P", "Absent", 7), 7);
    PrfCloseProfile(h);
}

// Numbers past 32 bits must not wrap round to a small value (a stamp of 4294967302 is not 6).
TEST_F(PrfTest, QueryIntKeepsThirtyTwoBitsAndSaturatesBeyond) {
    struct Case {
        const char* text;
        LONG value;
    };
    // Values up to 4294967295 keep their 32-bit pattern, so that one reads as -1 and 2147483648 as
    // INT32_MIN. Larger ones stop at the top pattern, again -1. Below -2147483648 the result stays
    // INT32_MIN; wrapping would turn -4294967290 into 6. Leading zeros do not count towards the
    // size.
    const Case cases[] = {
        {"4294967295", -1},
        {"-1", -1},
        {"2147483648", INT32_MIN},
        {"4294967296", -1},
        {"4294967302", -1},
        {"-4294967290", INT32_MIN},
        {"-2147483648", INT32_MIN},
        {"99999999999999999999999999", -1},
        {"00000000000000000000006", 6},
    };
    writeFile(path, "");
    HINI h = open();
    for (const Case& c : cases) {
        PrfWriteProfileString(h, "P", "K", c.text);
        // The query sees the value just written through the same handle, before any close has
        // saved it.
        EXPECT_EQ(PrfQueryProfileInt(h, "P", "K", 7), c.value) << c.text;
    }
    PrfCloseProfile(h);
}

TEST_F(PrfTest, NullValueRemovesTheKeyAndAnEmptySection) {
    writeFile(path, "[A]\nK=#01\n[B]\nK=#02\n");
    HINI h = open();
    // K was the only key of section A, so its header goes too. Removing an absent key from B
    // succeeds and changes nothing.
    EXPECT_TRUE(PrfWriteProfileData(h, "A", "K", nullptr, 0));
    EXPECT_TRUE(PrfWriteProfileString(h, "B", "Absent", nullptr));
    EXPECT_TRUE(PrfCloseProfile(h));
    EXPECT_EQ(readFile(path), "[B]\nK=#02\n");
}

TEST_F(PrfTest, NamesTheFileCannotHoldAreRefused) {
    HINI h = open();
    // A bracket would end the section header early, an equals sign would split the key, and a
    // newline would break the line, so none of these could be read back as the same name.
    EXPECT_FALSE(PrfWriteProfileString(h, "Bad]", "K", "x"));
    EXPECT_FALSE(PrfWriteProfileString(h, "S", "K=1", "x"));
    EXPECT_FALSE(PrfWriteProfileString(h, "S", "a\nb", "x"));
    EXPECT_FALSE(PrfWriteProfileString(h, nullptr, "K", "x"));
    // This number belongs to no open profile. The second close below is refused likewise, since
    // the first one ended the handle.
    EXPECT_FALSE(PrfWriteProfileString(h + 100, "S", "K", "x"));
    EXPECT_TRUE(PrfCloseProfile(h));
    EXPECT_FALSE(PrfCloseProfile(h));
    EXPECT_EQ(readFile(path), "");
}

TEST_F(PrfTest, RewriteKeepsPermissionsAndLeavesNoTemporaryFile) {
    writeFile(path, "[S]\nK=#01\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    HINI h = open();
    PrfWriteProfileData(h, "S", "K", "\x02", 1);
    EXPECT_TRUE(PrfCloseProfile(h));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permission bits. A newly created
    // replacement file would not have 0640 by itself, so the mode must be carried over.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(files(), std::vector<std::string>{"tarvo.ini"});
    EXPECT_EQ(readFile(path), "[S]\nK=#02\n");
}

TEST_F(PrfTest, SymbolicLinkKeepsPointingAtTheRewrittenFile) {
    std::string target = dir.file("real.ini");
    writeFile(target, "[S]\nK=#01\n");
    std::filesystem::create_symlink(target, path);
    HINI h = open();
    PrfWriteProfileData(h, "S", "K", "\x03", 1);
    EXPECT_TRUE(PrfCloseProfile(h));
    // Renaming a new file over the link would turn it into a regular file and leave the target
    // with its old content; both checks are needed to rule that out.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readFile(target), "[S]\nK=#03\n");
}

// A profile of two names (a hard link) was replaced by rename under one of them, and the other
// kept the old settings. It is written in place: both names see the new profile.
TEST_F(PrfTest, AProfileOfTwoNamesIsWrittenInPlace) {
    writeFile(path, "[S]\nK=#01\n");
    std::string other = dir.file("other.ini");
    std::filesystem::create_hard_link(path, other);
    HINI h = open();
    PrfWriteProfileData(h, "S", "K", "\x04", 1);
    EXPECT_TRUE(PrfCloseProfile(h));
    EXPECT_EQ(readFile(other), "[S]\nK=#04\n");
    // A replacement by rename would leave this name with a count of 1.
    EXPECT_EQ(std::filesystem::hard_link_count(path), 2u);
}

// A write that fails half way (here: the file size limit, which holds for root as well) leaves
// the old profile complete and no temporary file.
TEST_F(PrfTest, FailedWriteLeavesTheOldFileWhole) {
    const std::string old = "[S]\nK=\"old\"\n";
    writeFile(path, old);
    HINI h = open();
    std::string big(100000, 'x');
    // Nothing reaches the disk yet; the 100000 characters are written at close, under the limit of
    // 1000 bytes set below.
    PrfWriteProfileString(h, "S", "K", big.c_str());

    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. Ignored, the signal lets the write fail with
    // an error that the close can report.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered, so an ordinary user may raise it again afterwards.
    limited.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked after the limit is restored, because the limit holds for the
    // whole process, including any report the test framework writes to a file.
    BOOL closed = PrfCloseProfile(h);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(closed);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(files(), std::vector<std::string>{"tarvo.ini"});
}

// A profile the user may not write (here mode 0444, as an ordinary user, since root may write
// anything) is read but never replaced, although its directory would allow the rename.
TEST_F(PrfTest, WriteProtectedFileIsReadButNotReplaced) {
    const std::string old = "[S]\nK=\"old\"\n";
    writeFile(path, old);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    constexpr uid_t Nobody = 65534;
    // Giving up root cannot be undone, so a child process does it and the parent keeps its rights.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: both chown calls and setgid need root, so setuid comes last. The
        // directory changes owner as well, which leaves the file's mode as the only obstacle to
        // replacing it.
        if (::geteuid() == 0 && (::chown(dir.path().c_str(), Nobody, Nobody) != 0 ||
                                 ::chown(path.c_str(), Nobody, Nobody) != 0 ||
                                 ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) {
            ::_exit(3);
        }
        HINI h = open();
        char buffer[8] = "";
        PrfQueryProfileString(h, "S", "K", "", buffer, sizeof buffer);
        PrfWriteProfileString(h, "S", "K", "new");
        // The child reports through its exit code, 0 only if the old value was read, the close
        // failed and the file is unchanged. It leaves with _exit so that it does not run the
        // parent's cleanup.
        BOOL closed = PrfCloseProfile(h);
        ::_exit(h != 0 && std::string(buffer) == "old" && !closed && readFile(path) == old ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Code 3 means that the change of user failed, so the case is skipped and not counted as a
    // failure.
    if (WEXITSTATUS(status) == 3) {
        GTEST_SKIP() << "cannot run as another user here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(files(), std::vector<std::string>{"tarvo.ini"});
}

TEST_F(PrfTest, FilesThatCannotBeUsedFailToOpen) {
    std::filesystem::create_directory(dir.file("adir"));
    writeFile(dir.file("plain"), "x");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0); // must not wait for a writer
    // This file never reports an end, so reading it until the end would not return.
    std::filesystem::create_symlink("/dev/zero", dir.file("endless"));
    writeFile(dir.file("huge"), "");
    // Extends the file to 17 * 1048576 = 17825792 bytes without writing them, to get a profile too
    // large to open.
    std::filesystem::resize_file(dir.file("huge"), 17u << 20);
    // The other cases are a directory, a path below a plain file, a path in a missing directory,
    // and an empty path.
    for (const std::string& bad :
         {dir.file("adir"), dir.file("plain") + "/tarvo.ini", dir.file("nodir") + "/tarvo.ini",
          dir.file("fifo"), dir.file("endless"), dir.file("huge"), std::string()}) {
        EXPECT_EQ(PrfOpenProfile(0, bad.c_str()), 0u) << bad;
    }
    // A failed open must not create the missing directory either.
    EXPECT_FALSE(std::filesystem::exists(dir.file("nodir")));
}

TEST_F(PrfTest, TwoHandlesAreIndependent) {
    HINI a = open();
    HINI b = PrfOpenProfile(0, dir.file("other.ini").c_str());
    ASSERT_NE(a, b);
    PrfWriteProfileString(a, "S", "K", "a");
    ULONG size;
    // The write through a is still unsaved and must not show through b, whose own file stays empty
    // after both are closed.
    EXPECT_FALSE(PrfQueryProfileSize(b, "S", "K", &size));
    PrfCloseProfile(b);
    PrfCloseProfile(a);
    EXPECT_EQ(readFile(dir.file("other.ini")), "");
}

} // namespace
