#!/bin/sh
# Whole-game checks of the demo shell and the debug panel through headless runs of the sandcove program.
# Usage: demo_shell_checks.sh SANDCOVE WORKDIR CHECK
set -eu
sandcove=$1
work=$2
check=$3
rm -rf "$work"
mkdir -p "$work/data"

# Runs the demo on the presses given one a line as "TIME BUTTON", for the seconds given, into $work.
demo() {
    seconds=$1
    shift
    : > "$work/presses.jsonl"
    for press in "$@"; do
        printf '{"at": %s, "gui": "%s"}\n' "${press%% *}" "${press#* }" >> "$work/presses.jsonl"
    done
    "$sandcove" play --demo --headless --seconds "$seconds" --seed 7 --input "$work/presses.jsonl" \
        --trace "$work/trace.jsonl" --data-dir "$work/data" > "$work/summary.txt" 2> "$work/errors.txt"
}

# The shell's stored credits.
stored() { sed -n 's/^ *"credits": \(-*[0-9]*\),*$/\1/p' "$work/data/demo_settings.json"; }

# Checks that the stored credits are the start less every bet plus every win and 100 a Get Credits press taken,
# that every spin begun was evaluated once, and that none of the presses named (a pattern) was dropped.
conserved() {
    start=$1
    undropped=$2
    credits=$(stored)
    [ -n "$credits" ] || { echo "no stored credits"; cat "$work/data/demo_settings.json"; exit 1; }
    awk -v start="$start" -v stored="$credits" -v undropped="$undropped" '
        function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9]+")) return "";
            found = substr($0, RSTART, RLENGTH)
            sub(/.*:/, "", found)
            return found + 0
        }
        /"dropped"/ { if ($0 ~ undropped) bad = bad "\n" $0; next }
        /"gui":"Get Credits"/ { gifts++ }
        /"event":"OnSpinBegin"/ { bets += field("totalBet"); begun++ }
        /"event":"OnSpinDone"/ { won += field("totalWon"); done++ }
        END {
            if (bad != "") { print "presses dropped:" bad; exit 1 }
            if (begun != done) { print begun " spins begun, " done " evaluated"; exit 1 }
            expected = start - bets + won + 100 * gifts
            if (expected != stored) { print "stored " stored " but " start " - " bets " + " won " + 100 x " gifts " = " expected; exit 1 }
            print done " spins: " start " - " bets " bet + " won " won + 100 x " gifts+0 " = " stored " stored"
        }' "$work/trace.jsonl"
}

case "$check" in
ends_loaded)
    # A run that ends with a machine loaded stores its balance, and the summary and the next run start from it.
    for machine in "Diamond Reef" "Sandcove"; do
        rm -rf "$work/data"
        demo 9 "0.5 $machine" "1.0 Spin" "4.5 Spin" "8.5 Get Credits"
        conserved 5000 '"gui":"'"($machine|Spin|Get Credits)"'"'
        [ "$(sed -n 's/^demo credits //p' "$work/summary.txt")" = "$(stored)" ] ||
            { echo "$machine: the summary does not show the stored balance"; cat "$work/summary.txt"; exit 1; }
        before=$(stored)
        demo 2 "0.5 $machine"
        [ "$(sed -n 's/^demo credits //p' "$work/summary.txt")" = "$before" ] ||
            { echo "$machine: the next run did not start from $before"; cat "$work/summary.txt"; exit 1; }
    done
    ;;
exit_mid_spin)
    # An exit pressed while the reels turn is not there to press; the spin is paid, the exit after it leaves.
    demo 10 "0.5 Sandcove" "1.0 Spin" "1.5 Exit Slot" "8.0 Exit Slot"
    grep '"dropped"' "$work/trace.jsonl" | grep -q '"gui":"Exit Slot","scriptLine":3' ||
        { echo "the exit was taken while the reels turned"; exit 1; }
    conserved 5000 '"gui":"(Sandcove|Spin)"'
    grep -q '^machine ' "$work/summary.txt" && { echo "still loaded at the end"; exit 1; }
    ;;
exit_mid_countup)
    # A spin landing symbol 1 everywhere wins; the exit taken while its win counts up keeps the whole win.
    demo 10 "0.5 Sandcove" "1.0 Spin & Wait" "1.5 Supply Result"
    begin=$(sed -n 's/.*"event":"OnBeginCreditWinCountOff".*"time":\([0-9.]*\).*/\1/p' "$work/trace.jsonl" | head -n 1)
    [ -n "$begin" ] || { echo "the supplied spin did not win"; exit 1; }
    exit_at=$(awk -v t="$begin" 'BEGIN { print t + 0.5 }')
    rm -rf "$work/data"
    demo 10 "0.5 Sandcove" "1.0 Spin & Wait" "1.5 Supply Result" "$exit_at Exit Slot"
    grep -q '"event":"OnCompletedCreditCountOff"' "$work/trace.jsonl" &&
        { echo "the count-up ended before the exit at $exit_at"; exit 1; }
    conserved 5000 '.'
    ;;
wait_while_stopping)
    # Spin & Wait pressed while the reels stop leaves nothing waiting: the next spin ends and the exit is taken.
    demo 14 "0.5 Sandcove" "1.0 Spin" "1.1 Stop" "1.15 Spin & Wait" "6.0 Spin" "13.0 Exit Slot"
    grep -q '"event":"OnSpinSnap"' "$work/trace.jsonl" || { echo "the reels were not stopped early"; exit 1; }
    conserved 5000 '"gui":"(Sandcove|Spin|Stop|Spin & Wait|Exit Slot)"'
    ;;
one_machine)
    # Two entries pressed in one pass load one machine: one spin, one evaluation.
    demo 10 "0.5 Sandcove" "0.5 Diamond Reef" "1.0 Spin" "8.0 Exit Slot"
    conserved 5000 '"gui":"(Sandcove|Spin|Exit Slot)"'
    [ "$(grep -c '"event":"OnSpinDone"' "$work/trace.jsonl")" -eq 1 ] || { echo "one spin evaluated twice"; exit 1; }
    ;;
broken_machine)
    # A machine whose file cannot be built loads nothing: one line says so and the menu is there to choose again.
    cp -r "$(dirname "$0")/../../assets" "$work/assets"
    echo 'not a machine' > "$work/assets/machines/diamond_reef.json"
    SANDCOVE_ASSETS="$work/assets" demo 3 "0.5 diamond_reef" "1.0 Sandcove" "1.5 Spin"
    grep -q '"dropped"' "$work/trace.jsonl" && { echo "a press was dropped"; grep dropped "$work/trace.jsonl"; exit 1; }
    grep -q '^machine Sandcove$' "$work/summary.txt" || { echo "the menu did not come back"; exit 1; }
    # The shell logs "slot SlotManager" on every start; the JSON reader names the file it could not read.
    awk '/\.json: / || /^slot / { next } { lines++ } END { exit lines == 1 ? 0 : 1 }' "$work/errors.txt" ||
        { echo "the failed load logged otherwise than one line:"; cat "$work/errors.txt"; exit 1; }
    grep -q 'diamond_reef' "$work/errors.txt" || { echo "the failed load was not named"; exit 1; }
    # Drawn after the failed choice, the menu is the one of a run where nothing was chosen: under its title.
    printf '{"at": 0.5, "gui": "diamond_reef"}\n' > "$work/failed.jsonl"
    : > "$work/none.jsonl"
    for run in failed none; do
        SANDCOVE_ASSETS="$work/assets" "$sandcove" play --demo --screenshot "$work/$run.png" --seconds 1.5 \
            --input "$work/$run.jsonl" --data-dir "$work/data-$run" > /dev/null 2>&1
    done
    cmp -s "$work/failed.png" "$work/none.png" || { echo "the menu came back otherwise than it started"; exit 1; }
    ;;
themed_deposit)
    # Credits the debug panel deposits on the themed machine are kept through a trip to the lucky wheel.
    printf '%s\n' '{"at": 1.0, "gui": "Get Credits"}' '{"at": 2.0, "press": "wheel"}' '{"at": 6.0, "press": "home"}' \
        > "$work/presses.jsonl"
    "$sandcove" play --headless --debug-panel --no-ads --seconds 9 --seed 7 --input "$work/presses.jsonl" \
        --trace "$work/trace.jsonl" --data-dir "$work/data" > "$work/summary.txt"
    grep -q '"scene":1' "$work/trace.jsonl" && grep -q '"scene":0' "$work/trace.jsonl" ||
        { echo "no trip to the wheel and back"; exit 1; }
    grep -q '^credits 5100$' "$work/summary.txt" || { echo "the deposit was lost:"; cat "$work/summary.txt"; exit 1; }
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
echo "$check: ok"
