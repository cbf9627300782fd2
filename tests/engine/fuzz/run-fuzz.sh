#!/usr/bin/env bash
# Fuzzes the engine's analysis, cut and text helpers with libFuzzer under AddressSanitizer
# and UndefinedBehaviorSanitizer. Usage: run-fuzz.sh [seconds] (default 60).
# Needs clang (Debian's clang package carries libFuzzer).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
seconds=${1:-60}
work=${FUZZ_WORK:-/tmp/tessary-engine-fuzz}
mkdir -p "$work/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/engine" "$here/FuzzEngine.cpp" "$root"/engine/*.cpp -o "$work/fuzz-engine"
# Seeds: the encoder fixtures, each behind four bytes choosing a cut of 1 to 2 seconds.
for f in "$root"/tests/fixtures/*.mp3 "$root"/tests/fixtures/*.mp2; do
  { printf '\x00\x64\x00\x64'; head -c 20000 "$f"; } > "$work/corpus/$(basename "$f")"
done
"$work/fuzz-engine" -max_total_time="$seconds" -max_len=30000 -timeout=10 -rss_limit_mb=512 \
  "$work/corpus"
