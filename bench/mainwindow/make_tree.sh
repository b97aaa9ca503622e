#!/usr/bin/env bash
# Makes a music tree of N small files (default 50000) under DIR: 50 artists with 20 albums
# each, the files spread over the albums, one name in five with an upper-case ".MP3", and a
# few other files beside them that a scan must pass over.
#   make_tree.sh DIR [N]
set -euo pipefail
dir=$1
n=${2:-50000}
mkdir -p "$dir"
python3 - "$dir" "$n" <<'PY'
import os, sys
top, n = sys.argv[1], int(sys.argv[2])
albums = [os.path.join(top, "Artist %02d" % (a % 50), "Album %02d" % (a // 50)) for a in range(1000)]
for d in albums:
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "cover.jpg"), "wb") as f:
        f.write(b"\xff\xd8")
for i in range(n):
    ext = ".MP3" if i % 5 == 0 else ".mp3"
    with open(os.path.join(albums[i % len(albums)], "%05d Track%s" % (i, ext)), "wb") as f:
        f.write(b"\0" * 64)
PY
