#!/usr/bin/env bash
# Kills a headless wheel session with SIGKILL at moments spread over the whole of it, from before the first
# spin press, through the charge, the turn, the win popup and the count-up, to after each credit; then starts
# the game again on the same data with a script that opens the wheel and collects, and checks that every spin
# charged was paid exactly once.
# Usage: wheel_kill_test.sh SANDCOVE WORKDIR [KILLS]
#
# The session (wheel_kill_session.jsonl, fixed seed) starts from 1000 coins and one free spin and makes a free
# spin and a paid one; a run to its end gives their prizes P1 and P2 and the price. A spin's charge and the
# prize it will pay are stored together, and the prize is credited and cleared together, so after a kill and
# the restart's collect the wheel holds 1000 (no spin charged), 1000 + P1 (the free spin) or
# 1000 + P1 - price + P2 (both), with no prize left pending; and exactly as many spins paid as the settings file
# the kill left had charged. The session runs at 200 frames a second of game time, so that most of the run's
# wall time is spent inside the spins rather than starting up.
set -euo pipefail
sandcove=$1
work=$2
kills=${3:-16}
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"

fresh_data() {
    mkdir -p "$1"
    printf '{"format": 1, "integers": {"KO_SPINSCOUNT": 1, "_credits": 1000}, "texts": {}}\n' > "$1/settings.json"
}

play() {
    # Without ads: the one that opens after the first prize would take the second spin press.
    exec "$sandcove" play --headless --seconds 19 --dt 0.005 --seed 8 --no-ads --input "$here/wheel_kill_session.jsonl" \
        --trace "$1" --data-dir "$2"
}

field() { sed -n "s/.*\"$1\":\(-\?[0-9]*\).*/\1/p"; }

# A stored integer of a settings file, or the default given.
stored() { sed -n "s/^ *\"$2\": \(-\?[0-9]*\),\?$/\1/p" "$1" | grep . || echo "$3"; }

# How many spins the settings file has charged: 0 while the free spin is left; 2 while the paid spin's prize is
# pending or once it is credited; else 1.
charged_in() {
    local pending
    pending=$(stored "$1" KO_PENDING_PRIZE -1)
    if [ "$(stored "$1" KO_SPINSCOUNT 1)" = 1 ]; then echo 0
    elif [ "$pending" = "${targets[1]}" ] || [ "$(stored "$1" _credits 1000)" = "${expected[2]}" ]; then echo 2
    else echo 1
    fi
}

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# The wall time of a whole session, measured on a run of its own.
measure_duration() {
    rm -rf "$work/reference" "$work/reference.jsonl"
    fresh_data "$work/reference"
    local start
    start=$(milliseconds)
    (play "$work/reference.jsonl" "$work/reference") > "$work/reference.txt" 2>&1
    duration=$(($(milliseconds) - start))
}
measure_duration
mapfile -t paid < <(grep '"event":"OnPrizeCredited"' "$work/reference.jsonl" | field quantity)
mapfile -t after < <(grep '"event":"OnSpinCharged"' "$work/reference.jsonl" | field coinsAfter)
[ "${#paid[@]}" -eq 2 ] && [ "${#after[@]}" -eq 2 ] ||
    { echo "the session should charge and pay two spins:"; grep 'OnSpinCharged\|OnPrize' "$work/reference.jsonl"; exit 1; }
mapfile -t targets < <(grep '"event":"OnTargetDrawn"' "$work/reference.jsonl" | field target)
# The stored prize tells the spins apart while one is pending.
[ "${targets[0]}" != "${targets[1]}" ] || { echo "both spins draw slice ${targets[0]}; choose another seed"; exit 1; }
price=$((1000 + paid[0] - after[1]))
expected=(1000 $((1000 + paid[0])) $((1000 + paid[0] - price + paid[1])))
[ "$(sed -n 's/^credits //p' "$work/reference.txt")" = "${expected[2]}" ] ||
    { echo "the session ends with other credits than ${expected[2]}:"; cat "$work/reference.txt"; exit 1; }

fail() {
    echo "kill $kill after $delay ms: $*"
    echo "(kept in $run)"
    exit 1
}

repaid=0
# A round of kills spread over a session's wall time. On a loaded machine the killed runs may start slower than the
# measured one and every kill land before the first spin: then the time is measured again for another round.
for round in 1 2 3; do
    for kill in $(seq 1 "$kills"); do
        run="$work/kill-$kill"
        fresh_data "$run/data"
        # Spread evenly over the reference run, from its start to a little past its end.
        delay=$((duration * kill / kills))
        # The subshell becomes the game (exec), so the signal reaches the game itself.
        (play "$run/trace.jsonl" "$run/data") > /dev/null 2>&1 &
        pid=$!
        sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
        kill -s KILL "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true

        charged=$(charged_in "$run/data/settings.json")
        "$sandcove" play --headless --seconds 5 --seed 7 --input "$here/wheel_collect.jsonl" --trace "$run/restart.jsonl" \
            --data-dir "$run/data" > "$run/restart.txt" 2> "$run/restart.err" ||
            fail "the restart failed: $(cat "$run/restart.err")"
        coins=$(sed -n 's/^coins //p' "$run/restart.txt")
        found=-1
        for n in 0 1 2; do [ "$coins" = "${expected[$n]}" ] && found=$n; done
        [ "$found" -ge 0 ] || fail "$coins coins after the restart; a whole number of paid spins gives ${expected[*]}"
        [ "$found" = "$charged" ] || fail "$coins coins pay $found spins, but the killed run had charged $charged"
        pending=$(stored "$run/data/settings.json" KO_PENDING_PRIZE -1)
        [ "$pending" = -1 ] || fail "the prize of slice $pending is still pending after the restart collected"
        grep -q '"event":"OnPrizeCredited"' "$run/restart.jsonl" && repaid=$((repaid + 1))
        rm -rf "$run"
    done
    [ "$repaid" -gt 0 ] && break
    [ "$round" -lt 3 ] && measure_duration
done
[ "$repaid" -gt 0 ] || { echo "no kill left a prize for the restart to pay: none landed inside a spin"; exit 1; }
echo "$kills kills across the wheel's spins ($repaid left a prize the restart paid): every spin paid exactly once"
