// A fresh FAT file system for one test, as on the USB sticks people carry music on: an image
// made by mkfs.vfat (dosfstools) and mounted with fusefat, which needs only /dev/fuse (the
// kernel may lack vfat, and a loop mount needs more rights than FUSE). FAT keeps no hard
// links, no user attributes, and treats names that differ only in letter case as one.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class FatMount {
public:
    FatMount() {
        char pattern[] = "/tmp/tarvo_fat_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            problem = "no temporary folder";
            return;
        }
        base = pattern;
        if (access("/dev/fuse", R_OK | W_OK) != 0) {
            unavailable = "no usable /dev/fuse: FUSE cannot mount the FAT image here";
            return;
        }
        std::string image = (base / "fat.img").string();
        root = base / "mnt";
        std::filesystem::create_directory(root);
        std::filesystem::resize_file(touch(image), 32 * 1024 * 1024);
        if (!run({"mkfs.vfat", image}))
            problem = "mkfs.vfat (dosfstools, installed by scripts/setup) failed";
        else if (!run({"fusefat", "-o", "rw+", image, root.string()}) || !isFuse(root))
            problem = "fusefat could not mount " + image;
        else
            mounted = true;
    }
    ~FatMount() {
        if (mounted && !run({"fusermount", "-u", root.string()}))
            umount2(root.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;

    // Copies the file at source to name on the FAT file system (by its bytes: fusefat takes
    // no permission bits, so std::filesystem::copy_file fails there); returns its path.
    std::string put(const std::string& source, const std::string& name) const {
        std::ifstream in(source, std::ios::binary);
        std::ofstream(root / name, std::ios::binary) << in.rdbuf();
        return (root / name).string();
    }

    std::filesystem::path root; // the mounted file system
    bool mounted = false;
    std::string unavailable; // why FUSE cannot be used on this machine: the test skips
    std::string problem;     // what failed although FUSE is there: the test fails

private:
    static std::string touch(const std::string& path) {
        std::fclose(std::fopen(path.c_str(), "w"));
        return path;
    }
    // Runs a program with its output thrown away; true when it exited with 0.
    static bool run(std::vector<std::string> argv) {
        pid_t child = fork();
        if (child == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> args;
            for (std::string& a : argv)
                args.push_back(a.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }
    static bool isFuse(const std::filesystem::path& path) {
        struct statfs status;
        return statfs(path.c_str(), &status) == 0 && status.f_type == 0x65735546; // FUSE
    }

    std::filesystem::path base;
};

// In a test: skips where FUSE is missing, fails where the mount failed although it is there.
#define REQUIRE_FAT_MOUNT(fat)                                                                     \
    do {                                                                                           \
        if (!(fat).unavailable.empty())                                                            \
            GTEST_SKIP() << (fat).unavailable;                                                     \
        ASSERT_TRUE((fat).mounted) << (fat).problem;                                               \
    } while (false)
