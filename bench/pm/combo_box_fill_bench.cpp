// The file list filled through the window model's messages, as the main window's addFile
// does it: LM_SEARCHSTRING (exact, case-sensitive, from LIT_FIRST) and, for a new path,
// LM_INSERTITEM with LIT_SORTASCENDING; then every entry read back with LM_QUERYITEMTEXT
// into a 260-byte buffer, in the wide form (MPFROMITEMTEXTQUERY) that reaches entries beyond
// 65,535. Results are read as whole LONGs, as indexes beyond a SHORT need.
#include "music_paths.h"
#include "platform/pm/window_class.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

void BM_ComboBoxFileListFill(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string> paths = makeMusicPaths(n);
    for (auto _ : state) {
        const HWND combo = WinCreateWindow(HWND_OBJECT, WC_COMBOBOX, "", CBS_DROPDOWN, 0, 0, 100,
                                           20, 0, HWND_TOP, 24, nullptr, nullptr);
        for (const std::string& path : paths) {
            const MRESULT found = WinSendMsg(combo, LM_SEARCHSTRING,
                                             MPFROM2SHORT(LSS_CASESENSITIVE, USHORT(LIT_FIRST)),
                                             MPFROMP(path.c_str()));
            if (static_cast<LONG>(LONGFROMMR(found)) == LIT_NONE)
                WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(USHORT(LIT_SORTASCENDING)),
                           MPFROMP(path.c_str()));
        }
        const auto count =
            static_cast<LONG>(LONGFROMMR(WinSendMsg(combo, LM_QUERYITEMCOUNT, nullptr, nullptr)));
        std::size_t total = 0;
        char buffer[260];
        for (LONG i = 0; i < count; ++i) {
            total += LONGFROMMR(
                WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROMITEMTEXTQUERY(i, sizeof buffer), buffer));
        }
        if (count != static_cast<LONG>(n))
            state.SkipWithError("the list does not hold every distinct path once");
        benchmark::DoNotOptimize(total);
        WinDestroyWindow(combo);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

BENCHMARK(BM_ComboBoxFileListFill)
    ->Arg(12'500)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
