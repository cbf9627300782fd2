#!/usr/bin/env bash
# Peak memory (max RSS) of info and cut on files with big ID3v2 tags: a 50 MB cover picture,
# and 200,000 tiny frames (2.2 MB). Aim: at most twice the tag's size plus 10 MB.
# Usage: bench/bigtags.sh [path/to/tessary-cut]   (BENCH_PICTURE_MB: the picture's size, 50)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-$here/../build/bin/tessary-cut}
[ -x "$tool" ] || { echo "bench: no tessary-cut at $tool (build it first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench: needs /usr/bin/time (apt install time)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/var/tmp}/tessary-tags-XXXXXX")
trap 'rm -rf "$work"' EXIT
song=$here/../tests/fixtures/cbr128_stereo_44k_notag.mp3

python3 - "$song" "$work" "${BENCH_PICTURE_MB:-50}" <<'PY'
import struct, sys
song, work, mb = open(sys.argv[1], 'rb').read(), sys.argv[2], int(sys.argv[3])
def syncsafe(n): return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
def frame(fid, data): return fid + struct.pack('>I', len(data)) + b'\0\0' + data
def tag(frames):
    body = b''.join(frames)
    return b'ID3\x03\x00\x00' + syncsafe(len(body)) + body
picture = b'\xFF\xD8\xFF\xE0' + bytes(i % 251 for i in range(mb * 1024 * 1024))
cover = tag([frame(b'TIT2', b'\0Cover'), frame(b'APIC', b'\0image/jpeg\0\x03\0' + picture)])
tiny = tag([frame(b'TIT2', b'\0Tiny')] + [frame(b'TXXX', b'\0%d\0' % i) for i in range(200000)])
for name, t in (('cover', cover), ('tiny', tiny)):
    open('%s/%s.mp3' % (work, name), 'wb').write(t + song)
    print('%s.mp3: tag of %.1f MB' % (name, len(t) / 1e6))
PY

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n1; }
printf '%-40s %s\n' "run" "max RSS (MB)"
printf '%-40s %s\n' "info on a plain file (the baseline)" "$(( $(peak "$tool" info "$song") / 1024 ))"
for name in cover tiny; do
  f=$work/$name.mp3
  printf '%-40s %s\n' "info $name.mp3" "$(( $(peak "$tool" info "$f") / 1024 ))"
  printf '%-40s %s\n' "cut $name.mp3 (the tag kept)" "$(( $(peak "$tool" cut "$f" -o "$work/out.mp3") / 1024 ))"
  printf '%-40s %s\n' "cut $name.mp3 --title New" "$(( $(peak "$tool" cut "$f" --title New -o "$work/out.mp3") / 1024 ))"
done
