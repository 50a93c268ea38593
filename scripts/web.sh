#!/usr/bin/env bash
# The game in the browser: builds SDL2, SDL2_ttf (with FreeType) and Box2D
# from the archives in third_party/ with Emscripten (no download:
# Emscripten's own ports are not used), then the game, and packs the level
# data and the font beside it. Everything lands in build/web/:
#   build/web/index.html, arena.js, arena.wasm   the page, its script, the module
#   build/web/arena.data, arena.data.js          the level data and the font
#   build/web/*.gz                               the same, compressed, as served
#   build/web/libs/                              the libraries, rebuilt only when
#                                                their archive or flags change
#   build/web/game/                              the game's own build tree
#
#   bash scripts/web.sh                  build
#   bash scripts/web.sh --serve          build, then serve build/web/ on 127.0.0.1:8080
#   bash scripts/web.sh --serve --host ADDRESS --port N
#
# Needs Debian's emscripten (scripts/deps.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

serve=0
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --host) host="${2:?--host needs an address}"; shift ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) echo "web: unknown option $1 (see --help)" >&2; exit 1 ;;
  esac
  shift
done

for tool in emcmake emcc cmake ninja node; do
  command -v "$tool" > /dev/null || { echo "web: $tool is missing (run scripts/deps.sh)" >&2; exit 1; }
done
file_packager="$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py"
[ -f "$file_packager" ] || file_packager=/usr/share/emscripten/tools/file_packager.py
[ -f "$file_packager" ] || { echo "web: Emscripten's file_packager.py is missing" >&2; exit 1; }

# Emscripten's JavaScript optimiser needs Debian's acorn (node-acorn), which
# lies where Debian's own Node.js looks and a Node.js from elsewhere does not.
if [ -d /usr/share/nodejs/acorn ]; then export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"; fi

out="$root/build/web"
libs="$out/libs"
prefix="$libs/prefix"
mkdir -p "$libs/src" "$libs/build" "$libs/stamps" "$prefix"
jobs="$(nproc)"
emcc_version="$(emcc --version | head -n 1)"

# Every library's build: the same optimisation as the game's, static, into
# one prefix that the later ones and the game find their packages in.
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)

# build_lib NAME ARCHIVE FLAGS...: unpacks and builds when the archive, the
# flags or the compiler changed since the last build; else keeps it. A
# library's configure checks recorded under this very compiler
# (scripts/web_checks/NAME.cmake) are handed to CMake instead of probed again.
build_lib() {
  local name="$1" archive="$root/third_party/$2"
  shift 2
  local checks="$root/scripts/web_checks/$name.cmake" recorded=0
  if [ -f "$checks" ] && grep -qxF "# emcc: $emcc_version" "$checks"; then
    set -- -C "$checks" "$@"
    recorded=1
  fi
  local stamp
  stamp="$( { sha256sum "$archive" | cut -d' ' -f1; printf '%s\n' "$emcc_version" "$@";
              [ "$recorded" = 0 ] || sha256sum "$checks" | cut -d' ' -f1; } | sha256sum | cut -d' ' -f1)"
  if [ -f "$libs/stamps/$name" ] && [ "$(cat "$libs/stamps/$name")" = "$stamp" ]; then
    echo "web: $name is up to date"
    return
  fi
  echo "web: building $name"
  local t0=$SECONDS
  rm -rf "$libs/src/$name" "$libs/build/$name" "$libs/stamps/$name"
  mkdir -p "$libs/src/$name"
  tar -xzf "$archive" -C "$libs/src/$name" --strip-components=1
  if ! { emcmake cmake -S "$libs/src/$name" -B "$libs/build/$name" "${common[@]}" "$@" &&
         cmake --build "$libs/build/$name" -j "$jobs" && cmake --install "$libs/build/$name"; } \
       > "$libs/build-$name.log" 2>&1; then
    tail -n 30 "$libs/build-$name.log" >&2
    echo "web: FAILED: $name (the whole log: $libs/build-$name.log)" >&2
    exit 1
  fi
  if [ -f "$checks" ] && [ "$recorded" = 0 ]; then
    { sed -n '/^# emcc: /q;p' "$checks"; echo "# emcc: $emcc_version"
      grep -E '^(HAVE_[A-Za-z0-9_]*|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=' "$libs/build/$name/CMakeCache.txt" |
        sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'; } > "$libs/checks-$name.cmake"
    echo "web: $name's checks under this compiler are in $libs/checks-$name.cmake: copy it to scripts/web_checks/ to skip them next time"
  fi
  echo "$stamp" > "$libs/stamps/$name"
  echo "web: built $name in $((SECONDS - t0)) s"
}

# SDL: the window, WebGL drawing, touch, mouse, keys, gamepads, Web Audio.
# What the game does not use is left out (it only adds to the download).
build_lib SDL2 SDL2-2.26.5.tar.gz -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_HAPTIC=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_HIDAPI=OFF \
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_VIRTUAL_JOYSTICK=OFF
# FreeType for SDL_ttf: TrueType only needs none of its optional libraries.
build_lib freetype freetype-2.13.2.tar.gz -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_lib SDL2_ttf SDL2_ttf-2.20.2.tar.gz -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
# SDL2_mixer (third_party/) is not built: the game mixes its own
# synthesised sounds on SDL's audio device.
build_lib box2d box2d-2.4.1.tar.gz -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# nlohmann-json is header-only: Debian's headers and package files serve.
json_include="$(dirname "$(find /usr/include -maxdepth 2 -path '*/nlohmann/json.hpp' | head -n 1)")"
json_cmake="$(dirname "$(find /usr/share/cmake /usr/lib/cmake -maxdepth 2 -name nlohmann_jsonConfig.cmake 2>/dev/null | head -n 1)")"
[ -d "$json_include" ] && [ -d "$json_cmake" ] || { echo "web: nlohmann-json3-dev is missing (run scripts/deps.sh)" >&2; exit 1; }
mkdir -p "$prefix/include" "$prefix/share/cmake"
rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json"
cp -rp "$json_include" "$prefix/include/nlohmann"
cp -rp "$json_cmake" "$prefix/share/cmake/nlohmann_json"

# The game.
echo "web: building the game"
emcmake cmake -S "$root" -B "$out/game" "${common[@]}" -DARENA_WEB=ON -DARENA_WINDOW=OFF -DARENA_TESTS=OFF \
  -DARENA_BENCH=OFF > "$out/game-configure.log" 2>&1 || { cat "$out/game-configure.log" >&2; exit 1; }
cmake --build "$out/game" -j "$jobs" --target arena_web

# The page beside its module, and the data pack (the level data and its font).
cp "$out/game/src/web/arena.js" "$out/game/src/web/arena.wasm" "$out"
cp "$root/src/web/index.html" "$out/index.html"
bash "$root/scripts/web_pack.sh" "$root/data" "$out"

# What a phone downloads, compressed as the server sends it.
for f in index.html arena.js arena.wasm arena.data arena.data.js; do gzip -9 -k -f -n "$out/$f"; done
total=0
for f in index.html arena.js arena.wasm arena.data arena.data.js; do
  total=$((total + $(stat -c %s "$out/$f.gz")))
done
echo "web: built build/web/: $(du -cb "$out"/{index.html,arena.js,arena.wasm,arena.data,arena.data.js} | tail -n 1 | cut -f1) bytes, $total compressed"

if [ "$serve" = 1 ]; then
  exec node "$root/scripts/web_serve.mjs" "$out" --host "$host" --port "$port"
fi
