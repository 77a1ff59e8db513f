#!/usr/bin/env bash
# Runs `sandcove analyse` of two builds over the machines at several bets and line counts and checks that their
# reports (text and JSON) and their exit codes and errors are the same, apart from the lines that say how long
# the run took and what it held ("States" in the text, "run" in the JSON).
#
#   scripts/compare_analyse.sh OLD_SANDCOVE NEW_SANDCOVE
set -u
old=${1:?usage: compare_analyse.sh OLD_SANDCOVE NEW_SANDCOVE}
new=${2:?usage: compare_analyse.sh OLD_SANDCOVE NEW_SANDCOVE}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The report without its run figures, with the exit code, standard error and the JSON.
run() {
    local binary=$1 out=$2
    shift 2
    "$binary" analyse "$@" --json "$out.json" >"$out.txt" 2>"$out.err"
    echo "exit $?" >>"$out.txt"
    grep -v '^States ' "$out.txt" >"$out.report"
    if [ -s "$out.json" ]; then
        python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); d.pop("run",None); print(json.dumps(d,indent=1))' \
            "$out.json" >>"$out.report"
    fi
    cat "$out.err" >>"$out.report"
}

machines=("$root"/assets/machines/*.json "$root"/bench/machines/*.json "$root"/tests/fixtures/machines/*.json \
    "$root"/tests/fixtures/machines/*/*.json)
compared=0
differ=0
for machine in "${machines[@]}"; do
    # Refused now for its columns' ways as they are drawn; before, it grew to its memory budget first.
    case $machine in */large/tall_columns.json) continue ;; esac
    for options in "" "--lines 1" "--lines 2" "--lines 5" "--lines 9" "--bet-index 1" "--bet-index 2 --lines 3" \
        "--bet-index 6 --lines 20" "--lines 0"; do
        rm -f "$work"/old.* "$work"/new.*
        # shellcheck disable=SC2086
        run "$old" "$work/old" "$machine" $options
        # shellcheck disable=SC2086
        run "$new" "$work/new" "$machine" $options
        compared=$((compared + 1))
        if ! diff -q "$work/old.report" "$work/new.report" >/dev/null; then
            differ=$((differ + 1))
            echo "DIFFERS: ${machine#"$root"/} $options"
            diff "$work/old.report" "$work/new.report" | head -20
        fi
    done
done
echo "$compared runs compared, $differ differ"
[ "$differ" -eq 0 ]
