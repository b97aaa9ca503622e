// What the benchmarks of reading files share: copies of a small tagged encoder file, and the
// floor of reading them (what a load cannot do without, and nothing else).
#pragma once

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// count copies of tests/data/tag_v11_track.mp3 in 100 folders of a scratch directory, removed
// with it.
class SampleFiles {
public:
    explicit SampleFiles(int count) {
        char pattern[] = "/tmp/tarvo-bench-files-XXXXXX";
        dir = mkdtemp(pattern);
        std::string sample = std::string(TARVO_SOURCE_DIR) + "/tests/data/tag_v11_track.mp3";
        for (int i = 0; i < count; ++i) {
            std::string folder = dir + "/Album " + std::to_string(i % 100);
            std::filesystem::create_directories(folder);
            paths.push_back(folder + "/" + std::to_string(i) + " Track.mp3");
            std::filesystem::copy_file(sample, paths.back());
        }
    }
    ~SampleFiles() { std::filesystem::remove_all(dir); }
    SampleFiles(const SampleFiles&) = delete;
    SampleFiles& operator=(const SampleFiles&) = delete;

    std::string dir;
    std::vector<std::string> paths;
};

// The floor of reading each file: open for reading, fstat, read the first 4096 bytes, read
// the last 128, close.
inline void readFloor(const std::vector<std::string>& paths) {
    unsigned char head[4096];
    unsigned char tail[128];
    for (const std::string& path : paths) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        struct stat status;
        fstat(fd, &status);
        benchmark::DoNotOptimize(pread(fd, head, sizeof head, 0));
        benchmark::DoNotOptimize(pread(fd, tail, sizeof tail, status.st_size - 128));
        close(fd);
    }
}
