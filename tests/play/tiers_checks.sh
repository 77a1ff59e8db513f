#!/bin/sh
# Whole-game checks of the win celebrations through headless runs of the sandcove program.
# Usage: tiers_checks.sh SANDCOVE WORKDIR CHECK
set -eu
sandcove=$1
work=$2
check=$3
rm -rf "$work"
mkdir -p "$work"

# Runs the presses of standard input for SECONDS of game time; the trace is $work/trace.jsonl.
play() {
    cat > "$work/presses.jsonl"
    "$sandcove" play --headless --no-ads --seconds "$1" --seed 3 --input "$work/presses.jsonl" --trace "$work/trace.jsonl" \
        --data-dir "$work/data" > "$work/summary.txt"
}

# One line played at a bet of 1: every pay of the machine file is then a multiple of the total bet of 1.
one_line() {
    i=0
    while [ $i -lt 19 ]; do echo '{"at": 0.5, "press": "linesdown"}'; i=$((i + 1)); done
}

# A spin every 12 seconds from second 1 (scatters that land may lengthen a spin), landing each result of the
# arguments.
spins() {
    at=1
    for result in "$@"; do
        echo "{\"at\": $at, \"press\": \"spin\", \"result\": $result}"
        at=$((at + 12))
    done
}

# The spins' wins and tiers in order: "WIN:TIER" for each win counted in, TIER "-" when none was celebrated;
# every celebrated win must have been counted in the same frame, at the total bet of its spin.
tiers() {
    awk '
        function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9]+")) return "";
            found = substr($0, RSTART, RLENGTH); sub(/.*:/, "", found); return found + 0
        }
        function frame() { return field("frame") }
        /"event":"OnSpinBegin"/ { bet = field("totalBet") }
        /"winTier"/ {
            if (field("bet") != bet) { print "tier at bet " field("bet") ", the spin bet " bet; exit 1 }
            match($0, /"winTier":"[A-Z]*"/); name = substr($0, RSTART + 11, RLENGTH - 12)
            f = frame(); tier[f] = name; won[f] = field("win")
        }
        /"event":"OnBeginCreditWinCountOff"/ { order[++n] = frame(); counted[frame()] = field("totalWin") }
        END {
            for (f in tier) if (!(f in counted) || counted[f] != won[f]) { print "tier of " won[f] " at frame " f " not counted in"; exit 1 }
            for (i = 1; i <= n; i++) printf "%s%s:%s", (i > 1 ? " " : ""), counted[order[i]], (order[i] in tier ? tier[order[i]] : "-")
            print ""
        }' "$work/trace.jsonl"
}

# Reels are lists of window rows, top first; only the middle row is the played line. 7 is the beach ball (3 pay 2, 4
# pay 10 anywhere), 6 the pearl.
STARFISH3='[[0,1,2],[3,1,4],[0,1,2],[3,0,4],[0,2,3]]'
STARFISH3_BALLS3='[[7,1,2],[7,1,4],[7,1,2],[3,0,4],[0,2,3]]'
SHELLS4_BALLS3='[[7,0,2],[7,0,4],[7,0,2],[3,0,4],[1,2,3]]'
STARFISH4='[[0,1,2],[3,1,4],[0,1,2],[3,1,4],[2,0,3]]'
CRABS4_BALLS3='[[7,2,0],[7,2,4],[7,2,0],[3,2,4],[0,1,3]]'
CRABS4_BALLS4='[[7,2,0],[7,2,4],[7,2,0],[7,2,4],[0,1,3]]'

case "$check" in
thresholds)
    # Just below and at ten, twenty-five and fifty times the total bet.
    { one_line; spins "$STARFISH3" "$STARFISH3_BALLS3" "$SHELLS4_BALLS3" "$STARFISH4" "$CRABS4_BALLS3" \
        "$CRABS4_BALLS4"; } | play 80
    got=$(tiers)
    want="8:- 10:BIG 22:BIG 25:MEGA 42:MEGA 50:EPIC"
    [ "$got" = "$want" ] || { echo "wins and tiers: '$got', expected '$want'"; exit 1; }
    echo "tiers from 10, 25 and 50 times the bet: $got"
    ;;
jackpot)
    # Five pearls on all 20 lines pay pot 0: a JACKPOT celebration, not the tier of its size.
    spins '[[6,0,1],[6,1,2],[6,2,3],[6,3,4],[6,0,1]]' | play 12
    pot=$(sed -n 's/.*"amount":\([0-9]*\),"event":"OnJackpotWon".*"pot":0.*/\1/p' "$work/trace.jsonl")
    [ -n "$pot" ] || { echo "no pot paid"; exit 1; }
    got=$(tiers)
    case "$got" in
    *:JACKPOT) ;;
    *) echo "a paid pot celebrated as '$got'"; exit 1 ;;
    esac
    echo "pot 0 paid $pot, celebrated as $got"
    ;;
skip)
    # A skip with nothing celebrated is ignored; during a celebration the first ends its count, the second takes
    # the banner down, and a third finds nothing to skip.
    { one_line; spins "$STARFISH4"; for at in 0.5 4.2 4.4 4.6; do echo "{\"at\": $at, \"press\": \"skip\"}"; done; } | play 8
    got=$(grep '"press":"skip"' "$work/trace.jsonl" | sed 's/.*"ignored".*/ignored/; s/.*"press".*/taken/' | tr '\n' ' ')
    [ "$got" = "ignored taken taken ignored " ] || { echo "skips: $got"; exit 1; }
    echo "skips: $got"
    ;;
lines_greyed)
    # LINES takes no press while the reels turn, as BET and MAX BET, and takes one again once they rest.
    printf '%s\n' '{"at": 1, "press": "spin"}' '{"at": 1.5, "press": "lines"}' '{"at": 1.5, "press": "bet"}' \
        '{"at": 9, "press": "lines"}' | play 10
    got=$(grep -E '"press":"(lines|bet)"' "$work/trace.jsonl" | sed 's/.*"ignored":"\([^"]*\)".*"press":"\([a-z]*\)".*/\2 \1/; s/.*"press":"\([a-z]*\)".*/\1 taken/' | tr '\n' ',')
    [ "$got" = "lines not clickable,bet not clickable,lines taken," ] || { echo "presses: $got"; exit 1; }
    echo "presses: $got"
    ;;
start_stays)
    # The wheel's title card is still up five seconds after the wheel opens, and goes at its START press.
    printf '%s\n' '{"at": 0.5, "press": "wheel"}' '{"at": 6, "press": "start"}' '{"at": 7, "press": "start"}' | play 8
    got=$(grep '"press":"start"' "$work/trace.jsonl" | sed 's/.*"ignored".*/ignored/; s/.*"press".*/taken/' | tr '\n' ' ')
    [ "$got" = "taken ignored " ] || { echo "START presses: $got"; exit 1; }
    echo "START presses: $got"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
