# Timing of whole commands for the comparison scripts (sourced): each command runs as its own
# process with its output thrown away, the same way for every command compared.

# median_ms RUNS COMMAND...: the median wall-clock time of RUNS runs in milliseconds, after one
# run that warms the caches.
median_ms() {
    local runs=$1
    shift
    "$@" >/dev/null 2>&1
    local times=()
    for ((i = 0; i < runs; i++)); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
}

# ratio A B: A / B with two decimals.
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}
