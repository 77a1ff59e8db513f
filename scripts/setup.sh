#!/usr/bin/env bash
# Installs the Debian packages Sandcove needs to build and test, and nothing
# when they are all present. Runs apt-get as root, through sudo otherwise.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libicu-dev
  # engine/net/: web requests on libcurl, picture decoding with stb_image; cpp-httplib serves the tests' answers.
  libcurl4-openssl-dev libstb-dev libcpp-httplib-dev
  # the window backend: SDL2 with pictures (PNG, JPEG, SVG), text and sound, and the font it draws text in.
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  # engine/gui/ on Dear ImGui: the library, and the SDL2 and SDL_Renderer backends it ships as sources.
  libimgui-dev
  # `simulate` over the ranks of an MPI job: OpenMPI's library and headers, and mpirun.
  libopenmpi-dev openmpi-bin
  # scripts/fuzz.sh: clang with libFuzzer's runtime, and llvm-symbolizer for readable reports.
  clang libclang-rt-14-dev llvm
  # scripts/check_format.sh: the clang-format version .clang-format is written for.
  clang-format-14
  # The browser build's tests: Debian's Chromium (driven through playwright-core from npm) and node; the app
  # icon's PNGs are rasterised by rsvg-convert (tools/art/make_icons.py).
  chromium chromium-driver nodejs librsvg2-bin
  # scripts/web_deps.sh: Emscripten, and dpkg-source to unpack the source packages the browser's libraries build from.
  emscripten dpkg-dev
)
# Debian's npm, unless the installed node brings its own (a node package of another origin conflicts with it).
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

# The web tests' node packages, from the committed package-lock.json, when node_modules is missing or older.
install_node_packages() {
  local top
  top=$(cd "$(dirname "$0")/.." && pwd)
  if [ ! -f "$top/node_modules/.package-lock.json" ] || [ "$top/package-lock.json" -nt "$top/node_modules/.package-lock.json" ]; then
    echo "Installing the web tests' node packages (npm ci)"
    (cd "$top" && npm ci --ignore-scripts --no-audit --no-fund)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  install_node_packages
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_node_packages
