#!/usr/bin/env bash
# Joining against cutting: the two halves of a 30-minute CBR file joined (half a second
# removed between them: one re-encoded seam) beside one exact cut of the whole file (aim: at
# most 1.5x), and the peak memory of each.
# Usage: bench/join.sh [path/to/tessary-cut]   (BENCH_DIR=folder keeps the made MP3;
#   BENCH_RUNS=n runs each)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-$here/../build/bin/tessary-cut}
[ -x "$tool" ] || { echo "bench: no tessary-cut at $tool (build it first)" >&2; exit 1; }
runs=${BENCH_RUNS:-5}
. "$here/cbr30.sh"

join_cmd="$tool join $cbr --keep 0-15:00,15:00.5- --no-tag -o $work/joined.mp3"
cut_cmd="$tool cut $cbr --no-tag -o $work/whole.mp3"
hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/join.json" --style none \
  --prepare "rm -f $work/joined.mp3 $work/whole.mp3" "$join_cmd" "$cut_cmd" >/dev/null
read -r t_join t_cut < <(python3 -c '
import json,sys
r = json.load(open(sys.argv[1]))["results"]
print(" ".join("%.4f" % x["min"] for x in r))' "$work/join.json")
rss() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}'; }

echo
echo "30-minute CBR 128 kbit/s file, $(stat -c %s "$cbr") bytes; best of $runs runs"
printf '%-52s %8.1f ms\n' "join of its two halves (one seam), exact" "$(python3 -c "print($t_join*1000)")"
printf '%-52s %8.1f ms\n' "one exact cut of the whole file" "$(python3 -c "print($t_cut*1000)")"
echo "join / cut: $(python3 -c "print('%.2f' % ($t_join / $t_cut))")x (aim: at most 1.5x)"
echo "peak memory: join $(rss $join_cmd) KiB; cut $(rss $cut_cmd) KiB"
