#!/usr/bin/env bash
# Runs the engine (with the exact cut and the levels), player, command-line, join and tag tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own; only those
# programs are built, so that CI stays well within its time on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-sanitize -G Ninja -DTESSARY_TESTS=ON -DTESSARY_SANITIZE=ON "${launcher[@]}"
cmake --build build-sanitize -j "$(nproc)" --target engine_tests exact_tests levels_tests player_tests cli_tests seams_tests id3v2_tests tessary-cut
# Leaks are checked in our code; the sound and window libraries keep allocations for the
# process's life, which are not ours to free.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for tests in engine_tests exact_tests levels_tests player_tests cli_tests seams_tests id3v2_tests; do
  echo "sanitizers: $tests"
  build-sanitize/bin/$tests --gtest_brief=1
done
