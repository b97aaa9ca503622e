#!/usr/bin/env bash
# Loading a tree into the main window's file list against `find DIR -iname '*.mp3'` on the
# same tree, both timed the same way: as whole processes (mainwindow_load_run: start, load,
# close), the median of 9 runs each after a warm-up run. Then the scaling of the load from
# 25,000 to 200,000 files (in-process, mainwindow_load_bench).
#   compare_find.sh [BUILD_DIR] [N] [TREE]     (TREE: a tree made by make_tree.sh, kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/timing.sh"
build=$(cd "${1:-$here/../../build}" && pwd)
n=${2:-100000}
tree=${3:-}
if [ -z "$tree" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    tree=$scratch/music
    "$here/make_tree.sh" "$tree" "$n"
fi
count=$(find "$tree" -iname '*.mp3' | wc -l)
listed=$("$build/bin/mainwindow_load_run" "$tree")
[ "$listed" = "$count" ] || { echo "listed $listed of $count files" >&2; exit 1; }
find_ms=$(median_ms 9 find "$tree" -iname '*.mp3')
load_ms=$(median_ms 9 "$build/bin/mainwindow_load_run" "$tree")
printf 'files: %d\nfind -iname (process): %s ms\ntarvo load (process): %s ms\nratio: %s\n' \
    "$count" "$find_ms" "$load_ms" "$(ratio "$load_ms" "$find_ms")"
if [ "${SCALING:-1}" = 1 ]; then
    "$build/bin/mainwindow_load_bench" --benchmark_filter='BM_LoadTree/' 2>/dev/null |
        grep -E 'BM_LoadTree|files='
fi
