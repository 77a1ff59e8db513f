#!/usr/bin/env bash
# Whole-game checks of the coins the game gives: the offer made when the coins run out, the free coin bonus and
# the reward of each level, through headless runs on hand-written settings files. Headless, the bonus's countdown
# follows game time from the moment the run starts; a stored moment is written in UTC, as the game writes it.
# Usage: coins_checks.sh SANDCOVE WORKDIR CHECK [KILLS]
set -euo pipefail
sandcove=$1
work=$2
check=$3
kills=${4:-8}
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"

# A spin result that wins nothing on any line: each reel shows one symbol, five different ones, no wild, no scatter.
NO_WIN='[[0,0,0],[1,1,1],[2,2,2],[3,3,3],[4,4,4]]'

# settings DIR INTEGERS [TEXTS]: a settings file as a previous run would have left it.
settings() {
    mkdir -p "$1"
    printf '{"format": 1, "integers": {%s}, "texts": {%s}}\n' "$2" "${3:-}" > "$1/settings.json"
}

# script FILE LINES...: an input script, one press a line ("TIME PRESS" or "TIME spin RESULT").
script() {
    local file=$1 line
    shift
    : > "$file"
    for line in "$@"; do
        set -- $line
        if [ $# -gt 2 ]; then
            printf '{"at": %s, "press": "%s", "result": %s}\n' "$1" "$2" "$3" >> "$file"
        else
            printf '{"at": %s, "press": "%s"}\n' "$1" "$2" >> "$file"
        fi
    done
}

# play DATA SCRIPT SECONDS [DT]: a headless run writing DATA.trace.jsonl, DATA.summary.txt and DATA.errors.txt.
play() {
    "$sandcove" play --headless --no-ads --seconds "$3" --dt "${4:-0.05}" --seed 7 --input "$2" \
        --trace "$1.trace.jsonl" --data-dir "$1" > "$1.summary.txt" 2> "$1.errors.txt" ||
        { echo "play ended with exit code $?:"; cat "$1.errors.txt"; exit 1; }
}

# A copy of the assets whose coin rules give a bonus every minute.
quick_bonus_assets() {
    local assets folder
    assets=$(cd "$here/../../assets" && pwd)
    mkdir -p "$work/assets"
    for folder in "$assets"/*; do ln -s "$folder" "$work/assets/$(basename "$folder")"; done
    rm "$work/assets/coins.json"
    echo '{"bonusRefillTo": 2500, "bonusEveryMinutes": 1, "levelRewardPerLevel": 100}' > "$work/assets/coins.json"
    echo "$work/assets"
}

# A stored value, empty when the key or the file is missing.
stored_int() {
    [ -f "$1/settings.json" ] || return 0
    grep -o "\"$2\": *-\?[0-9]*" "$1/settings.json" | sed 's/.*: *//' || true
}
stored_text() {
    [ -f "$1/settings.json" ] || return 0
    grep -o "\"$2\": *\"[^\"]*\"" "$1/settings.json" | sed 's/.*: *"//; s/"$//' || true
}
credits_of() { sed -n 's/^credits //p' "$1.summary.txt"; }
count() { grep -c "$1" "$2" || true; }
# The moment the given number of seconds before now, as the game stores it.
stamp_ago() { date -u -d "-$1 seconds" +"%-m/%-d/%Y %-I:%M:%S %p"; }

# account START DATA: the credits of the run are START less its bets plus its wins, bonuses and rewards.
account() {
    awk -v start="$1" -v credits="$(credits_of "$2")" '
        function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9]+")) return ""
            found = substr($0, RSTART, RLENGTH); sub(/.*:/, "", found); return found + 0
        }
        /"event":"OnSpinBegin"/ { bets += field("totalBet") }
        /"event":"OnBeginCreditWinCountOff"/ { wins += field("totalWin") }
        /"event":"OnBeginCreditBonusCountOff"/ { bonuses += field("totalWin") }
        END {
            if (start - bets + wins + bonuses != credits) {
                print "credits " credits " but " start " - " bets " + " wins " + " bonuses " = " start - bets + wins + bonuses
                exit 1
            }
        }' "$2.trace.jsonl"
}

case "$check" in
offer)
    # Out of coins at the start: the offer opens by itself and takes the spin press; its bet is the highest the
    # credits cover, and playing it spins.
    settings "$work/short" '"_credits": 3, "Sandcove_linesPlayed": 20, "Sandcove_betPerLineIndex": 0'
    script "$work/short.jsonl" "1 spin" "2 offerbet" "3 spin"
    play "$work/short" "$work/short.jsonl" 6
    t="$work/short.trace.jsonl"
    grep -q '"credits":3,"event":"OnOutOfCoinsOffer","frame":1,"offeredBet":3,.*"why":"out of coins"' "$t" ||
        { echo "no offer at the start:"; grep OutOfCoins "$t"; exit 1; }
    grep -q '"ignored":"the out-of-coins offer takes the input","press":"spin"' "$t" ||
        { echo "the offer let the spin press through"; exit 1; }
    grep -q '"choice":"bet","event":"OnOutOfCoinsChoice"' "$t" || { echo "the bet was not chosen"; exit 1; }
    grep -q '"event":"OnSpinBegin".*"totalBet":3' "$t" || { echo "the offered bet did not spin"; exit 1; }
    account 3 "$work/short"

    # A stake the credits do not cover, though a smaller one would: the spin press brings the offer. With 60
    # credits the highest stake is 60, as 5 x 12 lines or 10 x 6 lines: the one on more lines is offered.
    settings "$work/high" '"_credits": 60, "Sandcove_linesPlayed": 20, "Sandcove_betPerLineIndex": 6'
    script "$work/high.jsonl" "1 spin" "2 offerbet"
    play "$work/high" "$work/high.jsonl" 3
    t="$work/high.trace.jsonl"
    [ "$(count '"why":"out of coins"' "$t")" = 0 ] || { echo "the offer opened while a smaller bet fitted"; exit 1; }
    grep -q '"credits":60,"event":"OnOutOfCoinsOffer",.*"offeredBet":60,.*"why":"spin refused"' "$t" ||
        { echo "the refused spin brought no offer:"; grep OutOfCoins "$t"; exit 1; }
    grep -q '^bet 5 x 12 lines$' "$work/high.summary.txt" || { cat "$work/high.summary.txt"; exit 1; }

    # Closed, the offer stays closed at the same balance; the wheel choice takes the player to the wheel.
    settings "$work/close" '"_credits": 0'
    script "$work/close.jsonl" "1 close" "3 spin" "4 offerwheel"
    play "$work/close" "$work/close.jsonl" 6
    t="$work/close.trace.jsonl"
    grep -q '"choice":"close"' "$t" || { echo "the offer did not close"; exit 1; }
    [ "$(count '"event":"OnOutOfCoinsOffer"' "$t")" = 2 ] ||
        { echo "the offer opened again by itself, or not on the refused spin:"; grep OutOfCoins "$t"; exit 1; }
    grep -q '"choice":"wheel"' "$t" && grep -q '"scene":1' "$t" || { echo "the wheel choice did not open the wheel"; exit 1; }
    echo "the offer opens when the coins run out and on a refused spin, offers the highest bet and closes"
    ;;
bonus_once)
    # Bonuses a minute apart: the first tops 0 up to 2,500; one asked for before the minute is refused; the next,
    # after it, tops the balance up again.
    SANDCOVE_ASSETS=$(quick_bonus_assets)
    export SANDCOVE_ASSETS
    settings "$work/data" '"_credits": 0, "Sandcove_linesPlayed": 1, "Sandcove_betPerLineIndex": 3'
    script "$work/bonus.jsonl" "1 bonus" "3 spin $NO_WIN" "8 spin $NO_WIN" "14 bonus" "62 bonus"
    play "$work/data" "$work/bonus.jsonl" 64 0.1
    t="$work/data.trace.jsonl"
    paid=$(sed -n 's/.*"amount":\([0-9]*\),"creditsAfter":\([0-9]*\),"event":"OnCoinBonusPaid".*/\1 \2/p' "$t" | tr '\n' ' ')
    [ "$paid" = "2500 2500 20 2500 " ] || { echo "bonuses paid (amount, credits after): $paid"; exit 1; }
    grep -q '"ignored":"not clickable","press":"bonus","scriptLine":4' "$t" || { echo "the early bonus was not refused"; exit 1; }
    account 0 "$work/data"
    [ "$(stored_int "$work/data" _credits)" = 2500 ] || { echo "stored $(stored_int "$work/data" _credits)"; exit 1; }
    echo "the bonus is paid once per interval and tops the balance up"
    ;;
bonus_clock)
    # A bonus paid an hour ago is not due again for three more; one stamped in the future (the clock was set back)
    # restarts the countdown now instead of waiting longer or paying; one stamped five hours ago is due, and so is
    # one whose stamp does not read.
    for case in "3600 no" "future no" "18000 yes" "garbage yes"; do
        set -- $case
        data="$work/data-$1"
        case "$1" in
        future) stamp="1/1/2100 12:00:00 AM" ;;
        garbage) stamp="not a date" ;;
        *) stamp=$(stamp_ago "$1") ;;
        esac
        settings "$data" '"_credits": 10' "\"CoinBonusPaidAt\": \"$stamp\""
        script "$work/press.jsonl" "1 close" "2 bonus"
        play "$data" "$work/press.jsonl" 3
        paid=$(count '"event":"OnCoinBonusPaid"' "$data.trace.jsonl")
        if [ "$2" = yes ]; then want=1; else want=0; fi
        [ "$paid" = "$want" ] || { echo "stamp '$stamp': $paid bonuses paid"; exit 1; }
        [ "$2" = yes ] || [ "$(credits_of "$data")" = 10 ] || { echo "stamp '$stamp' paid"; exit 1; }
    done
    grep -q '2100' "$work/data-future/settings.json" && { echo "the future stamp was kept"; exit 1; }
    grep -q '"CoinBonusPaidAt": "1/1/20[0-9][0-9] ' "$work/data-future/settings.json" ||
        { echo "the restarted countdown was not stored"; cat "$work/data-future/settings.json"; exit 1; }
    echo "a clock set back does not bring the bonus early"
    ;;
bonus_kill)
    # SIGKILL at random moments around the bonus press, then a restart that presses again: the bonus is paid
    # exactly once, and the stored credits always go with the stored moment.
    settings "$work/start" '"_credits": 0'
    script "$work/press.jsonl" "0.3 bonus"
    start=$(date +%s%N)
    cp -r "$work/start" "$work/reference"
    play "$work/reference" "$work/press.jsonl" 1 0.01
    duration=$((($(date +%s%N) - start) / 1000000))
    RANDOM=${KILL_TEST_SEED:-$$}
    paid_before=0
    for kill in $(seq 1 "$kills"); do
        run="$work/kill-$kill"
        rm -rf "$run"
        cp -r "$work/start" "$run"
        delay=$(((RANDOM * 32768 + RANDOM) % (duration + 1)))
        (exec "$sandcove" play --headless --no-ads --seconds 1 --dt 0.01 --seed 7 --input "$work/press.jsonl" \
            --data-dir "$run" > /dev/null 2>&1) &
        pid=$!
        sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
        kill -s KILL "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
        stamp=$(stored_text "$run" CoinBonusPaidAt)
        saved=$(stored_int "$run" _credits)
        if [ -n "$stamp" ]; then
            paid_before=$((paid_before + 1))
            [ "$saved" = 2500 ] || { echo "kill $kill after $delay ms: the stamp was stored with $saved credits"; exit 1; }
        else
            [ "$saved" = 0 ] || { echo "kill $kill after $delay ms: $saved credits without a stamp"; exit 1; }
        fi
        play "$run" "$work/press.jsonl" 1 0.01
        again=$(count '"event":"OnCoinBonusPaid"' "$run.trace.jsonl")
        if [ -n "$stamp" ]; then want=0; else want=1; fi
        [ "$again" = "$want" ] || { echo "kill $kill after $delay ms: the restart paid $again bonuses"; exit 1; }
        [ "$(credits_of "$run")" = 2500 ] || { echo "kill $kill: $(credits_of "$run") credits after the restart"; exit 1; }
    done
    echo "$kills kills ($paid_before after the payment was stored): the bonus is paid exactly once"
    ;;
level_reward)
    # One experience short of level 2: the spin that reaches it pays 2 x 2 once it has landed, the next spin
    # pays nothing, and neither does a restart.
    settings "$work/data" '"_credits": 100, "CurrentXP": 49, "Sandcove_linesPlayed": 1, "Sandcove_betPerLineIndex": 0'
    script "$work/spins.jsonl" "1 spin $NO_WIN" "6 spin $NO_WIN"
    play "$work/data" "$work/spins.jsonl" 10
    t="$work/data.trace.jsonl"
    [ "$(grep -o '"event":"OnLevelUp","frame":[0-9]*,"level":[0-9]*,"reward":[0-9]*' "$t" | sed 's/"frame":[0-9]*,//')" = \
        '"event":"OnLevelUp","level":2,"reward":4' ] || { echo "level rewards:"; grep OnLevelUp "$t"; exit 1; }
    up=$(grep -n '"event":"OnLevelUp"' "$t" | cut -d: -f1)
    done_at=$(grep -n '"event":"OnSpinDone"' "$t" | head -n 1 | cut -d: -f1)
    [ "$up" -gt "$done_at" ] || { echo "the reward was paid before the spin landed"; exit 1; }
    account 100 "$work/data"
    [ "$(credits_of "$work/data")" = 102 ] || { echo "credits $(credits_of "$work/data")"; exit 1; }
    [ "$(stored_int "$work/data" LevelRewarded)" = 2 ] || { echo "level rewarded not stored"; exit 1; }
    script "$work/none.jsonl"
    play "$work/data" "$work/none.jsonl" 2
    [ "$(count OnLevelUp "$work/data.trace.jsonl")" = 0 ] || { echo "the restart paid the level again"; exit 1; }
    [ "$(credits_of "$work/data")" = 102 ] || { echo "credits $(credits_of "$work/data") after the restart"; exit 1; }

    # A player with experience from before the rewards is not paid for the levels already had.
    settings "$work/old" '"_credits": 100, "CurrentXP": 500'
    play "$work/old" "$work/none.jsonl" 2
    [ "$(count OnLevelUp "$work/old.trace.jsonl")" = 0 ] && [ "$(stored_int "$work/old" LevelRewarded)" = 4 ] ||
        { echo "an old player was paid, or the level had not stored"; exit 1; }
    echo "each level is rewarded once"
    ;;
level_kill)
    # A level whose experience was stored but whose reward was not (a kill took the game between them) is paid
    # on the next start, once.
    settings "$work/between" '"_credits": 99, "CurrentXP": 50, "LevelRewarded": 1'
    script "$work/none.jsonl"
    play "$work/between" "$work/none.jsonl" 2
    [ "$(count '"level":2,"reward":4' "$work/between.trace.jsonl")" = 1 ] || { echo "the owed reward was not paid"; exit 1; }
    play "$work/between" "$work/none.jsonl" 2
    [ "$(count OnLevelUp "$work/between.trace.jsonl")" = 0 ] && [ "$(credits_of "$work/between")" = 103 ] ||
        { echo "the second start paid again: $(credits_of "$work/between") credits"; exit 1; }
    # Three levels owed at once (level 4 from 450 experience): each paid once, in order.
    settings "$work/three" '"_credits": 0, "CurrentXP": 500, "LevelRewarded": 1'
    play "$work/three" "$work/none.jsonl" 2
    [ "$(grep -o '"level":[0-9]*,"reward":[0-9]*' "$work/three.trace.jsonl" | tr '\n' ' ')" = \
        '"level":2,"reward":4 "level":3,"reward":6 "level":4,"reward":8 ' ] && [ "$(credits_of "$work/three")" = 18 ] ||
        { echo "three owed levels:"; grep OnLevelUp "$work/three.trace.jsonl"; exit 1; }

    # SIGKILL at random moments of the spin that reaches level 2, then a restart: whatever the kill left, the
    # restart ends with the reward paid exactly once for a stored level, and with nothing for an unreached one.
    settings "$work/start" '"_credits": 100, "CurrentXP": 49, "Sandcove_linesPlayed": 1, "Sandcove_betPerLineIndex": 0'
    script "$work/spin.jsonl" "0.5 spin $NO_WIN"
    cp -r "$work/start" "$work/reference"
    begin=$(date +%s%N)
    play "$work/reference" "$work/spin.jsonl" 4 0.01
    duration=$((($(date +%s%N) - begin) / 1000000))
    [ "$(credits_of "$work/reference")" = 103 ] || { echo "the reference ends with $(credits_of "$work/reference")"; exit 1; }
    RANDOM=${KILL_TEST_SEED:-$$}
    between=0
    for kill in $(seq 1 "$kills"); do
        run="$work/kill-$kill"
        rm -rf "$run"
        cp -r "$work/start" "$run"
        delay=$(((RANDOM * 32768 + RANDOM) % (duration + 1)))
        (exec "$sandcove" play --headless --no-ads --seconds 4 --dt 0.01 --seed 7 --input "$work/spin.jsonl" \
            --data-dir "$run" > /dev/null 2>&1) &
        pid=$!
        sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
        kill -s KILL "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
        xp=$(stored_int "$run" CurrentXP)
        rewarded=$(stored_int "$run" LevelRewarded)
        # Long enough to land a spin the kill left in play, after which the level is rewarded.
        play "$run" "$work/none.jsonl" 8
        paid=$(count OnLevelUp "$run.trace.jsonl")
        if [ "${xp:-49}" -ge 50 ]; then
            [ "${rewarded:-1}" -lt 2 ] && between=$((between + 1))
            want=$([ "${rewarded:-1}" -lt 2 ] && echo 1 || echo 0)
            [ "$paid" = "$want" ] && [ "$(credits_of "$run")" = 103 ] ||
                { echo "kill $kill after $delay ms (xp $xp, rewarded $rewarded): paid $paid, $(credits_of "$run") credits"; exit 1; }
        else
            [ "$paid" = 0 ] && [ "$(credits_of "$run")" = 100 ] ||
                { echo "kill $kill after $delay ms before the bet: paid $paid, $(credits_of "$run") credits"; exit 1; }
        fi
        [ "$(stored_int "$run" LevelRewarded)" = "$([ "${xp:-49}" -ge 50 ] && echo 2 || echo 1)" ] ||
            { echo "kill $kill: the restart stored level rewarded $(stored_int "$run" LevelRewarded)"; exit 1; }
    done
    echo "$kills kills ($between between the level and its reward): each level is paid once"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
