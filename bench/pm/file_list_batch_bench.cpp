// The file list filled with one LM_INSERTMULTITEMS (LIT_SORTASCENDING, LIF_UNIQUE), as a whole
// load goes in: the heap it holds per entry, the time to insert the batch, a second load of
// the same paths (every one found and left out), and the time to free it.
#include "file_list_fill.h"

namespace {

LONG insertBatch(HWND combo, const FileListPaths& input) {
    LISTINSERT batch{LIT_SORTASCENDING, static_cast<ULONG>(input.texts.size()), LIF_UNIQUE,
                     nullptr};
    return static_cast<LONG>(LONGFROMMR(
        WinSendMsg(combo, LM_INSERTMULTITEMS, MPFROMP(&batch), MPFROMP(input.texts.data()))));
}

void addBatch(HWND combo, const FileListPaths& input) {
    insertBatch(combo, input);
}

void BM_BatchBytes(benchmark::State& state) {
    runBytes(state, addBatch);
}
BENCHMARK(BM_BatchBytes)->Apply(forBytes);

void BM_BatchFill(benchmark::State& state) {
    runFill(state, addBatch);
}
BENCHMARK(BM_BatchFill)->Apply(atFileListSizes)->Complexity(benchmark::oN);

void BM_BatchOfListedPaths(benchmark::State& state) {
    const FileListPaths input(static_cast<std::size_t>(state.range(0)));
    const HWND combo = createFileList();
    insertBatch(combo, input);
    for (auto _ : state) {
        if (insertBatch(combo, input) != 0)
            state.SkipWithError("a listed path went in again");
    }
    WinDestroyWindow(combo);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BatchOfListedPaths)->Apply(atFileListSizes)->Complexity(benchmark::oN);

void BM_BatchDestroy(benchmark::State& state) {
    runDestroy(state, addBatch);
}
BENCHMARK(BM_BatchDestroy)->Apply(forDestroy);

} // namespace

BENCHMARK_MAIN();
