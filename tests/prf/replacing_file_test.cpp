// The file that is replaced whole or not at all, under the failures that matter.
#include "platform/prf/replacing_file.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Reads byte for byte, without skipping white space. A file that cannot be opened gives an empty
// string.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Also true for an empty directory: it rules out leftovers but does not prove that the file
// exists.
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
    // Readable for others but not for the group, a mix that a newly created file is unlikely to
    // get by default.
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
        // The inner block ends the object's life without a commit, so the checks after it see what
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
        // Set after the open, so that it is the writing that fails. The text has 19 bytes, nine
        // more than allowed.
        FileSizeLimit limit(10);
        // The result is not checked, since short data may wait in a buffer and fail later. The
        // commit has to report the failure in either case.
        out.write("more than ten bytes");
        EXPECT_FALSE(out.commit());
    }
    EXPECT_EQ(out.error(), EFBIG);
    // The limit is gone by now and this byte would fit, but accepting it could lead to a commit of
    // a file with a gap.
    EXPECT_FALSE(out.write("x")) << "once failed, it stays failed";
    // The refused write must not replace the first error, which tells the cause.
    EXPECT_EQ(out.error(), EFBIG);
    EXPECT_EQ(contentOf(file), "old");
}

TEST(ReplacingFile, AFolderThatIsNotThere) {
    TempDir dir;
    ReplacingFile out;
    EXPECT_FALSE(out.open((dir.path() / "missing" / "list.txt").string()));
    EXPECT_EQ(out.error(), ENOENT);
    // After a failed open there is nothing to put in place, so the commit fails too.
    EXPECT_FALSE(out.commit());
}

TEST(ReplacingFile, ASymbolicLinkKeepsPointingAtItsTarget) {
    TempDir dir;
    // The target lies in another folder than the link, so the test fails if the new file replaces
    // the link instead of the file it points to.
    fs::create_directory(dir.path() / "real");
    fs::path target = dir.path() / "real" / "list.txt";
    { std::ofstream(target) << "old"; }
    fs::path link = dir.path() / "list.txt";
    fs::create_symlink(target, link);
    ReplacingFile out;
    ASSERT_TRUE(out.open(link.string()) && out.write("new") && out.commit());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(target), "new");
}

} // namespace
