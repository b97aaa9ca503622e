// The file list filled path by path through the window model's messages: the heap it holds
// per entry (and against the bytes of its paths), the time to fill it, and the time to free it
// when its window is destroyed. Through messages only, so that any version of the list can be
// measured with it.
#include "file_list_fill.h"

namespace {

void BM_OneAtATimeBytes(benchmark::State& state) {
    runBytes(state, addOneAtATime);
}
BENCHMARK(BM_OneAtATimeBytes)->Apply(forBytes);

void BM_OneAtATimeFill(benchmark::State& state) {
    runFill(state, addOneAtATime);
}
BENCHMARK(BM_OneAtATimeFill)->Apply(atFileListSizes)->Complexity(benchmark::oNLogN);

void BM_OneAtATimeDestroy(benchmark::State& state) {
    runDestroy(state, addOneAtATime);
}
BENCHMARK(BM_OneAtATimeDestroy)->Apply(forDestroy);

} // namespace

BENCHMARK_MAIN();
