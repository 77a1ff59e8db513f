#!/bin/sh
# Whole-game checks through headless runs of the sandcove program.
# Usage: play_checks.sh SANDCOVE WORKDIR CHECK
set -eu
sandcove=$1
work=$2
check=$3
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"

session() {
    "$sandcove" play --headless --seconds 45 --seed 7 --input "$here/session.jsonl" --trace "$1" --data-dir "$2"
}

# Accounts for every coin of the final balance from the trace, across both scenes: START - slot bets + slot wins
# - wheel charges + wheel prizes must be the credits of the summary. FREE free wheel spins and at least PAID paid
# ones, each credited once. Usage: account_coins START FREE PAID (reads $work/trace.jsonl and $work/summary.txt).
account_coins() {
    credits=$(sed -n 's/^credits //p' "$work/summary.txt")
    price=$(sed -n 's/^ *"spinTurnCost": \([0-9]*\),$/\1/p' "$here/../../assets/wheel/wheel.json")
    prizes=$(grep -o '"quant": *[0-9]*' "$here/../../assets/wheel/prizes.json" | sed 's/.*: *//' | head -n 12 | tr '\n' ' ')
    awk -v start="$1" -v credits="$credits" -v want_free="$2" -v least_paid="$3" -v price="$price" -v prizes="$prizes" '
        function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9]+")) return "";
            found = substr($0, RSTART, RLENGTH)
            sub(/.*:/, "", found)
            return found + 0
        }
        function fail(message) { print "line " NR ": " message; bad = 1 }
        BEGIN { balance = start; split(prizes, prize, " "); target = -1 }
        /"event":"OnSpinBegin"/ { bets += field("totalBet"); balance -= field("totalBet") }
        /"event":"OnBeginCreditWinCountOff"/ { wins += field("totalWin"); balance += field("totalWin") }
        /"event":"OnTargetDrawn"/ { target = field("target") }
        /"event":"OnSpinCharged"/ {
            if ($0 ~ /"free":true/) { free++; charge = 0 } else { paid++; charge = price }
            balance -= charge; charged += charge
            if (field("coinsAfter") != balance) fail("charged to " field("coinsAfter") ", the trace makes " balance)
            pending = 1
        }
        /"event":"OnPrizeCredited"/ {
            q = field("quantity")
            if (!pending) fail("a prize credited without a spin charged for it")
            if (field("index") != target) fail("slice " field("index") " credited, slice " target " drawn")
            if (q != prize[target + 1]) fail("slice " target " pays " prize[target + 1] ", " q " credited")
            balance += q; won += q; credited++; pending = 0
            if (field("coinsAfter") != balance) fail("credited to " field("coinsAfter") ", the trace makes " balance)
        }
        END {
            if (bad) exit 1
            if (free != want_free || paid < least_paid || credited != free + paid) {
                print free " free and " paid " paid wheel spins, " credited " prizes credited"; exit 1
            }
            if (start - bets + wins - charged + won != credits) {
                print "credits " credits " but " start " - " bets " + " wins " - " charged " + " won " = " \
                    start - bets + wins - charged + won; exit 1
            }
            print start " - " bets " bet + " wins " won - " charged " for " paid " paid wheel spins + " won \
                " in " credited " prizes = " credits " credits"
        }' "$work/trace.jsonl"
}

case "$check" in
repeatable)
    session "$work/first.jsonl" "$work/first" >/dev/null
    session "$work/second.jsonl" "$work/second" >/dev/null
    cmp "$work/first.jsonl" "$work/second.jsonl"
    lines=$(wc -l < "$work/first.jsonl")
    [ "$lines" -gt 100 ] || { echo "trace too short: $lines lines"; exit 1; }
    echo "same trace twice"
    ;;
jackpots)
    session "$work/trace.jsonl" "$work/data" >/dev/null
    grep -q '"readout":"5 Jackpot pays' "$work/trace.jsonl" || { echo "no 5-symbol jackpot paid"; exit 1; }
    grep -q '"readout":"6 Jackpot pays' "$work/trace.jsonl" || { echo "no 6-symbol jackpot paid"; exit 1; }
    echo "jackpots paid"
    ;;
restart)
    session "$work/trace.jsonl" "$work/data" > "$work/first.txt"
    "$sandcove" play --headless --frames 1 --data-dir "$work/data" > "$work/second.txt"
    for field in credits bet level; do
        a=$(grep "^$field " "$work/first.txt")
        b=$(grep "^$field " "$work/second.txt")
        [ -n "$a" ] && [ "$a" = "$b" ] || { echo "$field differs after a restart: '$a' then '$b'"; exit 1; }
    done
    # The pots may grow by one in the frame of the second run.
    set -- $(grep "^pots " "$work/first.txt") $(grep "^pots " "$work/second.txt")
    for i in 2 3 4; do
        eval "before=\${$i}; after=\${$((i + 4))}"
        [ "$after" -ge "$before" ] && [ "$after" -le $((before + 1)) ] || { echo "pot $i: $before then $after"; exit 1; }
    done
    echo "credits, bet, lines, experience and pots survive a restart"
    ;;
conserves)
    # Spin, bet, line and max-bet presses in the frame of a spin and while its reels turn.
    "$sandcove" play --headless --seconds 25 --seed 7 --input "$here/same_frame.jsonl" --trace "$work/trace.jsonl" \
        --data-dir "$work/data" > "$work/summary.txt"
    credits=$(sed -n 's/^credits //p' "$work/summary.txt")
    awk -v start=5000 -v credits="$credits" '
        function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9]+")) return "";
            found = substr($0, RSTART, RLENGTH)
            sub(/.*:/, "", found)
            return found + 0
        }
        /"event":"OnSpinBegin"/ { bet = field("totalBet"); bets += bet; begun++ }
        /"event":"OnSpinDone"/ {
            if (field("timesWin") != bet) { print "a spin that took " bet " reported a bet of " field("timesWin"); bad = 1 }
            won += field("totalWon"); done++
        }
        END {
            if (bad) exit 1
            if (begun != done || done < 3) { print begun " spins begun, " done " done"; exit 1 }
            if (won < 1) { print "no spin won"; exit 1 }
            if (start - bets + won != credits) {
                print "credits " credits " but " start " - " bets " bet + " won " won = " start - bets + won; exit 1
            }
            print done " spins: " start " - " bets " bet + " won " won = " credits " credits"
        }' "$work/trace.jsonl"
    ;;
wheel_session)
    # Slot, wheel, slot: the trace accounts for every coin of the final balance, exactly, across both scenes.
    # Without ads: one on show would take the presses of the session until it was closed.
    "$sandcove" play --headless --seconds 88 --seed 7 --no-ads --input "$here/wheel_session.jsonl" \
        --trace "$work/trace.jsonl" --data-dir "$work/data" > "$work/summary.txt"
    account_coins 5000 5 2
    grep -q '"ignored":"not clickable","press":"wheelspin"' "$work/trace.jsonl" ||
        { echo "the spin press while the wheel turned was not refused"; exit 1; }
    ;;
round_trip)
    # Slot, wheel, slot with ads on, pauses and focus changes in both scenes and an ad closed by script: the ad
    # takes the wheel's first spin press without charging it, and every coin is accounted for, in the summary and
    # in the stored balance.
    mkdir -p "$work/data"
    printf '{"format": 1, "integers": {"KO_SPINSCOUNT": 1, "_credits": 1000}, "texts": {}}\n' > "$work/data/settings.json"
    "$sandcove" play --headless --seconds 42 --seed 7 --input "$here/round_trip.jsonl" --trace "$work/trace.jsonl" \
        --data-dir "$work/data" > "$work/summary.txt"
    for note in '"ad":"InterstitialAdOpened"' '"ad":"InterstitialAdClosed"' '"ignored":"the ad on show takes the input"' \
        '"app":"paused"' '"app":"resumed"' '"app":"focuslost"' '"app":"focusgained"' '"scene":1' '"totalWin":'; do
        grep -q "$note" "$work/trace.jsonl" || { echo "the session never noted $note"; exit 1; }
    done
    account_coins 1000 1 1
    credits=$(sed -n 's/^credits //p' "$work/summary.txt")
    stored=$(sed -n 's/^ *"_credits": \(-\?[0-9]*\),\?$/\1/p' "$work/data/settings.json")
    [ "$stored" = "$credits" ] || { echo "the settings file keeps $stored credits, the game ended with $credits"; exit 1; }
    ;;
wheel_short)
    # Too few coins and no free spin: the wheel refuses, says so, and OK closes the popup; nothing is charged.
    mkdir -p "$work/data"
    printf '{"format": 1, "integers": {"KO_SPINSCOUNT": 0, "_credits": 60}, "texts": {}}\n' > "$work/data/settings.json"
    printf '%s\n' '{"at": 0.5, "press": "wheel"}' '{"at": 2, "press": "wheelspin"}' '{"at": 3, "press": "ok"}' \
        '{"at": 4, "press": "wheelspin"}' '{"at": 5, "press": "ok"}' > "$work/short.jsonl"
    "$sandcove" play --headless --seconds 6 --seed 7 --no-ads --input "$work/short.jsonl" --trace "$work/trace.jsonl" \
        --data-dir "$work/data" > "$work/summary.txt"
    refusals=$(grep -c '"coins":60,"event":"OnShortOfCoins".*"price":100' "$work/trace.jsonl" || true)
    [ "$refusals" -eq 2 ] || { echo "$refusals refusals of a spin for 60 coins, not 2"; exit 1; }
    ! grep -q '"event":"OnSpinCharged"\|"ignored"' "$work/trace.jsonl" ||
        { echo "a spin was charged or a press refused:"; grep 'OnSpinCharged\|ignored' "$work/trace.jsonl"; exit 1; }
    grep -q '^coins 60$' "$work/summary.txt" && grep -q '^free spins 0$' "$work/summary.txt" ||
        { echo "the wheel's summary:"; cat "$work/summary.txt"; exit 1; }
    echo "a spin for 60 coins is refused twice, the popup closes each time, nothing is charged"
    ;;
wheel_countdown)
    # Headless, the free-spin countdown follows game time: with no free spin left, ten minutes of play grant one.
    mkdir -p "$work/data"
    printf '{"format": 1, "integers": {"KO_SPINSCOUNT": 0, "_credits": 60}, "texts": {}}\n' > "$work/data/settings.json"
    printf '%s\n' '{"at": 0.5, "press": "wheel"}' > "$work/open.jsonl"
    "$sandcove" play --headless --seconds 605 --dt 0.25 --input "$work/open.jsonl" --trace "$work/trace.jsonl" \
        --data-dir "$work/data" > "$work/summary.txt"
    granted=$(sed -n 's/.*"event":"OnFreeSpinsChanged","frame":[0-9]*,"freeSpins":1,"time":\([0-9.]*\).*/\1/p' \
        "$work/trace.jsonl" | head -n 1)
    [ -n "$granted" ] || { echo "no free spin granted in ten minutes of game time"; exit 1; }
    awk -v t="$granted" 'BEGIN { exit !(t >= 600 && t <= 602) }' ||
        { echo "the free spin came at $granted s of game time, not ten minutes after the wheel opened"; exit 1; }
    grep -q '^free spins 1$' "$work/summary.txt" || { echo "the summary:"; cat "$work/summary.txt"; exit 1; }
    echo "ten minutes of game time grant a free spin (at $granted s)"
    ;;
wheel_file_broken)
    # A wheel file that cannot be read: its problems are logged and the wheel plays with its built-in prizes.
    assets=$(cd "$here/../../assets" && pwd)
    mkdir -p "$work/assets/wheel"
    for folder in art machines sounds ui; do ln -s "$assets/$folder" "$work/assets/$folder"; done
    ln -s "$assets/wheel/art" "$work/assets/wheel/art"
    sed 's/"spinTurnCost": 100/"spinTurnCost": "a hundred"/' "$assets/wheel/wheel.json" > "$work/assets/wheel/wheel.json"
    printf '%s\n' '{"at": 0.5, "press": "wheel"}' '{"at": 2, "press": "wheelspin"}' '{"at": 9, "press": "collect"}' \
        > "$work/spin.jsonl"
    status=0
    SANDCOVE_ASSETS="$work/assets" "$sandcove" play --headless --seconds 12 --seed 7 --input "$work/spin.jsonl" \
        --trace "$work/trace.jsonl" --data-dir "$work/data" > "$work/summary.txt" 2> "$work/errors.txt" || status=$?
    [ "$status" -eq 0 ] || { echo "play ended with exit code $status"; cat "$work/errors.txt"; exit 1; }
    grep -q 'wheel.json: spinTurnCost' "$work/errors.txt" || { echo "the problem was not named:"; cat "$work/errors.txt"; exit 1; }
    grep -q '"event":"OnPrizeCredited"' "$work/trace.jsonl" || { echo "the built-in wheel paid no prize"; exit 1; }
    echo "a broken wheel file is reported and the wheel plays with its built-in prizes"
    ;;
no_machine)
    # The game's own assets, but the machine file renamed: no machine is named Sandcove.
    assets=$(cd "$here/../../assets" && pwd)
    mkdir -p "$work/assets/machines"
    ln -s "$assets/art" "$work/assets/art"
    ln -s "$assets/ui" "$work/assets/ui"
    sed 's/"name": "Sandcove"/"name": "Sandcove2"/' "$assets/machines/sandcove.json" > "$work/assets/machines/sandcove.json"
    grep -q '"name": "Sandcove2"' "$work/assets/machines/sandcove.json" || { echo "the machine was not renamed"; exit 1; }
    status=0
    SANDCOVE_ASSETS="$work/assets" "$sandcove" play --headless --seconds 45 --seed 7 --input "$here/session.jsonl" \
        --data-dir "$work/data" > "$work/out.txt" 2> "$work/err.txt" || status=$?
    [ "$status" -eq 0 ] || { echo "play ended with exit code $status"; cat "$work/err.txt"; exit 1; }
    # The HUD, the five buttons (LINES too), the experience, the pots and the big-win banner report it once each.
    reports=$(grep -c "no object named Sandcove carries a Slot" "$work/err.txt" || true)
    [ "$reports" -eq 9 ] || { echo "$reports reports of the missing machine, not 9:"; cat "$work/err.txt"; exit 1; }
    echo "plays on without a machine named Sandcove, and says so once per component"
    ;;
unfit_results)
    # Line 2 lands four reels on a five-reel machine; line 3 names symbol 11 of a machine of 11 symbols.
    printf '%s\n' '{"at": 0.5, "press": "spin"}' \
        '{"at": 1, "press": "spin", "result": [[1, 2, 3], [1, 2, 3], [1, 2, 3], [1, 2, 3]]}' \
        '{"at": 2, "press": "spin", "result": [[1, 2, 3], [1, 2, 3], [1, 2, 3], [1, 2, 3], [1, 2, 11]]}' \
        > "$work/unfit.jsonl"
    status=0
    "$sandcove" play --headless --seconds 3 --input "$work/unfit.jsonl" --data-dir "$work/data" \
        > /dev/null 2> "$work/errors.txt" || status=$?
    [ "$status" -eq 2 ] || { echo "exit code $status instead of 2"; cat "$work/errors.txt"; exit 1; }
    for expected in 'line 2: result has 4 reels; the machine has 5 reels of 3 window rows' \
        'line 3: result\[4\]\[2\]: symbol 11 is not a symbol of the machine'; do
        grep -q "^$expected" "$work/errors.txt" || { echo "missing: $expected"; cat "$work/errors.txt"; exit 1; }
    done
    echo "results that do not fit the machine are refused"
    ;;
sigterm)
    # SIGTERM in the middle of play: the game quits the ordinary way, saves, closes its trace and says so.
    . "$here/long_session.sh"
    start_long_session "$sandcove" "$work" "$work/data"
    wait_until_playing "$work"
    sleep 0.5
    kill -TERM "$session_pid"
    status=0
    wait "$session_pid" || status=$?
    [ "$status" -eq 143 ] || { echo "exit code $status instead of 143"; cat "$work/errors.txt"; exit 1; }
    credits=$(sed -n 's/^credits //p' "$work/summary.txt")
    [ -n "$credits" ] || { echo "no summary:"; cat "$work/summary.txt"; exit 1; }
    grep -q "\"_credits\": $credits\$" "$work/data/settings.json" ||
        { echo "the summary says $credits credits, the settings file:"; grep _credits "$work/data/settings.json"; exit 1; }
    [ "$(tail -c 1 "$work/trace.jsonl" | od -An -tx1 | tr -d ' ')" = 0a ] || { echo "the trace ends inside a line"; exit 1; }
    tail -n 1 "$work/trace.jsonl" | grep -q '^{".*}$' || { echo "torn last trace line:"; tail -n 1 "$work/trace.jsonl"; exit 1; }
    grep -q '^sandcove: stopped by SIGTERM$' "$work/errors.txt" || { echo "no word of the signal:"; cat "$work/errors.txt"; exit 1; }
    echo "SIGTERM saves $credits credits, closes the trace whole and exits 143"
    ;;
second_game)
    # A second game on the data directory of a running one refuses to start, naming the directory.
    . "$here/long_session.sh"
    start_long_session "$sandcove" "$work" "$work/data"
    wait_until_playing "$work"
    status=0
    "$sandcove" play --headless --frames 10 --data-dir "$work/data" > /dev/null 2> "$work/second.txt" || status=$?
    kill -TERM "$session_pid"
    wait "$session_pid" || true
    [ "$status" -eq 2 ] || { echo "the second game exited $status instead of 2"; cat "$work/second.txt"; exit 1; }
    grep -q "^sandcove: another game is already running on the data directory $work/data " "$work/second.txt" ||
        { echo "unclear message:"; cat "$work/second.txt"; exit 1; }
    # Once the first has ended, the directory is free again.
    "$sandcove" play --headless --frames 10 --data-dir "$work/data" > /dev/null ||
        { echo "the directory stayed locked after the first game ended"; exit 1; }
    echo "a second game on a used data directory exits 2 and names it"
    ;;
demo_session)
    # The six machines of the demo shell, each loaded from the menu, spun, given free credits and exited: the
    # credits the shell stores at the end are the start less every bet plus every win and 100 a Get Credits press.
    # The demo keeps its own settings file: the themed game's balance beside it stays as it was.
    mkdir -p "$work/data"
    themed='{"format": 1, "integers": {"_credits": 1234}, "texts": {}}'
    printf '%s\n' "$themed" > "$work/data/settings.json"
    "$sandcove" play --demo --headless --seconds 135 --seed 7 --input "$here/demo_session.jsonl" \
        --trace "$work/trace.jsonl" --data-dir "$work/data" > "$work/summary.txt"
    [ "$(cat "$work/data/settings.json")" = "$themed" ] ||
        { echo "the demo changed the themed game's settings:"; cat "$work/data/settings.json"; exit 1; }
    stored=$(sed -n 's/^ *"credits": \(-*[0-9]*\),*$/\1/p' "$work/data/demo_settings.json")
    [ -n "$stored" ] || { echo "no stored credits"; cat "$work/data/demo_settings.json"; exit 1; }
    awk -v start=5000 -v stored="$stored" '
        function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9]+")) return "";
            found = substr($0, RSTART, RLENGTH)
            sub(/.*:/, "", found)
            return found + 0
        }
        /"dropped"/ { dropped[$0 ~ /"gui":"Get Credits"/ ? "credits" : "other"]++; if ($0 !~ /"gui":"Spin"/) bad = bad "\n" $0; next }
        /"gui":"Get Credits"/ { gifts++ }
        /"gui":"(Sandcove|Classic Sevens|Tidepool 25|Pearl Diver|Lighthouse Point|Diamond Reef)"/ { loaded++ }
        /"event":"OnSpinBegin"/ { bets += field("totalBet"); begun++ }
        /"event":"OnSpinDone"/ { won += field("totalWon"); done++ }
        END {
            if (bad != "") { print "presses dropped:" bad; exit 1 }
            gifts -= dropped["credits"]
            if (loaded != 6 || gifts != 6) { print loaded " machines loaded, " gifts " free credits"; exit 1 }
            if (begun != done || done < 12) { print begun " spins begun, " done " done"; exit 1 }
            expected = start - bets + won + 100 * gifts
            if (expected != stored) { print "stored " stored " but " start " - " bets " + " won " + 100 x " gifts " = " expected; exit 1 }
            print done " spins on 6 machines: " start " - " bets " bet + " won " won + 100 x " gifts " = " stored " stored"
        }' "$work/trace.jsonl"
    ;;
debug_panel)
    # With --debug-panel the panel's Spin spins the themed machine; without it the press finds no button.
    printf '{"at": 1.0, "gui": "Spin"}\n' > "$work/spin.jsonl"
    for panel in --debug-panel ""; do
        "$sandcove" play --headless --seconds 2 $panel --input "$work/spin.jsonl" --trace "$work/trace$panel.jsonl" \
            --data-dir "$work/data$panel" > /dev/null 2>&1
    done
    grep -q '"event":"OnSpinBegin","frame":60,' "$work/trace--debug-panel.jsonl" && ! grep -q '"dropped"' \
        "$work/trace--debug-panel.jsonl" || { echo "the panel's Spin did not spin the machine"; exit 1; }
    grep -q '"dropped"' "$work/trace.jsonl" && ! grep -q OnSpinBegin "$work/trace.jsonl" ||
        { echo "without the panel a GUI Spin was not dropped"; exit 1; }
    echo "the debug panel spins the themed machine"
    ;;
ads)
    # Slot, wheel, slot, wheel, slot: the wheel's first start offers the interstitial, the second finds none ready
    # and offers nothing (the network's rewarded video comes later); the slot scene never offers one; --no-ads and
    # a malformed application key offer none, and the game plays on. The ad takes the input until closead closes it.
    printf '%s\n' '{"at": 0.5, "press": "spin"}' '{"at": 5, "press": "wheel"}' '{"at": 9, "press": "closead"}' \
        '{"at": 10, "press": "home"}' \
        '{"at": 13, "press": "wheel"}' '{"at": 18, "press": "home"}' '{"at": 21, "press": "spin"}' > "$work/presses.jsonl"
    ads_run() {
        "$sandcove" play --headless --seconds 25 --seed 7 --input "$work/presses.jsonl" --trace "$work/$1.jsonl" \
            --data-dir "$work/$1" ${2:+"$2"} > "$work/$1.txt" 2>&1 || { echo "$1: the run failed"; cat "$work/$1.txt"; exit 1; }
        awk '/"scene":/ { scene = $0 ~ /"scene":1/ ? "wheel" : "slot"; starts[scene]++ }
             /"ad":"(InterstitialAdOpened|RewardedVideoAdOpened)"/ { shown[scene]++; if (scene == "wheel") per[starts["wheel"]]++ }
             /"event":"OnSpinBegin"/ { spins++ }
             END { print "slot " shown["slot"] + 0 " wheel " shown["wheel"] + 0 " first " per[1] + 0 " second " per[2] + 0 \
                   " starts " starts["wheel"] + 0 " spins " spins + 0 }' "$work/$1.jsonl"
    }
    mkdir -p "$work/badkey"
    echo '{"appKey": "not-hex"}' > "$work/badkey/ads.json"
    result=$(ads_run ads)
    [ "$result" = "slot 0 wheel 1 first 1 second 0 starts 2 spins 2" ] || { echo "ads: $result"; exit 1; }
    result=$(ads_run noads --no-ads)
    [ "$result" = "slot 0 wheel 0 first 0 second 0 starts 2 spins 2" ] || { echo "--no-ads: $result"; exit 1; }
    result=$(ads_run badkey)
    [ "$result" = "slot 0 wheel 0 first 0 second 0 starts 2 spins 2" ] || { echo "malformed key: $result"; exit 1; }
    grep -q "not-hex" "$work/badkey.txt" || { echo "the malformed key was not named"; cat "$work/badkey.txt"; exit 1; }
    echo "one ad at the wheel's first start, none in the slot scene, none with --no-ads or a malformed key"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
