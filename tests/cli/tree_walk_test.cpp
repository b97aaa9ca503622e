// The walk over a directory tree that the file list and tarvo-cli share.
#include "platform/dos/tree_walk.h"
#include "platform/work/work_pool.h"
#include "support/special_files.h"
#include "temp_tree.h"
#include "unreadable_directory.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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
    void notRegularFile(const std::string& path) override { seen.push_back("other " + path); }
    void unreadableEntry(const std::string& path, int error) override {
        seen.push_back("unreadable entry " + path + " " + std::to_string(error));
    }

    bool goOn() override { return stopAfter < 0 || int(seen.size()) < stopAfter; }

    Strings seen;
    std::set<std::string> skip;
    int stopAfter = -1; // goOn says stop once this many reports were made
};

// Pools whose workers read directories ahead of the walk.
constexpr unsigned PoolSizes[] = {1, 4, 64};

Strings walkWith(const std::string& start, RecordingVisitor visitor, WorkPool* pool,
                 WalkOrder order = WalkOrder::asListed) {
    walkTree(start, "*.mp3", visitor, pool, order);
    return visitor.seen;
}

// What a walk tells, one directory read after another; with directories read ahead by a
// pool's workers (every one, or once they are slow) it tells exactly the same in the same
// order.
Strings walk(const std::string& start, RecordingVisitor visitor = {}) {
    Strings seen = walkWith(start, visitor, nullptr);
    for (unsigned threads : PoolSizes) {
        WorkPool pool(threads, Spread::always);
        EXPECT_EQ(walkWith(start, visitor, &pool), seen) << threads << " threads";
    }
    // A pool that reads ahead only once directories are slow to read.
    WorkPool whenSlow(4);
    EXPECT_EQ(walkWith(start, visitor, &whenSlow), seen) << "4 threads when slow";
    return seen;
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

// A "*.mp3" that is not a regular file (a FIFO, a link to a character or a block device) was
// handed on as a file, and tagging a tree wrote over a device. Such entries are passed over as
// files and told apart; other names are not looked at.
TEST(TreeWalk, EntriesThatAreNotRegularFilesAreToldApart) {
    TempTree tree;
    tree.file("music/song.mp3");
    const std::string m = (tree.root / "music").string();
    ASSERT_EQ(mkfifo((m + "/pipe.mp3").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((m + "/pipe.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", m + "/null.MP3");
    std::string device = anyBlockDevice();
    if (!device.empty())
        fs::create_symlink(device, m + "/disk.mp3");
    Strings seen = walk(m);
    std::set<std::string> told(seen.begin(), seen.end());
    std::set<std::string> expected = {"enter " + m, "file " + m + "/song.mp3",
                                      "other " + m + "/pipe.mp3", "other " + m + "/null.MP3"};
    if (!device.empty())
        expected.insert("other " + m + "/disk.mp3");
    EXPECT_EQ(told, expected);
    EXPECT_EQ(seen.size(), expected.size());
    if (device.empty())
        GTEST_SKIP() << "no block device under /dev to link to; the FIFO and /dev/null were tried";
}

// Directories nested by name below root until their path is longer than the system takes,
// made and removed through descriptors (no path of them could be used whole).
class TooDeepTree {
public:
    explicit TooDeepTree(const std::string& root) : root(root) {
        int fd = open(root.c_str(), O_DIRECTORY | O_CLOEXEC);
        for (std::size_t length = root.size(); length <= PATH_MAX && fd >= 0; ++depth) {
            mkdirat(fd, Name.c_str(), 0700);
            int below = openat(fd, Name.c_str(), O_DIRECTORY | O_CLOEXEC);
            close(fd);
            fd = below;
            length += 1 + Name.size();
        }
        if (fd >= 0)
            close(fd);
    }
    ~TooDeepTree() { removeBelow(open(root.c_str(), O_DIRECTORY | O_CLOEXEC), depth); }

private:
    static void removeBelow(int fd, int levels) {
        if (fd < 0)
            return;
        if (levels > 1)
            removeBelow(openat(fd, Name.c_str(), O_DIRECTORY | O_CLOEXEC), levels - 1);
        unlinkat(fd, Name.c_str(), AT_REMOVEDIR);
        close(fd);
    }
    static inline const std::string Name = std::string(200, 'd');
    std::string root;
    int depth = 0;
};

// What a walk of start tells when run by a user without privileges (nobody, when the tests run
// as root, for whom permission bits do not count).
Strings walkUnprivileged(const std::string& start) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {"pipe failed"};
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        for (const std::string& line : walk(start)) {
            std::string out = line + "\n";
            if (write(pipeEnds[1], out.data(), out.size()) < 0)
                _exit(3);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string text;
    char chunk[512];
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, std::size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Strings lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

bool contains(const Strings& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A walk passed over entries whose status could not be read as if they were not there (only a
// vanished entry or a dangling link is not there): a link loop, and every entry of a directory
// that may be listed but not searched. Each failure is told with its own errno; a path beyond
// the system's limit is told as too long.
TEST(TreeWalk, EveryFailureIsToldWithItsOwnError) {
    TempTree tree;
    const std::string r = tree.root.string();
    fs::create_symlink("loop.mp3", tree.root / "loop.mp3");
    fs::create_symlink("gone.mp3", tree.root / "dangling.mp3");
    TooDeepTree deep(r);
    Strings seen = walk(r);
    EXPECT_TRUE(contains(seen, "unreadable entry " + r + "/loop.mp3 " + std::to_string(ELOOP)));
    bool tooLong = false;
    for (const std::string& line : seen) {
        EXPECT_EQ(line.find("dangling"), std::string::npos) << line;
        std::string ending = " " + std::to_string(ENAMETOOLONG);
        tooLong =
            tooLong || (line.rfind("unreadable " + r + "/ddd", 0) == 0 &&
                        line.compare(line.size() - ending.size(), ending.size(), ending) == 0);
    }
    EXPECT_TRUE(tooLong);

    TempTree open;
    fs::permissions(open.root, fs::perms(0755));
    open.file("listed only/song.mp3");
    open.file("listed only/other.mp3");
    const std::string listedOnly = (open.root / "listed only").string();
    fs::permissions(listedOnly, fs::perms(0744)); // others may read it, not search it
    Strings unprivileged = walkUnprivileged(open.root.string());
    EXPECT_TRUE(contains(unprivileged, "unreadable " + listedOnly + " " + std::to_string(EACCES)))
        << testing::PrintToString(unprivileged);
    EXPECT_EQ(std::count(unprivileged.begin(), unprivileged.end(),
                         "unreadable " + listedOnly + " " + std::to_string(EACCES)),
              1); // once for the directory, not for each entry
}

// In the order of their paths, as sorting them would put them, each file can be used as it
// is found: a subdirectory's files come where "name/" sorts among the names beside it; what
// could not be read comes last, as a walk in the listed order tells it.
TEST(TreeWalk, ByPathTellsTheFilesInTheOrderOfTheirPaths) {
    TempTree tree;
    for (const char* name : {"a.mp3", "a/x.mp3", "a b/y.mp3", "a0.mp3", "B/z.mp3", "B/C/w.mp3",
                             "B/c.mp3", "b-side.mp3", "\xc3\xa9t\xc3\xa9.mp3", "zz/é/q.mp3"})
        tree.file(name);
    fs::create_symlink("loop.mp3", tree.root / "loop.mp3");
    fs::create_symlink("loop.mp3", tree.root / "B" / "loop.mp3");
    fs::create_symlink("loop.mp3", tree.root / "a" / "loop.mp3");
    ASSERT_EQ(mkfifo((tree.root / "B" / "pipe.mp3").c_str(), 0600), 0);
    const std::string r = tree.root.string();
    Strings listed = walk(r);
    Strings files, failures;
    for (const std::string& line : listed) {
        if (line.rfind("file ", 0) == 0 || line.rfind("other ", 0) == 0)
            files.push_back(line);
        else if (line.rfind("unreadable", 0) == 0)
            failures.push_back(line);
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return a.substr(a.find(' ')) < b.substr(b.find(' '));
    });
    ASSERT_EQ(failures.size(), 3u);
    Strings expected = files;
    expected.insert(expected.end(), failures.begin(), failures.end());
    auto told = [](Strings seen) {
        seen.erase(
            std::remove_if(seen.begin(), seen.end(),
                           [](const std::string& line) { return line.rfind("enter ", 0) == 0; }),
            seen.end());
        return seen;
    };
    EXPECT_EQ(told(walkWith(r, {}, nullptr, WalkOrder::byPath)), expected);
    for (unsigned threads : PoolSizes) {
        WorkPool pool(threads, Spread::always);
        EXPECT_EQ(told(walkWith(r, {}, &pool, WalkOrder::byPath)), expected) << threads;
    }
}

// A visitor that says stop ends the walk there: nothing more is told, and the walk returns
// once the directories being read have been.
TEST(TreeWalk, StopsWhenTheVisitorSaysSo) {
    TempTree tree;
    for (int album = 0; album < 30; ++album)
        for (int track = 0; track < 3; ++track)
            tree.file("album " + std::to_string(album) + "/" + std::to_string(track) + ".mp3");
    const std::string r = tree.root.string();
    RecordingVisitor stopping;
    stopping.stopAfter = 10;
    Strings all = walk(r);
    // Asked before each directory: the one whose files made ten reports is told whole.
    Strings expected(all.begin(), all.begin() + 13);
    EXPECT_EQ(walkWith(r, stopping, nullptr), expected);
    WorkPool pool(4, Spread::always);
    EXPECT_EQ(walkWith(r, stopping, &pool), expected);
}

} // namespace
