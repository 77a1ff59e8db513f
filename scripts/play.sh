#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it.
# Extra arguments go to `sandcove play`.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target sandcove
exec ./build/release/app/sandcove play "$@"
