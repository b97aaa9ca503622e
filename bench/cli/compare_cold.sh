#!/usr/bin/env bash
# tarvo-cli info over N copies of an encoder's file (default 10,000, in 100 folders) against
# the floor of reading them one after another (cli_read_floor), both from a cold cache: the
# page, inode and directory caches are dropped (echo 3 > /proc/sys/vm/drop_caches, as root)
# before each run, so that every file comes from the disk. tarvo-cli reads many files at once
# where files are slow to come; the floor reads one after another. Whole processes, taking
# turns, the median of ROUNDS (5) runs each.
#   compare_cold.sh [BUILD_DIR] [N] [FILES_DIR]     (FILES_DIR: made by an earlier run, kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
n=${2:-10000}
files=${3:-}
[ "$(id -u)" = 0 ] || { echo "compare_cold.sh: dropping the caches needs root" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
[ -n "$files" ] || files=$scratch/music
if [ ! -d "$files" ]; then
    for ((a = 0; a < 100; a++)); do mkdir -p "$(printf '%s/Album %02d' "$files" "$a")"; done
    for ((i = 0; i < n; i++)); do
        printf '%s/Album %02d/%05d Track.mp3\n' "$files" $((i % 100)) "$i"
    done | xargs -d '\n' -n 500 sh -c 'for f; do cp "$0" "$f"; done' \
        "$here/../../tests/data/tag_v11_track.mp3"
fi
find "$files" -name '*.mp3' | sort >"$scratch/paths"
cli=$build/bin/tarvo-cli
python3 - "${ROUNDS:-5}" "$scratch/paths" "$build/bin/cli_read_floor" "$cli" "$files" <<'PY'
import statistics, subprocess, sys, time
rounds, paths, floor, cli, folder = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
listed = [l.rstrip("\n") for l in open(paths)]
commands = [("floor, one file after another", [floor] + listed),
            ("info --json FOLDER", [cli, "info", "--json", folder]),
            ("info --json --jobs 1 FOLDER", [cli, "info", "--json", "--jobs", "1", folder])]
times = {name: [] for name, _ in commands}
for _ in range(rounds):
    for name, argv in commands:
        subprocess.run(["sync"], check=True)
        with open("/proc/sys/vm/drop_caches", "w") as caches:
            caches.write("3\n")
        start = time.perf_counter()
        subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times[name].append((time.perf_counter() - start) * 1000)
base = statistics.median(times[commands[0][0]])
print("files: %d, cold cache, median of %d runs" % (len(listed), rounds))
for name, _ in commands:
    m = statistics.median(times[name])
    print("%s: %.0f ms (%.2f x)" % (name, m, m / base))
PY
