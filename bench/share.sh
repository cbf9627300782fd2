#!/usr/bin/env bash
# Saves that share the source's disk blocks, side by side with plain tools, on an XFS and a
# btrfs image on a loop device (as root) and on the ordinary file system of the work folder:
#   a cut of 15 of 30 minutes  vs  dd conv=fsync and cp --reflink=always of the same bytes
#   a split of a 200 MiB file into 30 pieces  vs  cp --reflink=never and a sync of the file
#     system, and cp --reflink=always
# each with its time (best and mean of the runs), the bytes its output shares with other
# files (FIEMAP) and the disk space it took. share_bench copies the same bytes through the
# save's output file with the first byte in step with the source's blocks, as an aligned
# save places them.
# Usage: bench/share.sh [path/to/tessary-cut [path/to/share_bench]]
#   (BENCH_DIR=folder keeps the made MP3s; BENCH_RUNS=n runs each, default 3)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-$here/../build/bin/tessary-cut}
[ -x "$tool" ] || { echo "bench: no tessary-cut at $tool (build it first)" >&2; exit 1; }
share=${2:-$(dirname "$tool")/share_bench}
[ -x "$share" ] || { echo "bench: no share_bench at $share (build it first)" >&2; exit 1; }
runs=${BENCH_RUNS:-3}
bench_needs="lame ffmpeg python3"
. "$here/cbr30.sh"

# The loop images and their mount points live apart from the work folder, which may be
# removed whole: nothing here is ever removed recursively while it may be mounted.
images=$(mktemp -d)
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
  for m in "${mounted[@]}"; do rmdir "$m" 2>/dev/null || true; done
  rm -f "$images"/*.img
  rmdir "$images" 2>/dev/null || true
  [ -n "${BENCH_DIR:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# Four hours: the 30-minute file's frames after its header frame eight times, 230 MB.
big=$work/cbr240.mp3
repeated_cbr 8 "$big"

json_field() { python3 -c 'import json,sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }
cut_start=450000
cut_end=1350000
big_ms=$("$tool" info "$big" | json_field durationMs)
every=$(( (big_ms + 29) / 30 ))

# The best and mean milliseconds of the runs of a command; before each, untimed, the
# shell text prepare.
timed() { # prepare command...
  local prepare=$1; shift
  local times=() t0 t1
  for ((i = 0; i < runs; i++)); do
    eval "$prepare"
    t0=$(date +%s%N)
    "$@" >/dev/null
    t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  python3 -c 'import sys; v = [int(x) / 1000 for x in sys.argv[1:]]; print("%.1f %.1f" % (min(v), sum(v) / len(v)))' "${times[@]}"
}

# The bytes of the files given that their file system reports shared (FIEMAP).
shared_bytes() {
  python3 - "$@" <<'PY'
import fcntl, os, struct, sys
FS_IOC_FIEMAP = 0xC020660B
SHARED, LAST = 0x2000, 0x1
total = 0
for path in sys.argv[1:]:
    size = os.path.getsize(path)
    with open(path, 'rb') as f:
        start = 0
        while True:
            count = 128
            buf = bytearray(struct.pack('QQIIII', start, (1 << 64) - 1 - start, 1, 0, count, 0) + bytes(56 * count))
            fcntl.ioctl(f.fileno(), FS_IOC_FIEMAP, buf)
            mapped = struct.unpack_from('I', buf, 20)[0]
            if mapped == 0:
                break
            last = False
            for i in range(mapped):
                logical, _, length = struct.unpack_from('QQQ', buf, 32 + 56 * i)
                flags = struct.unpack_from('I', buf, 32 + 56 * i + 40)[0]
                if flags & SHARED:
                    total += max(0, min(logical + length, size) - logical)
                start = logical + length
                last = bool(flags & LAST)
            if last:
                break
print(total)
PY
}

used() { sync -f "$1"; df -B1 --output=used "$1" | tail -1 | tr -d ' '; }
mib() { python3 -c "print('%.1f MiB' % ($1 / 1048576))"; }

# One row: a command's time over the runs, then once more from empty for its disk space
# and the bytes its outputs share. outputs is a shell pattern of what the command writes.
row() { # label folder outputs command...
  local label=$1 dir=$2 outputs=$3; shift 3
  local prepare="rm -f $outputs; sync -f $dir"
  local best mean before after shared
  if ! "$@" >/dev/null 2>&1; then
    printf '  %-46s %s\n' "$label" "not possible here"
    eval "rm -f $outputs"
    return
  fi
  read -r best mean < <(timed "$prepare" "$@")
  eval "$prepare"
  before=$(used "$dir")
  "$@" >/dev/null
  after=$(used "$dir")
  # shellcheck disable=SC2086
  shared=$(shared_bytes $outputs)
  printf '  %-46s %9.1f %9.1f  %14s  %12s\n' "$label" "$best" "$mean" "$shared" "$(mib $((after - before)))"
  eval "rm -f $outputs"
}

# The cut's bytes in the source: the exact cut ends in the source's own frames, found by its
# last 4096 bytes.
cut_place() { # cut output -> skip count
  python3 - "$cbr" "$1" <<'PY'
import sys
src = open(sys.argv[1], 'rb').read()
cut = open(sys.argv[2], 'rb').read()
tail = cut[-4096:]
end = src.find(tail) + len(tail)
print(max(0, end - len(cut)), len(cut))
PY
}

measure() { # folder name
  local dir=$1 name=$2
  mkdir -p "$dir/pieces" "$dir/copies"
  cp --reflink=never "$cbr" "$dir/cbr30.mp3"
  cp --reflink=never "$big" "$dir/cbr240.mp3"
  local src=$dir/cbr30.mp3 long=$dir/cbr240.mp3
  "$tool" cut "$src" --start $cut_start --end $cut_end --no-tag -o "$dir/cut.mp3" >/dev/null
  local skip count
  read -r skip count < <(cut_place "$dir/cut.mp3")
  rm -f "$dir/cut.mp3"
  dd if="$src" of="$dir/slice.bin" bs=1M skip="$skip" count="$count" iflag=skip_bytes,count_bytes status=none
  local fs
  fs=$(stat -f -c %T "$dir")
  echo
  echo "$name ($fs, block size $(stat -f -c %s "$dir")):"
  printf '  %-46s %9s %9s  %14s  %12s\n' "" "best ms" "mean ms" "shared bytes" "disk used"
  echo " cut of 15 of 30 minutes ($count bytes):"
  row "tessary-cut cut (exact)" "$dir" "$dir/cut.mp3" \
    "$tool" cut "$src" --start $cut_start --end $cut_end --no-tag -o "$dir/cut.mp3"
  row "dd conv=fsync, same bytes" "$dir" "$dir/dd.out" \
    dd if="$src" of="$dir/dd.out" bs=1M skip="$skip" count="$count" iflag=skip_bytes,count_bytes conv=fsync status=none
  row "cp --reflink=always, same bytes" "$dir" "$dir/cp.out" \
    cp --reflink=always "$dir/slice.bin" "$dir/cp.out"
  row "share_bench, same bytes in step" "$dir" "$dir/aligned.out" \
    "$share" "$src" "$dir/aligned.out" "$skip" "$count"
  echo " split of $(stat -c %s "$long") bytes into 30 pieces (--every ${every} ms):"
  row "tessary-cut split (exact)" "$dir" "$dir/pieces/*.mp3" \
    "$tool" split "$long" --output-dir "$dir/pieces" --every "$every" --no-tag --overwrite
  row "cp --reflink=never and sync -f, whole file" "$dir" "$dir/copies/*" \
    sh -c "cp --reflink=never '$long' '$dir/copies/whole' && sync -f '$dir/copies/whole'"
  row "cp --reflink=always, whole file" "$dir" "$dir/copies/*" \
    cp --reflink=always "$long" "$dir/copies/whole"
  local size piece args=()
  size=$(stat -c %s "$long")
  piece=$(( (size + 29) / 30 ))
  for ((i = 0; i < 30; i++)); do
    local at=$((i * piece)) n=$piece
    (( at + n > size )) && n=$((size - at))
    args+=("$dir/copies/$i" "$at" "$n")
  done
  row "share_bench, 30 stretches in step" "$dir" "$dir/copies/*" "$share" "$long" "${args[@]}"
  rm -f "$dir/slice.bin" "$src" "$long"
}

# A file system of the given type in a sparse file, mounted on a loop device; false with the
# reason printed when that cannot be had.
mount_image() { # type mount-point
  local type=$1 mnt=$2 img=$images/$1.img
  if [ "$(id -u)" -ne 0 ]; then echo "$type: skipped, mounting a loop image needs root"; return 1; fi
  command -v "mkfs.$type" >/dev/null || { echo "$type: skipped, no mkfs.$type"; return 1; }
  truncate -s 2G "$img"
  "mkfs.$type" -q -f "$img" >/dev/null 2>&1 || { echo "$type: skipped, mkfs.$type failed"; return 1; }
  mkdir -p "$mnt"
  mount -o loop "$img" "$mnt" 2>/dev/null || { echo "$type: skipped, no loop device could be mounted"; rmdir "$mnt"; return 1; }
  mounted+=("$mnt")
}

echo "30-minute CBR 128 kbit/s file, $(stat -c %s "$cbr") bytes; $runs runs each"
for type in xfs btrfs; do
  if mount_image "$type" "$images/$type"; then
    measure "$images/$type" "$type loop image"
  fi
done
measure "$work/ordinary" "the work folder's file system"
