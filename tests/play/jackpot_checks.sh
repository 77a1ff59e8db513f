#!/bin/sh
# The jackpot pots through headless runs: a pot is paid only on a spin that plays every line.
# Usage: jackpot_checks.sh SANDCOVE WORKDIR CHECK
#   fewer_then_all  5, 6 and 7 pearls landed on 1 line pay the pearls' own pays and leave the pots standing;
#                   the same on all lines then pay the pots as they stood, which drop back to their seed amounts;
#                   the balance is the start less the bets plus every pay of the trace
#   analyse_figures    the Sandcove machine's exact return with the pots at their seed amounts: on 1 line the
#                      machine's own return (with the pots there it was about 140 %), on all 20 lines a little above it
#   simulate_agrees    a seeded simulation's interval for that figure on all lines holds the exact one, and it won pots
#   simulate_ranks     two ranks of an MPI job give the one process's jackpot figures
set -eu
sandcove=$1
work=$2
check=$3
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work/data"

machine=$here/../../assets/machines/sandcove.json

# The figure of a report line: "With jackpots    96.681418 %  (...)" gives 96.681418.
figure() { sed -n "s/^$1  *\([0-9.]*\) %.*/\1/p"; }

# The stored pots, well above their seed amounts, and 1 line played at bet 1.
stored_state() {
    cat > "$work/data/settings.json" <<'EOF'
{"format": 1, "integers": {"_credits": 5000, "Sandcove_linesPlayed": 1, "Sandcove_betPerLineIndex": 0,
 "Scatter5": 2000, "Scatter6": 20000, "Scatter7": 200000}, "texts": {}}
EOF
}

# Windows of 5, 6 and 7 pearls (symbol 6), three rows a reel, the other cells mixed so no reel holds a chain.
FIVE='[[6, 0, 1], [0, 6, 1], [6, 2, 3], [1, 6, 2], [6, 3, 4]]'
SIX='[[6, 6, 1], [0, 6, 1], [6, 2, 3], [1, 6, 2], [6, 3, 4]]'
SEVEN='[[6, 6, 1], [0, 6, 6], [6, 2, 3], [1, 6, 2], [6, 3, 4]]'

case "$check" in
fewer_then_all)
    stored_state
    cat > "$work/input.jsonl" <<EOF
{"at": 0.5, "press": "spin", "result": $FIVE}
{"at": 8.5, "press": "spin", "result": $SIX}
{"at": 16.5, "press": "spin", "result": $SEVEN}
{"at": 24.0, "press": "linesdown"}
{"at": 24.5, "press": "spin", "result": $FIVE}
{"at": 32.5, "press": "spin", "result": $SIX}
{"at": 40.5, "press": "spin", "result": $SEVEN}
EOF
    "$sandcove" play --headless --seconds 48 --seed 3 --input "$work/input.jsonl" --trace "$work/trace.jsonl" \
        --data-dir "$work/data" > "$work/summary.txt"
    credits=$(sed -n 's/^credits //p' "$work/summary.txt")
    pots=$(sed -n 's/^pots //p' "$work/summary.txt")
    awk -v credits="$credits" -v pots="$pots" '
        function field(name,   found) {
            if (!match($0, "\"" name "\":-?[0-9]+")) return "";
            found = substr($0, RSTART, RLENGTH)
            sub(/.*:/, "", found)
            return found + 0
        }
        function fail(message) { print "line " NR ": " message; bad = 1 }
        BEGIN { balance = 5000; split("10 50 200", own, " "); split("2000 20000 200000", stored, " ") }
        /"event":"OnSpinBegin"/ { spins++; bet = field("totalBet"); balance -= bet; paid = 0 }
        /"event":"OnLineWinComputed"/ {
            paid += field("pay")
            if ($0 !~ /"setName":"Jackpot"/) next
            m = field("matches"); pay = field("pay"); jackpots++
            if (bet == 1 && pay != own[m - 4]) fail(m " pearls on 1 line paid " pay ", not the set pay " own[m - 4])
            if (bet == 20 && pay < stored[m - 4]) fail(m " pearls on all lines paid " pay ", below the pot " stored[m - 4])
            if (bet == 20 && pay > stored[m - 4] + 100) fail(m " pearls on all lines paid " pay ", more than the pot grew")
        }
        # Coins paid outside the spins: the level rewards.
        /"event":"OnBeginCreditBonusCountOff"/ { balance += field("totalWin") }
        /"event":"OnSpinDone"/ {
            if (field("totalWon") != paid) fail("the spin paid " field("totalWon") ", its wins add up to " paid)
            balance += field("totalWon")
        }
        END {
            if (spins != 6 || jackpots != 6) { print spins " spins, " jackpots " pearl wins"; exit 1 }
            if (bad) exit 1
            if (balance != credits) { print "credits " credits ", the trace makes " balance; exit 1 }
            split(pots, pot, " "); split("1000 10000 100000", seed, " ")
            for (i = 1; i <= 3; i++) if (pot[i] < seed[i] || pot[i] > seed[i] + 100) {
                print "pot " i " stands at " pot[i] " after it was paid"; exit 1
            }
            print "1 line: the pearls paid 10, 50, 200; all lines: the pots; credits " credits "; pots " pots
        }' "$work/trace.jsonl"
    ;;
analyse_figures)
    "$sandcove" analyse "$machine" --lines 1 > "$work/one.txt"
    "$sandcove" analyse "$machine" > "$work/all.txt"
    own=$(figure Return < "$work/one.txt")
    with=$(figure "With jackpots" < "$work/one.txt")
    [ -n "$own" ] && [ "$own" = "$with" ] || { echo "1 line: return $own, with jackpots '$with'"; exit 1; }
    grep -q '^With jackpots .*(the same: the pots are won only on all 20 lines, and on 1 line ' "$work/one.txt" ||
        { echo "1 line: the note does not say why the figures agree"; exit 1; }
    own=$(figure Return < "$work/all.txt")
    with=$(figure "With jackpots" < "$work/all.txt")
    # The pots' 0.4566 credits a spin on 20 credits: 2.2808 points more.
    [ "$own" = "94.400540" ] && [ "$with" = "96.681418" ] || { echo "all lines: return $own, with jackpots $with"; exit 1; }
    grep -q '^With jackpots .*(exact; the pots at their seed amounts of 1,000, 10,000 and 100,000 ' "$work/all.txt" ||
        { echo "all lines: the note does not name the seed amounts"; exit 1; }
    echo "1 line: the machine's own return with the pots; all lines: $own % and $with % with the pots"
    ;;
simulate_agrees)
    "$sandcove" simulate "$machine" --spins 1M --seed 2 --json "$work/run.json" > "$work/run.txt"
    line=$(grep '^With jackpots ' "$work/run.txt")
    low=$(echo "$line" | sed -n 's/.*(95% interval \([0-9.]*\) % to .*/\1/p')
    high=$(echo "$line" | sed -n 's/.*(95% interval [0-9.]* % to \([0-9.]*\) %.*/\1/p')
    won=$(echo "$line" | sed -n 's/.*; \([0-9,]*\) pots\{0,1\} won, .*/\1/p' | tr -d ,)
    awk -v low="$low" -v high="$high" -v won="$won" 'BEGIN {
        if (low == "" || high == "" || !(low <= 96.681418 && 96.681418 <= high)) { print "interval " low " to " high; exit 1 }
        if (won < 100) { print won " pots won"; exit 1 }
    }' || exit 1
    grep -q '^    "potsWon": '"$won"'$' "$work/run.json" || { echo "the JSON does not count $won pots"; exit 1; }
    echo "the exact 96.681418 % lies in the simulated $low % to $high %"
    ;;
simulate_ranks)
    command -v mpirun >/dev/null || { echo "skipped: no mpirun"; exit 0; }
    "$sandcove" simulate "$machine" --spins 300k --seed 4 --threads 2 --json "$work/one.json" > /dev/null
    mpirun --oversubscribe --bind-to none -n 2 "$sandcove" simulate "$machine" --spins 300k --seed 4 --threads 2 \
        --json "$work/ranks.json" > /dev/null
    sed -n '/^  "jackpots": {/,/^  }/p' "$work/one.json" > "$work/one.jackpots"
    sed -n '/^  "jackpots": {/,/^  }/p' "$work/ranks.json" > "$work/ranks.jackpots"
    [ -s "$work/one.jackpots" ] && cmp -s "$work/one.jackpots" "$work/ranks.jackpots" ||
        { echo "the ranks' jackpot figures differ from one process's"; exit 1; }
    grep -q '"potsWon": [1-9]' "$work/one.jackpots" || { echo "no pot won"; exit 1; }
    echo "2 ranks: the one process's jackpot figures"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
