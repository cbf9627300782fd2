# Sourced by the benches that time tessary-cut on a 30-minute CBR file: checks the programs
# they need, sets work (BENCH_DIR, kept, or a temporary folder) and makes $work/cbr30.mp3
# (CBR 128 kbit/s, 44.1 kHz stereo) once, as cbr.
for t in lame ffmpeg hyperfine python3; do
  command -v $t >/dev/null || { echo "bench: needs $t (apt-get install lame ffmpeg hyperfine python3)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "bench: needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

if [ -n "${BENCH_DIR:-}" ]; then
  work=$BENCH_DIR; mkdir -p "$work"
else
  work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fi
cbr=$work/cbr30.mp3
if [ ! -s "$cbr" ]; then
  echo "bench: encoding cbr30.mp3 (30 minutes)..."
  ffmpeg -v error -f lavfi \
    -i "aevalsrc='0.3*sin(2*PI*(300+200*sin(t/13))*t)*(0.6+0.4*sin(t/5))+0.05*(random(0)-0.5)':s=44100:d=1800" \
    -ac 2 -f wav - | lame --quiet -b 128 - "$cbr.part"
  mv "$cbr.part" "$cbr"
fi
