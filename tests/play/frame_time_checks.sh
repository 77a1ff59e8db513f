#!/bin/sh
# Whole-game checks that game time, not the frame rate, paces the slot: headless runs of one seed and script at
# several fixed steps.
# Usage: frame_time_checks.sh SANDCOVE WORKDIR CHECK
set -eu
sandcove=$1
work=$2
check=$3
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"

# play RATE NAME [OPTIONS...]: a headless run at RATE frames a second, its trace in NAME.jsonl, its summary in NAME.txt.
play() {
    rate=$1
    name=$2
    shift 2
    dt=$(awk -v rate="$rate" 'BEGIN { printf "%.17g", 1 / rate }')
    "$sandcove" play --headless --seed 7 --dt "$dt" --trace "$work/$name.jsonl" --data-dir "$work/data-$name" "$@" \
        > "$work/$name.txt"
}

case "$check" in
same_spins_any_rate)
    # Eight spins, each left to stop on its own (anticipation included); the stopped reels' symbols and the pays must not depend on the rate.
    for at in 0.5 6.5 12.5 18.5 24.5 30.5 36.5 42.5; do printf '{"at": %s, "press": "spin"}\n' "$at"; done \
        > "$work/spins.jsonl"
    # The last reel's configured time: its steps of spinningSpeed, then the final step of easeOutTime.
    configured=$(awk -F '[:,]' '
        /"numberOfReels"/ { reels = $2 } /"spinTime"/ { time = $2 } /"spinTimeIncPerReel"/ { inc = $2 }
        /"spinningSpeed"/ { speed = $2 } /"easeOutTime"/ { ease = $2 }
        END { printf "%.6f", int((time + inc * reels - 1) / speed) * speed + ease }' \
        "$here/../../assets/machines/sandcove.json")
    for rate in 30 60 63 144 480; do
        play "$rate" "at$rate" --seconds 48 --input "$work/spins.jsonl"
        # What landed and what it paid, without the moments.
        grep -o '"event":"OnReelLand".*\|"event":"OnSpinDone".*' "$work/at$rate.jsonl" | sed 's/,"frame".*//' \
            > "$work/landed$rate.txt"
        spins=$(grep -c '"event":"OnSpinDone"' "$work/landed$rate.txt" || true)
        [ "$spins" -eq 8 ] || { echo "at $rate frames a second $spins spins ended, not 8"; exit 1; }
        cmp -s "$work/landed30.txt" "$work/landed$rate.txt" || {
            echo "at $rate frames a second the reels landed otherwise than at 30:"
            diff "$work/landed30.txt" "$work/landed$rate.txt" | head -n 6
            exit 1
        }
        # A spin without anticipation lasts its configured time, within one frame.
        awk -v rate="$rate" -v configured="$configured" '
            function time(   found) { match($0, /"time":[0-9.e+-]+/); found = substr($0, RSTART + 7, RLENGTH - 7); return found + 0 }
            /"event":"OnSpinBegin"/ { begun = time(); anticipated = 0 }
            /"event":"OnAnticipationScatterBegin"/ { anticipated = 1 }
            /"event":"OnSpinDone"/ && !anticipated {
                plain++
                lasted = time() - begun
                if (lasted < configured - 1 / rate - 1e-6 || lasted > configured + 1 / rate + 1e-6) {
                    printf "at %d frames a second a spin lasted %.4f s, configured %.4f s\n", rate, lasted, configured
                    bad = 1
                }
            }
            END { if (bad || plain < 4) { if (!bad) print plain " spins without anticipation"; exit 1 } }' \
            "$work/at$rate.jsonl"
    done
    echo "the same symbols and pays at 30, 60, 63, 144 and 480 frames a second, each spin $configured s within a frame"
    ;;
jackpot_growth)
    # A minute of game time grows the pots by the same draws at 60 and at 120 frames a second.
    play 60 at60 --seconds 60
    play 120 at120 --seconds 60
    a=$(grep '^pots ' "$work/at60.txt")
    b=$(grep '^pots ' "$work/at120.txt")
    [ -n "$a" ] && [ "$a" = "$b" ] || { echo "after a minute '$a' at 60 frames a second, '$b' at 120"; exit 1; }
    [ "$a" != "pots 1000 10000 100000" ] || { echo "the pots did not grow in a minute"; exit 1; }
    echo "after a minute the same $a at 60 and 120 frames a second"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
