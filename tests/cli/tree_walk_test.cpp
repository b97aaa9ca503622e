// The walk over a directory tree that the file list and tarvo-cli share.
#include "platform/dos/tree_walk.h"
#include "temp_tree.h"
#include "unreadable_directory.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Records every report of a walk in order, one line each; directories under skip are passed.
class RecordingVisitor : public TreeVisitor {
public:
    bool enterDirectory(const std::string& directory) override {
        seen.push_back("enter " + directory);
        return skip.count(directory) == 0;
    }
    void file(const std::string& path) override { seen.push_back("file " + path); }
    void unreadableDirectory(const std::string& directory, int error) override {
        seen.push_back("unreadable " + directory + " " + std::to_string(error));
    }

    Strings seen;
    std::set<std::string> skip;
};

Strings walk(const std::string& start, RecordingVisitor visitor = {}) {
    walkTree(start, "*.mp3", visitor);
    return visitor.seen;
}

TEST(TreeWalk, SubdirectoriesComeBeforeTheFilesOfTheirDirectory) {
    TempTree tree;
    tree.file("top.mp3");
    tree.file("a/b/deep.MP3");
    const std::string r = tree.root.string();
    EXPECT_EQ(walk(r), (Strings{"enter " + r, "enter " + r + "/a", "enter " + r + "/a/b",
                                "file " + r + "/a/b/deep.MP3", "file " + r + "/top.mp3"}));
    // A start with its separator forms the same paths below it.
    Strings withSlash = walk(r + "/");
    EXPECT_EQ(withSlash.front(), "enter " + r + "/");
    EXPECT_EQ(withSlash.back(), "file " + r + "/top.mp3");
}

// Hidden entries, files of other names, dangling links and a link back up into the walk are
// passed over; a link to a directory outside the walk is followed.
TEST(TreeWalk, PassesOverHiddenOtherAndDanglingEntriesAndEndsLinkCycles) {
    TempTree tree;
    tree.file("music/song.mp3");
    tree.file("music/notes.txt");
    tree.file("music/.secret.mp3");
    tree.file("music/.hidden/inside.mp3");
    tree.file("music/album/track.mp3");
    tree.file("elsewhere/linked.mp3");
    fs::create_directory_symlink("..", tree.root / "music" / "album" / "back");
    fs::create_directory_symlink("../../elsewhere", tree.root / "music" / "album" / "beside");
    fs::create_symlink("nowhere.mp3", tree.root / "music" / "dangling.mp3");
    const std::string m = (tree.root / "music").string();
    EXPECT_EQ(walk(m),
              (Strings{"enter " + m, "enter " + m + "/album", "enter " + m + "/album/beside",
                       "file " + m + "/album/beside/linked.mp3", "file " + m + "/album/track.mp3",
                       "file " + m + "/song.mp3"}));
}

TEST(TreeWalk, ADirectoryRefusedByTheVisitorIsPassedOverWithItsTree) {
    TempTree tree;
    tree.file("keep/a.mp3");
    tree.file("skip/b.mp3");
    tree.file("skip/below/c.mp3");
    const std::string r = tree.root.string();
    RecordingVisitor visitor;
    visitor.skip.insert(r + "/skip");
    Strings seen = walk(r, visitor);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "file " + r + "/keep/a.mp3"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "enter " + r + "/skip"), seen.end());
    for (const std::string& line : seen)
        EXPECT_EQ(line.find("b.mp3"), std::string::npos) << line;
}

TEST(TreeWalk, DirectoriesThatCannotBeReadAreReportedWithTheirError) {
    TempTree tree;
    const std::string missing = (tree.root / "missing").string();
    EXPECT_EQ(walk(missing), (Strings{"unreadable " + missing + " " + std::to_string(ENOENT)}));
    if (!haveUnreadableDirectory())
        GTEST_SKIP() << UnreadableDirectory << " is readable here";
    Strings seen = walk(UnreadableDirectory);
    EXPECT_EQ(seen.back(),
              std::string("unreadable ") + UnreadableDirectory + " " + std::to_string(EACCES));
}

} // namespace
