// Filling a file list the way a directory scan does: for every path an exact, case-sensitive
// search first, then a sorted insertion when the path is new; afterwards every entry read back
// by index. The time per entry must stay about flat as the list grows.
#include "music_paths.h"
#include "platform/pm/controls/list_store.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// An exact, case-sensitive search, then a sorted insertion when the path is new.
void addPath(ListStore& list, const std::string& path) {
    if (list.search(path, ListMatch::whole, true, 0) == ListStore::npos)
        list.insertSorted(path, false);
}

// Reads every entry back by index.
void readAll(const ListStore& list) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        total += list.textAt(i)->size();
    benchmark::DoNotOptimize(total);
}

void BM_FileListFill(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string> paths = makeMusicPaths(n);
    for (auto _ : state) {
        ListStore list;
        for (const std::string& path : paths)
            addPath(list, path);
        readAll(list);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

BENCHMARK(BM_FileListFill)
    ->Arg(12'500)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Half the paths, then a rename of every hundredth entry to a name that breaks the order (as
// renaming files after their tags does), then the other half: the sorted insertions after the
// renames take the store's path for unsorted lists.
void BM_FileListFillAfterRenames(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string> paths = makeMusicPaths(n);
    for (auto _ : state) {
        ListStore list;
        auto add = [&list](const std::string& path) { addPath(list, path); };
        std::for_each(paths.begin(), paths.begin() + static_cast<long>(n / 2), add);
        for (std::size_t i = 0; i < list.size(); i += 100)
            list.setText(i, "/renamed/" + std::to_string(n - i) + ".mp3");
        std::for_each(paths.begin() + static_cast<long>(n / 2), paths.end(), add);
        readAll(list);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_FileListFillAfterRenames)
    ->Arg(12'500)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// The same work done by a std::set of texts beside a hash set, for comparison: a balanced tree
// of the standard library shows how much of the growth per entry is the memory hierarchy's.
void BM_StdSetReference(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string> paths = makeMusicPaths(n);
    for (auto _ : state) {
        std::set<std::string> sorted;
        std::unordered_set<std::string> known;
        for (const std::string& path : paths) {
            if (known.insert(path).second)
                sorted.insert(path);
        }
        std::size_t total = 0;
        for (const std::string& path : sorted)
            total += path.size();
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_StdSetReference)
    ->Arg(12'500)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
