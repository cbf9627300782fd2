#!/usr/bin/env bash
# The loudness of a 30-minute CBR file beside plain libmpg123 decoding of it (aim: at most
# 1.5x). Usage: bench/loudness.sh [path/to/loudness_bench]
#   (BENCH_DIR=folder keeps the made MP3; BENCH_RUNS=n runs each)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../build/bin/loudness_bench}
[ -x "$bench" ] || { echo "bench: no loudness_bench at $bench (build it first)" >&2; exit 1; }
. "$here/cbr30.sh"
"$bench" "$cbr" "${BENCH_RUNS:-3}"
