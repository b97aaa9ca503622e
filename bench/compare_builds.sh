#!/usr/bin/env bash
# Two builds of the program (before and after a change) measured in one run on the same
# machine, each figure the same way for both, the builds taking turns: loading trees of 25,000
# to 200,000 files against find(1) (whole processes), the bytes a loaded list holds and the
# time to free it, a drop of 50,000 files, the time to the window's first paint (under an
# Xvfb of its own), and tarvo-cli info over 10,000 files against the floor of reading them.
# Prints the tables in Markdown. Both builds need the benchmarks of this tree (bench/). ROUNDS
# (9) whole-process runs of each command; STATISTIC=min reports the fastest run of each instead
# of the median (on a machine whose other load comes and goes).
#   compare_builds.sh BEFORE_BUILD AFTER_BUILD [WORK_DIR]   (WORK_DIR: trees kept for reruns)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
work=${3:-}
if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
time_commands=$here/scripts/time_commands.py
rounds=${ROUNDS:-9}
statistic=()
statisticName="median of $rounds"
if [ "${STATISTIC:-median}" = min ]; then
    statistic=(--min)
    statisticName="fastest of $rounds"
fi
sizes=(25000 50000 100000 200000)

for n in "${sizes[@]}"; do
    [ -d "$work/tree-$n" ] || "$here/mainwindow/make_tree.sh" "$work/tree-$n" "$n"
done
if [ ! -d "$work/files" ]; then
    sample="$here/../tests/data/tag_v11_track.mp3"
    for ((i = 0; i < 10000; i++)); do
        printf '%s/files/Album %02d/%05d Track.mp3\n' "$work" $((i % 100)) "$i"
    done >"$work/paths"
    for ((a = 0; a < 100; a++)); do mkdir -p "$(printf '%s/files/Album %02d' "$work" "$a")"; done
    xargs -d '\n' -n 500 sh -c 'for f; do cp "$0" "$f"; done' "$sample" <"$work/paths"
fi
sort "$work/paths" >"$work/paths.sorted"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
per_file() { awk -v ms="$1" -v n="$2" 'BEGIN { printf "%.2f", ms * 1000 / n }'; }

echo "### Loading a tree into the file list, against find DIR -iname '*.mp3' (whole processes, $statisticName)"
echo
echo "| files | find ms | before ms | before / find | after ms | after / find | after us/file |"
echo "|---|---|---|---|---|---|---|"
for n in "${sizes[@]}"; do
    tree=$work/tree-$n
    mapfile -t t < <("$time_commands" "${statistic[@]}" "$rounds" find "$tree" -iname '*.mp3' -- \
        "$before/bin/mainwindow_load_run" "$tree" -- "$after/bin/mainwindow_load_run" "$tree")
    echo "| $n | ${t[0]} | ${t[1]} | $(ratio "${t[1]}" "${t[0]}") | ${t[2]} | $(ratio "${t[2]}" "${t[0]}") | $(per_file "${t[2]}" "$n") |"
done
echo

# A counter of a Google Benchmark JSON report, by benchmark name.
counter() {
    python3 -c 'import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"].startswith(sys.argv[2]):
        print("%.2f" % b[sys.argv[3]])
        break' "$@"
}

echo "### The loaded list: heap per entry, against the bytes of its paths, and the time to free it (in-process)"
echo
echo "| files | path bytes/entry | before bytes/entry (ratio) | after bytes/entry (ratio) | before free ms | after free ms |"
echo "|---|---|---|---|---|---|"
for build in before after; do
    dir=${!build}
    TARVO_BENCH_TREES=$work "$dir/bin/mainwindow_load_bench" --benchmark_filter='BM_LoadedListBytes' \
        --benchmark_format=json >"$work/bytes-$build.json" 2>/dev/null
done
for n in 25000 100000 200000; do
    name=BM_LoadedListBytes/$n/
    echo "| $n | $(counter "$work/bytes-after.json" "$name" "path bytes/entry") |" \
        "$(counter "$work/bytes-before.json" "$name" bytes/entry) ($(counter "$work/bytes-before.json" "$name" ratio)) |" \
        "$(counter "$work/bytes-after.json" "$name" bytes/entry) ($(counter "$work/bytes-after.json" "$name" ratio)) |" \
        "$(counter "$work/bytes-before.json" "$name" "free ms") | $(counter "$work/bytes-after.json" "$name" "free ms") |"
done
echo

echo "### A drop of 50,000 files, one drag object each (in-process, DM_DROP to the listed entries)"
echo
for build in before after; do
    dir=${!build}
    TARVO_BENCH_TREES=$work "$dir/bin/mainwindow_load_bench" --benchmark_filter='BM_DropFiles/50000' \
        --benchmark_format=json >"$work/drop-$build.json" 2>/dev/null
done
echo "| before ms | after ms |"
echo "|---|---|"
echo "| $(counter "$work/drop-before.json" BM_DropFiles/50000 real_time) | $(counter "$work/drop-after.json" BM_DropFiles/50000 real_time) |"
echo

echo "### Start to the main window's first paint under Xvfb (median of 7)"
echo
echo '```'
RUNS=7 TREE=$work/tree-100000 "$here/mainwindow/first_paint.sh" "$before" "$after"
echo '```'
echo

echo "### tarvo-cli info over 10,000 files against the floor (open, fstat, read head, read tail, close)"
echo
mapfile -t t < <("$time_commands" "${statistic[@]}" "$rounds" "$after/bin/cli_read_floor" "@$work/paths.sorted" -- \
    "$before/bin/tarvo-cli" info --json "@$work/paths.sorted" -- \
    "$after/bin/tarvo-cli" info --json "@$work/paths.sorted" -- \
    "$before/bin/tarvo-cli" info "@$work/paths.sorted" -- \
    "$after/bin/tarvo-cli" info "@$work/paths.sorted" -- \
    "$before/bin/tarvo-cli" info --json "$work/files" -- \
    "$after/bin/tarvo-cli" info --json "$work/files" -- \
    "$before/bin/tarvo-cli" info "$work/files" -- \
    "$after/bin/tarvo-cli" info "$work/files")
echo "Whole processes, $statisticName; the floor is given the 10,000 paths."
echo
echo "| form | floor ms | before ms (x floor) | after ms (x floor) |"
echo "|---|---|---|---|"
echo "| --json, paths given | ${t[0]} | ${t[1]} ($(ratio "${t[1]}" "${t[0]}")) | ${t[2]} ($(ratio "${t[2]}" "${t[0]}")) |"
echo "| human, paths given | ${t[0]} | ${t[3]} ($(ratio "${t[3]}" "${t[0]}")) | ${t[4]} ($(ratio "${t[4]}" "${t[0]}")) |"
echo "| --json, the folder | ${t[0]} | ${t[5]} ($(ratio "${t[5]}" "${t[0]}")) | ${t[6]} ($(ratio "${t[6]}" "${t[0]}")) |"
echo "| human, the folder | ${t[0]} | ${t[7]} ($(ratio "${t[7]}" "${t[0]}")) | ${t[8]} ($(ratio "${t[8]}" "${t[0]}")) |"
echo
for build in before after; do
    dir=${!build}
    "$dir/bin/cli_info_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=json >"$work/info-$build.json" 2>/dev/null
done
echo "In-process (cli_info_bench, median of 5): floor, then the load with its line written."
echo
echo "| form | floor ms | before ms (x floor) | after ms (x floor) |"
echo "|---|---|---|---|"
for form in InfoJson InfoText; do
    f=$(counter "$work/info-after.json" BM_ReadFloor/real_time_median real_time)
    b=$(counter "$work/info-before.json" "BM_$form/real_time_median" real_time)
    a=$(counter "$work/info-after.json" "BM_$form/real_time_median" real_time)
    echo "| $form | $f | $b ($(ratio "$b" "$f")) | $a ($(ratio "$a" "$f")) |"
done
echo

if command -v strace >/dev/null; then
    echo "### System calls (strace -c)"
    echo
    echo "| run | build | calls | per file |"
    echo "|---|---|---|---|"
    for build in before after; do
        dir=${!build}
        for run in walk info; do
            if [ $run = walk ]; then
                files=100000
                strace -f -c -o "$work/strace" "$dir/bin/mainwindow_load_run" "$work/tree-100000" >/dev/null 2>&1
            else
                files=10000
                strace -f -c -o "$work/strace" "$dir/bin/tarvo-cli" info --json "$work/files" >/dev/null 2>&1
            fi
            awk -v run=$run -v build=$build -v n=$files '$NF ~ /^(newfstatat|statx|openat|getdents64|pread64|faccessat2|ioctl|close|fcntl|write)$/ {
                printf "| %s | %s | %s %s | %.2f |\n", run, build, $NF, $4, $4 / n }' "$work/strace"
        done
    done
fi
