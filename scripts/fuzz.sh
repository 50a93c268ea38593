#!/usr/bin/env bash
# Fuzzes what the game reads from outside: one level-data file at a time
# (played when it loads; the controls file among them), input scripts and
# device scripts, each with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer for SECONDS seconds.
#
#   bash scripts/fuzz.sh 600
#
# Builds the small `fuzz` preset (clang; the engine, the game and the
# fuzz targets only). Each target starts from its seed corpus in
# tests/fuzz/corpus/<target>/ and keeps what it finds in build/fuzz/corpus/.
# A crash, a leak or a hang stops that target; its input is written to
# build/fuzz/findings/ and the script exits 1 once every target has run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: scripts/fuzz.sh SECONDS}"

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz

# The targets run side by side (each for SECONDS of wall time): on a small
# machine they share its cores, and the whole run takes SECONDS, not three
# times as long.
targets=(data_file input_script device_script)
pids=()
for target in "${targets[@]}"; do
  work="build/fuzz/corpus/$target"
  findings="build/fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz_$target" "$work" "tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
    -artifact_prefix="$findings/" -print_final_stats=1 2> "build/fuzz/$target.log" &
  pids+=($!)
done

found=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  echo "== fuzz_$target for ${seconds} s"
  if ! wait "${pids[$i]}"; then
    found=1
    echo "fuzz_$target found a problem:"
    tail -n 40 "build/fuzz/$target.log"
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|Done [0-9]+ runs" "build/fuzz/$target.log" || true
  fi
done
exit "$found"
