#!/usr/bin/env bash
# Configures a clang build with -DTESSARY_FUZZ=ON (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer), builds the fuzz targets and runs each for a while:
#   fuzz_analyse  the engine's analysis of arbitrary bytes
#   fuzz_walk     analysis plus a plain or exact segment save (frame walk, tag, safe output)
#   fuzz_player   the player's open: libmpg123 over our reader, a seek and a read
#   fuzz_text     GBK tag texts, byte cutting, track numbers, time arguments, JSON strings
#   fuzz_cue      cue sheets in any encoding read, their pieces planned and written back
#                 (seeded from fuzz/seeds/cue/)
#   fuzz_join     analysis plus a join of two or three ranges, the output analysed anew
# Usage: fuzz/run.sh [seconds per target, default 60] [targets...]
# FUZZ_OUT (default /tmp/tessary-fuzz) keeps the build, corpora and crash files.
# Not part of the normal build. A crashing input belongs in tests/fixtures/fuzz/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_analyse fuzz_walk fuzz_player fuzz_text fuzz_cue fuzz_join)
out=${FUZZ_OUT:-/tmp/tessary-fuzz}
mkdir -p "$out/crashes"

if ! command -v clang++ >/dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$out/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTESSARY_FUZZ=ON \
  "${launcher[@]}" >/dev/null
echo "fuzz: building ${targets[*]}"
cmake --build "$out/build" --target "${targets[@]}"
bin=$out/build/bin

status=0
for target in "${targets[@]}"; do
  corpus=$out/corpus/$target
  mkdir -p "$corpus"
  # Real encoder output as the starting point (the walk's first five bytes pick the range,
  # the join's first thirteen its ranges: exact, three of them, both tags).
  seeds=()
  case $target in
    fuzz_text) ;;
    fuzz_cue) seeds=("$here/seeds/cue") ;;
    *)
      for f in "$root"/tests/fixtures/*.mp3 "$root"/tests/fixtures/*.mp2 "$root"/tests/fixtures/fuzz/*; do
        [ -f "$f" ] || continue
        case $target in
          fuzz_walk) { printf '\x03\xe8\x07\xd0\x01'; cat "$f"; } > "$corpus/seed-$(basename "$f")" ;;
          fuzz_join)
            { printf '\x0f\x10\x00\x30\x00\x50\x00\x70\x00\x90\x00\xd0\x00'; cat "$f"; } \
              > "$corpus/seed-$(basename "$f")" ;;
          *) cp "$f" "$corpus/seed-$(basename "$f")" ;;
        esac
      done ;;
  esac
  echo "fuzz: running $target for $seconds s"
  if ! (cd "$out" && "$bin/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
          -rss_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$out/crashes/$target-" \
          "$corpus" "${seeds[@]}" 2>&1 | tail -n 25); then
    status=1
  fi
  if ls "$out/crashes/$target-"* >/dev/null 2>&1; then
    echo "fuzz: $target FOUND PROBLEMS: $(ls "$out/crashes/$target-"*)"
    status=1
  fi
done
exit $status
