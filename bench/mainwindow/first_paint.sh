#!/usr/bin/env bash
# The time from start to the first paint of the window, under an Xvfb of its own: with no
# start path and with a tree of N files (default 100,000) as the start path, the median of
# RUNS runs (default 7) each, builds taking turns. Also when the start path is listed and its
# notice gone. The paint must come within 100 ms whatever the start path holds.
#   first_paint.sh [BUILD_DIR...]        (environment: N, RUNS, TREE: a tree to use)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/xvfb.sh"
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=("$here/../../build")
n=${N:-100000}
runs=${RUNS:-7}
tree=${TREE:-}
scratch=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$scratch"' EXIT
if [ -z "$tree" ]; then
    tree=$scratch/music
    "$here/make_tree.sh" "$tree" "$n"
fi
start_xvfb
# One run: prints "paint loaded" in milliseconds from just before the program started, or
# "failed" with the exit status (then told with the medians).
run_once() {
    local out status=0
    out=$(TARVO_BENCH_T0=$(date +%s%N) QT_QPA_PLATFORM=xcb "$1/bin/mainwindow_first_paint_bench" \
        ${2:+"$2"} 2>"$scratch/stderr") || status=$?
    if [ $status -ne 0 ]; then
        echo "failed $status"
        return
    fi
    echo "$out" | awk '/^paint/ { p = $2 } /^loaded/ { l = $2 } END { print p, l }'
}
median() { grep -v failed | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for start in "" "$tree"; do
    for build in "${builds[@]}"; do : >"$scratch/$(basename "$build").times"; done
    for ((i = 0; i < runs; i++)); do
        for build in "${builds[@]}"; do
            run_once "$build" "$start" >>"$scratch/$(basename "$build").times"
        done
    done
    for build in "${builds[@]}"; do
        times=$scratch/$(basename "$build").times
        printf '%s, start %s: first paint %s ms, listed %s ms' "$build" \
            "${start:-(none)}" "$(cut -d' ' -f1 "$times" | median)" \
            "$(cut -d' ' -f2 "$times" | median)"
        failed=$(grep -c failed "$times" || true)
        [ "$failed" -eq 0 ] && echo || echo " ($failed runs failed: $(grep failed "$times" | sort -u | tr '\n' ' '))"
    done
done
