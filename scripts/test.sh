#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# and scenario tests, and the window smoke test under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release > /dev/null
cmake --build --preset release
ctest --preset release
if [ -f scripts/smoke.sh ]; then bash scripts/smoke.sh build/release/arena; fi
