// What the file list benchmarks share: a file list combo box of the window model, filled path
// by path the way the main window's addFile does (an exact, case-sensitive LM_SEARCHSTRING,
// then LM_INSERTITEM with LIT_SORTASCENDING for a new path) or by a benchmark's own fill; the
// heap in use (mallinfo2: bytes handed out by malloc plus its mapped blocks) to tell what a
// list holds; and runners that time a fill or the destruction, or report the bytes.
#pragma once

#include "music_paths.h"
#include "platform/pm/window_class.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <malloc.h>
#include <string>
#include <vector>

// n paths of a music collection in scan order, also as the C strings a batch passes.
struct FileListPaths {
    explicit FileListPaths(std::size_t n) : paths(makeMusicPaths(n)) {
        for (const std::string& path : paths) {
            texts.push_back(path.c_str());
            bytes += path.size();
        }
    }
    std::vector<std::string> paths;
    std::vector<const char*> texts;
    std::size_t bytes = 0;
};

using FillList = void (*)(HWND combo, const FileListPaths& input);

inline HWND createFileList() {
    return WinCreateWindow(HWND_OBJECT, WC_COMBOBOX, "", CBS_DROPDOWN, 0, 0, 100, 20, 0, HWND_TOP,
                           24, nullptr, nullptr);
}

inline void addOneAtATime(HWND combo, const FileListPaths& input) {
    for (const char* path : input.texts) {
        const MRESULT found =
            WinSendMsg(combo, LM_SEARCHSTRING, MPFROM2SHORT(LSS_CASESENSITIVE, USHORT(LIT_FIRST)),
                       MPFROMP(path));
        if (static_cast<LONG>(LONGFROMMR(found)) == LIT_NONE)
            WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_SORTASCENDING)), MPFROMP(path));
    }
}

inline std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Fills a list once per iteration and reports what it holds beyond the heap in use before:
// bytes per entry, and their ratio to the bytes of the paths themselves.
inline void runBytes(benchmark::State& state, FillList fill) {
    const FileListPaths input(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        const HWND combo = createFileList();
        fill(combo, input);
        state.PauseTiming();
        const double bytes = static_cast<double>(heapInUse() - before);
        const double n = static_cast<double>(input.paths.size());
        state.counters["bytes/entry"] = bytes / n;
        state.counters["path bytes/entry"] = static_cast<double>(input.bytes) / n;
        state.counters["ratio"] = bytes / static_cast<double>(input.bytes);
        WinDestroyWindow(combo);
        state.ResumeTiming();
    }
}

// Times the fill of a new list; checks that it holds every path once.
inline void runFill(benchmark::State& state, FillList fill) {
    const FileListPaths input(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const HWND combo = createFileList();
        fill(combo, input);
        state.PauseTiming();
        if (LONGFROMMR(WinSendMsg(combo, LM_QUERYITEMCOUNT, nullptr, nullptr)) !=
            static_cast<ULONG>(state.range(0)))
            state.SkipWithError("the list does not hold every distinct path once");
        WinDestroyWindow(combo);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Times closing the window of a filled list, which frees the list.
inline void runDestroy(benchmark::State& state, FillList fill) {
    const FileListPaths input(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const HWND combo = createFileList();
        fill(combo, input);
        state.ResumeTiming();
        WinDestroyWindow(combo);
    }
}

// The sizes measured: a collection of 25,000 to 200,000 files.
inline void atFileListSizes(benchmark::internal::Benchmark* b) {
    for (int n : {25'000, 50'000, 100'000, 200'000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}
// Bytes are measured once per size, destruction a few times (each needs a fill first).
inline void forBytes(benchmark::internal::Benchmark* b) {
    b->Arg(25'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Iterations(1);
}
inline void forDestroy(benchmark::internal::Benchmark* b) {
    b->Arg(200'000)->Unit(benchmark::kMillisecond)->Iterations(5);
}
