#!/bin/sh
# Whole-game checks of the screen turning between landscape and portrait, through headless runs of the sandcove
# program. Usage: layout_checks.sh SANDCOVE WORKDIR CHECK
set -eu
sandcove=$1
work=$2
check=$3
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"

# Plays the session of the script into the trace, on its own data directory.
play() {
    "$sandcove" play --headless --seconds 28 --seed 7 --no-ads --input "$1" --trace "$2" --data-dir "$3" "$4" "$5"
}

case "$check" in
turn_mid_play)
    # The turns move and resize the scenes in place: the spin under way lands and pays, its win counts up, the
    # wheel stops on the same slice and credits its prize once, and every event of the run comes at the same frame
    # as in the same session without the turns, which keeps its line numbers (the turns become comments).
    sed 's/^{.*"press": "resize".*/# no turn/' "$here/layout_turn.jsonl" > "$work/still.jsonl"
    play "$work/still.jsonl" "$work/still.trace" "$work/still-data" --size 1920x1080 > "$work/still.txt"
    play "$here/layout_turn.jsonl" "$work/turned.trace" "$work/turned-data" --size 1920x1080 > "$work/turned.txt"
    turns=$(grep '"press":"resize"' "$work/turned.trace" | sed -n 's/.*"orientation":"\([a-z]*\)".*"size":"\([0-9x]*\)".*/\2 \1/p' |
        tr '\n' ',')
    [ "$turns" = "1170x2532 portrait,2532x1170 landscape,390x844 portrait,844x390 landscape,1170x2532 portrait," ] ||
        { echo "the trace notes the turns as: $turns"; exit 1; }
    grep -v '"press":"resize"' "$work/turned.trace" > "$work/turned-only-play.trace"
    cmp -s "$work/still.trace" "$work/turned-only-play.trace" ||
        { echo "turning the screen changed the run:"; diff "$work/still.trace" "$work/turned-only-play.trace" | head -20; exit 1; }
    cmp -s "$work/still.txt" "$work/turned.txt" ||
        { echo "turning the screen changed the summary:"; diff "$work/still.txt" "$work/turned.txt"; exit 1; }
    credits=$(sed -n 's/^credits //p' "$work/turned.txt")
    awk -v start=5000 -v credits="$credits" '
        function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9]+")) return "";
            found = substr($0, RSTART, RLENGTH)
            sub(/.*:/, "", found)
            return found + 0
        }
        /"event":"OnSpinBegin"/ { bets += field("totalBet"); begun++ }
        /"event":"OnSpinDone"/ { won += field("totalWon"); done++; if (done == 1) first = field("totalWon") }
        /"event":"OnCompletedCreditCountOff"/ { counted++ }
        /"event":"OnSpinCharged"/ { charged++ }
        /"event":"OnPrizeCredited"/ { prizes += field("quantity"); credited++ }
        END {
            if (begun != 2 || done != 2) { print begun " spins begun, " done " done, not 2"; exit 1 }
            if (first < 1 || counted != 1) { print "the spin turned mid-way won " first ", counted up " counted " times"; exit 1 }
            if (charged != 1 || credited != 1) { print charged " wheel spins charged, " credited " prizes credited"; exit 1 }
            if (start - bets + won + prizes != credits) {
                print "credits " credits " but " start " - " bets " bet + " won " won + " prizes " prize = " \
                    start - bets + won + prizes; exit 1
            }
            print "turned mid-spin, mid-count-up and mid-wheel: " start " - " bets " bet + " won " won + " prizes \
                " prize = " credits " credits, as without the turns"
        }' "$work/turned.trace"
    ;;
start_portrait)
    # A run whose screen starts upright plays as one that starts on its side, and a resize to the size the
    # screen already has is noted and changes nothing.
    printf '%s\n' '{"at": 0.5, "press": "spin"}' '{"at": 1.0, "press": "resize", "size": "1170x2532"}' \
        > "$work/same.jsonl"
    play "$work/same.jsonl" "$work/upright.trace" "$work/upright-data" --size 1170x2532 > "$work/upright.txt"
    grep -q '"ignored":"the screen has that size already","orientation":"portrait","press":"resize"' \
        "$work/upright.trace" || { echo "the resize to the same size was not noted ignored"; exit 1; }
    play "$work/same.jsonl" "$work/side.trace" "$work/side-data" --size 1920x1080 > "$work/side.txt"
    cmp -s "$work/upright.txt" "$work/side.txt" ||
        { echo "the upright run ended otherwise:"; diff "$work/upright.txt" "$work/side.txt"; exit 1; }
    echo "a run that starts upright plays as one on its side"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
