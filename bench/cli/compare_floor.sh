#!/usr/bin/env bash
# tarvo-cli info over N copies of an encoder's file (default 10,000, in 100 folders) against
# the floor of reading them (cli_read_floor: open, fstat, read head, read tail, close), all
# as whole processes given the same paths, timed the same way (median of 9 runs after a
# warm-up run). Limits: --json within 1.25 times the floor, the human form within 1.5.
#   compare_floor.sh [BUILD_DIR] [N] [FILES_DIR]     (FILES_DIR: made by an earlier run, kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/timing.sh"
build=$(cd "${1:-$here/../../build}" && pwd)
n=${2:-10000}
files=${3:-}
if [ -z "$files" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    files=$scratch/music
fi
if [ ! -d "$files" ]; then
    sample="$here/../../tests/data/tag_v11_track.mp3"
    for ((i = 0; i < n; i++)); do
        folder=$(printf '%s/Album %02d' "$files" $((i % 100)))
        [ $((i / 100)) -eq 0 ] && mkdir -p "$folder"
        printf '%s/%05d Track.mp3\n' "$folder" "$i"
    done | xargs -d '\n' -n 500 sh -c 'for f; do cp "$0" "$f"; done' "$sample"
fi
mapfile -t paths < <(find "$files" -name '*.mp3' | sort)
cli=$build/bin/tarvo-cli
floor_ms=$(median_ms 9 "$build/bin/cli_read_floor" "${paths[@]}")
json_ms=$(median_ms 9 "$cli" info --json "${paths[@]}")
human_ms=$(median_ms 9 "$cli" info "${paths[@]}")
folder_ms=$(median_ms 9 "$cli" info --json "$files")
printf 'files: %d\nfloor: %s ms\ninfo --json: %s ms (%s x)\ninfo: %s ms (%s x)\n' \
    "${#paths[@]}" "$floor_ms" "$json_ms" "$(ratio "$json_ms" "$floor_ms")" \
    "$human_ms" "$(ratio "$human_ms" "$floor_ms")"
printf 'info --json of the folder (with its walk): %s ms (%s x)\n' "$folder_ms" \
    "$(ratio "$folder_ms" "$floor_ms")"
