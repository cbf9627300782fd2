#!/usr/bin/env bash
# Runs one of the outside judges (a Python script beside this one) over tessary-cut: takes
# the tool from --tool or the build folder, checks that the programs the judge reads files
# with are there and python3-mutagen too, and passes every other argument on.
# Usage: scripts/judge-run.sh JUDGE.py "PROGRAM..." [--tool path/to/tessary-cut] [ARG...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
judge=$1
programs=$2
shift 2
tool=$here/../build/bin/tessary-cut
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --tool) tool=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
[ -x "$tool" ] || { echo "judge: no tessary-cut at $tool (build it first)" >&2; exit 1; }
# The Debian package of each program whose package has another name.
package_of() {
  case $1 in
    gst-discoverer-1.0) echo gstreamer1.0-plugins-base-apps ;;
    exiftool) echo libimage-exiftool-perl ;;
    *) echo "$1" ;;
  esac
}
for t in $programs; do
  command -v "$t" >/dev/null || { echo "judge: $t is missing (Debian: apt-get install $(package_of "$t"))" >&2; exit 1; }
done
/usr/bin/python3 -c 'import mutagen' 2>/dev/null || { echo "judge: python3-mutagen is missing" >&2; exit 1; }
exec /usr/bin/python3 "$here/$judge" --tool "$tool" "${args[@]}"
