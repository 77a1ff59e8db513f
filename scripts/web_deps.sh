#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2 with its picture, text and sound libraries, FreeType, Dear
# ImGui) with Emscripten, from the source packages Debian's archive offers, into an install prefix under
# build/web-deps/, and prints that prefix's absolute path as the last line on standard output. Progress goes to
# standard error.
#
# The prefix is named for the source versions and for this build recipe, so a new version (or a changed recipe)
# builds afresh into a new prefix, and an unchanged one is returned at once without touching the network.
# The source lists are fetched once; SANDCOVE_WEB_DEPS_REFRESH=1 fetches them again to pick up new versions.
# SANDCOVE_WEB_DEPS_JOBS sets the build's parallel jobs (the machine's cores up to 6 unless set).
#
# apt works on private folders under build/web-deps/apt/ (source entries derived from this machine's own, lists,
# cache), so the machine's apt state is never touched and no root is needed. Signatures are checked as always.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache="$root/build/web-deps"
apt_dir="$cache/apt"
downloads="$cache/downloads"
default_jobs=$(nproc)
jobs=${SANDCOVE_WEB_DEPS_JOBS:-$((default_jobs < 6 ? default_jobs : 6))}

# The libraries in build order (each after those it links), as "name:source package".
libraries=(SDL2:libsdl2 freetype:freetype SDL2_image:libsdl2-image SDL2_ttf:libsdl2-ttf SDL2_mixer:libsdl2-mixer
  imgui:imgui)

say() { echo "web deps: $*" >&2; }
fail() {
  echo "web deps: error: $*" >&2
  exit 1
}

# --- apt on private folders ---------------------------------------------------------------------------------

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State=$apt_dir/state"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::State::status=$apt_dir/state/status"
  -o "Dir::Cache=$apt_dir/cache"
)
# As root apt hands downloads to its own unprivileged user, who cannot write into this checkout; it would fall
# back to downloading as root anyway, with a warning on every run.
if [ "$(id -u)" -eq 0 ]; then
  apt_options+=(-o APT::Sandbox::User=root)
fi

# Writes source entries for the archives of the machine's enabled apt sources; sets sources_changed when they
# differ from the ones the lists were fetched for.
write_source_entries() {
  local list parts
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  local files=()
  [ -f "$list" ] && files+=("$list")
  local file
  for file in "$parts"*.list "$parts"*.sources; do
    [ -f "$file" ] && files+=("$file")
  done
  [ ${#files[@]} -gt 0 ] || fail "this machine has no apt sources to derive source entries from"

  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  : >"$apt_dir/state/status"
  local entries="$apt_dir/sources.list.d/deb-src.sources"
  python3 "$root/scripts/web/deb_src_entries.py" "${files[@]}" >"$entries.new" ||
    fail "could not derive source entries from ${files[*]}"
  sources_changed=0
  if cmp -s "$entries.new" "$entries"; then
    rm "$entries.new"
  else
    mv "$entries.new" "$entries"
    sources_changed=1
  fi
}

refresh_lists() {
  say "fetching the source lists"
  apt-get "${apt_options[@]}" -q update >"$apt_dir/update.log" 2>&1 ||
    fail "apt-get update failed (see $apt_dir/update.log): $(tail -n 3 "$apt_dir/update.log")"
  touch "$apt_dir/lists/.fetched"
}

# Prints "package version" for each source package, as apt-get source would download it now.
offered_versions() {
  local probe="$apt_dir/probe"
  rm -rf "$probe" && mkdir -p "$probe"
  local output
  output=$(cd "$probe" && apt-get "${apt_options[@]}" source --only-source --print-uris "$@" 2>&1) ||
    fail "apt offers no source for one of: $* ($(echo "$output" | grep -E '^E:' | head -n 3))"
  local package dsc
  for package in "$@"; do
    dsc=$(echo "$output" | grep -oE "^'[^']*/${package}_[^/']*\.dsc'" | head -n 1 | tr -d "'")
    [ -n "$dsc" ] || fail "apt offers no source for $package"
    dsc=${dsc##*/}
    dsc=${dsc%.dsc}
    dsc=$(printf '%b' "${dsc//%/\\x}") # the URI's escapes, such as %2b for +
    echo "$package ${dsc#"${package}"_}"
  done
}

# Downloads and unpacks one source package into the given folder, checking it is the version the key was made of
# (the .dsc file names it without an epoch, as the download URI did).
unpack_source() {
  local package=$1 version=$2 into=$3
  mkdir -p "$downloads"
  local dsc="$downloads/${package}_${version}.dsc"
  if [ ! -f "$dsc" ]; then
    (cd "$downloads" && apt-get "${apt_options[@]}" -q source --only-source --download-only "$package") \
      >>"$log" 2>&1 || fail "downloading the source of $package failed (see $log)"
  fi
  local stated
  [ -f "$dsc" ] || fail "apt did not download $dsc (see $log)"
  stated=$(sed -n 's/^Version: *//p' "$dsc" | head -n 1)
  [ "${stated#*:}" = "$version" ] || fail "$dsc states version '$stated', not $version"
  rm -rf "$into"
  mkdir -p "$(dirname "$into")"
  dpkg-source --no-copy -x "$dsc" "$into" >>"$log" 2>&1 || fail "unpacking $dsc failed (see $log)"
}

# --- building ---------------------------------------------------------------------------------------------

# Configures, builds and installs a CMake project with Emscripten, static, into the prefix.
cmake_build() {
  local source=$1 build=$2
  shift 2
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF \
    "$@" >>"$log" 2>&1 || fail "configuring $(basename "$source") failed (see $log)"
  cmake --build "$build" -j "$jobs" >>"$log" 2>&1 || fail "building $(basename "$source") failed (see $log)"
  cmake --install "$build" >>"$log" 2>&1 || fail "installing $(basename "$source") failed (see $log)"
}

# SDL2 for the browser: video, audio, events and timers on Emscripten's own drivers, without threads (the page is
# not cross-origin isolated, so there is no shared memory for them); timers then run on the browser's timeouts.
build_SDL2() {
  cmake_build "$1" "$2" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
    -DSDL_VIDEO=ON -DSDL_AUDIO=ON -DSDL_EVENTS=ON -DSDL_TIMERS=ON
}

# FreeType for SDL2_ttf: its own bundled zlib for compressed fonts, none of the optional libraries.
build_freetype() {
  cmake_build "$1" "$2" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SDL2_image: PNG and JPEG through its bundled stb_image, SVG through its bundled rasteriser, nothing else.
build_SDL2_image() {
  local off=() format
  for format in AVIF BMP GIF JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$format=OFF")
  done
  cmake_build "$1" "$2" \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON "${off[@]}" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
  write_pkgconfig SDL2_image "image loading library for Simple DirectMedia Layer" "$3" sdl2 -lSDL2_image
}

# SDL2_ttf on the FreeType built before it, without HarfBuzz.
build_SDL2_ttf() {
  cmake_build "$1" "$2" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  write_pkgconfig SDL2_ttf "ttf library for Simple DirectMedia Layer with FreeType 2 support" "$3" \
    "sdl2 freetype2" -lSDL2_ttf
}

# SDL2_mixer for the game's WAV clips: every other decoder, MIDI and the external player off.
build_SDL2_mixer() {
  cmake_build "$1" "$2" \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
  write_pkgconfig SDL2_mixer "mixer library for Simple DirectMedia Layer" "$3" sdl2 -lSDL2_mixer
}

# Dear ImGui's core as a static library, with the glyph packing and font rasterising it bundles (Debian's own
# build links the system's stb library instead, which has no browser build). The headers go where the desktop
# package puts them, include/imgui/ with backends/ beside, and the SDL2 and SDL_Renderer backends' sources to
# share/imgui/backends/, for the game to build with its own flags.
build_imgui() {
  local source=$1 build=$2 version=$3
  rm -rf "$build" && mkdir -p "$build"
  local unit objects=()
  for unit in imgui imgui_draw imgui_tables imgui_widgets; do
    em++ -O2 -I"$source" -c "$source/$unit.cpp" -o "$build/$unit.o" >>"$log" 2>&1 ||
      fail "compiling $unit.cpp failed (see $log)"
    objects+=("$build/$unit.o")
  done
  mkdir -p "$prefix/lib" "$prefix/include/imgui/backends" "$prefix/share/imgui/backends"
  rm -f "$prefix/lib/libimgui.a"
  emar rcs "$prefix/lib/libimgui.a" "${objects[@]}" >>"$log" 2>&1 || fail "archiving libimgui.a failed (see $log)"
  cp "$source"/*.h "$prefix/include/imgui/"
  cp "$source"/backends/*.h "$prefix/include/imgui/backends/"
  local backend
  for backend in imgui_impl_sdl imgui_impl_sdlrenderer; do
    cp "$source/backends/$backend.cpp" "$source/backends/$backend.h" "$prefix/share/imgui/backends/"
  done
  # shellcheck disable=SC2016 # ${includedir} is the .pc file's own variable
  write_pkgconfig imgui "Bloat-free Immediate Mode Graphical User interface for C++" "$version" "" \
    "-limgui -lm" '-I${includedir}' '${prefix}/include/imgui'
}

# Writes a .pc file for a library whose own build writes one only when shared.
# shellcheck disable=SC2016 # ${includedir} and ${prefix} are the .pc file's own variables
write_pkgconfig() {
  local name=$1 description=$2 version=$3 requires=$4 libs=$5 cflags=${6:-'-I${includedir}/SDL2'}
  local includedir=${7:-'${prefix}/include'}
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
exec_prefix=\${prefix}
libdir=\${exec_prefix}/lib
includedir=$includedir

Name: $name
Description: $description
Version: $version
Requires: $requires
Libs: -L\${libdir} $libs
Cflags: $cflags
PC
}

# A static prefix has no shared library to hide a library's own dependencies behind: what .pc files keep private
# is part of every link, so it moves into the public fields that `pkg-config --libs` (and CMake) read.
fold_private_fields() {
  awk '
    /^Requires\.private:/ { sub(/^Requires\.private:[ \t]*/, ""); requires_private = $0; next }
    /^Libs\.private:/ { sub(/^Libs\.private:[ \t]*/, ""); libs_private = $0; next }
    { lines[++count] = $0 }
    END {
      for (i = 1; i <= count; i++) {
        line = lines[i]
        if (line ~ /^Requires:/ && requires_private != "") {
          line = line (line ~ /:[ \t]*$/ ? " " : ", ") requires_private
          requires_private = ""
        }
        if (line ~ /^Libs:/ && libs_private != "") {
          line = line " " libs_private
          libs_private = ""
        }
        print line
      }
      if (requires_private != "") print "Requires: " requires_private
      if (libs_private != "") print "Libs: " libs_private
    }'
}

# Names each library of the prefix by its archive's path rather than by -L and -l: Emscripten's emcc reads some
# -l names as requests for its own ports (-lSDL2_mixer turns on its SDL2_mixer port, which cannot be fetched), and
# CMake under the Emscripten toolchain looks for -l names only inside the compiler's sysroot, handing the bare
# names on to a link that then cannot find them. The compiler's own libraries (-lm) keep their -l names.
name_archives() {
  awk -v archives="$(cd "$prefix/lib" && echo lib*.a)" '
    BEGIN { count = split(archives, list, " "); for (i = 1; i <= count; i++) in_prefix[list[i]] = 1 }
    /^Libs:/ {
      line = "Libs:"
      for (i = 2; i <= NF; i++) {
        word = $i
        if (word == "-L${libdir}") continue
        if (word ~ /^-l/ && ("lib" substr(word, 3) ".a") in in_prefix) word = "${libdir}/lib" substr(word, 3) ".a"
        if (!(word in written)) line = line " " word
        written[word] = 1
      }
      print line
      next
    }
    { print }'
}

make_pkgconfig_static() {
  local pc
  for pc in "$prefix"/lib/pkgconfig/*.pc; do
    fold_private_fields <"$pc" | name_archives >"$pc.static"
    mv "$pc.static" "$pc"
  done
}

# The .pc files may name the prefix, never the build machine's own headers or libraries.
check_pkgconfig_paths() {
  local pc
  for pc in "$prefix"/lib/pkgconfig/*.pc; do
    if sed "s|$prefix||g" "$pc" | grep -qE '/(usr|lib|opt|home)/'; then
      fail "$pc names paths outside the prefix: $(grep -E '/(usr|lib|opt|home)/' "$pc" | head -n 2)"
    fi
  done
}

# The upstream part of a Debian version: 2.26.5 of 2.26.5+dfsg-1.
upstream_version() {
  local version=${1#*:}
  version=${version%-*}
  echo "${version%%+*}"
}

# --- the run ----------------------------------------------------------------------------------------------

for tool in emcmake emcc cmake ninja apt-get dpkg-source python3 flock; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
# Debian's emcc needs its JavaScript parser from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9

write_source_entries
if [ "$sources_changed" = 1 ] || [ ! -f "$apt_dir/lists/.fetched" ] ||
  [ "${SANDCOVE_WEB_DEPS_REFRESH:-0}" = 1 ]; then
  refresh_lists
fi

packages=()
for library in "${libraries[@]}"; do
  packages+=("${library#*:}")
done
declare -A version_of
while read -r package version; do
  version_of[$package]=$version
done < <(offered_versions "${packages[@]}")

# The recipe is this script's functions (how each library is built, not how it is commented) and the compiler.
recipe=$(
  declare -f
  dpkg-query -W -f='${Version}' emscripten 2>/dev/null || emcc --version | head -n 1
)
# The key names each library's upstream version, and ends in a digest of the exact Debian versions and the
# recipe, so a new Debian revision of the same upstream version builds afresh too.
key=""
for library in "${libraries[@]}"; do
  key+="${library%%:*}-$(upstream_version "${version_of[${library#*:}]}")_"
done
digest=$(
  for library in "${libraries[@]}"; do
    echo "${library#*:} ${version_of[${library#*:}]}"
  done
  echo "$recipe"
)
key=$(echo "${key}$(echo "$digest" | sha256sum | cut -c 1-12)" | tr -c 'A-Za-z0-9._\n-' '_')
prefix="$cache/prefix-$key"
work="$cache/work-$key"

if [ -f "$prefix/.complete" ]; then
  for library in "${libraries[@]}"; do
    say "${library%%:*} ${version_of[${library#*:}]} cached"
  done
  echo "$prefix"
  exit 0
fi

mkdir -p "$prefix/.built" "$work/logs"
for library in "${libraries[@]}"; do
  name=${library%%:*}
  package=${library#*:}
  version=${version_of[$package]}
  if [ -f "$prefix/.built/$name" ]; then
    say "$name $version cached"
    continue
  fi
  log="$work/logs/$name.log"
  : >"$log"
  started=$SECONDS
  unpack_source "$package" "$version" "$work/src/$package"
  "build_$name" "$work/src/$package" "$work/build/$name" "$(upstream_version "$version")"
  echo "$version" >"$prefix/.built/$name"
  say "$name $version built in $((SECONDS - started)) s (log: $log)"
done

make_pkgconfig_static
check_pkgconfig_paths
printf '%s\n' "${libraries[@]}" | while IFS=: read -r name package; do
  echo "$name $package ${version_of[$package]}"
done >"$prefix/versions.txt"
touch "$prefix/.complete"
# The unpacked sources and build trees are not needed again; the logs stay.
rm -rf "$work/src" "$work/build"
echo "$prefix"
