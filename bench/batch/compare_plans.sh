#!/usr/bin/env bash
# The commands that change files, before and after they plan, in one run on the same machine:
# the window's Apply tag to all, Remove all tags and Rename all (batch_command_bench, headless,
# in-process) and tarvo-cli tag, strip and rename (whole processes, time_plans.py), each over
# 10,000 files. For the build with plans it gives the time until the plan is shown (the
# window) or printed (--dry-run) and the time of plan and run, each against the command of the
# build before. Prints the tables in Markdown. ROUNDS (5); STATISTIC=min for the fastest.
#   compare_plans.sh BEFORE_BUILD AFTER_BUILD [WORK_DIR]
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
rounds=${ROUNDS:-5}
statistic=()
statisticName="median of $rounds"
if [ "${STATISTIC:-median}" = min ]; then
    statistic=(--min)
    statisticName="fastest of $rounds"
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# A value of the JSON report of batch_command_bench: the benchmark's time or a counter.
value() {
    python3 -c 'import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"].startswith(sys.argv[2]):
        print("%.1f" % b[sys.argv[3]])
        break' "$@"
}

for build in before after; do
    dir=${!build}
    "$dir/bin/batch_command_bench" --benchmark_format=json >"$work/window-$build.json" 2>/dev/null
done

echo "### The window's commands over 10,000 files (headless, in-process, mean of 5)"
echo
echo "| command | before ms | plan shown ms | plan / before | plan and run ms | (plan and run) / before |"
echo "|---|---|---|---|---|---|"
for name in ApplyTagToAll RemoveAllTags RenameAll; do
    b=$(value "$work/window-before.json" "BM_$name" real_time)
    p=$(value "$work/window-after.json" "BM_$name" asked_ms)
    a=$(value "$work/window-after.json" "BM_$name" real_time)
    echo "| $name | $b | $p | $(ratio "$p" "$b") | $a | $(ratio "$a" "$b") |"
done
echo

echo "### tarvo-cli over 10,000 files (whole processes, $statisticName)"
echo
echo "| command | before ms | --dry-run ms | dry run / before | run ms | run / before |"
echo "|---|---|---|---|---|---|"
while read -r name b p a; do
    echo "| $name | $b | $p | $(ratio "$p" "$b") | $a | $(ratio "$a" "$b") |"
done < <("$here/time_plans.py" "${statistic[@]}" "$rounds" "$before" "$after" "$work")
