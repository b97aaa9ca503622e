#!/usr/bin/env bash
# Loading a tree into the main window's file list against `find DIR -iname '*.mp3'` on the
# same tree, both timed the same way: as whole processes (mainwindow_load_run: start, load,
# close), taking turns, the median of 15 runs each. Then the scaling of the load from 25,000
# to 200,000 files in-process (mainwindow_load_bench), unless SCALING=0.
#   compare_find.sh [BUILD_DIR] [N] [TREE]     (TREE: a tree made by make_tree.sh, kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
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
mapfile -t t < <("$here/../scripts/time_commands.py" 15 find "$tree" -iname '*.mp3' -- \
    "$build/bin/mainwindow_load_run" "$tree")
printf 'files: %d\nfind -iname (process): %s ms\ntarvo load (process): %s ms\nratio: %s\n' \
    "$count" "${t[0]}" "${t[1]}" "$(awk -v a="${t[1]}" -v b="${t[0]}" 'BEGIN { printf "%.2f", a / b }')"
if [ "${SCALING:-1}" = 1 ]; then
    "$build/bin/mainwindow_load_bench" --benchmark_filter='BM_LoadTree/' 2>/dev/null |
        grep -E '^BM_LoadTree'
fi
