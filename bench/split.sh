#!/usr/bin/env bash
# Splitting against cutting: a 30-minute CBR file split into 30 pieces (--every 1:00) beside
# one exact cut of the whole file (aim: at most 2x), the silence scan of that file beside the
# loudness envelope (aim: at most 2x), and peak memory of the split on the 30-minute file
# and on a file three times as long cut into three times as many pieces (aim: the same).
# Usage: bench/split.sh [path/to/tessary-cut [path/to/envelope_bench]]
#   (BENCH_DIR=folder keeps the made MP3s; BENCH_RUNS=n runs each)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-$here/../build/bin/tessary-cut}
[ -x "$tool" ] || { echo "bench: no tessary-cut at $tool (build it first)" >&2; exit 1; }
envelope=${2:-$(dirname "$tool")/envelope_bench}
runs=${BENCH_RUNS:-5}
. "$here/cbr30.sh"
# Three times as long: the frames after the header frame repeated.
long=$work/cbr90.mp3
repeated_cbr 3 "$long"

mkdir -p "$work/pieces" "$work/pieces90"
split_cmd="$tool split $cbr --output-dir $work/pieces --every 1:00 --no-tag --overwrite"
cut_cmd="$tool cut $cbr --no-tag -o $work/whole.mp3"
hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/split.json" --style none \
  --prepare "rm -f $work/pieces/*.mp3 $work/whole.mp3" \
  "$split_cmd" "$cut_cmd" >/dev/null
scan_cmd="$tool split $cbr --output-dir $work/pieces --silence --no-tag --overwrite"
hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/scan.json" --style none "$scan_cmd" >/dev/null

best() { python3 -c '
import json,sys
r = json.load(open(sys.argv[1]))["results"]
print(" ".join("%.4f" % x["min"] for x in r))' "$1"; }
read -r t_split t_cut < <(best "$work/split.json")
read -r t_scan < <(best "$work/scan.json")
rss() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}'; }
rss_split=$(rss $split_cmd)
rss_split90=$(rss "$tool" split "$long" --output-dir "$work/pieces90" --every 1:00 --no-tag --overwrite)
rss_scan=$(rss $scan_cmd)
pieces=$($scan_cmd | python3 -c 'import json,sys; print(len(json.load(sys.stdin)["pieces"]))')

echo
echo "30-minute CBR 128 kbit/s file, $(stat -c %s "$cbr") bytes; best of $runs runs"
printf '%-52s %8.1f ms\n' "split into 30 pieces (--every 1:00), exact" "$(python3 -c "print($t_split*1000)")"
printf '%-52s %8.1f ms\n' "one exact cut of the whole file" "$(python3 -c "print($t_cut*1000)")"
echo "split / cut: $(python3 -c "print('%.2f' % ($t_split / $t_cut))")x (aim: at most 2x)"
printf '%-52s %8.1f ms (%s pieces)\n' "split at silences (decode, scan, write)" "$(python3 -c "print($t_scan*1000)")" "$pieces"
echo "peak memory: split 30 min / 30 pieces $rss_split KiB; 90 min / 90 pieces $rss_split90 KiB; silence scan $rss_scan KiB"
if [ -x "$envelope" ]; then
  echo "Loudness envelope of the same file (433 columns), to compare with the silence scan:"
  "$envelope" "$cbr" 433 "$runs"
fi
