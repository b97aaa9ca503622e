#!/usr/bin/env bash
# The price of the undo journal, in one run on the same machine and file system: the window's
# Apply tag to all (batch_command_bench, headless, in-process) and tarvo-cli tag (whole
# processes, time_journal.py), each over 10,000 files, with the journal kept and switched off.
# Prints the table in Markdown. ROUNDS (7); STATISTIC=min for the fastest.
#   compare_journal.sh BUILD [WORK_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=${2:-}
if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
rounds=${ROUNDS:-7}
statistic=()
statisticName="median of $rounds"
if [ "${STATISTIC:-median}" = min ]; then
    statistic=(--min)
    statisticName="fastest of $rounds"
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

"$build/bin/batch_command_bench" --benchmark_filter=BM_JournalApplyTagToAll \
    --benchmark_format=json >"$work/window.json" 2>/dev/null
time_of() {
    python3 -c 'import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"].startswith(sys.argv[2]):
        print("%.1f" % b["real_time"])
        break' "$@"
}
off=$(time_of "$work/window.json" "BM_JournalApplyTagToAll/journal:0")
on=$(time_of "$work/window.json" "BM_JournalApplyTagToAll/journal:1")
read -r cliOff cliOn cliRatio < <(python3 "$here/time_journal.py" "${statistic[@]}" "$rounds" \
    "$build" "$work/cli")

echo "### The undo journal's price over 10,000 files"
echo
echo "| command | journal off ms | journal kept ms | kept / off |"
echo "|---|---|---|---|"
echo "| Apply tag to all (window, headless, mean of 9) | $off | $on | $(ratio "$on" "$off") |"
echo "| tarvo-cli tag (whole processes, $statisticName) | $cliOff | $cliOn | $cliRatio |"
