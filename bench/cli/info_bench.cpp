// tarvo-cli info in-process over 10,000 copies of an encoder's file against the floor of
// reading them (open for reading, fstat, read the first chunk, read the last 128 bytes,
// close): each path expanded and loaded as an AudioFile as the command does with paths given
// (by its name in its folder while paths share one: these take turns between folders), its JSON
// line or human form made and written to /dev/null as the command writes it. The JSON form should
// stay within 1.25 times the floor, the human form within 1.5 (compare_floor.sh times the whole
// processes).
#include "audio/audio_file.h"
#include "audio/genre_list.h"
#include "cli/file_walk.h"
#include "cli/folder_cursor.h"
#include "cli/info_command.h"
#include "platform/codepage/code_pages.h"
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

void BM_ReadFloor(benchmark::State& state) {
    for (auto _ : state)
        readFloor(sampleFiles().paths);
    state.SetItemsProcessed(state.iterations() * FileCount);
}

template <void (InfoWriter::*form)(std::string&, const AudioFile&, const Id3v2Texts*)>
void BM_Info(benchmark::State& state) {
    GenreList genres;
    genres.readFile("genres.txt", TARVO_BIN_DIR "/");
    std::FILE* out = std::fopen("/dev/null", "w");
    static char buffer[64 * 1024];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    InfoWriter writer(genres, *findCodePage(CodePageLatin1));
    std::string text;
    for (auto _ : state) {
        FolderCursor cursor;
        for (const std::string& path : sampleFiles().paths) {
            FileInFolder at = cursor.locate(path);
            for (const NamedPath& named : expandPath(path, at)) {
                AudioFile file(named.path.c_str(), at, PathLook::seenRegular);
                text.clear();
                (writer.*form)(text, file, nullptr);
                text += '\n';
                std::fwrite(text.data(), 1, text.size(), out);
            }
        }
    }
    std::fclose(out);
    state.SetItemsProcessed(state.iterations() * FileCount);
}

BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Info<&InfoWriter::appendJson>)
    ->Name("BM_InfoJson")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Info<&InfoWriter::appendText>)
    ->Name("BM_InfoText")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
