#!/bin/sh
# Runs tarvo-demo under a virtual X server and saves what it shows: the about box, the timed
# notice (and whether it closed by itself) and the information box.
#   src/about/demo/screenshots.sh [BUILD_DIR [OUTPUT_DIR]]
# Needs xvfb-run and ImageMagick's import.
set -eu
build=${1:-$(dirname "$0")/../../../build}
out=${2:-.}
demo=$build/bin/tarvo-demo
[ -x "$demo" ] || { echo "no $demo; build the target tarvo-demo first" >&2; exit 1; }

if [ -z "${TARVO_DEMO_IN_X:-}" ]; then
    TARVO_DEMO_IN_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$out"
fi

# Starts the demo, grabs the screen after a second, ends it when it is still running.
grab() {
    name=$1
    shift
    "$demo" "$@" &
    pid=$!
    sleep 1
    import -window root "$out/$name.png"
    if kill -0 $pid 2>/dev/null; then
        kill $pid
        wait $pid 2>/dev/null || true
    fi
}

grab about --about
grab message-box --notice 0

text="The list file /music/mp3list.txt was written with 1234 files."
"$demo" --notice 1 "$text" &
pid=$!
sleep 1
import -window root "$out/timed-notice.png"
# 40 ms per character: the notice must be gone well within twice that time.
limit=$(( ${#text} * 40 * 2 / 100 ))
for _ in $(seq 1 "$limit"); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
    kill $pid
    echo "the timed notice did not close by itself" >&2
    exit 1
fi
echo "the timed notice closed by itself; screenshots in $out"
