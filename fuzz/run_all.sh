#!/usr/bin/env bash
# Builds the fuzz build (clang, every library instrumented for libFuzzer and the sanitizers)
# and runs each libFuzzer target for MINUTES over its corpus. New inputs that add coverage are
# merged into fuzz/corpus/<target>/ (libFuzzer's -merge=1 keeps only those). Findings (crash-,
# leak-, timeout- and oom- files) stay in the run's directory, and the script exits 1.
#
#   fuzz/run_all.sh [MINUTES [TARGET-PREFIX...]]    default: 10 minutes, every target
#   FUZZ_JOBS=N   targets run at once (default 1)
#   FUZZ_BUILD=DIR   the build directory (default build-fuzz beside fuzz/)
#
# Not part of ./test: every build replays the corpora as tests instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
shift || true
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60); print (s > 0 ? s : 1) }')
prefixes=("$@")
build=${FUZZ_BUILD:-$top/build-fuzz}
jobs=${FUZZ_JOBS:-1}

if ! command -v clang++ >/dev/null; then
    echo "clang++ is missing: run scripts/setup first" >&2
    exit 2
fi
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DTARVO_FUZZ=ON -DTARVO_QT=OFF \
    -DTARVO_BENCH=OFF -DTARVO_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzzers

wanted() {
    [ ${#prefixes[@]} -eq 0 ] && return 0
    local p
    for p in "${prefixes[@]}"; do
        [[ $1 == "$p"* ]] && return 0
    done
    return 1
}

run=$build/fuzz-runs/$(date +%Y%m%d-%H%M%S)
mkdir -p "$run"
# UBSan reports end the run as findings do.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# fuzz NAME: one target for the given minutes, then the merge of what it found.
fuzz() {
    local name=$1 bin=$build/bin/$1_fuzzer corpus=$top/fuzz/corpus/$1 dir=$run/$1
    mkdir -p "$dir/new" "$corpus"
    local before
    before=$(find "$corpus" -type f | wc -l)
    "$bin" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$dir/" "$dir/new" "$corpus" >"$dir/fuzz.log" 2>&1 || true
    "$bin" -merge=1 "$corpus" "$dir/new" >"$dir/merge.log" 2>&1 || true
    local start end findings after
    start=$(grep -m1 'INITED' "$dir/fuzz.log" | grep -o 'cov: [0-9]*' | cut -d' ' -f2 || true)
    end=$(grep -E '^#[0-9]+' "$dir/fuzz.log" | grep -o 'cov: [0-9]*' | tail -1 | cut -d' ' -f2 || true)
    findings=$(find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' \
        -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    after=$(find "$corpus" -type f | wc -l)
    printf '%-20s %4s min  edges %5s -> %5s  corpus %4s -> %4s  findings %s\n' "$name" \
        "$minutes" "${start:-?}" "${end:-?}" "$before" "$after" "$findings" >"$dir/summary"
}

names=()
for bin in "$build"/bin/*_fuzzer; do
    name=$(basename "$bin" _fuzzer)
    if wanted "$name"; then
        names+=("$name")
    fi
done
running=0
for name in "${names[@]}"; do
    fuzz "$name" >/dev/null &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

echo "Run directory: $run"
cat "$run"/*/summary
if find "$run" -mindepth 2 -maxdepth 2 -type f \( -name 'crash-*' -o -name 'leak-*' \
    -o -name 'timeout-*' -o -name 'oom-*' \) | grep -q .; then
    echo "Findings above: see the crash-, leak-, timeout- and oom- files in $run" >&2
    exit 1
fi
