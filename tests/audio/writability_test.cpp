// Reading never writes: a load opens its file for reading only and asks the file system
// whether the file may be written; only writing the tag opens it for writing.
#include "audio/audio_file.h"
#include "audio/status_write_check.h"
#include "audio_test_support.h"
#include "support/write_watch.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class Writability : public AudioTest {};

// Sets an inode flag (chattr +a, +i) on a file while it lives; ok() false where that is not
// permitted or the file system has no such flags.
class InodeFlag {
public:
    InodeFlag(const std::string& path, int flag) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &old) == 0) {
            int flags = old | flag;
            set = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~InodeFlag() {
        if (set)
            ioctl(fd, FS_IOC_SETFLAGS, &old);
        if (fd >= 0)
            close(fd);
    }
    InodeFlag(const InodeFlag&) = delete;
    InodeFlag& operator=(const InodeFlag&) = delete;
    bool ok() const { return set; }

private:
    int fd;
    int old = 0;
    bool set = false;
};

// Where a load is tried: in this process, as another user (nobody), or in a mount namespace
// of its own where the file's directory is a read-only bind mount. The last two need root.
enum class Where { here, asAnotherUser, onReadOnlyMount };

bool prepareChild(Where where, const std::string& directory) {
    if (where == Where::asAnotherUser)
        return getuid() == 0 && setgid(65534) == 0 && setuid(65534) == 0;
    return getuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(directory.c_str(), directory.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
}

// How a load learns whether the file may be written: asking the file system, or from the
// status of the open file (StatusWriteCheck, as loads of many files do).
enum class Check { asked, byStatus };

// 1 when a load of path finds the file read-only, 0 when it may be written, -2 when it failed.
int readOnlyOfLoadHere(Check check, const std::string& path) {
    StatusWriteCheck byStatus; // the user's ids as they are now
    AudioFile file(path.c_str(), {AT_FDCWD, path.c_str()}, PathLook::lookFirst, Id3v2Files::Locked,
                   check == Check::byStatus ? &byStatus : nullptr);
    return file.loadResult.state != LoadState::Loaded ? -2 : file.readOnly ? 1 : 0;
}

// The same where the case needs it; -1 when the place cannot be prepared here.
int readOnlyOfLoad(Where where, Check check, const std::string& path) {
    if (where == Where::here)
        return readOnlyOfLoadHere(check, path);
    pid_t child = fork();
    if (child == 0) {
        std::string directory = std::filesystem::path(path).parent_path().string();
        if (!prepareChild(where, directory))
            _exit(3);
        int readOnly = readOnlyOfLoadHere(check, path);
        _exit(readOnly == -2 ? 4 : readOnly);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -2;
    int code = WEXITSTATUS(status);
    return code == 3 ? -1 : code == 4 ? -2 : code;
}

// Everything that stops a write makes a file read-only, found without opening it for
// writing: a file without any write permission bit (the read-only attribute, which stops
// root too), the append-only and immutable flags, another user's permissions and a read-only
// mount. The status of the open file tells each of them as asking does.
TEST_F(Writability, WhatStopsAWriteMakesTheFileReadOnly) {
    struct Case {
        const char* name;
        mode_t mode;
        int flag;
        Where where;
        int readOnly;
    };
    const Case cases[] = {
        {"a plain file", 0644, 0, Where::here, 0},
        {"no write permission bit", 0444, 0, Where::here, 1},
        {"append-only", 0644, FS_APPEND_FL, Where::here, 1},
        {"immutable", 0644, FS_IMMUTABLE_FL, Where::here, 1},
        {"another user's file", 0644, 0, Where::asAnotherUser, 1},
        {"writable by its group only", 0464, 0, Where::asAnotherUser, 1},
        {"writable by every user", 0666, 0, Where::asAnotherUser, 0},
        {"on a read-only mount", 0644, 0, Where::onReadOnlyMount, 1},
    };
    std::filesystem::permissions(temp.path(""), std::filesystem::perms(0755));
    std::vector<std::string> notTried;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = temp.copy("tag_v11_track.mp3", "file" + std::to_string(n++) + ".mp3");
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        InodeFlag flag(path, c.flag);
        for (Check check : {Check::asked, Check::byStatus}) {
            SCOPED_TRACE(check == Check::asked ? "asked" : "by status");
            int readOnly = c.flag != 0 && !flag.ok() ? -1 : readOnlyOfLoad(c.where, check, path);
            if (readOnly == -1) {
                notTried.push_back(c.name);
                break;
            }
            EXPECT_EQ(readOnly, c.readOnly);
        }
    }
    if (!notTried.empty())
        GTEST_SKIP() << "not possible here: " << testing::PrintToString(notTried);
}

// A load raised IN_CLOSE_WRITE on every file it read, since it opened them for writing: a
// music library watching the folder took each as changed. Loads, a refused write and a
// removal without a tag now open nothing for writing; a tag written is seen as a write.
TEST_F(Writability, ReadingRaisesNoWriteEvent) {
    const char* const names[] = {"tag_v11_track.mp3", "mpeg1_l3_mono.mp3", "id3v2_and_v1.mp3",
                                 "vbr_xing_v2.mp3", "garbage.mp3"};
    for (const char* name : names)
        temp.copy(name);
    WriteWatch watch(temp.path(""));
    ASSERT_TRUE(watch.ready());
    for (const char* name : names) {
        AudioFile file(temp.path(name).c_str());
        ASSERT_EQ(file.loadResult.state, LoadState::Loaded) << name;
        if (!file.hasTag) {
            EXPECT_EQ(file.removeTag().outcome,
                      file.hasId3v2 ? TagRemoveOutcome::Refused : TagRemoveOutcome::NoTag);
        }
        if (file.hasId3v2) {
            EXPECT_EQ(file.writeTag(TagPadding::Zeros).outcome, TagWriteOutcome::Refused);
        }
    }
    WriteWatch::Seen seen = watch.take();
    EXPECT_TRUE(seen.written.empty()) << testing::PrintToString(seen.written);
    EXPECT_GE(seen.reads, int(std::size(names)));

    AudioFile file(temp.path("mpeg1_l3_mono.mp3").c_str());
    ASSERT_TRUE(file.writeTag(TagPadding::Zeros).succeeded());
    EXPECT_EQ(watch.take().written, std::set<std::string>{"mpeg1_l3_mono.mp3"});
}

} // namespace
