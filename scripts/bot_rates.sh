#!/usr/bin/env bash
# How far the bot gets: SEEDS seeded headless runs of MINUTES of game time
# each (default 100 and 30), at most JOBS at once (default 4), and the
# share of the runs whose first life passes level 10, 20 and 30 (a run
# passes a level when the next one starts). A run that dies goes back to
# the main menu and plays again; only its first life counts.
#   scripts/bot_rates.sh [SEEDS] [MINUTES] [JOBS]
# Settings: ARENA (default build/release/arena), BOT_RATES_OUT (a folder
# that keeps every run's log; by default a temporary one, removed).
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-100}"
minutes="${2:-30}"
jobs="${3:-4}"
arena="${ARENA:-build/release/arena}"
out="${BOT_RATES_OUT:-$(mktemp -d)}"
mkdir -p "$out"
[ -x "$arena" ] || { echo "bot_rates: build $arena first (cmake --build --preset release)" >&2; exit 1; }
seconds=$((minutes * 60))
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c \
  "'$arena' --headless --bot --seed {} --seconds $seconds --log '$out/{}.log' 2> '$out/{}.err' || echo 'bot_rates: seed {} failed' >&2"
python3 - "$out" "$seeds" "$minutes" <<'PY'
import os, re, sys
out, seeds, minutes = sys.argv[1], int(sys.argv[2]), sys.argv[3]
level_line = re.compile(r"^Level increased: (\d+) ")
firsts, errors = [], 0
for seed in range(1, seeds + 1):
    reached = 0
    with open(os.path.join(out, f"{seed}.log"), errors="replace") as f:
        for line in f:
            m = level_line.match(line)
            if m:
                reached = max(reached, int(m.group(1)))
            elif line.rstrip("\n") == "Player life<0":
                break
    firsts.append(reached)
    with open(os.path.join(out, f"{seed}.err"), errors="replace") as f:
        errors += sum(1 for l in f if l.startswith("error:"))
firsts.sort()
def share(level):
    return 100.0 * sum(1 for r in firsts if r > level) / len(firsts)
print(f"bot_rates: {seeds} seeds x {minutes} minutes of game time; the first life of each run")
for level in (10, 20, 30):
    print(f"bot_rates: passed level {level}: {share(level):.0f}%")
print(f"bot_rates: level reached: median {firsts[len(firsts) // 2]}, highest {firsts[-1]}, lowest {firsts[0]}")
print(f"bot_rates: platform errors: {errors}")
PY
[ -n "${BOT_RATES_OUT:-}" ] || rm -rf "$out"
