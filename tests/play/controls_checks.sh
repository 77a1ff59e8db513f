#!/bin/sh
# Whole-game checks of the player's autoplay, turbo and the max bet that asks first, through headless runs of the
# sandcove program. Usage: controls_checks.sh SANDCOVE WORKDIR CHECK
set -eu
sandcove=$1
work=$2
check=$3
rm -rf "$work"
mkdir -p "$work"

fail() { echo "$*"; exit 1; }

# Plays the script on the data directory. Usage: play SCRIPT TRACE DATA SECONDS [SEED] (the summary on stdout).
play() {
    "$sandcove" play --headless --seconds "$4" --seed "${5:-7}" --no-ads --input "$1" --trace "$2" --data-dir "$3"
}

# Stores the credits before the first run on the data directory.
stored_credits() {
    mkdir -p "$1"
    printf '{"format": 1, "integers": {"_credits": %s}, "texts": {}}\n' "$2" > "$1/settings.json"
}

count() { grep -c "$1" "$2" || true; }

# The autoplay panel opened, its big-win and jackpot stops switched off and closed again, so that a run plays on
# whatever the reels land; then the lines of the script that follow.
without_win_stops() {
    printf '%s\n' '{"at": 0.2, "press": "autoplay"}' '{"at": 0.25, "press": "autobigwin"}' \
        '{"at": 0.3, "press": "autojackpot"}' '{"at": 0.35, "press": "autoplay"}'
    cat
}

# Checks the trace of an autoplay run: every spin of the run began at the stake of the first, each auto spin
# started exactly one spin, none began after the run stopped, the run stopped once with the reason, and the
# credits of the summary are the start less the bets plus the wins. Usage: check_run TRACE SUMMARY START REASON
check_run() {
    credits=$(sed -n 's/^credits //p' "$2")
    awk -v start="$3" -v credits="$credits" -v reason="$4" '
        function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9]+")) return "";
            found = substr($0, RSTART, RLENGTH)
            sub(/.*:/, "", found)
            return found + 0
        }
        function problem(message) { print "line " NR ": " message; bad = 1 }
        /"event":"OnAutoSpin"/ { auto++; starting = 1 }
        /"event":"OnSpinBegin"/ {
            bet = field("totalBet"); bets += bet; begun++
            if (stopped) problem("a spin began after the run stopped")
            if (!starting) problem("a spin began that no auto spin started")
            if (stake == "") stake = bet
            if (bet != stake) problem("a spin at " bet ", the run began at " stake)
            starting = 0
        }
        /"event":"OnSpinDone"/ { won += field("totalWon"); done++ }
        # Coins paid beside the spins (the level rewards) count as won.
        /"event":"OnBeginCreditBonusCountOff"/ { won += field("totalWin") }
        /"event":"OnAutoSpinsStopped"/ {
            stopped++
            if (index($0, "\"reason\":\"" reason "\"") == 0) problem("stopped for another reason than " reason)
        }
        END {
            if (bad) exit 1
            if (stopped != 1) { print "the run stopped " stopped " times"; exit 1 }
            if (auto != begun || begun != done) { print auto " auto spins, " begun " begun, " done " done"; exit 1 }
            if (start - bets + won != credits) {
                print "credits " credits " but " start " - " bets " bet + " won " won = " start - bets + won; exit 1
            }
            print auto " auto spins at " stake ": " start " - " bets " + " won " = " credits " credits"
        }' "$1"
}

# The window rows (the middle three of each reel) of every spin's landing, and each spin's win, one spin a line.
landings() {
    sed -n 's/.*"event":"OnSpinDone".*"reels":\[\[\([^"]*\)\]\],"time".*"totalWon":\([0-9]*\).*/\1 \2/p' "$1" |
        awk '{ n = split($1, reels, "\\],\\["); out = ""
               for (i = 1; i <= n; i++) { split(reels[i], cell, ","); out = out cell[2] "," cell[3] "," cell[4] ";" }
               print out " won " $2 }'
}

# Fails unless the two summaries end with the same credits, bet and level.
same_credits() {
    grep -v '^pots' "$1" > "$1.kept"
    grep -v '^pots' "$2" > "$2.kept"
    cmp -s "$1.kept" "$2.kept" || { diff "$1.kept" "$2.kept"; fail "turbo ended otherwise"; }
}

# The game time from each spin's start to its evaluation, and from each count-up's start to its end, summed.
durations() {
    awk 'function time() { match($0, /"time":[0-9.]+/); return substr($0, RSTART + 7, RLENGTH - 7) + 0 }
        /"event":"OnSpinBegin"/ { began = time() }
        /"event":"OnSpinDone"/ { spinning += time() - began }
        /"event":"OnBeginCreditWinCountOff"/ { counting = time() }
        /"event":"OnCompletedCreditCountOff"/ { counted += time() - counting }
        END { printf "%.3f %.3f\n", spinning, counted }' "$1"
}

case "$check" in
autoplay_runs)
    # Ten auto spins with no press after the one that starts them, from the panel: 25 spins from its button.
    printf '%s\n' '{"at": 0.8, "press": "autoplay", "spins": 10}' | without_win_stops > "$work/ten.jsonl"
    play "$work/ten.jsonl" "$work/ten.trace" "$work/ten-data" 90 > "$work/ten.txt"
    grep -q '"event":"OnAutoSpinsStarted".*"spins":10' "$work/ten.trace" || fail "no run of 10 spins started"
    [ "$(count '"event":"OnAutoSpin"' "$work/ten.trace")" -eq 10 ] || fail "not 10 auto spins"
    check_run "$work/ten.trace" "$work/ten.txt" 5000 "every spin played"
    printf '%s\n' '{"at": 0.4, "press": "autoplay"}' '{"at": 0.5, "press": "auto25"}' > "$work/panel.jsonl"
    play "$work/panel.jsonl" "$work/panel.trace" "$work/panel-data" 5 > /dev/null
    grep -q '"event":"OnAutoSpinsStarted".*"spins":25' "$work/panel.trace" || fail "the panel's 25 started no run of 25"
    ;;
autoplay_short)
    # 50 credits at a total bet of 20: the run stops when the credits no longer cover the bet, well before 100.
    stored_credits "$work/data" 50
    printf '%s\n' '{"at": 0.8, "press": "autoplay", "spins": 100}' | without_win_stops > "$work/short.jsonl"
    play "$work/short.jsonl" "$work/trace.jsonl" "$work/data" 500 > "$work/summary.txt"
    check_run "$work/trace.jsonl" "$work/summary.txt" 50 "the credits do not cover the bet"
    [ "$(sed -n 's/^credits //p' "$work/summary.txt")" -lt 20 ] || fail "stopped with the bet still covered"
    [ "$(count '"event":"OnSpinInsufficentCredits"' "$work/trace.jsonl")" -eq 0 ] || fail "autoplay pressed a spin it could not pay"
    ;;
autoplay_stop)
    # A press of AUTO while a run is under way stops it: the spin under way ends and pays, no other starts.
    printf '%s\n' '{"at": 0.8, "press": "autoplay", "spins": 100}' '{"at": 12.0, "press": "autoplay"}' |
        without_win_stops > "$work/stop.jsonl"
    play "$work/stop.jsonl" "$work/trace.jsonl" "$work/data" 30 > "$work/summary.txt"
    check_run "$work/trace.jsonl" "$work/summary.txt" 5000 "stopped by the player"
    grep '"event":"OnAutoSpinsStopped"' "$work/trace.jsonl" | grep -Eq '"time":12(\.0)?[,}]' || fail "the run did not stop at the press"
    [ "$(count '"event":"OnAutoSpin"' "$work/trace.jsonl")" -ge 2 ] || fail "fewer than 2 auto spins before the stop"
    ;;
autoplay_keeps_stake)
    # Bet, lines and max bet, pressed while a run is under way, between its spins and while its reels turn, take no
    # press: the trace notes each ignored, and every spin is played at the stake the run began with.
    {
        printf '{"at": 0.8, "press": "autoplay", "spins": 6}\n'
        for at in 2.0 6.0 9.0; do
            for control in bet betdown lines linesdown maxbet maxbet; do
                printf '{"at": %s, "press": "%s"}\n' "$at" "$control"
            done
        done
    } | without_win_stops > "$work/stake.jsonl"
    play "$work/stake.jsonl" "$work/trace.jsonl" "$work/data" 60 > "$work/summary.txt"
    check_run "$work/trace.jsonl" "$work/summary.txt" 5000 "every spin played"
    [ "$(count '"ignored":"not clickable"' "$work/trace.jsonl")" -eq 18 ] || fail "not every stake press was ignored"
    if grep -q -e 'BetPerLine"' -e 'LinesPlayed"' -e 'OnMaxBet' "$work/trace.jsonl"; then
        fail "the stake changed during autoplay"
    fi
    ;;
autoplay_big_win)
    # With the big-win stop on, a spin that wins 10 times its bet or more is the run's last, and a run stops for
    # a big win only after one, whatever the reels land. On one line (LINES from 20 goes to 1) a line win of 10
    # credits is a big win, which a few minutes of autoplay land on any of a few seeds.
    printf '%s\n' '{"at": 0.2, "press": "lines"}' '{"at": 0.5, "press": "autoplay", "spins": 100}' > "$work/big.jsonl"
    big_stops=0
    for seed in 3 7 11; do
        play "$work/big.jsonl" "$work/trace-$seed.jsonl" "$work/data-$seed" 200 "$seed" > /dev/null
        awk '
            function field(name,   found) {
                if (!match($0, "\"" name "\":-?[0-9]+")) return "";
                found = substr($0, RSTART, RLENGTH)
                sub(/.*:/, "", found)
                return found + 0
            }
            /"event":"OnSpinDone"/ { big = field("totalWon") >= 10 * field("timesWin") }
            /"event":"OnAutoSpin"/ { if (big) { print "line " NR ": an auto spin after a big win"; exit 1 } }
            /"event":"OnAutoSpinsStopped"/ {
                isBigStop = index($0, "\"reason\":\"a win of 10 times the bet or more\"") > 0
                if (isBigStop != big) { print "line " NR ": a stop that does not follow the last win"; exit 1 }
            }' "$work/trace-$seed.jsonl"
        big_stops=$((big_stops + $(count 'a win of 10 times the bet or more' "$work/trace-$seed.jsonl")))
    done
    [ "$big_stops" -ge 1 ] || fail "no run of the seeds landed a big win"
    echo "$big_stops of 3 runs stopped on a big win"
    ;;
autoplay_not_resumed)
    # A game killed while a run is under way starts again without it: nothing of the run is stored.
    printf '{"at": 0.5, "press": "autoplay", "spins": 100}\n' > "$work/long.jsonl"
    "$sandcove" play --headless --seconds 100000 --seed 7 --no-ads --input "$work/long.jsonl" --trace "$work/killed.trace" \
        --data-dir "$work/data" > /dev/null 2>&1 &
    game=$!
    waited=0
    until [ "$(count '"event":"OnAutoSpin"' "$work/killed.trace")" -ge 3 ] || [ "$waited" -ge 200 ]; do
        sleep 0.05
        waited=$((waited + 1))
    done
    kill -KILL "$game"
    wait "$game" 2>/dev/null || true
    [ "$(count '"event":"OnAutoSpin"' "$work/killed.trace")" -ge 3 ] || fail "the run had not started when killed"
    "$sandcove" play --headless --seconds 20 --seed 7 --no-ads --trace "$work/again.trace" --data-dir "$work/data" >/dev/null
    # The spin the kill left in play is landed and paid once more (its outcome was stored with its bet); no other
    # spin may begin.
    if grep -q '"event":"OnAutoSpin' "$work/again.trace" ||
        grep '"event":"OnSpinBegin"' "$work/again.trace" | grep -qv '"recovered":true'; then
        fail "the restarted game spun by itself"
    fi
    if grep -qi 'auto' "$work/data/settings.json"; then fail "the settings keep something of autoplay"; fi
    echo "killed after $(count '"event":"OnAutoSpin"' "$work/killed.trace") auto spins; the restart spins nothing"
    ;;
turbo_same_result)
    # The same spins landing supplied results, without and with turbo: the same window rows and wins, the same
    # credits, in less game time both for the reels and the count-ups.
    printf '%s\n' '{"at": 0.5, "press": "spin", "result": [[6, 0, 1], [0, 6, 1], [6, 2, 3], [1, 6, 2], [6, 3, 4]]}' \
        '{"at": 8.5, "press": "spin", "result": [[0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0]]}' \
        '{"at": 16.5, "press": "spin", "result": [[1, 2, 3], [4, 5, 1], [2, 3, 4], [5, 1, 2], [3, 4, 5]]}' \
        > "$work/plain.jsonl"
    { printf '{"at": 0.1, "press": "turbo"}\n'; cat "$work/plain.jsonl"; } > "$work/turbo.jsonl"
    play "$work/plain.jsonl" "$work/plain.trace" "$work/plain-data" 25 > "$work/plain.txt"
    play "$work/turbo.jsonl" "$work/turbo.trace" "$work/turbo-data" 25 > "$work/turbo.txt"
    grep -q '"event":"OnTurboChanged".*"on":true' "$work/turbo.trace" || fail "turbo was not switched on"
    landings "$work/plain.trace" > "$work/plain.landed"
    landings "$work/turbo.trace" > "$work/turbo.landed"
    [ "$(wc -l < "$work/plain.landed")" -eq 3 ] || fail "not 3 spins landed"
    cmp -s "$work/plain.landed" "$work/turbo.landed" || { diff "$work/plain.landed" "$work/turbo.landed"; fail "turbo landed otherwise"; }
    same_credits "$work/plain.txt" "$work/turbo.txt"
    read -r plain_spin plain_count <<EOF
$(durations "$work/plain.trace")
EOF
    read -r turbo_spin turbo_count <<EOF
$(durations "$work/turbo.trace")
EOF
    awk -v a="$plain_spin" -v b="$turbo_spin" -v c="$plain_count" -v d="$turbo_count" \
        'BEGIN { if (!(b < a * 0.75 && d < c * 0.75 && d > 0)) exit 1 }' ||
        fail "turbo spun for ${turbo_spin}s and counted for ${turbo_count}s, without it ${plain_spin}s and ${plain_count}s"
    echo "reels ${plain_spin}s -> ${turbo_spin}s, count-ups ${plain_count}s -> ${turbo_count}s, the same landings"
    ;;
turbo_same_seed)
    # The same seed and presses, without and with turbo: the same symbols on every reel and the same credits.
    # The reels' outcome must not depend on how long they turn.
    printf '%s\n' '{"at": 0.5, "press": "spin"}' '{"at": 6.5, "press": "spin"}' '{"at": 12.5, "press": "spin"}' \
        '{"at": 18.5, "press": "spin"}' > "$work/plain.jsonl"
    { printf '{"at": 0.1, "press": "turbo"}\n'; cat "$work/plain.jsonl"; } > "$work/turbo.jsonl"
    play "$work/plain.jsonl" "$work/plain.trace" "$work/plain-data" 25 > "$work/plain.txt"
    play "$work/turbo.jsonl" "$work/turbo.trace" "$work/turbo-data" 25 > "$work/turbo.txt"
    landings "$work/plain.trace" > "$work/plain.landed"
    landings "$work/turbo.trace" > "$work/turbo.landed"
    [ "$(wc -l < "$work/plain.landed")" -eq 4 ] || fail "not 4 spins landed"
    cmp -s "$work/plain.landed" "$work/turbo.landed" || { diff "$work/plain.landed" "$work/turbo.landed"; fail "turbo landed otherwise"; }
    same_credits "$work/plain.txt" "$work/turbo.txt"
    ;;
turbo_stored)
    # Turbo switched on stays on at the next launch, whose spins are quick without a press of it.
    printf '{"at": 0.5, "press": "turbo"}\n' > "$work/on.jsonl"
    play "$work/on.jsonl" "$work/on.trace" "$work/data" 2 > /dev/null
    grep -q '"_turbo": 1' "$work/data/settings.json" || fail "turbo was not stored"
    printf '{"at": 0.5, "press": "spin", "result": [[1, 2, 3], [4, 5, 1], [2, 3, 4], [5, 1, 2], [3, 4, 5]]}\n' > "$work/spin.jsonl"
    play "$work/spin.jsonl" "$work/again.trace" "$work/data" 5 > /dev/null
    read -r spin _ <<EOF
$(durations "$work/again.trace")
EOF
    # The machine's own reels turn for 2 seconds, the last one's final step included.
    awk -v s="$spin" 'BEGIN { if (!(s > 0 && s < 1.2)) exit 1 }' || fail "the spin after the relaunch took ${spin}s"
    printf '{"at": 0.5, "press": "turbo"}\n' > "$work/off.jsonl"
    play "$work/off.jsonl" "$work/off.trace" "$work/data" 2 > /dev/null
    grep -q '"_turbo": 0' "$work/data/settings.json" || fail "turbo switched off was not stored"
    ;;
maxbet)
    # One press of MAX BET asks and changes nothing; a second within 3 seconds raises the bet to the highest and
    # plays every line; a spin, another control or the time running out closes the question unanswered.
    printf '%s\n' '{"at": 0.2, "press": "linesdown"}' \
        '{"at": 0.5, "press": "maxbet"}' '{"at": 1.0, "press": "spin"}' \
        '{"at": 6.0, "press": "maxbet"}' '{"at": 6.2, "press": "maxbet"}' '{"at": 6.5, "press": "spin"}' \
        '{"at": 12.0, "press": "maxbet"}' '{"at": 12.1, "press": "mute"}' '{"at": 12.2, "press": "maxbet"}' \
        '{"at": 16.0, "press": "maxbet"}' '{"at": 20.0, "press": "maxbet"}' > "$work/maxbet.jsonl"
    play "$work/maxbet.jsonl" "$work/trace.jsonl" "$work/data" 24 > /dev/null
    stakes=$(sed -n 's/.*"event":"OnSpinBegin".*"totalBet":\([0-9]*\).*/\1/p' "$work/trace.jsonl" | tr '\n' ' ')
    [ "$stakes" = "19 2000 " ] || fail "spins at $stakes, not 19 after one press and 2000 after two"
    steps=$(grep '"event":"OnMaxBet' "$work/trace.jsonl" |
        sed 's/.*"betPerLine":\([0-9]*\).*"linesPlayed":\([0-9]*\).*/confirmed \1x\2/; s/.*"reason":"\([^"]*\)".*/\1/;
             s/.*"OnMaxBetAsked".*/asked/' | tr '\n' '|')
    expected="asked|a spin began|asked|confirmed 100x20|asked|another control was pressed|asked|no second press in time|"
    expected="${expected}asked|no second press in time|asked|no second press in time|"
    [ "$steps" = "$expected" ] || fail "max bet went: $steps"
    ;;
*)
    fail "unknown check $check"
    ;;
esac
