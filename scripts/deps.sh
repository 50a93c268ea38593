#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that the build needs and that are
# missing (with sudo when not root). Safe to run again: it installs nothing
# when everything is there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config           # the build
  libbox2d-dev                                # physics
  nlohmann-json3-dev                          # level data
  libsdl2-dev                                 # window, input, touch, gamepad, sound
  libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core   # text and its fallback font
  fonts-dotgothic16                           # the pixel-style font of the HUD and menus
  libsdl2-image-dev                           # PNG screenshots
  googletest libgtest-dev libgmock-dev        # tests
  libbenchmark-dev                            # benchmarks
  xvfb xauth                                  # the window smoke test without a display
  clang libclang-rt-14-dev                    # fuzzing: clang and its libFuzzer and sanitizer runtimes
  emscripten                                  # the browser build (scripts/web.sh)
  chromium                                    # the browser test, headless
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm installs the browser test's driver (tests/web); a Node.js from
# elsewhere often brings its own npm, which Debian's package would clash with.
if ! command -v npm > /dev/null; then missing+=(npm); fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
