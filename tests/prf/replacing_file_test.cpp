// The file that is replaced whole or not at all, under the failures that matter.
#include "platform/prf/replacing_file.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the bytes as they are, with no newline translation. A file that cannot be opened gives an
// empty string, so a comparison with text that is not empty also shows that the file is there.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Finds a temporary file left beside the target. An empty directory gives true as well, so the
// tests look at the file itself too. Paths are compared as written: file has to be built from the
// same directory path.
bool onlyFileIn(const fs::path& directory, const fs::path& file) {
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path() != file)
            return false;
    return true;
}

TEST(ReplacingFile, ReplacesTheFileWholeAndKeepsItsPermissions) {
    TempDir dir;
    fs::path file = dir.path() / "list.txt";
    { std::ofstream(file) << "old"; }
    // Mode 0604 is neither the 0644 a new file gets under the usual umask nor the 0600 of a
    // private temporary file, so the check after the commit passes only if the mode was carried
    // over.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ReplacingFile out;
    ASSERT_TRUE(out.open(file.string()));
    std::string big(200000, 'x'); // more than one buffer
    EXPECT_TRUE(out.write("new ") && out.write(big));
    EXPECT_EQ(contentOf(file), "old") << "nothing changes before the commit";
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(contentOf(file), "new " + big);
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_TRUE(onlyFileIn(dir.path(), file));
}

TEST(ReplacingFile, WithoutACommitTheOldFileStaysAndNoTemporaryFileIsLeft) {
    TempDir dir;
    fs::path file = dir.path() / "list.txt";
    { std::ofstream(file) << "old"; }
    {
        // The inner block ends the object's life without a commit, so the checks below see what
        // its destructor leaves behind.
        ReplacingFile out;
        ASSERT_TRUE(out.open(file.string()));
        out.write("never committed");
    }
    EXPECT_EQ(contentOf(file), "old");
    EXPECT_TRUE(onlyFileIn(dir.path(), file));
}

TEST(ReplacingFile, AWriteThatFailsKeepsItsErrorAndTheOldFile) {
    TempDir dir;
    fs::path file = dir.path() / "list.txt";
    { std::ofstream(file) << "old"; }
    ReplacingFile out;
    ASSERT_TRUE(out.open(file.string()));
    {
        // The text is 19 bytes against a limit of 10. The result of write is not checked, since a
        // buffered write may fail only when the buffer goes out; commit has to report the failure
        // in either case.
        FileSizeLimit limit(10);
        out.write("more than ten bytes");
        EXPECT_FALSE(out.commit());
    }
    EXPECT_EQ(out.error(), EFBIG);
    // The limit is gone with its block, so one byte could be written again. The refusal therefore
    // comes from the remembered error, which must still be EFBIG afterwards.
    EXPECT_FALSE(out.write("x")) << "once failed, it stays failed";
    EXPECT_EQ(out.error(), EFBIG);
    EXPECT_EQ(contentOf(file), "old");
}

TEST(ReplacingFile, AFolderThatIsNotThere) {
    TempDir dir;
    ReplacingFile out;
    EXPECT_FALSE(out.open((dir.path() / "missing" / "list.txt").string()));
    EXPECT_EQ(out.error(), ENOENT);
    // A commit after a failed open has nothing to put in place and must fail as well.
    EXPECT_FALSE(out.commit());
}

TEST(ReplacingFile, ASymbolicLinkKeepsPointingAtItsTarget) {
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    fs::path target = dir.path() / "real" / "list.txt";
    { std::ofstream(target) << "old"; }
    // Link and target have the same name in different directories. A rename onto the name that was
    // opened would put a regular file where the link is and leave "old" in the target.
    fs::path link = dir.path() / "list.txt";
    fs::create_symlink(target, link);
    ReplacingFile out;
    ASSERT_TRUE(out.open(link.string()) && out.write("new") && out.commit());
    EXPECT_TRUE(fs::is_symlink(link));
    // Read through the target's own path: reading through the link would also give "new" if the
    // link had been replaced.
    EXPECT_EQ(contentOf(target), "new");
}

// Follows symbolic links, as stat does. If the call fails the status stays zeroed, and a mode of 0
// passes none of the S_IS checks. The word struct is needed because the function stat hides the
// type's name.
struct stat statusOf(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status;
}

// Replacing by rename broke hard links (the other name kept the old list) and gave a file of
// another user to the one writing. Such a file is written in place, once the whole content
// is there: before the commit it is as it was.
TEST(ReplacingFile, AFileOfSeveralLinksIsWrittenInPlaceAtTheCommit) {
    TempDir dir;
    fs::path file = dir.path() / "list.txt";
    fs::path other = dir.path() / "other name.txt";
    { std::ofstream(file) << "an old list, longer than the new one"; }
    fs::create_hard_link(file, other);
    // A rename would bring in a new inode, so the same number after the commit shows that the file
    // itself was written.
    ino_t inode = statusOf(file).st_ino;
    ReplacingFile out;
    ASSERT_TRUE(out.open(file.string()));
    std::string big(200000, 'x'); // more than one buffer
    EXPECT_TRUE(out.write("new ") && out.write(big));
    EXPECT_EQ(contentOf(other), "an old list, longer than the new one");
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(contentOf(file), "new " + big);
    EXPECT_EQ(contentOf(other), "new " + big);
    EXPECT_EQ(statusOf(file).st_ino, inode);
    // Now from 200,004 bytes down to 5, through the other name. Without cutting the file to its
    // new length, the tail of the old content would follow "short".
    ReplacingFile shorter;
    ASSERT_TRUE(shorter.open(other.string()) && shorter.write("short") && shorter.commit());
    EXPECT_EQ(contentOf(file), "short");
}

TEST(ReplacingFile, AFileOfAnotherOwnerKeepsItsOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    TempDir dir;
    fs::path file = dir.path() / "list.txt";
    { std::ofstream(file) << "old"; }
    constexpr uid_t Someone = 12345;
    ASSERT_EQ(::chown(file.c_str(), Someone, Someone), 0);
    // The owner alone would not tell a write in place from a new file that was given back to its
    // owner; the inode does.
    ino_t inode = statusOf(file).st_ino;
    ReplacingFile out;
    ASSERT_TRUE(out.open(file.string()) && out.write("new") && out.commit());
    EXPECT_EQ(contentOf(file), "new");
    EXPECT_EQ(statusOf(file).st_uid, Someone);
    EXPECT_EQ(statusOf(file).st_ino, inode);
}

// A FIFO, and a character device (here a node of /dev/null's numbers of our own, also behind
// a link), became regular files: the system's /dev/null was replaced. They are written in
// place and stay what they are.
TEST(ReplacingFile, AFifoWithAReaderIsWrittenInPlace) {
    TempDir dir;
    fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader has to be there before out.open, which refuses a FIFO that nobody reads.
    // O_NONBLOCK lets this open return at once instead of waiting for a writer.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ReplacingFile out;
    ASSERT_TRUE(out.open(fifo.string()) && out.write("the list") && out.commit()) << out.error();
    char text[64] = {};
    // The 8 bytes fit into the pipe's buffer, so one thread can write first and read afterwards.
    // The zeroed array ends the string.
    EXPECT_EQ(::read(reader, text, sizeof text), 8);
    EXPECT_STREQ(text, "the list");
    ::close(reader);
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));
    EXPECT_TRUE(onlyFileIn(dir.path(), fifo));
}

TEST(ReplacingFile, ACharacterDeviceIsWrittenInPlace) {
    TempDir dir;
    fs::path node = dir.path() / "null";
    if (::mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    fs::path link = dir.path() / "link";
    fs::create_symlink(node, link);
    for (const fs::path& name : {node, link}) {
        ReplacingFile out;
        ASSERT_TRUE(out.open(name.string()) && out.write("gone") && out.commit()) << out.error();
        EXPECT_TRUE(S_ISCHR(statusOf(node).st_mode));
        EXPECT_TRUE(fs::is_symlink(link));
    }
    // The node and the link; a temporary file left behind would be a third entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// What cannot be written in place safely is refused, and left as it is: a FIFO that nothing
// reads (the write would wait for ever), a block device, a directory.
TEST(ReplacingFile, WhatCannotBeWrittenSafelyIsRefused) {
    TempDir dir;
    fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::path folder = dir.path() / "folder";
    fs::create_directory(folder);
    fs::path block = dir.path() / "block";
    // Making a block device needs privileges. Without them only this case is left out, and the
    // FIFO and the directory are still tested.
    bool haveBlock = ::mknod(block.c_str(), S_IFBLK | 0600, makedev(7, 200)) == 0;
    struct Case {
        fs::path path;
        ReplaceRefusal refusal;
        int error;
    };
    std::vector<Case> cases = {{fifo, ReplaceRefusal::NoReader, ENXIO},
                               {folder, ReplaceRefusal::Directory, EISDIR}};
    if (haveBlock)
        cases.push_back({block, ReplaceRefusal::BlockDevice, ENOTSUP});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ReplacingFile out;
        EXPECT_FALSE(out.open(c.path.string()));
        EXPECT_EQ(out.refusal(), c.refusal);
        EXPECT_EQ(out.error(), c.error);
        // write has to return false for commit to be called at all, so the one line checks that
        // both fail after a refused open.
        EXPECT_FALSE(out.write("x") || out.commit());
    }
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));
    // The folder is looked into as well, because a temporary file could have been made inside it
    // rather than beside it.
    EXPECT_TRUE(fs::is_directory(folder) && fs::is_empty(folder));
    if (haveBlock) {
        EXPECT_TRUE(S_ISBLK(statusOf(block).st_mode));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              haveBlock ? 3 : 2);
}

} // namespace
