// Loading AudioFiles against the floor of the system calls a load needs: open, the reads
// (the first chunk of the file and the 128-byte trailer), one fstat, close. The load should
// stay within 1.5 times the floor whatever the file size.
#include "audio/audio_file.h"
#include "audio/frame_search.h"
#include "audio/id3v1_tag.h"
#include "support/sample_files.h"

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

const SampleFiles& sampleFiles() {
    static SampleFiles files(FileCount);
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

// The reads a load of these files cannot do without, and nothing else.
void BM_SystemCallFloor(benchmark::State& state) {
    for (auto _ : state)
        readFloor(sampleFiles().paths);
    state.SetItemsProcessed(state.iterations() * FileCount);
}

} // namespace

BENCHMARK(BM_SystemCallFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadAudioFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
