#!/usr/bin/env bash
# Files that also have an ID3v2 tag, while setting 37 tags them: tarvo-cli info over N files
# (default 10,000, in 100 folders) that begin with an ID3v2 tag of 1 KiB (texts and padding,
# made by mutagen) before an encoder's file with an ID3v1 tag, against the same N files
# without the ID3v2 tag; both with the setting on (a profile of its own), as whole processes
# taking turns, the fastest of 31 runs each (ROUNDS; STATISTIC=median for the median). The
# JSON form must stay within 1.5 times the files without ID3v2. Then the window's load of the
# tree of the ID3v2 files (mainwindow_load_run: start, list, show the first file, close) with
# the setting off and on, and in BASE_BUILD_DIR (a build of before the setting) when given.
#   compare_id3v2.sh [BUILD_DIR] [N] [BASE_BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
n=${2:-10000}
base=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mutagen_python=python3
python3 -c 'import mutagen' 2>/dev/null || mutagen_python=/usr/bin/python3
"$mutagen_python" - "$here/../../tests/data/tag_v11_track.mp3" "$scratch" "$n" <<'PY'
import os, sys
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TDRC, COMM, TRCK, TCON
source, top, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
audio = open(source, 'rb').read()
tag = ID3()
for frame in (TIT2(encoding=3, text='A title of the second version'),
              TPE1(encoding=3, text='The Band'), TALB(encoding=3, text='First Album'),
              TDRC(encoding=3, text='1999'), COMM(encoding=3, lang='eng', desc='', text='Nice'),
              TRCK(encoding=3, text='7/12'), TCON(encoding=3, text='Rock')):
    tag.add(frame)
path = os.path.join(top, 'tag.bin')
open(path, 'wb').close()
tag.save(path, v1=0, v2_version=4, padding=lambda info: 0)
used = os.path.getsize(path)
tag.save(path, v1=0, v2_version=4, padding=lambda info: 1024 - used)
v2 = open(path, 'rb').read()
assert len(v2) == 1024, len(v2)
for kind, head in (('plain', b''), ('v2', v2)):
    with open(os.path.join(top, kind + '.paths'), 'w') as paths:
        for i in range(n):
            folder = os.path.join(top, kind, 'Album %02d' % (i % 100))
            os.makedirs(folder, exist_ok=True)
            name = os.path.join(folder, '%05d Track.mp3' % i)
            with open(name, 'wb') as f:
                f.write(head + audio)
            paths.write(name + '\n')
PY
mkdir -p "$scratch/profile"
printf '[Profile]\nVersion="6"\n[Extras]\nTagId3v2Files=#01000000\n' >"$scratch/profile/tarvo.ini"
cli=$build/bin/tarvo-cli
profile=-i$scratch/profile
statistic=()
[ "${STATISTIC:-min}" = median ] || statistic=(--min)
grep -q '"id3v2":{"title":"A title of the second version"' \
    <("$cli" info --json "$profile" "$(head -1 "$scratch/v2.paths")") ||
    { echo "the ID3v2 texts are not read" >&2; exit 1; }
mapfile -t t < <("$here/../scripts/time_commands.py" "${statistic[@]}" "${ROUNDS:-31}" \
    "$cli" info --json "$profile" "@$scratch/plain.paths" -- \
    "$cli" info --json "$profile" "@$scratch/v2.paths" -- \
    "$cli" info "$profile" "@$scratch/plain.paths" -- "$cli" info "$profile" "@$scratch/v2.paths")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf 'files: %d (ID3v2 tag of 1024 bytes), setting 37 on\n' "$n"
printf 'info --json: without ID3v2 %s ms, with %s ms (%s x)\n' "${t[0]}" "${t[1]}" \
    "$(ratio "${t[1]}" "${t[0]}")"
printf 'info:        without ID3v2 %s ms, with %s ms (%s x)\n' "${t[2]}" "${t[3]}" \
    "$(ratio "${t[3]}" "${t[2]}")"
load=$build/bin/mainwindow_load_run
commands=("$load" "$scratch/v2" -- "$load" "$scratch/v2" --tag-id3v2-files)
[ -z "$base" ] || commands+=(-- "$(cd "$base" && pwd)/bin/mainwindow_load_run" "$scratch/v2")
mapfile -t w < <("$here/../scripts/time_commands.py" "${statistic[@]}" "${ROUNDS:-31}" \
    "${commands[@]}")
printf 'window load of the ID3v2 tree: setting off %s ms, on %s ms (%s x)' "${w[0]}" "${w[1]}" \
    "$(ratio "${w[1]}" "${w[0]}")"
[ -z "$base" ] && echo || printf ', before the setting %s ms (on: %s x)\n' "${w[2]}" \
    "$(ratio "${w[1]}" "${w[2]}")"
