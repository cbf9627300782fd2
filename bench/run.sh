#!/usr/bin/env bash
# Speed and memory of tessary-cut against plain tools, side by side:
#   cut of 15 minutes out of a 30-minute CBR file   vs  dd copying the same bytes
#     (the exact cut, the default, and the plain whole-frame cut)
#   info (exact length) on a 30-minute VBR file     vs  ffprobe's duration
#   peak memory of that cut (max RSS)
#   the loudness envelope (433 columns) of a 30-minute 320 kbit/s file (aim: below 1.5 s)
#   the same cut saved from an opened file, as the window saves it (no start, no analysis)
# Usage: bench/run.sh [path/to/tessary-cut [path/to/envelope_bench [path/to/save_bench]]]
#   (BENCH_DIR=folder keeps the made MP3s)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-$here/../build/bin/tessary-cut}
[ -x "$tool" ] || { echo "bench: no tessary-cut at $tool (build it first)" >&2; exit 1; }
envelope=${2:-$(dirname "$tool")/envelope_bench}
[ -x "$envelope" ] || { echo "bench: no envelope_bench at $envelope (build it first)" >&2; exit 1; }
save=${3:-$(dirname "$tool")/save_bench}
[ -x "$save" ] || { echo "bench: no save_bench at $save (build it first)" >&2; exit 1; }
runs=${BENCH_RUNS:-5}

# The bench's own tools; installed only when missing.
need=()
command -v lame >/dev/null || need+=(lame)
command -v ffprobe >/dev/null || need+=(ffmpeg)
command -v hyperfine >/dev/null || need+=(hyperfine)
[ -x /usr/bin/time ] || need+=(time)
command -v python3 >/dev/null || need+=(python3)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "bench: installing ${need[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

if [ -n "${BENCH_DIR:-}" ]; then
  work=$BENCH_DIR; mkdir -p "$work"
else
  work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fi
cbr=$work/cbr30.mp3
vbr=$work/vbr30.mp3
cbr320=$work/cbr320_30.mp3

# 30 minutes of a tone that wanders in pitch and level with some noise, so that VBR
# frames really vary.
make_mp3() { # lame options..., output
  local out=${*: -1}
  [ -s "$out" ] && return
  echo "bench: encoding $(basename "$out") (30 minutes)..."
  ffmpeg -v error -f lavfi \
    -i "aevalsrc='0.3*sin(2*PI*(300+200*sin(t/13))*t)*(0.6+0.4*sin(t/5))+0.05*(random(0)-0.5)':s=44100:d=1800" \
    -ac 2 -f wav - | lame --quiet "${@:1:$#-1}" - "$out.part"
  mv "$out.part" "$out"
}
make_mp3 -b 128 "$cbr"
make_mp3 -V 4 "$vbr"
make_mp3 -b 320 "$cbr320"

json_field() { python3 -c 'import json,sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }

# The cut: 15 minutes from 7:30 (in milliseconds, which the tool and save_bench both take).
cut_start=450000
cut_end=1350000
cut_args=(cut "$cbr" --start "$cut_start" --end "$cut_end" --no-tag)
plain_args=("${cut_args[@]}" --plain)
cut_json=$("$tool" "${cut_args[@]}" -o "$work/cut.mp3")
cut_bytes=$(json_field bytes <<<"$cut_json")
cut_ms=$(json_field durationMs <<<"$cut_json")
# dd copies as many bytes from the same place: the exact cut ends in the source's own
# frames, found by its last 4096 bytes.
skip=$(python3 - "$cbr" "$work/cut.mp3" <<'PY'
import os, sys
src = open(sys.argv[1], 'rb').read()
cut = open(sys.argv[2], 'rb').read()
tail = cut[-4096:]
print(max(0, src.find(tail) + len(tail) - len(cut)))
PY
)

mean() { # hyperfine json -> "mean ± sd ms; best ms"
  python3 -c '
import json,sys
r = json.load(open(sys.argv[1]))["results"]
for x in r: print("%.1f ± %.1f; %.1f ms" % (x["mean"]*1000, x["stddev"]*1000, x["min"]*1000))' "$1"
}
# The best run of each command: on a shared machine the least disturbed one.
means() { python3 -c '
import json,sys
r = json.load(open(sys.argv[1]))["results"]
print(" ".join("%.6f" % x["min"] for x in r))' "$1"; }

# Each run writes a new file, as a cut usually does: freeing the file a run before left
# is no part of the copy.
hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/cut.json" --style none \
  --prepare "rm -f $work/cut.mp3 $work/dd.out $work/plain.mp3" \
  "$tool ${cut_args[*]} -o $work/cut.mp3" \
  "dd if=$cbr of=$work/dd.out bs=1M skip=$skip count=$cut_bytes iflag=skip_bytes,count_bytes status=none" \
  "dd if=$cbr of=$work/dd.out bs=1M skip=$skip count=$cut_bytes iflag=skip_bytes,count_bytes conv=fsync status=none" \
  "$tool ${plain_args[*]} -o $work/plain.mp3" \
  >/dev/null
hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/info.json" --style none \
  "$tool info $vbr" \
  "ffprobe -v error -show_entries format=duration -of csv=p=0 $vbr" \
  "$tool info $cbr" \
  >/dev/null

read -r save_mean save_best < <("$save" "$cbr" "$cut_start" "$cut_end" "$work/save.mp3" "$runs")

readarray -t cut_times < <(mean "$work/cut.json")
readarray -t info_times < <(mean "$work/info.json")
read -r t_cut t_dd t_ddsync t_plain < <(means "$work/cut.json")
read -r t_info t_ffprobe t_info_cbr < <(means "$work/info.json")

info_ms=$("$tool" info "$vbr" | json_field durationMs)
ffprobe_s=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$vbr")
frames_s=$(ffprobe -v error -count_packets -select_streams a:0 \
  -show_entries stream=nb_read_packets -of default=nw=1:nk=1 "$vbr")

rss() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}'; }
rss_cut=$(rss "$tool" "${cut_args[@]}" -o "$work/cut.mp3")
rss_plain=$(rss "$tool" "${plain_args[@]}" -o "$work/plain.mp3")
rss_dd=$(rss dd if="$cbr" of="$work/dd.out" bs=1M skip="$skip" count="$cut_bytes" iflag=skip_bytes,count_bytes status=none)
rss_info=$(rss "$tool" info "$vbr")
rss_ffprobe=$(rss ffprobe -v error -show_entries format=duration "$vbr")

# Memory whatever the size: a 1 GB file (the CBR file's frames 36 times over, its header
# frame once) analysed and cut in half exactly.
big=$work/big.mp3
if [ ! -s "$big" ]; then
  python3 - "$cbr" "$big" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
first = 417 + ((data[2] >> 1) & 1)  # the header frame of a 128 kbit/s 44.1 kHz file
with open(sys.argv[2], 'wb') as out:
    out.write(data)
    for _ in range(35):
        out.write(data[first:])
PY
fi
# The last minute of a long file costs about what its first does: the cut starts its walk
# at the frame index's mark before it, not at the first frame.
big_ms=$("$tool" info "$big" | json_field durationMs)
hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/ends.json" --style none \
  --prepare "rm -f $work/end.mp3" \
  "$tool cut $big --start 0 --end 60000 --no-tag -o $work/end.mp3" \
  "$tool cut $big --start $((big_ms - 60000)) --end $big_ms --no-tag -o $work/end.mp3" \
  >/dev/null
read -r t_first t_last < <(means "$work/ends.json")
rss_big_info=$(rss "$tool" info "$big")
rss_big_cut=$(rss "$tool" cut "$big" --start 0 --end 32400000 --no-tag -o "$work/bigcut.mp3")
rm -f "$work/bigcut.mp3"

size() { stat -c %s "$1"; }
ratio() { python3 -c "print('%.2f' % ($1 / $2))"; }
mib() { python3 -c "print('%.1f MiB' % ($1 / 1024))"; }

echo
echo "Files: CBR 128 kbit/s $(size "$cbr") bytes, VBR -V4 $(size "$vbr") bytes, 30 minutes each"
echo "Cut: 15 minutes from 7:30, $cut_bytes bytes, ${cut_ms} ms written; $runs runs each"
printf '%-44s %-28s %s\n' "measure" "time (mean ± sd; best)" "peak memory"
printf '%-44s %-28s %s\n' "tessary-cut cut (15 min, exact)" "${cut_times[0]}" "$(mib "$rss_cut")"
printf '%-44s %-28s %s\n' "tessary-cut cut --plain (15 min)" "${cut_times[3]}" "$(mib "$rss_plain")"
printf '%-44s %-28s %s\n' "the window's save of the opened file (exact)" "$save_mean; $save_best ms" ""
printf '%-44s %-28s %s\n' "dd, same bytes" "${cut_times[1]}" "$(mib "$rss_dd")"
printf '%-44s %-28s %s\n' "dd, same bytes, conv=fsync" "${cut_times[2]}" ""
printf '%-44s %-28s %s\n' "tessary-cut info (VBR, exact length)" "${info_times[0]}" "$(mib "$rss_info")"
printf '%-44s %-28s %s\n' "ffprobe duration (VBR)" "${info_times[1]}" "$(mib "$rss_ffprobe")"
printf '%-44s %-28s %s\n' "tessary-cut info (CBR, exact length)" "${info_times[2]}" ""
echo
echo "Ratios of the best runs:"
echo "cut / dd: $(ratio "$t_cut" "$t_dd")x (aim: within 2x); cut / dd with fsync: $(ratio "$t_cut" "$t_ddsync")x (aim: within 1.2x)"
echo "plain cut / dd with fsync: $(ratio "$t_plain" "$t_ddsync")x"
echo "the window's save / dd with fsync: $(ratio "$save_best / 1000" "$t_ddsync")x (aim: within 1.2x; the command line adds its start and the analysis, a walk of the whole source)"
echo "info / ffprobe: $(ratio "$t_info" "$t_ffprobe")x (aim: below 1)"
echo "lengths of the VBR file: tessary-cut ${info_ms} ms; ffprobe ${ffprobe_s} s; $frames_s frames counted"
echo "peak memory of the cut: $(mib "$rss_cut") (aim: below 24 MiB)"
echo "exact cut of one minute of the $((big_ms / 3600000))-hour file: the last / the first: $(ratio "$t_last" "$t_first")x (aim: within 1.5x)"
echo "peak memory on a $(size "$big")-byte file: info $(mib "$rss_big_info"), exact cut of half $(mib "$rss_big_cut") (aim: as on the 30-minute file)"
echo
echo "Loudness envelope, 30-minute CBR 320 kbit/s file ($(size "$cbr320") bytes; aim: below 1.5 s):"
"$envelope" "$cbr320" 433 "$runs"
