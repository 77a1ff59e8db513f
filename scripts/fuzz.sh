#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each fuzz target of tests/fuzz for SECONDS (default 60), one after another, or only the targets
# named. Fails when a target crashes, hangs, leaks or breaks a sanitizer rule.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]      targets: machine_file input_script settings ...
#
# Each target grows its corpus in build/fuzz/corpus/<target>/, starting from its seed folders; a
# failing input lands in build/fuzz/crashes/<target>/. Once its fault is fixed, copy that input to
# tests/fuzz/regressions/<target>/: the ordinary test run replays every file there.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
MAX_INPUT_BYTES=$((256 * 1024))
shift || true
case "$seconds" in
'' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2 ;;
esac

./scripts/setup.sh
cmake --preset fuzz -DSANDCOVE_WERROR="${SANDCOVE_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz

bin=build/fuzz/tests/fuzz
if [ $# -eq 0 ]; then
    set -- $(cd "$bin" && ls fuzz_*.seeds | sed 's/^fuzz_//; s/\.seeds$//')
fi

failed=()
for target in "$@"; do
    program="$bin/fuzz_$target"
    [ -x "$program" ] || { echo "no fuzz target named $target" >&2; exit 2; }
    corpus="build/fuzz/corpus/$target"
    crashes="build/fuzz/crashes/$target"
    log="build/fuzz/$target.log"
    mkdir -p "$corpus" "$crashes"
    mapfile -t seeds < "$bin/fuzz_$target.seeds"
    echo "== fuzz $target for $seconds s"
    # -timeout: one input running longer than 10 s is a hang; -rss_limit_mb: memory past 2 GB is a fault.
    # -max_len: inputs up to 256 KiB, room for tens of thousands of nested brackets; libFuzzer's own bound
    # (4 KiB, or the largest seed) keeps them under a few thousand, where no reader's recursion ever shows.
    if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$MAX_INPUT_BYTES" \
        -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$target: ${runs:-?} executions, no failure (log $log)"
    else
        failed+=("$target")
        grep -E "ERROR|SUMMARY|fuzz property failed|Test unit written" "$log" | head -n 20 >&2 || true
        echo "$target: FAILED; the failing input is in $crashes/, the whole report in $log" >&2
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz targets that failed: ${failed[*]}" >&2
    exit 1
fi
