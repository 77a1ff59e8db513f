#!/bin/sh
# Whole-game checks of the paytable and the spin history through headless runs of the sandcove program.
# Usage: screens_checks.sh SANDCOVE MACHINES_DIR WORKDIR CHECK
# CHECK is paytable_slot (the Sandcove machine of the slot scene, with its jackpots), paytable_demo:FILE (the machine
# of assets/machines/FILE.json loaded in the demo shell), history_across_restart, history_keeps_ten or
# history_corrupt. The paytable's expected pages are worked out from the machine file itself.
set -eu
sandcove=$1
machines=$2
work=$3
check=$4
rm -rf "$work"
mkdir -p "$work/data"

# Runs the game headless on the presses of $work/presses.jsonl for the seconds given; extra options follow.
play() {
    seconds=$1
    shift
    "$sandcove" play --headless --seconds "$seconds" --seed 7 --input "$work/presses.jsonl" \
        --trace "$work/trace.jsonl" --data-dir "$work/data" "$@" > "$work/summary.txt" 2> "$work/errors.txt"
}

# The presses that open the paytable at 1 s, turn its page 12 times, try a spin while it is open, close it and spin;
# the spin is the press given ('"press": "spin"', or the demo shell's '"gui": "Spin"').
paytable_presses() {
    spin=$1
    {
        printf '{"at": 1.0, "press": "paytable"}\n'
        for i in 1 2 3 4 5 6 7 8 9 10 11 12; do printf '{"at": %s.5, "press": "paytablenext"}\n' "$i"; done
        printf '{"at": 13.0, %s}\n{"at": 13.5, "press": "close"}\n{"at": 14.0, %s}\n' "$spin" "$spin"
    } >> "$work/presses.jsonl"
}

# Checks the trace's paytable against the machine file: the machine opened, its page count, each page's title and
# the sets it lists, in order and round again; no spin while it was open, the spin after it closed taken.
check_paytable() {
    file=$1
    jackpots=$2
    node - "$file" "$jackpots" "$work/trace.jsonl" <<'EOF'
const fs = require('fs');
const [file, jackpots, tracePath] = process.argv.slice(2);
const machine = JSON.parse(fs.readFileSync(file, 'utf8'));
const sets = machine.symbolSets.map((set, i) => ({ name: machine.symbolSetNames[i], scatter: set.typeofSet === 'scatter' }));
const expected = [];
const lineSets = sets.filter((set) => !set.scatter).map((set) => set.name);
const linePages = Math.ceil(lineSets.length / 6);
for (let p = 0; p < linePages; p++) {
  expected.push({ title: linePages > 1 ? `LINE PAYS ${p + 1}/${linePages}` : 'LINE PAYS', sets: lineSets.slice(p * 6, p * 6 + 6) });
}
const info = machine.symbolInfo || [];
const scatterSets = sets.filter((set) => set.scatter).map((set) => set.name);
if (info.some((s) => s.isWild || s.linked) || scatterSets.length > 0) expected.push({ title: 'SPECIAL SYMBOLS', sets: scatterSets });
if (jackpots === 'yes' && machine.symbolSetNames.includes('Jackpot')) expected.push({ title: 'JACKPOTS', sets: [] });
for (let from = 0; from < machine.lines.length; from += 10) {
  expected.push({ title: `PAYLINES ${from + 1}-${Math.min(machine.lines.length, from + 10)}`, sets: [] });
}
const trace = fs.readFileSync(tracePath, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
const fail = (why) => { console.log(`${machine.name}: ${why}`); process.exit(1); };
const opened = trace.filter((l) => l.paytable === 'opened');
if (opened.length !== 1) fail(`opened ${opened.length} times`);
if (opened[0].machine !== machine.name) fail(`opened for ${opened[0].machine}`);
if (opened[0].pages !== expected.length) fail(`${opened[0].pages} pages, expected ${expected.length}`);
const shown = trace.filter((l) => l.paytable === 'page');
if (shown.length !== 13) fail(`${shown.length} pages shown for the opening and 12 turns`);
shown.forEach((page, i) => {
  const want = expected[i % expected.length];
  if (page.page !== i % expected.length || page.title !== want.title || JSON.stringify(page.sets) !== JSON.stringify(want.sets)) {
    fail(`turn ${i} showed ${JSON.stringify(page)}, expected ${JSON.stringify(want)}`);
  }
});
const listed = new Set(shown.flatMap((page) => page.sets));
const unlisted = sets.map((set) => set.name).filter((name) => !listed.has(name));
if (unlisted.length > 0) fail(`sets never listed: ${unlisted.join(', ')}`);
const closedAt = trace.find((l) => l.paytable === 'closed');
if (!closedAt) fail('never closed');
const refused = trace.find((l) => (l.press === 'spin' || l.gui === 'Spin') && l.time === 13);
if (!refused || refused.ignored !== 'the paytable takes the input') fail(`the spin pressed while open was ${JSON.stringify(refused)}`);
const begun = trace.filter((l) => l.event === 'OnSpinBegin');
if (begun.some((l) => l.time < closedAt.time)) fail('a spin began while the paytable was open');
if (begun.length !== 1) fail(`${begun.length} spins after closing, expected 1`);
console.log(`${machine.name}: ${expected.length} pages, ${expected.map((p) => p.title).join(' | ')}`);
EOF
}

# The stored history checked against the trace of the spins that made it: newest first, each spin's stake,
# reels and win, and the balance after the newest one the credits the summary ends with.
check_stored_history() {
    traces=$1
    most=$2
    node - "$work/data/settings.json" "$most" "$(sed -n 's/^credits //p' "$work/summary.txt")" $traces <<'EOF'
const fs = require('fs');
const [settingsPath, most, credits, ...traces] = process.argv.slice(2);
const stored = JSON.parse(JSON.parse(fs.readFileSync(settingsPath, 'utf8')).texts.Sandcove_spinHistory);
const spins = [];
// The coins paid after the newest spin (a level's reward), which its balance does not hold yet.
let paidSince = 0;
for (const path of traces) {
  let bet = null;
  for (const line of fs.readFileSync(path, 'utf8').trim().split('\n').map((l) => JSON.parse(l))) {
    if (line.event === 'OnSpinBegin') bet = line.totalBet;
    if (line.event === 'OnSpinDone') {
      spins.push({ bet, won: line.totalWon, reels: line.reels });
      paidSince = 0;
    }
    if (line.event === 'OnBeginCreditBonusCountOff') paidSince += line.totalWin;
  }
}
const fail = (why) => { console.log(why); process.exit(1); };
const expected = spins.reverse().slice(0, Number(most));
if (stored.length !== expected.length) fail(`${stored.length} spins stored, expected ${expected.length} of ${spins.length}`);
expected.forEach((spin, i) => {
  const kept = stored[i];
  if (kept.betPerLine * kept.lines !== spin.bet) fail(`spin ${i}: stake ${kept.betPerLine} x ${kept.lines}, bet ${spin.bet}`);
  if (kept.totalWon !== spin.won) fail(`spin ${i}: won ${kept.totalWon}, the trace says ${spin.won}`);
  if (JSON.stringify(kept.reels) !== JSON.stringify(spin.reels)) fail(`spin ${i}: reels ${JSON.stringify(kept.reels)}, landed ${JSON.stringify(spin.reels)}`);
  if (kept.wins.reduce((sum, win) => sum + win.pay, 0) !== kept.totalWon) fail(`spin ${i}: its wins do not add up to its total`);
  if (!/\d/.test(kept.time)) fail(`spin ${i}: no time`);
});
if (String(stored[0].balanceAfter + paidSince) !== credits) fail(`balance after the newest spin ${stored[0].balanceAfter}, credits ${credits}`);
console.log(`${stored.length} spins stored, newest first, balance ${credits}`);
EOF
}

# Spins every 5 seconds from 0.5 s, count times, then shows the history.
spins_then_history() {
    count=$1
    : > "$work/presses.jsonl"
    i=0
    while [ "$i" -lt "$count" ]; do
        printf '{"at": %s.5, "press": "spin"}\n' "$((i * 5))" >> "$work/presses.jsonl"
        i=$((i + 1))
    done
    printf '{"at": %s.0, "press": "history"}\n' "$((count * 5))" >> "$work/presses.jsonl"
    play "$((count * 5 + 1))"
}

# The count the history screen showed.
history_count() { sed -n 's/.*"count":\([0-9]*\).*"history":"shown".*/\1/p' "$work/trace.jsonl"; }

case "$check" in
paytable_slot)
    # A close with nothing open is noted and does nothing.
    printf '{"at": 0.5, "press": "close"}\n' > "$work/presses.jsonl"
    paytable_presses '"press": "spin"'
    play 20
    check_paytable "$machines/sandcove.json" yes
    grep -q '"ignored":"nothing is open to close","press":"close"' "$work/trace.jsonl" ||
        { echo "the close with nothing open was not noted as ignored"; exit 1; }
    ;;
paytable_demo:*)
    file="$machines/${check#paytable_demo:}.json"
    name=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).name)' "$file")
    printf '{"at": 0.5, "gui": "%s"}\n' "$name" > "$work/presses.jsonl"
    paytable_presses '"gui": "Spin"'
    play 20 --demo
    check_paytable "$file" no
    ;;
history_across_restart)
    # Three spins, then a second run on the same data: its history lists the first run's spins.
    spins_then_history 3
    cp "$work/trace.jsonl" "$work/first.jsonl"
    printf '{"at": 0.5, "press": "history"}\n{"at": 1.0, "press": "close"}\n' > "$work/presses.jsonl"
    play 2
    [ "$(history_count)" = 3 ] || { echo "the second run's history shows '$(history_count)' spins, not 3"; exit 1; }
    check_stored_history "$work/first.jsonl" 10
    ;;
history_keeps_ten)
    # Seven spins and five more after a restart: the ten newest are kept.
    spins_then_history 7
    cp "$work/trace.jsonl" "$work/first.jsonl"
    spins_then_history 5
    [ "$(history_count)" = 10 ] || { echo "the history shows '$(history_count)' spins, not 10"; exit 1; }
    check_stored_history "$work/first.jsonl $work/trace.jsonl" 10
    ;;
history_corrupt)
    # A stored list that is not one is reported, and the history starts afresh with the next spin.
    printf '{"format": 1, "integers": {}, "texts": {"Sandcove_spinHistory": "[{\\"time\\": 3"}}\n' \
        > "$work/data/settings.json"
    spins_then_history 1
    grep -q 'stored spin history (Sandcove_spinHistory) does not read back' "$work/errors.txt" ||
        { echo "the bad list was not reported"; cat "$work/errors.txt"; exit 1; }
    [ "$(history_count)" = 1 ] || { echo "the history shows '$(history_count)' spins, not 1"; exit 1; }
    check_stored_history "$work/trace.jsonl" 10
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
