#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a while:
#   fuzz_analyse  the engine's analysis of arbitrary bytes
#   fuzz_walk     analysis plus a segment save (frame walk, tag, safe output)
#   fuzz_text     GBK tag texts, byte cutting, track numbers, time arguments, JSON strings
# Usage: fuzz/run.sh [seconds per target, default 60] [targets...]
# FUZZ_OUT (default /tmp/tessary-fuzz) keeps the binaries, corpora and crash files.
# Not part of the normal build. A crashing input belongs in tests/fixtures/fuzz/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_analyse fuzz_walk fuzz_text)
out=${FUZZ_OUT:-/tmp/tessary-fuzz}
mkdir -p "$out/bin" "$out/crashes"

if ! command -v clang++ >/dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang
fi

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root/engine" -I"$root/cli")
engine_sources=("$root"/engine/*.cpp)

build() { # target, sources...
  local target=$1; shift
  echo "fuzz: building $target"
  clang++ "${flags[@]}" "$@" -o "$out/bin/$target"
}

status=0
for target in "${targets[@]}"; do
  case $target in
    fuzz_analyse) build "$target" "$here/FuzzAnalyse.cpp" "${engine_sources[@]}" ;;
    fuzz_walk) build "$target" "$here/FuzzWalk.cpp" "${engine_sources[@]}" ;;
    fuzz_text) build "$target" "$here/FuzzText.cpp" "$root/cli/Json.cpp" "$root/cli/TimeArg.cpp" \
                 "${engine_sources[@]}" ;;
    *) echo "fuzz: unknown target $target" >&2; exit 2 ;;
  esac
  corpus=$out/corpus/$target
  mkdir -p "$corpus"
  # Real encoder output as the starting point (the walk's first five bytes pick the range).
  if [ "$target" != fuzz_text ]; then
    for f in "$root"/tests/fixtures/*.mp3 "$root"/tests/fixtures/*.mp2 "$root"/tests/fixtures/fuzz/*; do
      [ -f "$f" ] || continue
      if [ "$target" = fuzz_walk ]; then
        { printf '\x03\xe8\x07\xd0\x01'; cat "$f"; } > "$corpus/seed-$(basename "$f")"
      else
        cp "$f" "$corpus/seed-$(basename "$f")"
      fi
    done
  fi
  echo "fuzz: running $target for $seconds s"
  if ! (cd "$out" && "$out/bin/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
          -rss_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$out/crashes/$target-" \
          "$corpus" 2>&1 | tail -n 25); then
    status=1
  fi
  if ls "$out/crashes/$target-"* >/dev/null 2>&1; then
    echo "fuzz: $target FOUND PROBLEMS: $(ls "$out/crashes/$target-"*)"
    status=1
  fi
done
exit $status
