#!/usr/bin/env bash
# Kills a headless session at random moments and checks what the stored settings kept.
# Usage: kill_test.sh SANDCOVE WORKDIR [KILLS] [SIGNAL]       SIGNAL: KILL (default) or TERM
#
# The session (kill_session.jsonl, fixed seed) is deterministic, so one run to its end gives every
# balance the game stores: the credits after each bet taken and after each win, coin bonus or level
# reward awarded (an award being counted up is stored at once, in full). Each killed run starts from an empty data directory. After
# a kill, the settings file is absent or one the store loads without complaint, and a restart shows
# its credits. Those credits must be a stored balance of the session, and no older than the last
# balance the killed run's trace proves was written out:
# - SIGKILL: the trace is buffered and may stop early, so it bounds what the run reached from below;
#   the store writes out within a second of game time of a change, so a balance followed in the
#   trace by a second more of play is on disk.
# - SIGTERM: the game quits through its quit path, which saves and completes the trace, so the file
#   holds exactly the balance of the trace's last bet or award.
set -euo pipefail
sandcove=$1
work=$2
kills=${3:-10}
signal=${4:-KILL}
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"

play() {
    exec "$sandcove" play --headless --seconds 100 --seed 7 --input "$here/kill_session.jsonl" \
        --trace "$1" --data-dir "$2"
}

# The stored balances of a trace, one "time balance" line each, starting from 5000 before any play.
stored_balances() {
    awk 'function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9.]+")) return ""
            found = substr($0, RSTART, RLENGTH); sub(/.*:/, "", found); return found + 0
        }
        BEGIN { balance = 5000; print "-1 " balance }
        /"event":"OnSpinBegin"/ { balance -= field("totalBet"); print field("time") " " balance }
        /"event":"OnBeginCreditWinCountOff"/ { balance += field("totalWin"); print field("time") " " balance }
        /"event":"OnBeginCreditBonusCountOff"/ { balance += field("totalWin"); print field("time") " " balance }' "$1"
}

# The game time of the last complete line of a trace, -1 when it has none.
last_time() {
    local complete
    complete=$(wc -l < "$1")
    head -n "$complete" "$1" | awk 'match($0, /"time":[0-9.]+/) { t = substr($0, RSTART + 7, RLENGTH - 7) }
        END { print (t == "" ? -1 : t) }'
}

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# The level rewards a settings file owes: a level its experience reached whose reward a kill kept from being
# stored is paid as the game starts. Level L begins at (L - 1)^2 x 50 experience and pays L x the reward per level.
per_level=$(sed -n 's/^ *"levelRewardPerLevel": \([0-9]*\).*/\1/p' "$here/../../assets/coins.json")
owed_rewards() {
    local xp rewarded
    xp=$(sed -n 's/^ *"CurrentXP": \(-\?[0-9]*\),\?$/\1/p' "$1")
    rewarded=$(sed -n 's/^ *"LevelRewarded": \(-\?[0-9]*\),\?$/\1/p' "$1")
    awk -v xp="${xp:-0}" -v rewarded="${rewarded:-0}" -v per="$per_level" 'BEGIN {
        level = int(sqrt(int(xp / 50))) + 1; owed = 0
        if (rewarded > 0) for (l = rewarded + 1; l <= level; l++) owed += per * l
        print owed }'
}

# One run to the end: the balances, checked against the credits the run reports.
start=$(milliseconds)
(play "$work/reference.jsonl" "$work/reference") > "$work/reference.txt"
duration=$(($(milliseconds) - start))
stored_balances "$work/reference.jsonl" > "$work/balances.txt"
final=$(sed -n 's/^credits //p' "$work/reference.txt")
[ "$(tail -n 1 "$work/balances.txt" | cut -d' ' -f2)" = "$final" ] ||
    { echo "the trace's bets and wins do not add up to the reported credits $final"; exit 1; }
[ "$(wc -l < "$work/balances.txt")" -gt 20 ] || { echo "the session stores too few balances"; exit 1; }

fail() {
    echo "kill $kill after $delay ms: $*"
    echo "(kept in $run)"
    exit 1
}

RANDOM=${KILL_TEST_SEED:-$$}
startup=0
# Kills after which the trace proves some balance of play written out, so the file may not hold 5000.
proving=0
for kill in $(seq 1 "$kills"); do
    run="$work/kill-$kill"
    mkdir -p "$run"
    delay=$((RANDOM * 32768 + RANDOM))
    delay=$((delay % duration))
    # The subshell becomes the game (exec), so the signal reaches the game itself.
    (play "$run/trace.jsonl" "$run/data") > /dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -s "$signal" "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true

    reached=-1
    [ -f "$run/trace.jsonl" ] && reached=$(last_time "$run/trace.jsonl")
    if [ "$signal" = TERM ] && [ -s "$run/trace.jsonl" ] && [ -n "$(tail -c 1 "$run/trace.jsonl")" ]; then
        fail "the trace ends in a torn line"
    fi
    [ "$reached" = -1 ] && startup=$((startup + 1))
    file="$run/data/settings.json"
    saved=5000
    owed=0
    if [ -e "$file" ]; then
        saved=$(sed -n 's/^ *"_credits": \(-\?[0-9]*\),\?$/\1/p' "$file")
        [ -n "$saved" ] || fail "the settings file holds no credits"
        [ "$(tail -c 2 "$file")" = "}" ] || fail "the settings file does not end where the store ends it"
        owed=$(owed_rewards "$file")
    fi
    "$sandcove" play --headless --frames 1 --data-dir "$run/data" > "$run/restart.txt" 2> "$run/restart.err" ||
        fail "the restart failed: $(cat "$run/restart.err")"
    if ls "$run/data" | grep -q corrupt || grep -q "could not be loaded" "$run/restart.err"; then
        fail "the store refused the settings file: $(cat "$run/restart.err")"
    fi
    restarted=$(sed -n 's/^credits //p' "$run/restart.txt")
    [ "$restarted" = "$((saved + owed))" ] ||
        fail "the restart shows $restarted credits, the file holds $saved and $owed owed for levels reached"

    # proven: index of the last balance that must be on disk; the saved balance must be it or a later one.
    if [ "$signal" = TERM ]; then
        proven=$(awk -v t="$reached" 'BEGIN { n = 1 } $1 <= t { n = NR } END { print n }' "$work/balances.txt")
        latest=$proven
    else
        proven=$(awk -v t="$reached" 'BEGIN { n = 1 } $1 + 1 <= t { n = NR } END { print n }' "$work/balances.txt")
        latest=$(wc -l < "$work/balances.txt")
    fi
    [ "$proven" -gt 1 ] && proving=$((proving + 1))
    found=$(awk -v from="$proven" -v to="$latest" -v saved="$saved" \
        'NR >= from && NR <= to && $2 == saved { print NR; exit }' "$work/balances.txt")
    [ -n "$found" ] || fail "credits $saved after the trace reached ${reached} s; the stored balances from there are:
$(sed -n "${proven},${latest}p" "$work/balances.txt")"
    rm -rf "$run"
done
echo "$kills kills with SIG$signal ($startup before the first trace line, $proving after a proven write-out):" \
    "every settings file loads and keeps a stored balance"
