#!/usr/bin/env bash
# Packs a level-data folder and its font into the browser build's data pack
# (arena.data, and arena.data.js that loads it), as the game finds them:
# the level data at /data, the font at /fonts. The font is the one that
# the project's settings name ("ui": {"font"}, DejaVu Sans by default),
# found as the desktop finds it. Used by scripts/web.sh, and by the browser
# test for a pack with a broken file.
#   scripts/web_pack.sh DATA_DIR OUT_DIR
set -euo pipefail
data="${1:?usage: web_pack.sh DATA_DIR OUT_DIR}"
out="${2:?usage: web_pack.sh DATA_DIR OUT_DIR}"
file_packager="$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py"
[ -f "$file_packager" ] || file_packager=/usr/share/emscripten/tools/file_packager.py
[ -f "$file_packager" ] || { echo "web_pack: Emscripten's file_packager.py is missing" >&2; exit 1; }

# A project file that cannot be read still packs (with the default font):
# the game then shows what is wrong with it.
font_name="$(node -e 'let s = {};
  try { s = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).settings || {}; } catch (e) {}
  console.log((s.ui && typeof s.ui.font === "string" && s.ui.font) || "DejaVu Sans")' "$data/project.json")"
font="$(fc-match -f '%{file}' "$font_name" 2>/dev/null || true)"
[ -f "$font" ] || font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$font" ] || { echo "web_pack: no font file for \"$font_name\" (fonts-dejavu-core)" >&2; exit 1; }

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
# What the game reads, without the demo scenes or the notes for authors.
cp -r "$data" "$stage/data"
rm -rf "$stage/data/demo"
find "$stage/data" -name '*.md' -delete
mkdir -p "$stage/fonts" "$out"
cp "$font" "$stage/fonts/$(basename "$font")"
out="$(cd "$out" && pwd)"
# (It reminds that the game must be linked with a file system, as it is:
# its words are shown only when it fails.)
if ! (cd "$stage" && python3 "$file_packager" "$out/arena.data" --preload data fonts --js-output="$out/arena.data.js" \
        --no-node > "$stage/packager.log" 2>&1); then
  cat "$stage/packager.log" >&2
  echo "web_pack: FAILED: the data pack could not be made" >&2
  exit 1
fi
