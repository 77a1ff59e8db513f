#!/bin/sh
# Whole-game checks of spins whose outcome is drawn when they start and stored with their stake, through headless
# runs of the sandcove program: what lands does not depend on how long the reels turn, and a spin left in play by
# a quit or a kill is landed and paid once on the next start.
# Usage: outcome_checks.sh SANDCOVE WORKDIR CHECK
set -eu
sandcove=$1
work=$2
check=$3
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "$*"
    exit 1
}

# The symbols each spin of a trace landed, one line of reels per spin.
landed() {
    sed -n 's/.*"event":"OnSpinDone".*"reels":\(\[[][0-9,]*\]\).*/\1/p' "$1"
}

stored_integer() { sed -n "s/^ *\"$2\": \(-\{0,1\}[0-9]*\),\{0,1\}$/\1/p" "$1"; }
stored_text() { sed -n "s/^ *\"$2\": \"\(.*\)\",\{0,1\}$/\1/p" "$1"; }

# The outcome of a stored spin in play ("1 bet lines free reels rows cell..."), as the trace writes reels.
outcome_of() {
    echo "$1" | awk '{
        text = "["
        for (reel = 0; reel < $5; reel++) {
            text = text (reel ? ",[" : "[")
            for (row = 0; row < $6; row++) text = text (row ? "," : "") $(7 + reel * $6 + row)
            text = text "]"
        }
        print text "]"
    }'
}

# The win of the one spin a trace ends, 0 when it paid nothing.
won_in() {
    sed -n 's/.*"event":"OnSpinDone".*"totalWon":\([0-9]*\).*/\1/p' "$1"
}

# A restart long enough to land and pay a stored spin: its trace is $1.trace, the data directory $2.
restart() {
    "$sandcove" play --headless --seconds 8 --trace "$1.trace" --data-dir "$2" > "$1.txt" 2> "$1.err" ||
        fail "the restart failed: $(cat "$1.err")"
}

# After a restart that completed the spin stored in play (the stored text $1) from credits $2 and experience $3, in
# data directory $4 with trace $5: that outcome landed, its win was paid once, no experience was given again, and
# nothing is left in play; a further restart changes nothing.
expect_completed() {
    file="$4/settings.json"
    [ "$(grep -c '"recovered"' "$5")" = 2 ] || fail "the restart did not note the recovered spin and its OnSpinBegin"
    grep -q '"event":"OnSpinBegin".*"recovered":true' "$5" || fail "the recovered OnSpinBegin is not marked"
    [ "$(landed "$5")" = "$(outcome_of "$1")" ] ||
        fail "the restart landed $(landed "$5"), the spin in play was $(outcome_of "$1")"
    won=$(won_in "$5")
    [ "$(stored_integer "$file" _credits)" = $(($2 + won)) ] ||
        fail "credits $(stored_integer "$file" _credits) after the restart; $2 before and a win of $won"
    [ "$(stored_integer "$file" CurrentXP)" = "$3" ] || fail "the experience went from $3 to $(stored_integer "$file" CurrentXP)"
    [ -z "$(stored_text "$file" Sandcove_spinInPlay)" ] || fail "a spin is still in play after the restart"
    restart "$work/again" "$4"
    ! grep -q '"recovered"' "$work/again.trace" || fail "a second restart recovered the spin again"
    [ "$(stored_integer "$file" _credits)" = $(($2 + won)) ] || fail "a second restart changed the credits"
    echo "the spin in play ($(outcome_of "$1")) landed on the restart and paid $won once, without a second bet or experience"
}

case "$check" in
stops_land_the_same)
    # Four spins of a seeded run, once left to stop by themselves and once each stopped early: the same symbols land.
    printf '%s\n' '{"at": 0.5, "press": "spin"}' '{"at": 4.0, "press": "spin"}' '{"at": 7.5, "press": "spin"}' \
        '{"at": 11.0, "press": "spin"}' > "$work/plain.jsonl"
    printf '%s\n' '{"at": 0.5, "press": "spin"}' '{"at": 0.6, "press": "spin"}' '{"at": 4.0, "press": "spin"}' \
        '{"at": 4.9, "press": "spin"}' '{"at": 7.5, "press": "spin"}' '{"at": 7.55, "press": "spin"}' \
        '{"at": 11.0, "press": "spin"}' '{"at": 12.0, "press": "spin"}' > "$work/stopped.jsonl"
    for run in plain stopped; do
        "$sandcove" play --headless --seconds 15 --seed 7 --input "$work/$run.jsonl" --trace "$work/$run.trace" \
            --data-dir "$work/$run-data" > /dev/null 2>&1
    done
    [ "$(grep -c '"event":"OnSpinSnap"' "$work/stopped.trace")" = 4 ] || fail "not every spin was stopped early"
    [ "$(landed "$work/plain.trace" | wc -l)" = 4 ] || fail "the plain run did not end its 4 spins"
    [ "$(landed "$work/plain.trace")" = "$(landed "$work/stopped.trace")" ] ||
        fail "stopping the reels early changed what landed:
$(landed "$work/plain.trace")
against
$(landed "$work/stopped.trace")"
    echo "4 spins stopped early land the symbols they land left to stop by themselves"
    ;;
quit_mid_spin)
    # The game quits half way through its first spin: the restart lands the outcome the whole run lands.
    printf '%s\n' '{"at": 0.5, "press": "spin"}' > "$work/spin.jsonl"
    "$sandcove" play --headless --seconds 6 --seed 7 --input "$work/spin.jsonl" --trace "$work/whole.trace" \
        --data-dir "$work/whole" > /dev/null 2>&1
    "$sandcove" play --headless --seconds 1.5 --seed 7 --input "$work/spin.jsonl" --trace "$work/quit.trace" \
        --data-dir "$work/data" > /dev/null 2>&1
    stored=$(stored_text "$work/data/settings.json" Sandcove_spinInPlay)
    [ -n "$stored" ] || fail "no spin is stored in play after quitting mid-spin"
    [ "$(outcome_of "$stored")" = "$(landed "$work/whole.trace")" ] ||
        fail "the spin in play holds $(outcome_of "$stored"), the whole run landed $(landed "$work/whole.trace")"
    credits=$(stored_integer "$work/data/settings.json" _credits)
    xp=$(stored_integer "$work/data/settings.json" CurrentXP)
    [ "$credits" = 4980 ] && [ "$xp" = 20 ] || fail "quitting mid-spin stored credits $credits, experience $xp"
    restart "$work/restart" "$work/data"
    expect_completed "$stored" "$credits" "$xp" "$work/data" "$work/restart.trace"
    [ "$(stored_integer "$work/data/settings.json" _credits)" = "$(stored_integer "$work/whole/settings.json" _credits)" ] ||
        fail "the completed spin ends with other credits than the whole run"
    ;;
sigkill_mid_spin)
    # A spin held for a result (the debug panel's Spin & Wait) stays in play until the game is killed.
    printf '%s\n' '{"at": 0.5, "gui": "Spin & Wait"}' > "$work/wait.jsonl"
    "$sandcove" play --headless --seconds 1000000 --seed 7 --debug-panel --input "$work/wait.jsonl" \
        --trace "$work/killed.trace" --data-dir "$work/data" > /dev/null 2>&1 &
    pid=$!
    stored=
    for _ in $(seq 1 100); do
        sleep 0.1
        [ -f "$work/data/settings.json" ] && stored=$(stored_text "$work/data/settings.json" Sandcove_spinInPlay)
        [ -n "$stored" ] && break
    done
    kill -s KILL "$pid"
    wait "$pid" 2> /dev/null || true
    [ -n "$stored" ] || fail "no spin was stored in play while the reels waited"
    credits=$(stored_integer "$work/data/settings.json" _credits)
    xp=$(stored_integer "$work/data/settings.json" CurrentXP)
    # The outcome was drawn up front as for any first spin of the seed.
    printf '%s\n' '{"at": 0.5, "press": "spin"}' > "$work/spin.jsonl"
    "$sandcove" play --headless --seconds 4 --seed 7 --input "$work/spin.jsonl" --trace "$work/plain.trace" \
        --data-dir "$work/plain" > /dev/null 2>&1
    [ "$(outcome_of "$stored")" = "$(landed "$work/plain.trace")" ] ||
        fail "the held spin stored $(outcome_of "$stored"), a plain spin of the seed lands $(landed "$work/plain.trace")"
    restart "$work/restart" "$work/data"
    expect_completed "$stored" "$credits" "$xp" "$work/data" "$work/restart.trace"
    ;;
set_aside)
    # A stored spin that does not fit the machine (the wrong shape, text that is no record) is neither landed nor
    # lost: it is moved aside and reported, and the stake it names is given back.
    for case in "shape 1 5 20 0 5 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0" "garbage no spin here 0"; do
        name=${case%% *}
        record=${case#* }
        mkdir -p "$work/$name"
        printf '{"format": 1, "integers": {"_credits": 1000}, "texts": {"Sandcove_spinInPlay": "%s"}}\n' "$record" \
            > "$work/$name/settings.json"
        restart "$work/$name-run" "$work/$name"
        ! grep -q '"event":"OnSpinBegin"' "$work/$name-run.trace" || fail "$name: a spin was played"
        grep -q '"recovered":{.*"setAside":' "$work/$name-run.trace" || fail "$name: the trace does not note it set aside"
        grep -q "cannot be completed on this machine" "$work/$name-run.err" || fail "$name: the log does not say why"
        file="$work/$name/settings.json"
        [ -z "$(stored_text "$file" Sandcove_spinInPlay)" ] || fail "$name: the record is still in play"
        [ "$(stored_text "$file" Sandcove_spinSetAside)" = "$record" ] || fail "$name: the record was not kept aside"
        expected=1000
        [ "$name" = shape ] && expected=1100
        [ "$(stored_integer "$file" _credits)" = "$expected" ] ||
            fail "$name: credits $(stored_integer "$file" _credits), not $expected"
    done
    echo "a spin in play of the wrong shape is set aside with its stake of 100 given back, and text that is no record" \
        "is set aside"
    ;;
*)
    fail "unknown check $check"
    ;;
esac
