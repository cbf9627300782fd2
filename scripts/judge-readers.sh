#!/usr/bin/env bash
# Judges how the readers users check files with read tessary-cut's exact cuts: mediainfo,
# exiftool, GStreamer's discoverer and mutagen, over files made by lame (CBR with and
# without the LAME tag, VBR, 8 kHz MPEG 2.5) and by ffmpeg (CBR, VBR). Prints a row a file
# and every failed check. Run by hand (needs lame, ffmpeg, mediainfo, exiftool,
# gst-discoverer-1.0 and python3-mutagen); not part of the tests.
# Usage: scripts/judge-readers.sh [--only REGEX] [--keep FOLDER] [--tool path/to/tessary-cut]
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
for t in lame ffmpeg mediainfo exiftool gst-discoverer-1.0; do
  command -v $t >/dev/null || { echo "judge: $t is missing" >&2; exit 1; }
done
/usr/bin/python3 -c 'import mutagen' 2>/dev/null || { echo "judge: python3-mutagen is missing" >&2; exit 1; }
exec /usr/bin/python3 "$here/judge_readers.py" --tool "$tool" "${args[@]}"
