#!/bin/sh
# Installs the build into a fresh prefix and plays the installed program from another folder: it must find
# its machine and pictures in PREFIX/share/sandcove, and look nowhere else for them.
# Usage: install_check.sh CMAKE BUILD_DIR WORKDIR
set -eu
cmake=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work/elsewhere"
work=$(cd "$work" && pwd -P)
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" > "$work/install.txt"
for file in bin/sandcove share/sandcove/machines/sandcove.json share/sandcove/art/shell.svg share/sandcove/ui/spin.svg; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

play() {
    (cd "$work/elsewhere" && env -u SANDCOVE_ASSETS "$prefix/bin/sandcove" play --headless --frames 30 \
        --data-dir "$work/$1" > "$work/$1.out" 2> "$work/$1.err")
}
play first || { echo "the installed program failed:"; cat "$work/first.err"; exit 1; }
grep -q '^credits 5000$' "$work/first.out" || { echo "no machine was built:"; cat "$work/first.out" "$work/first.err"; exit 1; }
# Standard error holds the game's log, which is the build's own where nothing is missing.
(cd "$work/elsewhere" && env -u SANDCOVE_ASSETS "$build/app/sandcove" play --headless --frames 30 \
    --data-dir "$work/reference" > /dev/null 2> "$work/reference.err")
cmp -s "$work/first.err" "$work/reference.err" ||
    { echo "the installed program reported problems:"; diff "$work/reference.err" "$work/first.err"; exit 1; }

# Without one of its installed pictures it says so, naming the installed folder, rather than take the source's.
rm "$prefix/share/sandcove/ui/stop.svg"
play second || true
grep -qF "'$prefix/share/sandcove/ui/stop.svg' does not exist" "$work/second.err" ||
    { echo "the missing picture was not looked for in $prefix/share/sandcove:"; cat "$work/second.err"; exit 1; }
echo "the installed program plays from $prefix/share/sandcove"
