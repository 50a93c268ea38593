#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
# Any arguments go to the game (for example --seed 7).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release > /dev/null
cmake --build --preset release
exec ./build/release/arena "$@"
