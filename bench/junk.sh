#!/usr/bin/env bash
# Opening (info) and cutting (cut) a file whose frames stand on both sides of 1 GB of junk,
# and one whose audio begins after 1 GB of junk, beside reading the same file with cat from
# the page cache. The junk is zeros, then 0xFF bytes (sync bytes that start no frame). Every
# pass over a file goes through a buffer and steps over such runs a block at a time, so
# the tool should take about what cat takes.
# Usage: bench/junk.sh [path/to/tessary-cut]   (BENCH_JUNK_MB: megabytes of junk, 1024)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-$here/../build/bin/tessary-cut}
[ -x "$tool" ] || { echo "bench: no tessary-cut at $tool (build it first)" >&2; exit 1; }
mb=${BENCH_JUNK_MB:-1024}
work=$(mktemp -d "${TMPDIR:-/var/tmp}/tessary-junk-XXXXXX")
trap 'rm -rf "$work"' EXIT
song=$here/../tests/fixtures/cbr128_stereo_44k_notag.mp3

# Seconds of the best of three runs, the file read once before so it is in the page cache.
best() {
  cat "$middle" "$front" > /dev/null
  python3 - "$@" <<'PY'
import subprocess, sys, time
best = None
for _ in range(3):
    t = time.perf_counter()
    subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
    d = time.perf_counter() - t
    best = d if best is None else min(best, d)
print("%.3f" % best)
PY
}

for junk in zeros 0xff; do
  fill() { if [ "$junk" = zeros ]; then head -c "${mb}M" /dev/zero; else head -c "${mb}M" /dev/zero | tr '\0' '\377'; fi; }
  middle=$work/$junk-inside.mp3
  front=$work/$junk-first.mp3
  { cat "$song"; fill; cat "$song"; } > "$middle"
  { fill; cat "$song"; } > "$front"
  inside=$(basename "$middle" .mp3)
  first=$(basename "$front" .mp3)
  echo "files: $inside $(stat -c %s "$middle") bytes (frames, ${mb} MiB of $junk, frames);"
  echo "       $first $(stat -c %s "$front") bytes (${mb} MiB of $junk, then frames)"
  printf '%-46s %s\n' "measure (best of 3, page cache warm)" "seconds"
  printf '%-46s %s\n' "cat $inside > /dev/null" "$(best cat "$middle")"
  printf '%-46s %s\n' "tessary-cut info $inside" "$(best "$tool" info "$middle")"
  printf '%-46s %s\n' "tessary-cut cut $inside (whole file)" "$(best "$tool" cut "$middle" --no-tag -o "$work/cut.mp3")"
  printf '%-46s %s\n' "tessary-cut cut $inside --plain" "$(best "$tool" cut "$middle" --no-tag --plain -o "$work/cut.mp3")"
  printf '%-46s %s\n' "cat $first > /dev/null" "$(best cat "$front")"
  printf '%-46s %s\n' "tessary-cut info $first" "$(best "$tool" info "$front")"
  printf '%-46s %s\n' "tessary-cut cut $first (whole file)" "$(best "$tool" cut "$front" --no-tag -o "$work/cut.mp3")"
  for f in "$middle" "$front"; do
    "$tool" info "$f" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(sys.argv[1] + ": durationMs", d["durationMs"], "zeroPadding", d["zeroPadding"])' "$(basename "$f" .mp3)"
  done
  rm -f "$middle" "$front"
done
