#!/usr/bin/env bash
# tarvo-cli rename of N files (default 10,000, one folder) that all want one title, against N
# that want distinct titles, for one or more builds in one run: each a whole process, its
# output thrown away, on a fresh copy of the folder each time (copied outside the timing), the
# builds and cases taking turns round by round. Also --dry-run of the same folders. Prints a
# Markdown table of the fastest of ROUNDS (3) runs, in seconds (STATISTIC=median for the
# median). One title used to cost a pass over the numbers taken so far for every file.
#   rename_many.sh BUILD_DIR... [-- N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
builds=()
n=10000
while [ $# -gt 0 ]; do
    if [ "$1" = -- ]; then
        n=$2
        break
    fi
    builds+=("$(cd "$1" && pwd)")
    shift
done
[ ${#builds[@]} -gt 0 ] || builds=("$(cd "$here/../../build" && pwd)")
rounds=${ROUNDS:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The undo journal of the renames stays in the scratch folder.
export XDG_STATE_HOME=$scratch/state

# Folders of n copies of a tagged encoder file: "one" all titled Intro, "distinct" each its
# own title (the 30 title bytes of the 128-byte tag at the end set directly).
python3 - "$here/../../tests/data/tag_v11_track.mp3" "$scratch" "$n" <<'EOF'
import os, sys
source, scratch, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = open(source, "rb").read()
title = len(data) - 128 + 3
for case in ("one", "distinct"):
    folder = os.path.join(scratch, case)
    os.mkdir(folder)
    for i in range(count):
        body = data
        if case == "distinct":
            name = ("Title %06d" % i).encode().ljust(30, b"\0")
            body = data[:title] + name + data[title + 30:]
        with open(os.path.join(folder, "%06d.mp3" % i), "wb") as out:
            out.write(body)
EOF

# Seconds of one run of a build over a fresh copy of a case's folder.
timed() {
    local build=$1 case=$2 dry=$3 work=$scratch/work
    rm -rf "$work"
    cp -a "$scratch/$case" "$work"
    local start end
    start=$(date +%s.%N)
    "$build/bin/tarvo-cli" rename -e $dry "$work" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}

declare -A times
for ((r = 0; r < rounds; r++)); do
    for b in "${!builds[@]}"; do
        for case in one distinct; do
            for dry in "" --dry-run; do
                key="$b $case $dry"
                times[$key]+="$(timed "${builds[$b]}" "$case" "$dry") "
            done
        done
    done
done

pick() {
    if [ "${STATISTIC:-min}" = median ]; then
        tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
    else
        tr ' ' '\n' | sed '/^$/d' | sort -g | head -1
    fi
}

echo "### tarvo-cli rename of $n files in one folder (seconds, ${STATISTIC:-min} of $rounds)"
echo
echo "| build | one title | distinct titles | one / distinct | dry run, one title | dry run, distinct |"
echo "|---|---|---|---|---|---|"
for b in "${!builds[@]}"; do
    one=$(pick <<<"${times[$b one ]}")
    distinct=$(pick <<<"${times[$b distinct ]}")
    dryOne=$(pick <<<"${times[$b one --dry-run]}")
    dryDistinct=$(pick <<<"${times[$b distinct --dry-run]}")
    ratio=$(awk -v a="$one" -v b="$distinct" 'BEGIN { printf "%.1f", a / b }')
    echo "| ${builds[$b]} | $one | $distinct | $ratio | $dryOne | $dryDistinct |"
done
