#!/usr/bin/env bash
# Makes the small MPEG audio files the audio tests read: real encoder output from lame
# (layer 3) and twolame (layer 2) over a generated sine tone, and hand-made edge files.
# Every file is a few KB. Run from anywhere; the files land beside this script.
# Needs lame, twolame, python3, python3-mutagen and id3v2.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Raw 16-bit little-endian PCM sine tones: pcm RATE CHANNELS SECONDS > file
pcm() {
    python3 - "$@" <<'PY'
import math, struct, sys
rate, channels, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
out = bytearray()
for i in range(int(rate * seconds)):
    for c in range(channels):
        out += struct.pack('<h', int(8000 * math.sin(2 * math.pi * (440 + 220 * c) * i / rate)))
sys.stdout.buffer.write(out)
PY
}

for rate in 8000 11025 12000 16000 22050 24000 32000 44100 48000; do
    pcm "$rate" 2 0.25 >"$work/s$rate.raw"
    pcm "$rate" 1 0.25 >"$work/m$rate.raw"
done
# Longer tones (2.5 s) for the playing-time files; l3 and l2 take them when long=1 is set.
for rate in 22050 32000 44100; do
    pcm "$rate" 2 2.5 >"$work/ls$rate.raw"
    pcm "$rate" 1 2.5 >"$work/lm$rate.raw"
done

l3() { # l3 OUT RATE CHANNELS lame-options...
    local out=$1 rate=$2 ch=$3
    shift 3
    local src=$work/${long:+l}s$rate.raw
    [ "$ch" = 1 ] && src=$work/${long:+l}m$rate.raw
    lame --quiet -r -s "$(python3 -c "print($rate/1000)")" --bitwidth 16 --signed --little-endian \
        $([ "$ch" = 1 ] && echo -m m) "$@" "$src" "$out" 2>/dev/null
}
l2() { # l2 OUT RATE CHANNELS twolame-options...
    local out=$1 rate=$2 ch=$3
    shift 3
    local src=$work/${long:+l}s$rate.raw
    [ "$ch" = 1 ] && src=$work/${long:+l}m$rate.raw
    twolame --quiet -r -s "$rate" -N "$ch" "$@" "$src" "$out" 2>/dev/null
}

# Layer 3 (lame). -t leaves out the Info frame where the first header's flags are the point.
l3 mpeg1_l3_joint.mp3 44100 2 -m j -b 128
l3 mpeg1_l3_stereo_crc.mp3 44100 2 -t -m s -b 160 -p
l3 mpeg1_l3_copyright_nonoriginal_emphasis.mp3 32000 2 -t -m s -b 96 -c -o -e 5
l3 mpeg1_l3_dual.mp3 48000 2 -t -m d -b 192
l3 mpeg1_l3_mono.mp3 44100 1 -t -b 64
l3 mpeg2_l3_joint.mp3 22050 2 -t -m j -b 64
l3 mpeg2_l3_mono.mp3 16000 1 -t -b 32
l3 mpeg25_l3_mono_8000.mp3 8000 1 -t -b 16
l3 mpeg25_l3_stereo_11025.mp3 11025 2 -t -m s -b 32
l3 mpeg25_l3_mono_12000.mp3 12000 1 -t -b 24

# Layer 2 (twolame).
l2 mpeg1_l2_stereo.mp3 48000 2 -m s -b 192
l2 mpeg1_l2_joint_crc_copyright_private.mp3 44100 2 -m j -b 128 -p -c --private-ext
l2 mpeg1_l2_dual_nonoriginal_ccitt.mp3 32000 2 -m d -b 128 -o -e c
l2 mpeg1_l2_mono_emphasis.mp3 44100 1 -m m -b 64 -e 5
l2 mpeg2_l2_stereo.mp3 24000 2 -m s -b 96
l2 mpeg2_l2_mono_crc.mp3 16000 1 -m m -b 32 -p

# Tags: ID3v1.1 with a track, ID3v1.0 without one (a full 30-byte comment), ID3v2 in front.
l3 tag_v11_track.mp3 44100 2 -m j -b 128 --id3v1-only --tt "Intro" --ta "The Band" \
    --tl "First Album" --ty 1999 --tc "Nice" --tn 7 --tg 17
l3 id3v2_and_v1.mp3 44100 2 -t -m j -b 128 --add-id3v2 --tt "Both Tags" --ta "Artist"
l3 id3v2_only.mp3 22050 2 -t -m j -b 64 --id3v2-only --tt "Version Two" --ta "Artist"

# Playing times: VBR and ABR streams open with a Xing frame, lame's CBR streams with an Info
# frame, twolame's with no such frame (the time is estimated from the length). vbr_vbri.mp3
# (below) puts a VBRI frame, as Fraunhofer encoders write it, before a stream without a Xing frame.
long=1 l3 vbr_xing_v2.mp3 44100 2 -V 2
long=1 l3 vbr_xing_mpeg2_mono.mp3 22050 1 -V 4
long=1 l3 abr_xing_96.mp3 44100 2 --abr 96
long=1 l3 cbr_info_128.mp3 44100 2 -m j -b 128
long=1 l3 cbr_info_mono_64.mp3 44100 1 -b 64
long=1 l2 cbr_l2_96.mp3 32000 2 -m j -b 96
long=1 l3 "$work/vbr_plain.mp3" 44100 2 -V 2 -t

python3 - "$work/vbr_plain.mp3" <<'PY'
import random, struct, sys

def frames(name):
    return open(name, 'rb').read()

def id3v1(title, artist, album, year, comment, genre, track=None):
    def field(text, size):
        return text.encode('latin-1')[:size].ljust(size, b'\0')
    if track is None:
        body = field(comment, 30)
    else:
        body = field(comment, 28) + b'\0' + bytes([track])
    return (b'TAG' + field(title, 30) + field(artist, 30) + field(album, 30) +
            field(year, 4) + body + bytes([genre]))

def write(name, data):
    open(name, 'wb').write(data)

audio = frames('mpeg1_l3_stereo_crc.mp3')

# ID3v1.0: the comment fills all 30 bytes, so there is no track; space padding as -f writes.
write('tag_v10_full_comment.mp3', audio + id3v1('Title Padded With Spaces'.ljust(30), 'Artist',
      'Album', '2001', 'A comment of thirty bytes long', 80))
# The identifier in lower case is no tag.
write('tag_lowercase.mp3', audio + b'tag' + id3v1('x', 'y', 'z', '1', 'c', 1)[3:])
# A 30-byte title with no NUL and no space, and a latin-1 artist.
write('tag_full_title.mp3', audio + id3v1('T' * 30, 'Bj\xf6rk', '', '', '', 255, track=255))

# A RIFF WAVE wrapper of exactly 72 bytes before the frames.
fmt = struct.pack('<HHIIHH', 0x55, 2, 44100, 20000, 1, 0) + struct.pack('<HHIHHHH', 14, 1, 2, 0, 1, 1393, 0)
riff_body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt
fact = b'fact' + struct.pack('<II', 4, 11025)
header = riff_body + fact + b'data' + struct.pack('<I', len(audio))
header = b'RIFF' + struct.pack('<I', len(header) + len(audio)) + header
assert len(header) == 72, len(header)
write('riff.mp3', header + audio)

# Junk before the first frame: 100 bytes (a multiple of 4, found), 1 byte (misaligned).
write('junk_100_before_frame.mp3', b'\x00' * 100 + audio)
write('junk_1_before_frame.mp3', b'\x00' + audio)
# 2052 bytes of zeros: the frame lies just past the 513 examined words.
write('junk_2052_before_frame.mp3', b'\x00' * 2052 + audio)
# ... and 2048: the frame is the 513th word, the last one examined.
write('junk_2048_before_frame.mp3', b'\x00' * 2048 + audio)

# ID3v2 headers: size 257 (00 00 02 01), the search starts at 267.
write('id3v2_size_257.mp3', b'ID3\x03\x00\x00\x00\x00\x02\x01' + b'\x00' * 257 + audio)
# A size with top bits set (not well formed) reaches past the end: no frame.
write('id3v2_bad_size_bits.mp3', b'ID3\x04\x00\x00\xff\xff\xff\xff' + audio)
# Ends inside the ID3v2 header, after the major version byte.
write('id3v2_truncated.mp3', b'ID3\x03')
# The tag's size reaches past the end of the file.
write('id3v2_past_end.mp3', b'ID3\x03\x01\x00\x00\x00\x7f\x7f' + audio[:1000])

# A VBRI frame (MPEG 1 Layer III, 128 kbit/s, 417 bytes; the header 32 bytes after the frame
# header: version 1, delay, quality, stream bytes, frames, an empty table) before a VBR stream.
def frame_length(header):
    bit_rates = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
    rate = bit_rates[header[2] >> 4] * 1000
    return 144 * rate // 44100 + ((header[2] >> 1) & 1)

plain = frames(sys.argv[1])
count, at = 0, 0
while at + 4 <= len(plain) and plain[at] == 0xFF:
    at += frame_length(plain[at:at + 4])
    count += 1
assert at == len(plain), (at, len(plain))
vbri = bytearray(417)
vbri[0:4] = b'\xff\xfb\x90\x64'
vbri[36:62] = b'VBRI' + struct.pack('>HHHIIHHHH', 1, 0x0480, 75, 417 + len(plain), count, 0, 1, 2, 0)
write('vbr_vbri.mp3', bytes(vbri) + plain)

# Tiny files.
write('empty.mp3', b'')
write('tiny_3_bytes.mp3', b'\xff\xfb\x90')
# One bare header word and nothing else: found, and shorter than a tag.
write('header_only.mp3', b'\xff\xfb\x90\x64')

# Hand-made headers: free format (bit-rate index 0), version bits 01 (reserved, read as
# MPEG 2.5), emphasis 10 (reserved). Each followed by zeros.
write('free_format.mp3', b'\xff\xfb\x00\x44' + b'\x00' * 2000)
write('reserved_version.mp3', b'\xff\xea\x54\x40' + b'\x00' * 2000)
write('reserved_emphasis.mp3', b'\xff\xfb\x90\x46' + b'\x00' * 2000)

# Random bytes without a valid header word at any 4-byte offset the search looks at.
rng = random.Random(2)
data = bytearray(rng.getrandbits(8) for _ in range(3000))
for i in range(0, len(data) - 3, 4):
    if data[i] == 0xFF and data[i + 1] & 0xE0 == 0xE0:
        data[i] = 0xFE
write('garbage.mp3', bytes(data))
PY

# Tags of other programs in other character sets (ID3v1 has no encoding field). mutagen
# writes ISO-8859-1, the set the world reads ID3v1 in: accents in every text field. id3v2
# (id3lib) stores the bytes it is given, here Windows-1251 for Cyrillic.
mutagen_python=python3
python3 -c 'import mutagen' 2>/dev/null || mutagen_python=/usr/bin/python3
"$mutagen_python" - <<'PY'
from mutagen.id3 import MakeID3v1, TIT2, TPE1, TALB, TDRC, COMM, TRCK, TCON
frames = {'TIT2': TIT2(text='Caf\u00e9 \u00fcber'), 'TPE1': TPE1(text='\u00c6r\u00f8sk\u00f8bing'),
          'TALB': TALB(text='Se\u00f1or Ni\u00f1o'), 'TDRC': TDRC(text='1999'),
          'COMM': COMM(text='Gr\u00fc\u00dfe'), 'TRCK': TRCK(text='3'), 'TCON': TCON(text='Jazz')}
audio = open('mpeg1_l3_joint.mp3', 'rb').read()
open('tag_latin1.mp3', 'wb').write(audio + MakeID3v1(frames))
PY
cp mpeg1_l3_joint.mp3 tag_cp1251.mp3
id3v2 -1 -t "$(printf 'Москва' | iconv -t CP1251)" -a "$(printf 'Чайковский' | iconv -t CP1251)" \
    -A "$(printf 'Времена года' | iconv -t CP1251)" -y 1876 tag_cp1251.mp3

# ID3 version 2 tags as other programs leave them: of each version and text encoding, back
# to back, with a footer, with padding after the tag; mutagen writes them, where it can (v2.3
# and v2.4), else the bytes are laid out here (v2.2, the footer).
"$mutagen_python" - <<'PY'
import os, struct, zlib
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TDRC, COMM, TRCK, TCON, PRIV

audio = open('mpeg1_l3_joint.mp3', 'rb').read()

def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])

def mutagen_tag(version, frames, padding=0):
    """The bytes of an ID3v2 tag of version (3 or 4) holding frames, as mutagen writes it."""
    tag = ID3()
    for frame in frames:
        tag.add(frame)
    open('tag.tmp', 'wb').close()
    tag.save('tag.tmp', v1=0, v2_version=version, padding=lambda info: padding)
    data = open('tag.tmp', 'rb').read()
    os.remove('tag.tmp')
    return data

def texts(encoding, title, artist, album, year, comment, track, genre):
    return [TIT2(encoding=encoding, text=title), TPE1(encoding=encoding, text=artist),
            TALB(encoding=encoding, text=album), TDRC(encoding=encoding, text=year),
            COMM(encoding=encoding, lang='eng', desc='', text=comment),
            TRCK(encoding=encoding, text=track), TCON(encoding=encoding, text=genre)]

def v22_tag(encoding, title, artist, album, year, comment, track, genre):
    """An ID3v2.2 tag: three-letter frame ids and three-byte sizes, Latin-1 (0) or UTF-16 (1)."""
    def text(s):
        return s.encode('latin-1') if encoding == 0 else s.encode('utf-16')
    nul = b'\0' if encoding == 0 else b'\0\0'
    def frame(fid, body):
        return fid + struct.pack('>I', len(body))[1:] + body
    body = b''.join([
        frame(b'TT2', bytes([encoding]) + text(title)),
        frame(b'TP1', bytes([encoding]) + text(artist)),
        frame(b'TAL', bytes([encoding]) + text(album)),
        frame(b'TYE', bytes([encoding]) + text(year)),
        frame(b'COM', bytes([encoding]) + b'eng' + nul + text(comment)),
        frame(b'TRK', bytes([encoding]) + text(track)),
        frame(b'TCO', bytes([encoding]) + text(genre))])
    return b'ID3\x02\x00\x00' + syncsafe(len(body)) + body

def v1_tag(title, artist):
    field = lambda t, n: t.encode('latin-1').ljust(n, b'\0')
    return b'TAG' + field(title, 30) + field(artist, 30) + field('', 30) + b'1990' + \
        field('', 28) + b'\0\x01' + b'\x11'

def write(name, data):
    open(name, 'wb').write(data)

# The texts of each version and encoding. v2.4 in UTF-8 carries a title longer than an ID3v1
# field and letters ISO-8859-1 cannot hold, and an ID3v1 tag of other texts behind the audio.
write('id3v22_latin1.mp3', v22_tag(0, 'Caf\u00e9 Latin', 'Artist 22', 'Album 22', '1982',
                                   'Two two', '4', '(17)') + audio)
write('id3v22_utf16.mp3', v22_tag(1, 'Stra\u00dfe \u041c\u0438\u0440', 'Artist 22', 'Album 22',
                                  '1983', 'Wide', '5/9', 'Jazz') + audio)
write('id3v23_utf16.mp3', mutagen_tag(3, texts(1, '\u00c6r\u00f8 \u65e5\u672c', 'Artist 23',
                                      'Album 23', '1993', 'UTF-16', '6/12', '(8)')) + audio)
write('id3v24_utf8.mp3', mutagen_tag(4, texts(3,
      'Caf\u00e9 \u043c\u0438\u0440, a title longer than thirty bytes', 'Bj\u00f6rk',
      'Homogenic', '1997', 'J\u00f3ga', '3/10', 'Electronic'), padding=512) + audio +
      v1_tag('Old V1 Title', 'Old V1 Artist'))
write('id3v24_utf16be.mp3', mutagen_tag(4, texts(2, 'Big \u00c9ndian', 'Artist 24', 'Album 24',
                                        '2004', 'UTF-16BE', '7', 'Pop')) + audio)

# An ID3v2.3 tag unsynchronised as a whole (a 00 after every FF), its artist frame compressed
# with zlib (frame flag 0x0080, the text's length before the data), laid out here.
def v23_frame(fid, body, flags=0):
    return fid + struct.pack('>IH', len(body), flags) + body
artist = b'\0' + 'Compre\u00dfed Artist'.encode('latin-1')
body = v23_frame(b'TIT2', b'\0' + 'Unsync \u00ff\u00fe'.encode('latin-1')) + \
    v23_frame(b'TPE1', struct.pack('>I', len(artist)) + zlib.compress(artist), 0x0080)
body = body.replace(b'\xff', b'\xff\0')
write('id3v23_unsync_compressed.mp3', b'ID3\x03\x00\x80' + syncsafe(len(body)) + body + audio)

# Two tags back to back: the second one's private frame holds bytes that look like an MPEG 2.5
# Layer I header on the 4-byte grid after the first tag, and the audio lies past the 2052 bytes
# after that tag.
front = mutagen_tag(4, [TIT2(encoding=3, text='Front Tag')])
def second_tag():
    tag = bytearray(mutagen_tag(3, [TIT2(encoding=0, text='Back Tag'),
                                    PRIV(owner='x', data=b'\0' * 3000)]))
    at = tag.index(b'x\0') + 2
    at += -at % 4  # on the grid that starts where this tag does
    tag[at + 100:at + 104] = b'\xff\xe7\x00\x00'
    return bytes(tag)
write('id3v2_twice.mp3', front + second_tag() + audio)
# The same, the first tag with a footer (flag bit 4, "3DI" and the header's other bytes).
footed = bytearray(front)
footed[5] |= 0x10
footer = b'3DI' + bytes(footed[3:10])
front = bytes(footed) + footer
write('id3v2_footer.mp3', front + second_tag() + audio)
# 10 KiB of zeros between the tag and the audio, outside the tag's size.
write('id3v2_padding_10k.mp3', mutagen_tag(3, [TIT2(encoding=0, text='Padded')]) +
      b'\0' * 10240 + audio)
PY

# First frames that speak otherwise than the stream, as other encoders write them: a Xing frame
# in stereo before a joint-stereo VBR stream, and a 64 kbit/s stereo Info frame before a
# 128 kbit/s joint-stereo CBR stream (the Info header cut to the shorter frame).
python3 - <<'PY'
vbr = bytearray(open('vbr_xing_v2.mp3', 'rb').read())
vbr[3] &= 0x0F  # channel mode 00 (stereo), mode extension 00
open('vbr_xing_stereo_frame.mp3', 'wb').write(bytes(vbr))
cbr = open('cbr_info_128.mp3', 'rb').read()
info = bytearray(cbr[:208])
info[2], info[3] = 0x50, 0x04  # 64 kbit/s, 44100 Hz, no padding; stereo, original
open('cbr_info_frame_64_stereo.mp3', 'wb').write(bytes(info) + cbr[417:])
PY

ls -l *.mp3 | awk '{ s += $5 } END { print NR " files, " s " bytes" }'
