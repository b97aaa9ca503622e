// The file list filled path by path through the window model's messages: the heap it holds
// per entry (and against the bytes of its paths), the time to fill it, and the time to free it
// when its window is destroyed. Through messages only, so that any version of the list can be
// measured with it.
#include "file_list_fill.h"
#include "music_paths.h"

namespace {

void BM_OneAtATimeBytes(benchmark::State& state) {
    const std::vector<std::string> paths = makeMusicPaths(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        const HWND combo = createFileList();
        addOneAtATime(combo, paths);
        state.PauseTiming();
        reportListBytes(state, before, paths);
        WinDestroyWindow(combo);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OneAtATimeBytes)
    ->Arg(25'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_OneAtATimeFill(benchmark::State& state) {
    const std::vector<std::string> paths = makeMusicPaths(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const HWND combo = createFileList();
        addOneAtATime(combo, paths);
        state.PauseTiming();
        if (itemCount(combo) != state.range(0))
            state.SkipWithError("the list does not hold every distinct path once");
        WinDestroyWindow(combo);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_OneAtATimeFill)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Closing the window: the list's memory freed with the window.
void BM_OneAtATimeDestroy(benchmark::State& state) {
    const std::vector<std::string> paths = makeMusicPaths(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const HWND combo = createFileList();
        addOneAtATime(combo, paths);
        state.ResumeTiming();
        WinDestroyWindow(combo);
    }
}

BENCHMARK(BM_OneAtATimeDestroy)->Arg(200'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
