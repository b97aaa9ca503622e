// Drives in their Linux form: the mount table read as drives, the current drive by the
// longest mount point above the current directory, and the return codes of failing drives.
#include "cli/unreadable_directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/mount_table.h"
#include "support/temp_dir.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
using Drives = std::vector<std::string>;

// The type of a file system does not decide alone: the tmpfs at /dev/shm is a drive, while those
// inside /sys and /proc are not. A repeated mount point counts once, at its first place.
TEST(MountTable, OnlyFileSystemsThatHoldFilesAreDrivesWithTheirEscapesDecoded) {
    // The doubled backslashes put a single one into the table, where it starts a three-digit octal
    // escape: \040 is a space, \011 a tab, \012 a newline and \134 the backslash itself. "\04" has
    // only two digits and stays as written.
    const char* const table = "proc /proc proc rw 0 0\n"
                              "sysfs /sys sysfs rw 0 0\n"
                              "devtmpfs /dev devtmpfs rw 0 0\n"
                              "devpts /dev/pts devpts rw 0 0\n"
                              "tmpfs /dev/shm tmpfs rw 0 0\n"
                              "/dev/vda / ext4 rw 0 0\n"
                              "tmpfs /sys/fs/cgroup tmpfs rw 0 0\n" // inside /sys
                              "cgroup /sys/fs/cgroup/cpu cgroup rw 0 0\n"
                              "cgroup2 /sys/fs/cgroup/unified cgroup2 rw 0 0\n"
                              "tmpfs /proc/kcore tmpfs rw 0 0\n" // inside /proc
                              "/dev/sdb1 /media/My\\040Disk vfat rw 0 0\n"
                              "server:/a /net/back\\134slash nfs4 rw 0 0\n"
                              "x /mnt/tab\\011and\\012newline ext4 rw 0 0\n"
                              "x /mnt/cut\\04 ext4 rw 0 0\n" // no whole escape: kept
                              "devpts /dev/pts devpts rw 0 0\n"
                              "tmpfs /dev/shm tmpfs rw 0 0\n" // listed again: one drive
                              "systemd-1 /mnt/auto autofs rw 0 0\n"
                              "\n"
                              "garbage\n"
                              "short line\n"
                              "/dev/sdc1 /mnt/usb ext4"; // the last line without its newline
    // The order is that of the table, not sorted, which matters because drive numbers follow from
    // it. Three fields are enough for a drive, as the last line shows, but "short line" with two
    // is dropped.
    EXPECT_EQ(drivesOfMountTable(table),
              (Drives{"/dev/shm", "/", "/media/My Disk", "/net/back\\slash",
                      "/mnt/tab\tand\nnewline", "/mnt/cut\\04", "/mnt/usb"}));
}

// A mount point holds a path only if it ends at a whole path component, not merely because it is a
// textual prefix.
TEST(MountTable, ThePathBelongsToTheLongestMountPointAboveIt) {
    // "/home/u/mus" is a textual prefix of "/home/u/music" and of "/home/u/musicals". It stands
    // after the longer one, so taking the last match instead of the longest would be noticed.
    const Drives drives{"/", "/home", "/home/u/music", "/home/u/mus"};
    struct Case {
        const char* path;
        std::size_t drive;
    };
    // "/home/u/musicals" falls back to "/home" (index 1), since neither "/home/u/music" nor
    // "/home/u/mus" ends at a slash in it. "/homework" falls back to the root in the same way.
    const Case cases[] = {
        {"/home/u/music/rock", 2},
        {"/home/u/music", 2},
        {"/home/u/musicals", 1},
        {"/home/u/mus/x", 3},
        {"/home", 1},
        {"/homework", 0},
        {"/", 0},
        {"relative", NoDrive},
    };
    for (const Case& c : cases)
        EXPECT_EQ(driveHolding(drives, c.path), c.drive) << c.path;
    // Without a root in the list a path can belong to no drive at all.
    EXPECT_EQ(driveHolding({"/home"}, "/etc"), NoDrive);
}

TEST(DriveErrors, ErrnosMapToTheCodesThatFitOrStayThemselves) {
    struct Case {
        int error;
        APIRET code;
    };
    // Errnos and return codes share one range of numbers, so an errno passed on unchanged can read
    // as a different failure. ECONNREFUSED is 111 on Linux, the number of ERROR_BUFFER_OVERFLOW,
    // and must therefore be mapped. EACCES, EPERM and ELOOP are expected to come through as they
    // are.
    const Case cases[] = {
        {ENOENT, ERROR_INVALID_DRIVE}, {ENOTDIR, ERROR_INVALID_DRIVE},
        {ENOMEDIUM, ERROR_NOT_READY},  {EIO, ERROR_NOT_READY},
        {ENOTCONN, ERROR_NOT_READY},   {ESTALE, ERROR_NOT_READY},
        {EHOSTDOWN, ERROR_NOT_READY},  {ECONNREFUSED, ERROR_NOT_READY}, // 111 itself
        {ESHUTDOWN, ERROR_NOT_READY},                                   // 108 itself
        {EISDIR, ERROR_NOT_READY},                                      // 21 itself
        {EUCLEAN, ERROR_NOT_DOS_DISK}, {EMEDIUMTYPE, ERROR_NOT_DOS_DISK},
        {ENOKEY, ERROR_DRIVE_LOCKED},  {ENAMETOOLONG, ERROR_BUFFER_OVERFLOW},
        {EACCES, APIRET(EACCES)},      {EPERM, APIRET(EPERM)},
        {ELOOP, APIRET(ELOOP)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(driveError(c.error), c.code) << "errno " << c.error;
}

// A mount table of our own over real directories, and a current directory the test chooses.
class DriveTest : public ::testing::Test {
protected:
    // The root is made canonical because the system reports the current directory with symbolic
    // links resolved. Mount points written through a link in the temporary path would not match
    // it.
    void SetUp() override {
        root = fs::canonical(temp.path());
        fs::create_directories(root / "music" / "rock" / "deep");
        fs::create_directories(root / "films");
        table = temp.file("mounts");
        previous = fs::current_path();
    }
    // The current directory and the mount table setting belong to the whole process, so both are
    // put back for later tests. Leaving the tree here also comes before temp is destroyed.
    void TearDown() override {
        fs::current_path(previous);
        setMountTableFile("");
    }
    // Writes the table (a mount point a line) and uses it.
    void mount(const Drives& points) {
        // The file has to be complete before it is set, since setting it makes the drives be read
        // afresh.
        writeTable(points);
        setMountTableFile(table);
    }
    // Changes the mounts while the table is in use.
    void writeTable(const Drives& points) {
        // The proc line is no drive and must not shift the numbers: the first of the points is
        // still drive 1.
        std::string text = "proc /proc proc rw 0 0\n";
        // Points go in unescaped, so they must not contain white space or a backslash.
        for (const std::string& p : points)
            text += "dev " + p + " ext4 rw 0 0\n";
        writeFile(table, text);
    }
    std::string path(const std::string& relative) const { return (root / relative).string(); }
    // Asks for the directory of a drive, 0 being the current one. On failure dir is emptied, so a
    // result left from an earlier call cannot pass for a new one.
    APIRET directoryOf(ULONG drive, std::string& dir) {
        char buffer[4096];
        ULONG size = sizeof buffer;
        const APIRET rc = DosQueryCurrentDir(drive, buffer, &size);
        dir = rc == NO_ERROR ? buffer : "";
        return rc;
    }

    TempDir temp;
    fs::path root;
    std::string table;
    fs::path previous;
};
} // namespace

TEST_F(DriveTest, TheCurrentDriveHoldsTheCurrentDirectoryAndShowsIt) {
    mount({"/", path("music"), path("music/rock"), path("films")});
    fs::current_path(root / "music" / "rock" / "deep");
    ULONG current = 0;
    Drives drives;
    ASSERT_EQ(DosQueryCurrentDisk(&current, &drives), NO_ERROR);
    EXPECT_EQ(drives, (Drives{"/", path("music"), path("music/rock"), path("films")}));
    // Drive numbers start at 1, unlike the indexes driveHolding returns. "/", music and music/rock
    // all lie above deep, and the third is the longest.
    EXPECT_EQ(current, 3u); // music/rock, the longest mount point above
    std::string dir;
    struct Case {
        ULONG drive;
        std::string shown;
    };
    // Only the drive that holds the current directory shows a path below its mount point. Drive 2
    // shows just music, although the current directory is inside that folder too.
    const Case cases[] = {
        {0, path("music/rock/deep")}, // the current drive
        {3, path("music/rock/deep")}, // the drive holding the current directory
        {2, path("music")},           // another drive: its mount point
        {4, path("films")},           {1, "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directoryOf(c.drive, dir), NO_ERROR) << c.drive;
        EXPECT_EQ(dir, c.shown) << c.drive;
    }
}

TEST_F(DriveTest, DrivesThatCannotBeReadGiveTheirReturnCodes) {
    writeFile(path("afile"), "x");
    mount({"/", path("gone"), path("afile"), path("films")});
    ULONG current = 0;
    // Lists the drives first, which fixes what the numbers 2 to 5 mean in the calls below.
    ASSERT_EQ(DosQueryCurrentDisk(&current, nullptr), NO_ERROR);
    std::string dir;
    EXPECT_EQ(directoryOf(2, dir), ERROR_INVALID_DRIVE); // the mount point is not there
    EXPECT_EQ(directoryOf(3, dir), ERROR_INVALID_DRIVE); // not a directory
    EXPECT_EQ(directoryOf(5, dir), ERROR_INVALID_DRIVE); // past the table
    // The films folder itself still exists; only its line is gone. Drive 4 was listed before, so
    // it is now not ready, whereas number 5 never named a drive and is invalid.
    writeTable({"/", path("gone"), path("afile")});      // films unmounted since it was listed
    EXPECT_EQ(directoryOf(4, dir), ERROR_NOT_READY);
}

TEST_F(DriveTest, APathThatDoesNotFitTheBufferIsRefusedWithTheSizeNeeded) {
    mount({"/", path("music")});
    ULONG current = 0;
    ASSERT_EQ(DosQueryCurrentDisk(&current, nullptr), NO_ERROR);
    const std::string wanted = path("music");
    // Far too small for the path, and filled with a known text that shows whether a refused call
    // writes into it.
    char buffer[8] = "keep";
    ULONG size = sizeof buffer;
    EXPECT_EQ(DosQueryCurrentDir(2, buffer, &size), ERROR_BUFFER_OVERFLOW);
    // size is both input and output: on overflow it becomes the length needed, including the
    // terminating NUL.
    EXPECT_EQ(size, wanted.size() + 1);
    EXPECT_STREQ(buffer, "keep");
    size = ULONG(wanted.size() + 1); // exactly enough
    std::string exact(size, '\0');
    EXPECT_EQ(DosQueryCurrentDir(2, exact.data(), &size), NO_ERROR);
    // c_str() ends the comparison at the NUL, which the call wrote inside the string's own length.
    EXPECT_EQ(exact.c_str(), wanted);
    EXPECT_EQ(DosQueryCurrentDir(2, nullptr, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosQueryCurrentDir(2, buffer, nullptr), ERROR_INVALID_PARAMETER);
}

// Linux lets a process remove its current directory, after which asking for its path fails.
// Listing the drives still succeeds with current 0, and only drive 0 becomes invalid; drive 1
// shows its mount point.
TEST_F(DriveTest, ACurrentDirectoryThatWasRemovedLeavesNoCurrentDrive) {
    mount({"/", path("music")});
    fs::current_path(root / "films");
    fs::remove(root / "films");
    // A value no drive here has, so the 0 expected below must have been written by the call.
    ULONG current = 99;
    ASSERT_EQ(DosQueryCurrentDisk(&current, nullptr), NO_ERROR);
    EXPECT_EQ(current, 0u);
    std::string dir;
    EXPECT_EQ(directoryOf(0, dir), ERROR_INVALID_DRIVE);
    EXPECT_EQ(directoryOf(1, dir), NO_ERROR);
    EXPECT_EQ(dir, "/");
}

TEST_F(DriveTest, AMountTableThatCannotBeReadGivesNoDrives) {
    setMountTableFile(path("no-such-table"));
    ULONG current = 99;
    // Filled beforehand to show that a failing call clears the list as well as the number.
    Drives drives{"stale"};
    EXPECT_EQ(DosQueryCurrentDisk(&current, &drives), ERROR_INVALID_DRIVE);
    EXPECT_EQ(current, 0u);
    EXPECT_TRUE(drives.empty());
}

// Entering a directory needs search permission, listing it read permission, so chdir can succeed
// where the query must fail. The EACCES arrives unchanged, as driveError passes it on.
TEST_F(DriveTest, ADirectoryThatOpensButCannotBeListedIsRefused) {
    if (!haveUnreadableDirectory())
        GTEST_SKIP() << UnreadableDirectory << " is readable here";
    if (chdir(UnreadableDirectory) != 0)
        GTEST_SKIP() << "cannot enter " << UnreadableDirectory;
    std::string dir;
    EXPECT_EQ(directoryOf(0, dir), APIRET(EACCES));
}

TEST(SystemDrives, TheMountTableOfThisSystemHasTheRootAndNoKernelInterfaces) {
    setMountTableFile("");
    ULONG current = 0;
    Drives drives;
    ASSERT_EQ(DosQueryCurrentDisk(&current, &drives), NO_ERROR);
    EXPECT_NE(std::find(drives.begin(), drives.end(), "/"), drives.end());
    for (const std::string& d : drives) {
        // rfind with position 0 looks only at the start of the string, so 0 means that the mount
        // point begins with "/proc".
        EXPECT_NE(d.rfind("/proc", 0), 0u) << d;
        EXPECT_NE(d.rfind("/sys", 0), 0u) << d;
    }
    // Must hold before the next query, where 0 would mean the current drive instead of a numbered
    // one.
    ASSERT_GT(current, 0u);
    char buffer[4096];
    ULONG size = sizeof buffer;
    ASSERT_EQ(DosQueryCurrentDir(current, buffer, &size), NO_ERROR);
    EXPECT_EQ(fs::path(buffer), fs::current_path());
}
