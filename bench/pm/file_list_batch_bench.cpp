// The file list filled with one LM_INSERTMULTITEMS (LIT_SORTASCENDING, LIF_UNIQUE), as a whole
// load goes in: the heap it holds per entry, the time to insert the batch (linear in the paths
// but for the sort), a second load of the same paths (all left out), and the time to free it.
#include "file_list_fill.h"
#include "music_paths.h"

namespace {

std::vector<const char*> textsOf(const std::vector<std::string>& paths) {
    std::vector<const char*> texts;
    texts.reserve(paths.size());
    for (const std::string& path : paths)
        texts.push_back(path.c_str());
    return texts;
}

LONG insertBatch(HWND combo, const std::vector<const char*>& texts) {
    LISTINSERT batch{LIT_SORTASCENDING, static_cast<ULONG>(texts.size()), LIF_UNIQUE, nullptr};
    return static_cast<LONG>(
        LONGFROMMR(WinSendMsg(combo, LM_INSERTMULTITEMS, MPFROMP(&batch), MPFROMP(texts.data()))));
}

void BM_BatchBytes(benchmark::State& state) {
    const std::vector<std::string> paths = makeMusicPaths(static_cast<std::size_t>(state.range(0)));
    const std::vector<const char*> texts = textsOf(paths);
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        const HWND combo = createFileList();
        insertBatch(combo, texts);
        state.PauseTiming();
        reportListBytes(state, before, paths);
        WinDestroyWindow(combo);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BatchBytes)
    ->Arg(25'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_BatchFill(benchmark::State& state) {
    const std::vector<std::string> paths = makeMusicPaths(static_cast<std::size_t>(state.range(0)));
    const std::vector<const char*> texts = textsOf(paths);
    for (auto _ : state) {
        const HWND combo = createFileList();
        const LONG inserted = insertBatch(combo, texts);
        state.PauseTiming();
        if (inserted != state.range(0) || itemCount(combo) != state.range(0))
            state.SkipWithError("the list does not hold every distinct path once");
        WinDestroyWindow(combo);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_BatchFill)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same tree loaded a second time: every path is found and left out.
void BM_BatchOfListedPaths(benchmark::State& state) {
    const std::vector<std::string> paths = makeMusicPaths(static_cast<std::size_t>(state.range(0)));
    const std::vector<const char*> texts = textsOf(paths);
    const HWND combo = createFileList();
    insertBatch(combo, texts);
    for (auto _ : state) {
        if (insertBatch(combo, texts) != 0)
            state.SkipWithError("a listed path went in again");
    }
    WinDestroyWindow(combo);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_BatchOfListedPaths)
    ->Arg(25'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_BatchDestroy(benchmark::State& state) {
    const std::vector<std::string> paths = makeMusicPaths(static_cast<std::size_t>(state.range(0)));
    const std::vector<const char*> texts = textsOf(paths);
    for (auto _ : state) {
        state.PauseTiming();
        const HWND combo = createFileList();
        insertBatch(combo, texts);
        state.ResumeTiming();
        WinDestroyWindow(combo);
    }
}

BENCHMARK(BM_BatchDestroy)->Arg(200'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
