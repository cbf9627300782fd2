#!/usr/bin/env bash
# Opening (info) and cutting (cut) a file whose frames stand on both sides of 1 GB of zeros,
# and one whose audio begins after 1 GB of zeros, beside reading the same file with cat from
# the page cache. Every pass over a file goes through a buffer and scans for the next sync
# byte, so the tool should take about what cat takes.
# Usage: bench/junk.sh [path/to/tessary-cut]   (BENCH_JUNK_MB: megabytes of zeros, 1024)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-$here/../build/bin/tessary-cut}
[ -x "$tool" ] || { echo "bench: no tessary-cut at $tool (build it first)" >&2; exit 1; }
mb=${BENCH_JUNK_MB:-1024}
work=$(mktemp -d "${TMPDIR:-/var/tmp}/tessary-junk-XXXXXX")
trap 'rm -rf "$work"' EXIT
song=$here/../tests/fixtures/cbr128_stereo_44k_notag.mp3

middle=$work/zeros-inside.mp3
front=$work/zeros-first.mp3
{ cat "$song"; head -c "${mb}M" /dev/zero; cat "$song"; } > "$middle"
{ head -c "${mb}M" /dev/zero; cat "$song"; } > "$front"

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

size=$(stat -c %s "$middle")
echo "files: $(basename "$middle") $size bytes (frames, ${mb} MiB of zeros, frames);"
echo "       $(basename "$front") $(stat -c %s "$front") bytes (${mb} MiB of zeros, then frames)"
printf '%-46s %s\n' "measure (best of 3, page cache warm)" "seconds"
printf '%-46s %s\n' "cat zeros-inside > /dev/null" "$(best cat "$middle")"
printf '%-46s %s\n' "tessary-cut info zeros-inside" "$(best "$tool" info "$middle")"
printf '%-46s %s\n' "tessary-cut cut zeros-inside (whole file)" "$(best "$tool" cut "$middle" --no-tag -o "$work/cut.mp3")"
printf '%-46s %s\n' "cat zeros-first > /dev/null" "$(best cat "$front")"
printf '%-46s %s\n' "tessary-cut info zeros-first" "$(best "$tool" info "$front")"
printf '%-46s %s\n' "tessary-cut cut zeros-first (whole file)" "$(best "$tool" cut "$front" --no-tag -o "$work/cut.mp3")"
"$tool" info "$middle" | python3 -c 'import json,sys; d=json.load(sys.stdin); print("zeros-inside: durationMs", d["durationMs"], "zeroPadding", d["zeroPadding"])'
"$tool" info "$front" | python3 -c 'import json,sys; d=json.load(sys.stdin); print("zeros-first:  durationMs", d["durationMs"], "zeroPadding", d["zeroPadding"])'
