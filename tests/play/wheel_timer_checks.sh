#!/bin/sh
# Whole-game checks of the lucky wheel's free-spin countdown, its stored prize and prize list limits and its mute,
# through headless runs on hand-written settings files. Headless, the countdown follows game time from the moment
# the run starts, so ten minutes of it take a large --dt.
# Usage: wheel_timer_checks.sh SANDCOVE WORKDIR CHECK
set -eu
sandcove=$1
work=$2
check=$3
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"

# settings DIR INTEGERS [TEXTS]: a settings file as a previous run would have left it.
settings() {
    mkdir -p "$1"
    printf '{"format": 1, "integers": {%s}, "texts": {%s}}\n' "$2" "${3:-}" > "$1/settings.json"
}

# script FILE LINES...: an input script, one press a line ("TIME PRESS").
script() {
    file=$1
    shift
    : > "$file"
    for line in "$@"; do
        set -- $line
        printf '{"at": %s, "press": "%s"}\n' "$1" "$2" >> "$file"
    done
}

# play DATA SCRIPT SECONDS [DT]: a headless run writing trace.jsonl, summary.txt and errors.txt beside DATA. Without
# ads: one on show would take the wheel presses these runs are about.
play() {
    "$sandcove" play --headless --no-ads --seconds "$3" --dt "${4:-0.25}" --seed 7 --input "$2" --trace "$1.trace.jsonl" \
        --data-dir "$1" > "$1.summary.txt" 2> "$1.errors.txt" ||
        { echo "play ended with exit code $?:"; cat "$1.errors.txt"; exit 1; }
}

# The game time of the first grant of a free spin to a wheel that had none.
first_grant() { sed -n 's/.*"event":"OnFreeSpinsChanged","frame":[0-9]*,"freeSpins":1,"time":\([0-9.]*\).*/\1/p' "$1" | head -n 1; }

stored_int() { sed -n "s/^ *\"$2\": \(-\?[0-9]*\),\?$/\1/p" "$1/settings.json"; }

case "$check" in
countdown_across_launches)
    # A new player with no free spin: the countdown that starts in the first launch goes on in the second,
    # which grants the spin as many seconds before the ten minutes as passed between the two starts.
    settings "$work/data" '"KO_SPINSCOUNT": 0, "_credits": 60'
    script "$work/open.jsonl" "0.5 wheel"
    play "$work/data" "$work/open.jsonl" 60
    grep -q '"TIMER_KEY"' "$work/data/settings.json" || { echo "the first launch stored no countdown start"; exit 1; }
    sleep 3
    play "$work/data" "$work/open.jsonl" 605
    granted=$(first_grant "$work/data.trace.jsonl")
    [ -n "$granted" ] || { echo "no free spin granted in the second launch"; exit 1; }
    awk -v t="$granted" 'BEGIN { exit !(t < 598) }' ||
        { echo "the second launch granted at $granted s: its countdown started again"; exit 1; }
    echo "the countdown carries on across launches (granted at $granted s of the second)"
    ;;
grant_kept_home_and_back)
    # A spin granted at ten minutes is stored: home and back, the wheel still has it.
    settings "$work/data" '"KO_SPINSCOUNT": 0, "_credits": 60'
    script "$work/visits.jsonl" "0.5 wheel" "605 home" "607 wheel"
    play "$work/data" "$work/visits.jsonl" 612
    [ -n "$(first_grant "$work/data.trace.jsonl")" ] || { echo "no free spin granted"; exit 1; }
    grep -q '^free spins 1$' "$work/data.summary.txt" || { echo "after home and back:"; cat "$work/data.summary.txt"; exit 1; }
    echo "a granted free spin is kept on a trip home and back"
    ;;
stale_stamp)
    # A stamp that does not read, or one years old, with no coins for a paid spin: three visits that each try to
    # spin get one free spin in all, then the countdown runs from the moment it was used.
    for stamp in garbage "1/1/2020 12:00:00 AM"; do
        data="$work/data-$(echo "$stamp" | tr -c 'a-z0-9\n' '_')"
        settings "$data" '"KO_SPINSCOUNT": 0, "_credits": 0' "\"TIMER_KEY\": \"$stamp\""
        script "$work/visits.jsonl" "0.5 wheel" "2.5 wheelspin" "10 collect" "10.5 collect" "11 ok" "11.5 home" \
            "13 wheel" "15 wheelspin" "22.5 collect" "23 collect" "23.5 ok" "24 home" \
            "25.5 wheel" "27.5 wheelspin" "35 collect" "35.5 collect" "36 ok"
        play "$data" "$work/visits.jsonl" 37 0.05
        free=$(grep '"event":"OnSpinCharged"' "$data.trace.jsonl" | grep -c '"free":true' || true)
        [ "$free" -eq 1 ] || { echo "stamp '$stamp': $free free spins in three visits"; exit 1; }
        grep -q '^free spins 0$' "$data.summary.txt" || { echo "stamp '$stamp':"; cat "$data.summary.txt"; exit 1; }
    done
    echo "an unreadable or stale stamp gives one free spin"
    ;;
far_future_stamp)
    # A stamp far in the future starts the countdown now: no overflow, no spin at once, ten minutes to go.
    settings "$work/data" '"KO_SPINSCOUNT": 0, "_credits": 60' '"TIMER_KEY": "1/1/99999 12:00:00 AM"'
    script "$work/visits.jsonl" "0.5 wheel" "5 home" "7 wheel"
    play "$work/data" "$work/visits.jsonl" 30
    [ -z "$(first_grant "$work/data.trace.jsonl")" ] || { echo "a future stamp granted a spin"; exit 1; }
    grep -q '99999' "$work/data/settings.json" && { echo "the future stamp was kept"; exit 1; }
    play "$work/data" "$work/visits.jsonl" 605
    granted=$(first_grant "$work/data.trace.jsonl")
    [ -n "$granted" ] || { echo "no free spin within ten minutes after a future stamp"; exit 1; }
    echo "a far-future stamp restarts the countdown (granted at $granted s of the next launch)"
    ;;
negative_spins)
    # A stored count below 0 is taken as 0 with one log line, and the countdown grants as usual.
    settings "$work/data" '"KO_SPINSCOUNT": -3, "_credits": 60'
    script "$work/open.jsonl" "0.5 wheel"
    play "$work/data" "$work/open.jsonl" 605
    grep -q '^free spins 1$' "$work/data.summary.txt" || { cat "$work/data.summary.txt"; exit 1; }
    [ "$(grep -c 'free-spin count -3' "$work/data.errors.txt")" -eq 1 ] ||
        { echo "the refused count was not logged once:"; cat "$work/data.errors.txt"; exit 1; }
    echo "a negative free-spin count is taken as 0"
    ;;
pending_quantity)
    # A tampered stored prize is refused: the slice pays its own prize (slice 3 of the wheel file pays 25).
    for quantity in -500 2147483647; do
        data="$work/data$quantity"
        settings "$data" "\"_credits\": 100, \"KO_SPINSCOUNT\": 0, \"KO_PENDING_PRIZE\": 3, \"KO_PENDING_QUANT\": $quantity"
        script "$work/collect.jsonl" "0.5 wheel" "3 collect" "3.5 collect"
        play "$data" "$work/collect.jsonl" 5
        grep -q '"event":"OnPrizeCredited","frame":[0-9]*,"index":3,"quantity":25,' "$data.trace.jsonl" ||
            { echo "stored $quantity:"; grep OnPrizeCredited "$data.trace.jsonl"; exit 1; }
        grep -q '^coins 125$' "$data.summary.txt" || { cat "$data.summary.txt"; exit 1; }
        grep -q "the stored prize quantity is refused" "$data.errors.txt" || { cat "$data.errors.txt"; exit 1; }
    done
    echo "a tampered stored prize pays its slice's prize"
    ;;
list_limit)
    # A prize list with a prize beyond ten times the wheel file's largest is refused; the wheel pays its own.
    assets=$(cd "$here/../../assets" && pwd)
    mkdir -p "$work/assets/wheel"
    for folder in art machines sounds ui; do ln -s "$assets/$folder" "$work/assets/$folder"; done
    for entry in art prizes wheel.json; do ln -s "$assets/wheel/$entry" "$work/assets/wheel/$entry"; done
    sed 's/"quant": [0-9]*/"quant": 2147483647/' "$assets/wheel/prizes.json" > "$work/assets/wheel/prizes.json"
    settings "$work/data" '"_credits": 100, "KO_SPINSCOUNT": 1'
    script "$work/spin.jsonl" "0.5 wheel" "2.5 wheelspin" "10 collect" "10.5 collect"
    SANDCOVE_ASSETS="$work/assets" play "$work/data" "$work/spin.jsonl" 12 0.05
    grep -q 'The prize list is refused.*2147483647 coins is more than the 4000 a prize may pay' "$work/data.errors.txt" ||
        { cat "$work/data.errors.txt"; exit 1; }
    paid=$(sed -n 's/.*"event":"OnPrizeCredited".*"quantity":\([0-9]*\).*/\1/p' "$work/data.trace.jsonl")
    [ -n "$paid" ] && [ "$paid" -le 400 ] || { echo "the spin paid '$paid'"; exit 1; }
    echo "a prize list beyond the limit is refused (the spin paid $paid)"
    ;;
mute)
    # The wheel has the slot's mute: pressed there, it is stored under the key the slot reads.
    settings "$work/data" '"_credits": 100, "SoundMuted": 0'
    script "$work/mute.jsonl" "0.5 wheel" "2 mute" "3 home"
    play "$work/data" "$work/mute.jsonl" 5 0.05
    grep '"press":"mute"' "$work/data.trace.jsonl" | grep -q ignored && { echo "the wheel has no mute"; exit 1; }
    [ "$(stored_int "$work/data" SoundMuted)" = 1 ] || { echo "the wheel's mute was not stored"; exit 1; }
    echo "the wheel's mute is the slot's"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
