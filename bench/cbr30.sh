# Sourced by the benches that time tessary-cut on a 30-minute CBR file: checks the programs
# they need, sets work (BENCH_DIR, kept, or a temporary folder) and makes $work/cbr30.mp3
# (CBR 128 kbit/s, 44.1 kHz stereo) once, as cbr. bench_needs, when set, names the programs
# to check instead of the usual ones.
for t in ${bench_needs:-lame ffmpeg hyperfine python3}; do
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

# Writes output, made once: the CBR file's header frame, then the frames after it times
# over, a file times as long.
repeated_cbr() { # times output
  [ -s "$2" ] && return
  python3 - "$cbr" "$2" "$1" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
first = 417 + ((data[2] >> 1) & 1)  # the header frame of a 128 kbit/s 44.1 kHz file
with open(sys.argv[2], 'wb') as out:
    out.write(data)
    for _ in range(int(sys.argv[3]) - 1):
        out.write(data[first:])
PY
}
