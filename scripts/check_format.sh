#!/usr/bin/env bash
# Checks that every tracked C++ file (*.cpp, *.h) is laid out as .clang-format says, with clang-format 14,
# and lists the files that are not; exits 1 when there are any. With --fix, formats those files in place.
# Set CLANG_FORMAT to use a clang-format 14 binary of another name.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/check_format.sh [--fix]" >&2
  exit 2
}

fix=false
case "$#:${1:-}" in
  0:) ;;
  1:--fix) fix=true ;;
  *) usage ;;
esac

# Other versions break and align some lines differently, so only 14 gives the layout CI checks.
find_clang_format() {
  local candidate
  for candidate in ${CLANG_FORMAT:+"$CLANG_FORMAT"} clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1 && "$candidate" --version | grep -q 'clang-format version 14\.'; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

if ! clang_format=$(find_clang_format); then
  echo "error: clang-format 14 is missing: install it with scripts/setup.sh (the clang-format-14 package)," >&2
  echo "or point CLANG_FORMAT at a clang-format 14 binary" >&2
  if command -v clang-format >/dev/null 2>&1; then
    echo "(clang-format on the PATH is: $(clang-format --version))" >&2
  fi
  exit 2
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "error: $(pwd) is not a git checkout; the check covers the files git tracks" >&2
  exit 2
fi

# The tracked files clang-format would change, one a line, sorted.
unformatted() {
  # shellcheck disable=SC2016  # $1 and $file belong to the inner shell
  git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 -r -P "$(nproc)" -n 16 sh -c '
      tool=$1; shift
      for file; do "$tool" --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || printf "%s\n" "$file"; done
    ' sh "$clang_format" |
    LC_ALL=C sort
}

mapfile -t files < <(unformatted)
if [ ${#files[@]} -eq 0 ]; then
  echo "check_format: every C++ file is formatted"
  exit 0
fi

if $fix; then
  "$clang_format" --style=file -i -- "${files[@]}"
  printf '%s\n' "${files[@]}"
  echo "check_format: formatted the ${#files[@]} files above"
  exit 0
fi

printf '%s\n' "${files[@]}"
echo "check_format: the ${#files[@]} files above are not formatted; run scripts/check_format.sh --fix" >&2
exit 1
