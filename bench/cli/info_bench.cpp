// tarvo-cli info in-process over 10,000 copies of an encoder's file against the floor of
// reading them (open for reading, fstat, read the first chunk, read the last 128 bytes,
// close): each file loaded as an AudioFile, its JSON line or human form made and written to
// /dev/null as the command writes it. The JSON form should stay within 1.25 times the floor,
// the human form within 1.5 (compare_floor.sh times the whole processes).
#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "cli/info_command.h"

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

// FileCount copies of a small tagged encoder file in 100 folders, removed at exit.
class SampleFiles {
public:
    SampleFiles() {
        char pattern[] = "/tmp/tarvo-info-bench-XXXXXX";
        dir = mkdtemp(pattern);
        std::string sample = std::string(TARVO_SOURCE_DIR) + "/tests/data/tag_v11_track.mp3";
        for (int i = 0; i < FileCount; ++i) {
            std::string folder = dir + "/Album " + std::to_string(i % 100);
            std::filesystem::create_directories(folder);
            paths.push_back(folder + "/" + std::to_string(i) + " Track.mp3");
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

void BM_ReadFloor(benchmark::State& state) {
    unsigned char head[4096];
    unsigned char tail[128];
    for (auto _ : state) {
        for (const std::string& path : sampleFiles().paths) {
            int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            struct stat status;
            fstat(fd, &status);
            benchmark::DoNotOptimize(pread(fd, head, sizeof head, 0));
            benchmark::DoNotOptimize(pread(fd, tail, sizeof tail, status.st_size - 128));
            close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}

template <std::string (*form)(const AudioFile&, const GenreList&)>
void BM_Info(benchmark::State& state) {
    GenreList genres;
    genres.readFile("genres.txt", TARVO_BIN_DIR "/");
    std::FILE* out = std::fopen("/dev/null", "w");
    static char buffer[64 * 1024];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    for (auto _ : state) {
        for (const std::string& path : sampleFiles().paths) {
            AudioFile file(path.c_str());
            std::string text = form(file, genres);
            std::fwrite(text.data(), 1, text.size(), out);
            std::fputc('\n', out);
        }
    }
    std::fclose(out);
    state.SetItemsProcessed(state.iterations() * FileCount);
}

BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Info<infoJson>)->Name("BM_InfoJson")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Info<infoText>)->Name("BM_InfoText")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
