// Loading AudioFiles against the floor of the system calls a load needs: open, the reads
// (the first chunk of the file and the 128-byte trailer), one fstat, close. The load should
// stay within 1.5 times the floor whatever the file size.
#include "audio/audio_file.h"
#include "audio/frame_search.h"
#include "audio/id3v1_tag.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int FileCount = 10000;

// FileCount copies of a small tagged test file in a scratch directory, removed at exit.
class SampleFiles {
public:
    SampleFiles() {
        char pattern[] = "/tmp/tarvo-audio-bench-XXXXXX";
        dir = mkdtemp(pattern);
        std::string sample = std::string(TARVO_SOURCE_DIR) + "/tests/data/tag_v11_track.mp3";
        for (int i = 0; i < FileCount; ++i) {
            paths.push_back(dir + "/file" + std::to_string(i) + ".mp3");
            std::filesystem::copy_file(sample, paths.back());
        }
    }
    ~SampleFiles() { std::filesystem::remove_all(dir); }
    std::string dir;
    std::vector<std::string> paths;
};

const SampleFiles& sampleFiles() {
    static SampleFiles files;
    return files;
}

void BM_LoadAudioFiles(benchmark::State& state) {
    const SampleFiles& files = sampleFiles();
    for (auto _ : state) {
        for (const std::string& path : files.paths) {
            AudioFile file(path.c_str());
            benchmark::DoNotOptimize(file.playingTime);
        }
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}

// The same system calls as a load of these files, and nothing else.
void BM_SystemCallFloor(benchmark::State& state) {
    const SampleFiles& files = sampleFiles();
    unsigned char chunk[FrameSearchChunk];
    unsigned char trailer[Id3v1Size];
    for (auto _ : state) {
        for (const std::string& path : files.paths) {
            int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            benchmark::DoNotOptimize(pread(fd, chunk, sizeof chunk, 0));
            struct stat status;
            fstat(fd, &status);
            benchmark::DoNotOptimize(pread(fd, trailer, sizeof trailer, status.st_size - 128));
            close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}

} // namespace

BENCHMARK(BM_SystemCallFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadAudioFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
