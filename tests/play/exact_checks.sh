#!/bin/sh
# `sandcove analyse` at the limits of the exact analysis.
#   exact_checks.sh CASE SANDCOVE TMPDIR   (run in the machine fixtures' folder)
# CASE is one of:
#   ways_limit  a machine whose reel columns come out in too many ways is refused at once, with exit code 1 and a
#               message that names the limit, the reel and its rows, instead of growing to its memory budget; with
#               fewer lines passing the rows the same machine is analysed
set -u
case_name=$1
sandcove=$2
tmp=$3
rm -rf "$tmp/$case_name"
mkdir -p "$tmp/$case_name"
dir=$tmp/$case_name

case $case_name in
  ways_limit)
    "$sandcove" analyse large/tall_columns.json >"$dir/tall.txt" 2>"$dir/tall.err"
    echo "tall exit=$?"
    cat "$dir/tall.txt" "$dir/tall.err"
    "$sandcove" analyse large/tall_columns.json --lines 3 | grep -q '^Return  .*(exact' && echo "three lines analysed"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
