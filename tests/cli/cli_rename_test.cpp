// tarvo-cli rename against what lies around the files: links, hard links, runs cut short,
// output that cannot be written, many files that want one name.
#include "cli_run.h"
#include "temp_tree.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/xattr.h>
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
    EXPECT_EQ(run.out, link.string() + " -> " + renamed.string() + "\n");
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

} // namespace
