#!/usr/bin/env bash
# The window's smoke test: under a virtual display, opens the game's window,
# plays a few scripted seconds and checks the saved screenshots. Run by
# scripts/test.sh; needs xvfb-run (scripts/deps.sh installs it).
#   scripts/smoke.sh build/release/arena
set -euo pipefail
cd "$(dirname "$0")/.."
arena="${1:?usage: scripts/smoke.sh ARENA_BINARY}"
[ -x "$arena" ] || { echo "smoke: FAILED: no executable at $arena" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "smoke: FAILED: xvfb-run is missing (run scripts/deps.sh)" >&2; exit 1; }

# SMOKE_OUT=DIR keeps the screenshots and logs there to look at.
if [ -n "${SMOKE_OUT:-}" ]; then
  out="$SMOKE_OUT"
  mkdir -p "$out"
else
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
fi
# No sound card here: SDL's dummy driver still runs the mixer and every synthesised sound.
export SDL_AUDIODRIVER=dummy

# Checks a PNG: its size, and that it shows a picture: at least so many
# distinct colours, no single colour covering more than a share of it, and
# (optional 7th argument) no more than that share of near-black pixels: the
# void beyond the world. Standard library only.
check_png() {
  python3 - "$@" <<'PY'
import struct, sys, zlib
path, label = sys.argv[1], sys.argv[2]
width, height, min_colours, max_share = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), float(sys.argv[6])
max_dark = float(sys.argv[7]) if len(sys.argv) > 7 and sys.argv[7] else None
data = open(path, "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(f"smoke: FAILED: {label}: {path} is not a PNG")
pos, chunks = 8, {}
idat = b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, colour = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
if (w, h) != (width, height):
    sys.exit(f"smoke: FAILED: {label}: the picture is {w}x{h}, the window was {width}x{height}")
if depth != 8 or colour not in (2, 6):
    sys.exit(f"smoke: FAILED: {label}: unexpected PNG format (depth {depth}, colour type {colour})")
bpp = 3 if colour == 2 else 4
raw = zlib.decompress(idat)
stride = w * bpp
prev = bytearray(stride)
counts = {}
i = 0
for y in range(h):
    f = raw[i]; i += 1
    line = bytearray(raw[i:i + stride]); i += stride
    for x in range(stride):
        a = line[x - bpp] if x >= bpp else 0
        b = prev[x]
        c = prev[x - bpp] if x >= bpp else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    for x in range(0, stride, bpp * 2):  # every other pixel is plenty
        key = bytes(line[x:x + 3])
        counts[key] = counts.get(key, 0) + 1
    prev = line
total = sum(counts.values())
top = max(counts.values()) / total
dark = sum(n for key, n in counts.items() if max(key) < 32) / total
print(f"smoke: {label}: {w}x{h}, {len(counts)} distinct colours, the commonest covers {top:.0%}, near-black {dark:.1%}")
if len(counts) < min_colours or top > max_share:
    sys.exit(f"smoke: FAILED: {label}: the picture is blank or nearly so")
if max_dark is not None and dark > max_dark:
    sys.exit(f"smoke: FAILED: {label}: {dark:.1%} of it is near-black void (at most {max_dark:.0%})")
PY
}

run() {  # label, width, height, least colours, largest share of one colour, largest near-black share ("" any), arena arguments...
  local label="$1" w="$2" h="$3" min="$4" share="$5" dark="$6"
  shift 6
  local shot="$out/$label.png"
  # Each run keeps its preferences in a folder of its own, never the user's.
  if ! xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$arena" --size "${w}x${h}" --seed 7 --screenshot "$shot" \
       --prefs "$out/$label.prefs" --log "$out/$label.log" "$@" > "$out/$label.out" 2>&1; then
    echo "smoke: FAILED: $label: arena exited with an error:" >&2
    tail -n 20 "$out/$label.out" >&2
    exit 1
  fi
  [ -s "$shot" ] || { echo "smoke: FAILED: $label: no screenshot was written" >&2; exit 1; }
  check_png "$shot" "$label" "$w" "$h" "$min" "$share" "$dark"
}

# The game itself: the main menu, then a run that walks, shoots and swaps.
run menu 1280 720 8 0.98 "" --seconds 1
run level 1280 720 8 0.95 0.02 --play --seconds 4 --input tests/data/smoke_walk.json
run level-phone 720 1280 8 0.95 0.02 --play --seconds 2 --input tests/data/smoke_walk.json
# The arena's north-east corner, where the view reaches furthest past the
# walls: ground, not void, all the way to the screen's edges.
run corner 1280 720 8 0.95 0.02 --seconds 6.5 --input tests/data/smoke_corner.json
run corner-phone 720 1280 8 0.95 0.02 --seconds 6.5 --input tests/data/smoke_corner.json
# Every kind of drawing at once (sprites, tiled floors, texts, bars, buttons,
# on-screen controls), in a wide, a tall and a small window.
run showcase 1280 720 64 0.8 "" --data data/demo --scene Showcase --seconds 1
run showcase-phone 720 1280 64 0.8 "" --data data/demo --scene Showcase --seconds 1
run showcase-small 800 480 64 0.8 "" --data data/demo --scene Showcase --seconds 1
grep -q "Level increased: 1" "$out/level.log" || { echo "smoke: FAILED: level: the run did not start" >&2; exit 1; }
echo "smoke: level: the play button started a run (\"Level increased: 1\" in the log)"

# The on-screen joystick by touch and by mouse: recorded SDL finger and mouse
# events drag it, and the player must have walked that way (from the level's
# start at 7.5, -7.5).
steer() {  # label, device script, axis (0 x, 1 y), least distance walked
  local label="$1" script="$2" axis="$3" least="$4"
  if ! xvfb-run -a -s "-screen 0 1280x720x24" "$arena" --seed 7 --play --seconds 3 --devices "$script" \
       --prefs "$out/$label.prefs" --state "$out/$label.json" --log "$out/$label.log" > "$out/$label.out" 2>&1; then
    echo "smoke: FAILED: $label: arena exited with an error:" >&2
    tail -n 20 "$out/$label.out" >&2
    exit 1
  fi
  python3 - "$out/$label.json" "$label" "$axis" "$least" <<'PY'
import json, sys
path, label, axis, least = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
start = (7.5, -7.5)
players = [o for o in json.load(open(path))["objects"] if o["tag"] == "Player"]
if not players:
    sys.exit(f"smoke: FAILED: {label}: no player in the state dump")
p = players[0]["position"]
walked = p[axis] - start[axis]
print(f"smoke: {label}: the player walked {walked:.1f} units {'east' if axis == 0 else 'north'} (to {p[0]:.1f}, {p[1]:.1f})")
if walked < least:
    sys.exit(f"smoke: FAILED: {label}: the joystick did not steer the player")
PY
}
steer touch tests/data/smoke_touch.json 0 3
steer mouse tests/data/smoke_mouse.json 1 3

# The player's settings kept between runs of the game: the music lowered
# three tenths on the settings screen, then Quit; the next start of the game
# shows it there.
kept="$out/kept.prefs"
rm -rf "$kept"  # a SMOKE_OUT folder kept from an earlier run
for step in lower look; do
  script=tests/data/smoke_music_lower.json seconds=5
  [ "$step" = look ] && script=tests/data/smoke_settings_open.json seconds=0.6
  if ! xvfb-run -a -s "-screen 0 1280x720x24" "$arena" --seed 7 --seconds "$seconds" --input "$script" \
       --prefs "$kept" --state "$out/kept-$step.json" > "$out/kept-$step.out" 2>&1; then
    echo "smoke: FAILED: kept: arena exited with an error:" >&2
    tail -n 20 "$out/kept-$step.out" >&2
    exit 1
  fi
done
python3 - "$out/kept-look.json" <<'PY'
import json, sys
shown = [o["components"]["Text"]["text"] for o in json.load(open(sys.argv[1]))["objects"] if o["name"] == "MusicValue"]
if shown != ["50%"]:
    sys.exit(f"smoke: FAILED: kept: the settings screen shows the music at {shown}, not the 50% set before")
print("smoke: kept: the music lowered to 50% and Quit; the next start shows 50%")
PY
echo "smoke: passed"
