#!/usr/bin/env bash
# Installs what is missing, then builds the browser version and runs every test, first in the
# developer build (sanitizers on), then in the release build (which also plays the browser version in Chromium).
# Set SANDCOVE_WERROR=ON to turn compiler warnings into errors, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
# The browser build first (build/web/): the release build's browser tests (web.*) play it.
./scripts/web.sh
export SANDCOVE_WEB_REQUIRED=1
for preset in dev release; do
  echo "== $preset build"
  cmake --preset "$preset" -DSANDCOVE_WERROR="${SANDCOVE_WERROR:-OFF}" >/dev/null
  cmake --build --preset "$preset"
  # The browser tests (label web) run apart, one at a time, after the rest: they play on the real clock.
  ctest --preset "$preset" -j "$(nproc)" -LE web
  if [ "$preset" = release ]; then ctest --preset release -L web; fi
done
