#!/usr/bin/env bash
# CPU per frame of the window with SDL's software renderer: the bot plays
# from the main menu under Xvfb for SHORT and for LONG frames (fixed steps,
# no waiting for the display), and the difference of the two runs' CPU time
# (perf's task-clock of the game's process) over LONG - SHORT frames is what
# a frame costs, without the start-up. Xvfb's own work is not counted.
#
#   bash bench/window_cpu.sh [ARENA] [SIZES] [SHORT] [LONG]
#   bash bench/window_cpu.sh build/release/arena "1280x720 720x1280" 60 660
set -euo pipefail
bin=${1:-build/release/arena}
sizes=${2:-1280x720 720x1280}
short=${3:-60}
long=${4:-660}

cpu_ms() {  # size frames
  local w=${1%x*} h=${1#*x}
  SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 ${w}x${h}x24" \
    perf stat -x, -e task-clock "$bin" --play --bot --seed 7 --frames "$2" --size "$1" --log /dev/null 2>&1 >/dev/null |
    awk -F, '/task-clock/ {print $1}'
}

for size in $sizes; do
  a=$(cpu_ms "$size" "$short")
  b=$(cpu_ms "$size" "$long")
  printf "%-10s %6.2f ms of CPU a frame (%d frames: %.0f ms, %d frames: %.0f ms)\n" "$size" \
    "$(echo "($b - $a) / ($long - $short)" | bc -l)" "$short" "$a" "$long" "$b"
done
