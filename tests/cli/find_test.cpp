/*
 * Runs DosFindFirst, DosFindNext and DosFindClose on real directories and compares names,
 * attributes and return codes. Tests of patterns and attributes go through search, which drains
 * one search into a sorted list, so the order in which the directory yields its entries does not
 * matter. Tests of handles, sizes and error codes make the calls directly. gtest builds the
 * fixture anew for each test, so a test may add files and links to its tree freely.
 */
#include "platform/dos/find.h"
#include "temp_tree.h"
#include "unreadable_directory.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Found {
    std::string name;
    ULONG attributes;
    // Compares bytes, so "." sorts before capitals and capitals before small letters. The expected
    // lists below must be written in that order: ".hidden.mp3", "LOUD.MP3", "song.mp3".
    bool operator<(const Found& other) const { return name < other.name; }
};

// Every entry of one search, one per call, with its handle closed afterwards.
std::vector<Found> search(const std::string& spec, ULONG attribute, APIRET* firstRc = nullptr) {
    std::vector<Found> found;
    // HDIR_CREATE asks for a handle of its own, so this search can run while a test holds another
    // one open.
    HDIR dir = HDIR_CREATE;
    FILEFINDBUF3 buffer;
    // Goes in as the number of entries wanted and comes back as the number found; one at a time
    // keeps a single record in the buffer.
    ULONG count = 1;
    APIRET rc =
        DosFindFirst(spec.c_str(), &dir, attribute, &buffer, sizeof buffer, &count, FIL_STANDARD);
    if (firstRc != nullptr)
        *firstRc = rc;
    while (rc == NO_ERROR) {
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(std::string(buffer.achName).size(), buffer.cchName);
        found.push_back({buffer.achName, buffer.attrFile});
        rc = DosFindNext(dir, &buffer, sizeof buffer, &count);
    }
    // The loop stops at any code but NO_ERROR, and this accepts only the regular end. A search
    // without a match passes too, since DosFindFirst then gives the same code.
    EXPECT_EQ(rc, ERROR_NO_MORE_FILES);
    // The result is not checked: after a search without a match, dir is still HDIR_CREATE and
    // there is no handle to close.
    DosFindClose(dir);
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> names(const std::vector<Found>& found) {
    std::vector<std::string> out;
    for (const Found& f : found)
        out.push_back(f.name);
    return out;
}

class DosFind : public testing::Test {
protected:
    // The names are picked to collide: three letter cases of one extension, "mp3" without a dot,
    // hidden entries, and a directory that "*.mp3" matches as well. A name added here can change
    // the expected lists of many tests.
    void SetUp() override {
        tree.file("song.mp3");
        tree.file("LOUD.MP3");
        tree.file("Mixed.Mp3");
        tree.file("notes.txt");
        tree.file("mp3");
        tree.file(".hidden.mp3");
        tree.directory("sub");
        tree.directory(".secret");
        tree.directory("folder.mp3");
    }
    std::string spec(const std::string& pattern) { return (tree.root / pattern).string(); }
    TempTree tree;
};

// "folder.mp3" and ".hidden.mp3" fit the pattern too; FILE_NORMAL is what keeps them out.
TEST_F(DosFind, PatternIgnoresLetterCase) {
    EXPECT_EQ(names(search(spec("*.mp3"), FILE_NORMAL)),
              (std::vector<std::string>{"LOUD.MP3", "Mixed.Mp3", "song.mp3"}));
}

struct PatternCase {
    const char* pattern;
    std::vector<std::string> expected;
};

// "*.*" needs a real dot, so "mp3" drops out, while "*" keeps it. "**o*" finds "LOUD.MP3" because
// case is ignored, and "?" finds nothing because no file has a name of one character.
TEST_F(DosFind, Patterns) {
    const PatternCase cases[] = {
        {"s?ng.mp3", {"song.mp3"}},
        {"*", {"LOUD.MP3", "Mixed.Mp3", "mp3", "notes.txt", "song.mp3"}},
        {"*.*", {"LOUD.MP3", "Mixed.Mp3", "notes.txt", "song.mp3"}},
        {"*3", {"LOUD.MP3", "Mixed.Mp3", "mp3", "song.mp3"}},
        {"**o*", {"LOUD.MP3", "notes.txt", "song.mp3"}},
        {"NOTES.TXT", {"notes.txt"}},
        {"?", {}},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(names(search(spec(c.pattern), FILE_NORMAL)), c.expected) << c.pattern;
    }
}

TEST_F(DosFind, HiddenEntriesOnlyWhenAskedFor) {
    // Spelling out the leading dot does not reveal hidden entries; the attribute alone decides.
    EXPECT_EQ(names(search(spec(".*"), FILE_NORMAL)), std::vector<std::string>{});
    // FILE_HIDDEN adds the hidden files to the ordinary ones instead of selecting only them.
    std::vector<Found> hidden = search(spec("*.mp3"), FILE_HIDDEN);
    // Must be an ASSERT, as the lines after it index the first two entries.
    ASSERT_EQ(names(hidden),
              (std::vector<std::string>{".hidden.mp3", "LOUD.MP3", "Mixed.Mp3", "song.mp3"}));
    EXPECT_EQ(hidden[0].attributes & FILE_HIDDEN, FILE_HIDDEN);
    EXPECT_EQ(hidden[1].attributes & FILE_HIDDEN, 0u);
}

// The attributes a directory walk uses: directories only, with "." and "..", no hidden ones.
TEST_F(DosFind, DirectoriesOnly) {
    std::vector<Found> found = search(spec("*"), MUST_HAVE_DIRECTORY | FILE_DIRECTORY);
    EXPECT_EQ(names(found), (std::vector<std::string>{".", "..", "folder.mp3", "sub"}));
    // Compares the whole attribute value, so "." and ".." must not count as hidden despite their
    // leading dot.
    for (const Found& f : found)
        EXPECT_EQ(f.attributes, FILE_DIRECTORY) << f.name;
    // Without MUST_HAVE_DIRECTORY, FILE_DIRECTORY only adds directories, and the files stay in the
    // list.
    EXPECT_EQ(names(search(spec("*.mp3"), FILE_DIRECTORY)),
              (std::vector<std::string>{"LOUD.MP3", "Mixed.Mp3", "folder.mp3", "song.mp3"}));
}

TEST_F(DosFind, SymbolicLinksAreFollowed) {
    fs::create_symlink(tree.root / "song.mp3", tree.root / "link.mp3");
    fs::create_symlink(tree.root / "sub", tree.root / "linkdir");
    // The target does not exist, so the link is left out although its name fits "*.mp3".
    fs::create_symlink(tree.root / "gone", tree.root / "dangling.mp3");
    EXPECT_EQ(names(search(spec("*.mp3"), FILE_NORMAL)),
              (std::vector<std::string>{"LOUD.MP3", "Mixed.Mp3", "link.mp3", "song.mp3"}));
    // "link.mp3" fits the pattern as well but leads to a file, so only the link to a directory is
    // left.
    EXPECT_EQ(names(search(spec("link*"), MUST_HAVE_DIRECTORY | FILE_DIRECTORY)),
              std::vector<std::string>{"linkdir"});
}

// A link back to a directory that an open search walks is not listed: a walk ends.
TEST_F(DosFind, DirectoryBeingWalkedIsNotListedAgain) {
    // "up" leads to the root, which the outer search walks, and "self" to "sub", which the inner
    // search walks. "real" shows that an ordinary directory is still listed.
    fs::create_symlink(tree.root, tree.root / "sub" / "up");
    fs::create_symlink(tree.root / "sub", tree.root / "sub" / "self");
    fs::create_directory(tree.root / "sub" / "real");
    HDIR outer = HDIR_CREATE;
    FILEFINDBUF3 buffer;
    ULONG count = 1;
    ASSERT_EQ(DosFindFirst(spec("s*").c_str(), &outer, MUST_HAVE_DIRECTORY | FILE_DIRECTORY,
                           &buffer, sizeof buffer, &count, FIL_STANDARD),
              NO_ERROR);
    EXPECT_STREQ(buffer.achName, "sub");
    EXPECT_EQ(names(search(spec("sub/*"), MUST_HAVE_DIRECTORY | FILE_DIRECTORY)),
              (std::vector<std::string>{".", "..", "real"}));
    // "self" stays out even after this, because the search that would list it is walking "sub"
    // itself.
    DosFindClose(outer);
    // With the outer search closed, the link up is an ordinary directory again.
    EXPECT_EQ(names(search(spec("sub/*"), MUST_HAVE_DIRECTORY | FILE_DIRECTORY)),
              (std::vector<std::string>{".", "..", "real", "up"}));
}

TEST_F(DosFind, ReadOnlyAndSizes) {
    fs::path file = tree.file("ro.mp3", "12345");
    // Without write permission the file reports FILE_READONLY, and the exact comparison below
    // rules out any other attribute.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    std::vector<Found> found;
    HDIR dir = HDIR_CREATE;
    FILEFINDBUF3 buffer;
    ULONG count = 1;
    ASSERT_EQ(DosFindFirst(spec("ro.mp3").c_str(), &dir, FILE_NORMAL, &buffer, sizeof buffer,
                           &count, FIL_STANDARD),
              NO_ERROR);
    EXPECT_EQ(buffer.attrFile, FILE_READONLY);
    EXPECT_EQ(buffer.cbFile, 5u);
    EXPECT_EQ(DosFindClose(dir), NO_ERROR);
}

struct FailureCase {
    const char* name;
    std::string spec;
    ULONG bufferLength;
    ULONG level;
    APIRET expected;
};

// Each row spoils one argument of a call that is otherwise valid. A file used as a directory gives
// the same code as a missing directory.
TEST_F(DosFind, Failures) {
    const FailureCase cases[] = {
        {"nothingMatches", spec("*.flac"), sizeof(FILEFINDBUF3), FIL_STANDARD, ERROR_NO_MORE_FILES},
        {"missingDirectory", spec("nowhere/*"), sizeof(FILEFINDBUF3), FIL_STANDARD,
         ERROR_PATH_NOT_FOUND},
        {"fileAsDirectory", spec("notes.txt/*"), sizeof(FILEFINDBUF3), FIL_STANDARD,
         ERROR_PATH_NOT_FOUND},
        {"smallBuffer", spec("*"), 8, FIL_STANDARD, ERROR_BUFFER_OVERFLOW},
        {"otherLevel", spec("*"), sizeof(FILEFINDBUF3), 2, ERROR_INVALID_LEVEL},
    };
    for (const FailureCase& c : cases) {
        // Set anew for each row, so that the check after the call shows whether that call touched
        // it.
        HDIR dir = HDIR_CREATE;
        FILEFINDBUF3 buffer;
        ULONG count = 1;
        EXPECT_EQ(DosFindFirst(c.spec.c_str(), &dir, FILE_NORMAL, &buffer, c.bufferLength, &count,
                               c.level),
                  c.expected)
            << c.name;
        EXPECT_EQ(dir, HDIR_CREATE) << c.name; // no handle was handed out
    }
    FILEFINDBUF3 buffer;
    ULONG count = 1;
    EXPECT_EQ(DosFindNext(12345, &buffer, sizeof buffer, &count), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosFindClose(12345), ERROR_INVALID_HANDLE);
}

TEST_F(DosFind, RelativeSpecSearchesTheCurrentDirectory) {
    // The current directory belongs to the whole process. It is put back before the result is
    // checked, or later tests would start in this tree.
    fs::path previous = fs::current_path();
    fs::current_path(tree.root);
    std::vector<std::string> found = names(search("*.txt", FILE_NORMAL));
    fs::current_path(previous);
    EXPECT_EQ(found, std::vector<std::string>{"notes.txt"});
}

TEST_F(DosFind, SystemHandleIsReused) {
    HDIR dir = HDIR_SYSTEM;
    FILEFINDBUF3 buffer;
    ULONG count = 1;
    ASSERT_EQ(DosFindFirst(spec("song.mp3").c_str(), &dir, FILE_NORMAL, &buffer, sizeof buffer,
                           &count, FIL_STANDARD),
              NO_ERROR);
    // Starts over on the same handle without a close in between. The new search replaces the old
    // one: "notes.txt" comes first and nothing follows it.
    ASSERT_EQ(DosFindFirst(spec("notes.txt").c_str(), &dir, FILE_NORMAL, &buffer, sizeof buffer,
                           &count, FIL_STANDARD),
              NO_ERROR);
    // HDIR_SYSTEM is itself the handle, so unlike HDIR_CREATE it is not replaced by a new value.
    EXPECT_EQ(dir, HDIR_SYSTEM);
    EXPECT_STREQ(buffer.achName, "notes.txt");
    EXPECT_EQ(DosFindNext(dir, &buffer, sizeof buffer, &count), ERROR_NO_MORE_FILES);
    EXPECT_EQ(DosFindClose(dir), NO_ERROR);
}

} // namespace

namespace {

TEST(DosFindAccess, UnreadableDirectoryIsAccessDenied) {
    if (!haveUnreadableDirectory())
        GTEST_SKIP() << UnreadableDirectory << " is readable here";
    std::string spec = std::string(UnreadableDirectory) + "/*";
    HDIR dir = HDIR_CREATE;
    FILEFINDBUF3 buffer;
    ULONG count = 1;
    APIRET rc =
        DosFindFirst(spec.c_str(), &dir, FILE_NORMAL, &buffer, sizeof buffer, &count, FIL_STANDARD);
    // The refusal may come from the first call or a later one; the loop passes over any entries
    // before it.
    while (rc == NO_ERROR)
        rc = DosFindNext(dir, &buffer, sizeof buffer, &count);
    EXPECT_EQ(rc, ERROR_ACCESS_DENIED);
    DosFindClose(dir);
}

} // namespace
