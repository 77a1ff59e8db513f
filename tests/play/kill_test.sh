#!/usr/bin/env bash
# Kills a headless session at random moments and checks what the stored settings kept.
# Usage: kill_test.sh SANDCOVE WORKDIR [KILLS] [SIGNAL]       SIGNAL: KILL (default) or TERM
#
# The session (kill_session.jsonl, fixed seed) is deterministic, so one run to its end gives every
# state the game stores: after each bet, the credits, the experience and the spin in play (its outcome
# is stored with the bet); after each award (a win being counted up is stored at once, in full; a coin
# bonus or level reward) or spin that paid nothing, the credits with no spin in play. Each killed run
# starts from an empty data directory. After a kill, the settings file is absent or one the store loads
# without complaint, and a restart shows its credits (with the rewards of levels reached but not yet
# rewarded). What it holds must be a stored state of the session, and no older than the last state the
# killed run's trace proves was written out:
# - SIGKILL: the trace is buffered and may stop early, so it bounds what the run reached from below;
#   the store writes out within a second of game time of a change, so a state followed in the
#   trace by a second more of play is on disk.
# - SIGTERM: the game quits through its quit path, which saves and completes the trace, so the file
#   holds exactly the state of the trace's last bet or award.
# A spin in play must hold the outcome that spin landed in the session. A second restart then runs long
# enough to land and pay it: the credits grow by its win alone (the pots may have grown otherwise, so a
# jackpot pays what its pot holds then), the experience stays, and no spin is left in play.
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

# The stored states of a trace, one "time credits experience spin begun" line each (spin: the number of the spin in
# play, 0 for none; begun: the spins begun so far), starting from 5000 credits before any play.
stored_states() {
    awk 'function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9.]+")) return ""
            found = substr($0, RSTART, RLENGTH); sub(/.*:/, "", found); return found + 0
        }
        BEGIN { balance = 5000; xp = 0; spins = 0; print "-1 " balance " 0 0 0" }
        /"event":"OnSpinBegin"/ {
            spins++; balance -= field("totalBet"); xp += field("totalBet")
            print field("time") " " balance " " xp " " spins " " spins
        }
        /"event":"OnBeginCreditWinCountOff"/ {
            balance += field("totalWin"); print field("time") " " balance " " xp " 0 " spins
        }
        /"event":"OnBeginCreditBonusCountOff"/ {
            balance += field("totalWin"); print field("time") " " balance " " xp " 0 " spins
        }
        /"event":"OnSpinDoneNoWins"/ { print field("time") " " balance " " xp " 0 " spins }' "$1"
}

# Each spin of a trace, one "reels win jackpots" line: the symbols it landed (as the trace writes them), its win and
# the part of it the Jackpot pots paid.
spin_results() {
    awk 'function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9.]+")) return ""
            found = substr($0, RSTART, RLENGTH); sub(/.*:/, "", found); return found + 0
        }
        /"event":"OnSpinBegin"/ { jackpots = 0 }
        /"event":"OnLineWinComputed"/ && /"setName":"Jackpot"/ { jackpots += field("pay") }
        /"event":"OnSpinDone"/ {
            match($0, /"reels":\[[][0-9,[]*\]\]/); reels = substr($0, RSTART + 8, RLENGTH - 8)
            print reels " " field("totalWon") " " jackpots
        }' "$1"
}

# The outcome of the spin in play of a settings file, as the trace writes reels ("[[0,1,...],...]"); empty for none.
stored_outcome() {
    sed -n 's/^ *"Sandcove_spinInPlay": "\([-0-9 ]*\)",\?$/\1/p' "$1" | awk '{
        reels = $5; rows = $6; text = "["
        for (reel = 0; reel < reels; reel++) {
            text = text (reel ? ",[" : "[")
            for (row = 0; row < rows; row++) text = text (row ? "," : "") $(7 + reel * rows + row)
            text = text "]"
        }
        print text "]"
    }'
}

stored_integer() { sed -n "s/^ *\"$2\": \(-\?[0-9]*\),\?$/\1/p" "$1"; }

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
stored_states "$work/reference.jsonl" > "$work/states.txt"
spin_results "$work/reference.jsonl" > "$work/spins.txt"
final=$(sed -n 's/^credits //p' "$work/reference.txt")
[ "$(tail -n 1 "$work/states.txt" | cut -d' ' -f2)" = "$final" ] ||
    { echo "the trace's bets and wins do not add up to the reported credits $final"; exit 1; }
[ "$(wc -l < "$work/states.txt")" -gt 20 ] || { echo "the session stores too few states"; exit 1; }
[ "$(wc -l < "$work/spins.txt")" = "$(grep -c '"event":"OnSpinBegin"' "$work/reference.jsonl")" ] ||
    { echo "not every spin of the session ends"; exit 1; }

fail() {
    echo "kill $kill after $delay ms: $*"
    echo "(kept in $run)"
    exit 1
}

RANDOM=${KILL_TEST_SEED:-$$}
startup=0
# Kills after which the trace proves some state of play written out, so the file may not hold 5000.
proving=0
# Kills that found a spin in play, landed and paid by the restart.
recovered=0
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
    xp=0
    outcome=
    if [ -e "$file" ]; then
        saved=$(stored_integer "$file" _credits)
        [ -n "$saved" ] || fail "the settings file holds no credits"
        [ "$(tail -c 2 "$file")" = "}" ] || fail "the settings file does not end where the store ends it"
        owed=$(owed_rewards "$file")
        xp=$(stored_integer "$file" CurrentXP)
        xp=${xp:-0}
        outcome=$(stored_outcome "$file")
    fi
    "$sandcove" play --headless --frames 1 --data-dir "$run/data" > "$run/restart.txt" 2> "$run/restart.err" ||
        fail "the restart failed: $(cat "$run/restart.err")"
    if ls "$run/data" | grep -q corrupt || grep -q "could not be loaded" "$run/restart.err"; then
        fail "the store refused the settings file: $(cat "$run/restart.err")"
    fi
    restarted=$(sed -n 's/^credits //p' "$run/restart.txt")
    # The levels reached but not rewarded are paid one a frame once the machine rests (with a spin in play, after
    # that spin has landed): a one-frame restart pays some of them at most, and the completing restart the rest.
    [ "$restarted" -ge "$saved" ] && [ "$restarted" -le "$((saved + owed))" ] ||
        fail "the restart shows $restarted credits, the file holds $saved and $owed owed for levels reached"
    owed_left=$(owed_rewards "$file")

    # proven: index of the last state that must be on disk; the saved state must be it or a later one.
    if [ "$signal" = TERM ]; then
        proven=$(awk -v t="$reached" 'BEGIN { n = 1 } $1 <= t { n = NR } END { print n }' "$work/states.txt")
        latest=$proven
    else
        proven=$(awk -v t="$reached" 'BEGIN { n = 1 } $1 + 1 <= t { n = NR } END { print n }' "$work/states.txt")
        latest=$(wc -l < "$work/states.txt")
    fi
    [ "$proven" -gt 1 ] && proving=$((proving + 1))
    # A state with a spin in play matches only when the file holds that spin's outcome.
    found=$(awk -v from="$proven" -v to="$latest" -v saved="$saved" -v xp="$xp" -v outcome="$outcome" \
        -v spins="$work/spins.txt" 'BEGIN { while ((getline line < spins) > 0) { split(line, f, " "); reels[++n] = f[1] } }
        NR >= from && NR <= to && $2 == saved && $3 == xp && ($4 == 0 ? outcome == "" : reels[$4] == outcome) {
            print $4 " " $5; exit
        }' "$work/states.txt")
    [ -n "$found" ] || fail "credits $saved, experience $xp and spin in play '${outcome}' after the trace reached ${reached} s;
the stored states from there are:
$(sed -n "${proven},${latest}p" "$work/states.txt")"
    read -r found begun <<< "$found"

    # Long enough to land a stored spin and count its win up; the spin in play leaves the store.
    "$sandcove" play --headless --seconds 8 --data-dir "$run/data" --trace "$run/completed.jsonl" \
        > /dev/null 2> "$run/completed.err" || fail "the completing restart failed: $(cat "$run/completed.err")"
    [ -z "$(stored_outcome "$file")" ] || fail "a spin is still in play after the completing restart"
    [ "$(stored_integer "$file" CurrentXP)" = "$xp" ] ||
        fail "the experience went from $xp to $(stored_integer "$file" CurrentXP) on the restart"
    completed=$(stored_integer "$file" _credits)
    if [ "$found" = 0 ]; then
        ! grep -q '"recovered"' "$run/completed.jsonl" || fail "a spin was recovered though none was in play"
        [ "$completed" = $((restarted + owed_left)) ] ||
            fail "the restart changed the credits from $restarted ($owed_left owed for levels) to $completed"
    else
        recovered=$((recovered + 1))
        [ "$(grep -c '"recovered"' "$run/completed.jsonl")" = 2 ] ||
            fail "the restart did not recover the spin once (its line and its OnSpinBegin)"
        spin_results "$run/completed.jsonl" > "$run/completed-spins.txt"
        [ "$(wc -l < "$run/completed-spins.txt")" = 1 ] || fail "the restart did not end exactly one spin"
        read -r reels won jackpots < "$run/completed-spins.txt"
        read -r _ won_then jackpots_then <<< "$(sed -n "${found}p" "$work/spins.txt")"
        [ "$reels" = "$outcome" ] || fail "the restart landed $reels, the spin in play was $outcome"
        [ $((won - jackpots)) = $((won_then - jackpots_then)) ] ||
            fail "spin $found won $won ($jackpots from the pots) on the restart, $won_then ($jackpots_then) in the session"
        [ "$completed" = $((restarted + won + owed_left)) ] ||
            fail "the restart paid spin $found's win of $won into $restarted credits ($owed_left owed for levels) and stored $completed"
    fi
    # Every spin begun, the one in play included, is in the stored history once, newest first: its last ten.
    history_problem=$(node - "$file" "$work/spins.txt" "$begun" <<'EOF'
const fs = require('fs');
const [settingsPath, spinsPath, begun] = process.argv.slice(2);
const texts = JSON.parse(fs.readFileSync(settingsPath, 'utf8')).texts || {};
const stored = texts.Sandcove_spinHistory ? JSON.parse(texts.Sandcove_spinHistory) : [];
const spins = fs.readFileSync(spinsPath, 'utf8').trim().split('\n').map((line) => line.split(' ')[0]);
const expected = spins.slice(0, Number(begun)).reverse().slice(0, 10);
const kept = stored.map((spin) => JSON.stringify(spin.reels));
if (JSON.stringify(kept) !== JSON.stringify(expected)) {
  console.log(`the history holds ${kept.length} spins, ${expected.length} were played: ${kept.join(' ')}`);
}
EOF
)
    [ -z "$history_problem" ] || fail "$history_problem"
    rm -rf "$run"
done
echo "$kills kills with SIG$signal ($startup before the first trace line, $proving after a proven write-out," \
    "$recovered with a spin in play): every settings file loads and keeps a stored state, and a restart pays" \
    "the spin in play once"
