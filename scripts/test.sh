#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# and scenario tests, the window smoke test under Xvfb, and the browser
# build's test in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release > /dev/null
cmake --build --preset release
ctest --preset release
if [ -f scripts/smoke.sh ]; then bash scripts/smoke.sh build/release/arena; fi
# The browser build in headless Chromium, where Emscripten and Chromium are
# installed (scripts/deps.sh installs both).
if command -v emcc > /dev/null && { [ -n "${CHROMIUM:-}" ] || command -v chromium > /dev/null; }; then
  bash scripts/web.sh
  if [ ! -f tests/web/node_modules/.package-lock.json ] ||
     [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  fi
  node tests/web/browser_test.mjs
else
  echo "test: the browser test is skipped: it needs emscripten and chromium (scripts/deps.sh installs them)"
fi
