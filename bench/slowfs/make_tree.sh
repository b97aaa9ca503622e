#!/usr/bin/env bash
# make_tree.sh DIR: a music tree of 2,000 small tagged MP3 files (20 artists x 5 albums x 20
# tracks), each a separate copy (never a hard link: linked names would share one inode's cache).
# Eight distinct encodings from lame: CBR and VBR (Xing), MPEG-1 and MPEG-2, mono and stereo,
# 2-6 s (15-100 KB), ID3v1 on all, ID3v2 as well on two. The sine tones are written by
# python3's wave module, so lame is all it needs.
set -euo pipefail
dir=${1:?usage: make_tree.sh DIR}
dir=${dir%/}
[ -f "$dir.done" ] && { echo "$dir"; exit 0; }
command -v lame >/dev/null && command -v python3 >/dev/null || {
    echo "make_tree.sh: needs lame and python3" >&2
    exit 1
}
rm -rf "$dir"
mkdir -p "$dir"
src=$(mktemp -d)
trap 'rm -rf "$src"' EXIT
# name seconds rate channels lame-options tag-options
variants=(
  "v1 3 44100 2 -b128 --id3v1-only"
  "v2 4 44100 2 -b192 --add-id3v2"
  "v3 3 44100 2 -V4 --id3v1-only"
  "v4 5 22050 1 -b64 --id3v1-only"
  "v5 2 48000 2 -b160 --id3v1-only"
  "v6 6 44100 2 -V6 --add-id3v2"
  "v7 3 32000 1 -b96 --id3v1-only"
  "v8 4 44100 2 -b128 --id3v1-only"
)
i=0
for v in "${variants[@]}"; do
    read -r name secs rate ch enc tagopt <<<"$v"
    i=$((i + 1))
    # a sine of 220 * i Hz at 0.3 of full scale, 16-bit
    python3 -c 'import math, struct, sys, wave
secs, rate, ch, freq = map(int, sys.argv[2:])
one = lambda n: struct.pack("<h", int(0.3 * 32767 * math.sin(2 * math.pi * freq * n / rate)))
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(ch)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(b"".join(one(n) * ch for n in range(secs * rate)))' \
        "$src/$name.wav" "$secs" "$rate" "$ch" $((220 * i))
    lame --quiet $enc $tagopt --tt "Track $name" --ta "Artist $i" --tl "Album $i" --ty $((1990 + i)) \
        --tc "made by make_tree" --tn $i --tg $((i * 7)) "$src/$name.wav" "$src/$name.mp3"
    rm "$src/$name.wav"
done
n=0
for a in $(seq -w 1 20); do
    for b in 1 2 3 4 5; do
        d="$dir/Artist $a/Album $b"
        mkdir -p "$d"
        for t in $(seq -w 1 20); do
            v=$(( (n % 8) + 1 ))
            cp "$src/v$v.mp3" "$d/$t Title of track $t.mp3"
            n=$((n + 1))
        done
    done
done
touch "$dir.done"
echo "$dir"
