#!/usr/bin/env bash
# Instructions per step under callgrind: a repeatable figure (the same
# binary, inputs and environment give the same count, whatever else the
# machine is doing). Each run takes the same warm-up as the benchmark, then
# steps through the segments of windows.h; callgrind counts only what the
# benchmark times (the world's step of the frame, the whole step of a
# baseline: the bench toggles collection around it) and the bench writes one
# dump at the end of each segment, which give the windows: early = steps
# 61-180, long = 61-1860, steady = 1201-1800. The runs go side by side (JOBS at a time); the slowest,
# the frame at (1000, 1000), takes about a quarter of an hour.
#
#   bash bench/callgrind.sh [BENCH_BINARY] [SIZES] [JOBS]
#   bash bench/callgrind.sh build/release/arena_bench "10 100" 4
#   KINDS="frame raw" bash bench/callgrind.sh    (raw tp at (1000, 1000) alone takes most of an hour)
set -euo pipefail
bin=${1:-build/release/arena_bench}
sizes=${2:-10 100 500 1000}
jobs=${3:-$(nproc)}
kinds=${KINDS:-frame raw rawtp}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {  # kind size
  valgrind --tool=callgrind --callgrind-out-file="$out/$1.$2" --collect-atstart=no \
    "$bin" --steps "$1" "$2" "$2" > /dev/null 2>&1
}
export -f run
export bin out
for size in $sizes; do for kind in $kinds; do echo "$kind $size"; done; done |
  xargs -P "$jobs" -L 1 bash -c 'run "$0" "$1"'

# Instructions of segment k (1 = A ... 4 = D) of a run.
seg() { awk '/^totals:/ {print $2}' "$out/$1.$2.$3"; }
# early = A, steady = C, long = A + B + C + D, each per step.
windows() {
  local a b c d
  a=$(seg "$1" "$2" 1); b=$(seg "$1" "$2" 2); c=$(seg "$1" "$2" 3); d=$(seg "$1" "$2" 4)
  echo "$((a / 120)) $(((a + b + c + d) / 1800)) $((c / 600))"
}
printf "%-12s %-7s %14s %14s %14s\n" "(N, M)" "kind" "early/step" "long/step" "steady/step"
ratio() {  # label, numerator kind, denominator kind
  local n=$2 d=$3
  [[ " $kinds " == *" $n "* && " $kinds " == *" $d "* ]] || return 0
  eval "local ne=\$${n}_e nl=\$${n}_l ns=\$${n}_s de=\$${d}_e dl=\$${d}_l ds=\$${d}_s"
  printf "%-12s %-7s %14.2f %14.2f %14.2f\n" "" "$1" "$(echo "$ne / $de" | bc -l)" "$(echo "$nl / $dl" | bc -l)" \
    "$(echo "$ns / $ds" | bc -l)"
}
for size in $sizes; do
  for kind in $kinds; do
    read -r e l s <<< "$(windows "$kind" "$size")"
    printf "%-12s %-7s %14d %14d %14d\n" "($size, $size)" "$kind" "$e" "$l" "$s"
    eval "${kind}_e=$e ${kind}_l=$l ${kind}_s=$s"
  done
  ratio "f/raw" frame raw
  ratio "f/tp" frame rawtp
done
