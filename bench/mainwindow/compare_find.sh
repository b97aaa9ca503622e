#!/usr/bin/env bash
# Times loading a tree of 50,000 files into the main window's file list (the headless
# benchmark) against `find DIR -iname '*.mp3'` on the same tree, and prints the ratio.
#   compare_find.sh [BUILD_DIR] [N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
n=${2:-50000}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
"$here/make_tree.sh" "$tree/music" "$n"
find "$tree/music" -iname '*.mp3' >/dev/null # warm the cache for both
start=$(date +%s.%N)
for _ in 1 2 3 4 5; do find "$tree/music" -iname '*.mp3' >/dev/null; done
end=$(date +%s.%N)
find_ms=$(echo "($end - $start) * 1000 / 5" | bc -l)
count=$(find "$tree/music" -iname '*.mp3' | wc -l)
json=$(TARVO_BENCH_TREE="$tree/music" "$build/bin/mainwindow_load_bench" \
    --benchmark_filter=BM_LoadGivenTree --benchmark_format=json 2>/dev/null)
tarvo_ms=$(echo "$json" | python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] if b["time_unit"]=="ms" else b["real_time"]/1e6)')
printf 'files: %d\nfind -iname: %.1f ms\ntarvo loadPath: %.1f ms\nratio: %.2f\n' \
    "$count" "$find_ms" "$tarvo_ms" "$(echo "$tarvo_ms / $find_ms" | bc -l)"
