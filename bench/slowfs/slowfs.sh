#!/usr/bin/env bash
# slowfs.sh: a latency-injected mount (see README.md).
#   slowfs.sh up DELAY_US DIR [SOURCE]   mount SOURCE (default: DIR itself) at DIR, each request
#                                        waiting DELAY_US microseconds
#   slowfs.sh down DIR                   unmount it and wait for its server to end
#   slowfs.sh stats DIR                  the server's request counters ("op.lookup 2000" ...)
#   slowfs.sh reset DIR                  zero them
#   slowfs.sh build                      compile slowfs and floor; prints the folder holding them
#   slowfs.sh deps                       install libfuse3-dev and pkg-config (Debian, root)
# Settings (environment): SLOWFS_CACHE=cold (default: the kernel caches as an NFS client does,
# and a new mount starts empty) or none (nothing cached, every access asks the server);
# SLOWFS_DIRECT_IO=1 (no page cache: one request per read call); SLOWFS_DELAY_CLOSE=1 (close
# waits too); SLOWFS_NODELAY=access:getxattr (kinds of request that never wait, named as in
# stats); SLOWFS_THREADS=64 (server threads); SLOWFS_RO=1 (mount read-only).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${SLOWFS_BUILD:-${TMPDIR:-/tmp}/slowfs-build}
run=${SLOWFS_RUN:-${TMPDIR:-/tmp}/slowfs-run}

die() { echo "slowfs.sh: $*" >&2; exit 1; }

# slowfs mounts /dev/fuse itself, which needs root; it is unmounted with umount(8), so the
# library is all it needs (not fuse3's fusermount3, whose package would replace fuse 2's).
deps() {
    [ "$(id -u)" = 0 ] || die "mounts /dev/fuse itself, which needs root"
    if ! pkg-config --exists fuse3 2>/dev/null; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q libfuse3-dev pkg-config >/dev/null
    fi
}

do_build() {
    deps
    mkdir -p "$build"
    if [ ! -x "$build/slowfs" ] || [ "$here/slowfs.c" -nt "$build/slowfs" ]; then
        gcc -O2 -Wall -Wextra -o "$build/slowfs" "$here/slowfs.c" $(pkg-config --cflags --libs fuse3) -lpthread
    fi
    if [ ! -x "$build/floor" ] || [ "$here/floor.c" -nt "$build/floor" ]; then
        gcc -O2 -Wall -Wextra -o "$build/floor" "$here/floor.c" -lpthread
    fi
    echo "$build"
}

key_of() { local p; p=$(realpath -m "$1"); p=${p//\//_}; echo "${p:-_}"; }

is_mounted() { mountpoint -q "$1" 2>/dev/null; }

up() {
    [ $# -ge 2 ] || die "usage: slowfs.sh up DELAY_US DIR [SOURCE]"
    local delay=$1 dir=$2 source=${3:-$2}
    [[ $delay =~ ^[0-9]+$ ]] || die "DELAY_US must be a whole number of microseconds"
    [ -d "$dir" ] || die "$dir: no such folder"
    [ -d "$source" ] || die "$source: no such folder"
    is_mounted "$dir" && die "$dir is a mount point already"
    do_build >/dev/null
    mkdir -p "$run"
    local key; key=$(key_of "$dir")
    local o="delay_us=$delay,source=$(realpath "$source"),stats=$run/$key.stats"
    o+=",cache=${SLOWFS_CACHE:-cold},max_threads=${SLOWFS_THREADS:-64},max_idle_threads=${SLOWFS_THREADS:-64}"
    [ "${SLOWFS_DIRECT_IO:-0}" = 1 ] && o+=",direct_io"
    [ "${SLOWFS_DELAY_CLOSE:-0}" = 1 ] && o+=",delay_close"
    [ -n "${SLOWFS_NODELAY:-}" ] && o+=",nodelay=$SLOWFS_NODELAY"
    [ "${SLOWFS_RO:-0}" = 1 ] && o+=",ro"
    "$build/slowfs" "$(realpath "$dir")" -f -o "$o" </dev/null >>"$run/$key.log" 2>&1 &
    local pid=$!
    echo "$pid" >"$run/$key.pid"
    for _ in $(seq 100); do
        is_mounted "$dir" && { echo "slowfs: $dir up, ${delay} us a request, cache=${SLOWFS_CACHE:-cold}, pid $pid"; return 0; }
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    die "mount of $dir failed: $(tail -3 "$run/$key.log")"
}

down() {
    [ $# -ge 1 ] || die "usage: slowfs.sh down DIR"
    local dir=$1 key pid=""
    key=$(key_of "$dir")
    [ -f "$run/$key.pid" ] && pid=$(cat "$run/$key.pid")
    if is_mounted "$dir"; then
        umount "$dir"
    fi
    if [ -n "$pid" ]; then
        for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
        rm -f "$run/$key.pid"
    fi
}

stats() {
    [ $# -ge 1 ] || die "usage: slowfs.sh stats DIR"
    do_build >/dev/null
    "$build/slowfs" --stats "$run/$(key_of "$1").stats" ${2:+"$2"}
}

cmd=${1:-}
shift || true
case "$cmd" in
    up) up "$@" ;;
    down) down "$@" ;;
    stats) stats "$1" ;;
    reset) stats "$1" --reset ;;
    build) do_build ;;
    deps) deps ;;
    *) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
