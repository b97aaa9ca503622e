#!/usr/bin/env bash
# tarvo-cli info over N copies of an encoder's file (default 10,000, in 100 folders) against
# the floor of reading them (cli_read_floor: open, fstat, read head, read tail, close), all
# as whole processes, the floor and the first two given the same paths, the last the folder;
# timed taking turns, the fastest of 31 runs each (ROUNDS; STATISTIC=median for the median
# instead), the fastest being the run the machine's other load disturbed least. Limits:
# --json within 1.25 times the floor, the human form within 1.5.
#   compare_floor.sh [BUILD_DIR] [N] [FILES_DIR]     (FILES_DIR: made by an earlier run, kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
n=${2:-10000}
files=${3:-}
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
statistic=()
[ "${STATISTIC:-min}" = median ] || statistic=(--min)
mapfile -t t < <("$here/../scripts/time_commands.py" "${statistic[@]}" "${ROUNDS:-31}" \
    "$build/bin/cli_read_floor" \
    "@$scratch/paths" -- "$cli" info --json "@$scratch/paths" -- "$cli" info "@$scratch/paths" \
    -- "$cli" info --json "$files" -- "$cli" info "$files")
ratio() { awk -v a="$1" -v b="${t[0]}" 'BEGIN { printf "%.2f", a / b }'; }
printf 'files: %d\nfloor: %s ms\n' "$(wc -l <"$scratch/paths")" "${t[0]}"
printf 'info --json PATHS: %s ms (%s x)\ninfo PATHS: %s ms (%s x)\n' \
    "${t[1]}" "$(ratio "${t[1]}")" "${t[2]}" "$(ratio "${t[2]}")"
printf 'info --json FOLDER: %s ms (%s x)\ninfo FOLDER: %s ms (%s x)\n' \
    "${t[3]}" "$(ratio "${t[3]}")" "${t[4]}" "$(ratio "${t[4]}")"
