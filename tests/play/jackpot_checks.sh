#!/bin/sh
# The jackpot pots through headless runs: a pot is paid only on a spin that plays every line.
# Usage: jackpot_checks.sh SANDCOVE WORKDIR CHECK
#   fewer_then_all  5, 6 and 7 pearls landed on 1 line pay the pearls' own pays and leave the pots standing;
#                   the same on all lines then pay the pots as they stood, which drop back to their seed amounts;
#                   the balance is the start less the bets plus every pay of the trace
set -eu
sandcove=$1
work=$2
check=$3
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work/data"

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
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
