#!/usr/bin/env bash
# Instructions per step under callgrind: a repeatable figure (the same
# binary, inputs and environment give the same count, whatever else the
# machine is doing). Counts only the timed steps (bench::RunSteps and
# bench::RunRawSteps), after the scene is built and warmed up.
#
#   bash bench/callgrind.sh [BENCH_BINARY] [STEPS]
set -euo pipefail
bin=${1:-build/release/arena_bench}
steps=${2:-120}
out=$(mktemp -d)
printf "%-12s %18s %18s %10s\n" "(N, M)" "frame instr/step" "raw instr/step" "ratio"
for size in 10 100 500 1000; do
  for kind in frame raw; do
    fn=RunSteps; [ "$kind" = raw ] && fn=RunRawSteps
    valgrind --tool=callgrind --callgrind-out-file="$out/$kind.$size" --collect-atstart=no \
      --toggle-collect="bench::$fn*" "$bin" --steps "$kind" "$size" "$size" "$steps" > /dev/null 2>&1
  done
  f=$(callgrind_annotate "$out/frame.$size" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  r=$(callgrind_annotate "$out/raw.$size" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  printf "%-12s %18d %18d %10.2f\n" "($size, $size)" $((f / steps)) $((r / steps)) "$(echo "$f / $r" | bc -l)"
done
rm -rf "$out"
