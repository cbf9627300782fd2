#!/usr/bin/env bash
# Judges the joins of tessary-cut with outside decoders (mpg123 and ffmpeg) over files made
# by lame and by ffmpeg (libmp3lame) at every MPEG sample rate, mono and stereo, CBR and VBR.
# Prints every case that fails and the seams' signal-to-error (worst and median).
# Run by hand (needs lame, ffmpeg, mpg123 and python3-mutagen); not part of the tests.
# Usage: scripts/judge-joins.sh [--set quick|full] [--only REGEX] [--keep FOLDER]
#                               [--tool path/to/tessary-cut]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$here/../build/bin/tessary-cut
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --tool) tool=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
[ -x "$tool" ] || { echo "judge: no tessary-cut at $tool (build it first)" >&2; exit 1; }
for t in lame ffmpeg mpg123; do
  command -v $t >/dev/null || { echo "judge: $t is missing" >&2; exit 1; }
done
/usr/bin/python3 -c 'import mutagen' 2>/dev/null || { echo "judge: python3-mutagen is missing" >&2; exit 1; }
exec /usr/bin/python3 "$here/judge_joins.py" --tool "$tool" "${args[@]}"
