#!/bin/sh
# Compares the reports of two builds of `sandcove simulate`, line for line, for several machines, seeds, thread
# counts and sources: a change that is meant to make the simulator faster must leave every report as it was.
# The "Speed" line (the run's timing) and the JSON's "run" object are left out; everything else must be the
# same byte for byte.
#
#   scripts/compare_simulate.sh BEFORE AFTER [SPINS]
#
# BEFORE and AFTER are sandcove binaries (e.g. /work/before/sandcove build/release/app/sandcove). Prints one line
# per run and ends with the number of runs that differ; exits 1 when any does.
set -u
before=$1
after=$2
spins=${3:-300000}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

machines="$root/assets/machines/sandcove.json $root/bench/machines/sandcove_shape.json"
for machine in "$root"/tests/fixtures/machines/*.json "$root"/tests/fixtures/machines/large/*.json; do
  machines="$machines $machine"
done

# The report without its timing: the text's "Speed" line, and the JSON's "run" object (on one line or many).
report() {
  binary=$1
  shift
  "$binary" simulate "$@" --json "$work/out.json" >"$work/out.txt" 2>"$work/out.err"
  echo "exit=$?"
  grep -v '^Speed ' "$work/out.txt"
  cat "$work/out.err"
  sed '/"run": {/,/}/d; /"run":/d' "$work/out.json" 2>/dev/null
}

runs=0
differ=0
for machine in $machines; do
  for seed in 1 7 4000000000; do
    for threads in 1 3 8; do
      for rng in mt native; do
        set -- "$machine" --spins "$spins" --seed "$seed" --threads "$threads" --rng "$rng"
        report "$before" "$@" >"$work/before.txt"
        report "$after" "$@" >"$work/after.txt"
        runs=$((runs + 1))
        if cmp -s "$work/before.txt" "$work/after.txt"; then
          echo "same    $(basename "$machine") seed $seed threads $threads $rng ($(head -1 "$work/after.txt"))"
        else
          differ=$((differ + 1))
          echo "DIFFERS $(basename "$machine") seed $seed threads $threads $rng"
          diff "$work/before.txt" "$work/after.txt" | head -20
        fi
      done
    done
  done
done
echo "$runs runs, $differ differ"
[ "$differ" -eq 0 ]
