#!/usr/bin/env bash
# Builds the browser version of the game into build/web/: the page, the game's loader, WebAssembly and packaged
# assets (sandcove.js, sandcove.wasm, sandcove.data), the manifest, the icons and the service worker.
# The first run builds SDL2 and the other libraries from Debian's source packages (scripts/web_deps.sh, a few
# minutes); later runs reuse them while their versions stay the same.
#
#   scripts/web.sh                  build build/web/
#   scripts/web.sh --serve [PORT]   build, then serve build/web/ on http://127.0.0.1:PORT/ (default 8080)
#
# Set SANDCOVE_WERROR=ON to turn compiler warnings into errors, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=1
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port=$2; shift; fi
      ;;
    -h | --help)
      sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "scripts/web.sh: unknown argument '$1' (see --help)" >&2
      exit 2
      ;;
  esac
  shift
done

./scripts/setup.sh
# Debian's emscripten runs its JavaScript tools on node with Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

deps=$(./scripts/web_deps.sh | tail -n 1)
echo "== web build (libraries in $deps)"
cmake --preset web -DSANDCOVE_WEB_DEPS="$deps" -DSANDCOVE_WERROR="${SANDCOVE_WERROR:-OFF}" >/dev/null
cmake --build --preset web --target sandcove

# The page's folder is put together beside the old one and then swapped in, so a server never sees half of it.
out=build/web
next=build/web.next
rm -rf "$next"
mkdir -p "$next"
cp -r web/. "$next/"
cp build/web-build/app/sandcove.js build/web-build/app/sandcove.wasm build/web-build/app/sandcove.data "$next/"
# The service worker's cache is named after the files it caches, so a new build replaces the old cache.
build_id=$(cd "$next" && find . -type f ! -name service-worker.js -print0 | sort -z | xargs -0 sha256sum |
  sha256sum | cut -c1-16)
sed -i "s/__SANDCOVE_BUILD__/$build_id/g" "$next/service-worker.js"
rm -rf "$out"
mv "$next" "$out"
echo "Built $PWD/$out (build $build_id)"

if [ -n "$serve" ]; then
  echo "Serving $out on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec node tests/web/serve.mjs "$out" "$port"
fi
