#!/usr/bin/env bash
# The soak: for MINUTES of wall time the bot plays headless runs under
# AddressSanitizer and UndefinedBehaviorSanitizer with leak checking, over
# several seeds and the start levels 1, 10, 20 and 30, and prints the levels
# reached, deaths, bosses beaten, purchases, platform errors and sanitizer
# reports. Fails on any crash, hang, sanitizer report or "error:" line.
#   scripts/soak.sh MINUTES
# It builds `arena` in the asan preset's build (the one the asan tests use),
# and in the release build, which replays the runs that met a trader (to
# read what was bought) many times faster and must log the same lines.
# Settings: SOAK_JOBS, SOAK_RUN_SECONDS, SOAK_SEED, SOAK_LEVELS, SOAK_OUT
# (see scripts/soak.py).
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:?usage: scripts/soak.sh MINUTES}"
cmake --preset asan > /dev/null
cmake --build --preset asan --target arena
cmake --preset release > /dev/null
cmake --build --preset release --target arena
# Leaks are reported at each run's exit; any report ends the run with an error code.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec python3 scripts/soak.py "$minutes" build/asan/arena build/release/arena
