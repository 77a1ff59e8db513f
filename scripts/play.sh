#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it: in a window on a machine with a display; on one
# without, it plays a scripted attract session drawn offscreen and writes screenshots of it (idle, spinning, a win
# shown) to build/attract/. Extra arguments go to `sandcove play` as they are (`--headless` for a run with no
# drawing at all).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target sandcove
game=./build/release/app/sandcove
if [ $# -gt 0 ]; then exec "$game" play "$@"; fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then exec "$game" play; fi

# No display: the attract session, on its own data directory so that it leaves the player's balance alone, and
# without ads, which would cover the wheel and take its spin press.
out=build/attract
rm -rf "$out/screenshots" "$out/data"
echo "No display here: playing the attract session offscreen into screenshots."
"$game" play --screenshot-every 30 "$out/screenshots" --screenshot "$out/screenshots/last.png" --seconds 9 \
  --seed 1 --no-ads --input scripts/attract.jsonl --data-dir "$out/data"
shots=$out/screenshots
echo "Screenshots, one every half second, in $PWD/$shots:"
echo "  $shots/frame-000060.png  the machine idle"
echo "  $shots/frame-000150.png  the reels spinning"
echo "  $shots/frame-000300.png  the win shown"
echo "  $shots/frame-000510.png  the lucky wheel spinning"
