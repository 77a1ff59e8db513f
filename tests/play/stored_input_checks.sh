#!/bin/sh
# Whole-game checks of what the game reads from its data directory and what it writes besides the summary:
# files nested too deeply to read, the log on standard error or in --log's file, screenshots on a full disk.
# Usage: stored_input_checks.sh SANDCOVE WORKDIR CHECK
set -eu
sandcove=$1
work=$2
check=$3
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "$*"
    exit 1
}

# A JSON text of LEVELS nested lists, put where VALUE stands in the template.
nested() {
    awk -v levels="$1" -v template="$2" 'BEGIN {
        opening = ""; closing = ""
        for (i = 0; i < levels; i++) { opening = opening "["; closing = closing "]" }
        sub(/VALUE/, opening closing, template); print template }'
}

# The game's log: the prize list and the ad network write lines as these.
LOG_LINE='====> coins_small====> 1'

case "$check" in
nested_files_moved_aside)
    # 70,000 levels, 140 KB: the game used to crash on every start while it named the bad value.
    mkdir -p "$work/data"
    nested 70000 '{"format": 1, "integers": {"_credits": VALUE}, "texts": {}}' > "$work/data/settings.json"
    nested 70000 '{"format": 1, "integers": {"credits": VALUE}, "texts": {}}' > "$work/data/demo_settings.json"
    nested 70000 '{"appKey": VALUE}' > "$work/data/ads.json"
    "$sandcove" play --headless --frames 30 --data-dir "$work/data" > "$work/out.txt" 2> "$work/err.txt" ||
        fail "the game did not start: $(cat "$work/err.txt")"
    "$sandcove" play --headless --demo --frames 30 --data-dir "$work/data" > "$work/demo.txt" 2>> "$work/err.txt" ||
        fail "the demo did not start: $(cat "$work/err.txt")"
    data=$work/data
    grep -q "^Settings file $data/settings.json could not be loaded: lists and objects nest more than 64 levels deep at line 1, column 102\. Moved it to $data/settings.json.corrupt-" "$work/err.txt" ||
        fail "settings.json not named as moved aside: $(cat "$work/err.txt")"
    grep -q "^Settings file $data/demo_settings.json could not be loaded: lists and objects nest more than 64" "$work/err.txt" ||
        fail "demo_settings.json not named as moved aside: $(cat "$work/err.txt")"
    grep -q "^the ads settings $data/ads.json: lists and objects nest more than 64 levels deep at line 1, column 75; moved it to $data/ads.json.corrupt-" "$work/err.txt" ||
        fail "ads.json not named as moved aside: $(cat "$work/err.txt")"
    for name in settings.json demo_settings.json ads.json; do
        set -- "$data/$name".corrupt-*
        [ -f "$1" ] && [ "$(wc -c < "$1")" -gt 140000 ] || fail "$name was not kept aside whole"
    done
    [ ! -e "$data/ads.json" ] || fail "ads.json was left in place"
    grep -q "^credits 5000$" "$work/out.txt" || fail "the game did not start from the defaults: $(cat "$work/out.txt")"
    # The fresh file the game wrote is read back on the next start.
    "$sandcove" play --headless --frames 1 --data-dir "$data" > "$work/again.txt" 2> "$work/again.err"
    ! grep -q "could not be loaded" "$work/again.err" || fail "the settings written after start are refused"
    echo "nested settings, demo settings and ads files moved aside; the game starts from the defaults"
    ;;
log_on_standard_error)
    # The wheel reads its prize list and logs each entry; the ad network logs its events.
    "$sandcove" play --headless --seconds 20 --seed 7 --input "$here/wheel_session.jsonl" --data-dir "$work/data" \
        > "$work/out.txt" 2> "$work/err.txt"
    grep -q -- "$LOG_LINE" "$work/err.txt" || fail "no prize list log on standard error: $(head -n 5 "$work/err.txt")"
    grep -q "AdReadyEvent\.\.\." "$work/err.txt" || fail "no ad event log on standard error"
    ! grep -q -e "====>" -e "Event\.\.\." -e "LocalAdNetwork" "$work/out.txt" ||
        fail "log lines among the results on standard output: $(grep -e '====>' -e 'Event\.\.\.' "$work/out.txt" | head -n 3)"
    grep -q "^ran [0-9]* frames" "$work/out.txt" || fail "no summary on standard output"
    echo "the log on standard error, standard output the summary alone"
    ;;
log_file)
    for run in 1 2; do
        "$sandcove" play --headless --seconds 20 --seed 7 --input "$here/wheel_session.jsonl" --data-dir "$work/data" \
            --log "$work/game.log" > "$work/out$run.txt" 2> "$work/err$run.txt" || fail "run $run failed: $(cat "$work/err$run.txt")"
    done
    ! grep -q "====>" "$work/err2.txt" "$work/out2.txt" || fail "--log still writes the log to the terminal"
    # Appended: both runs' lines are there.
    first=$(grep -c -- "$LOG_LINE" "$work/game.log")
    [ "$first" -ge 2 ] && [ $((first % 2)) -eq 0 ] || fail "the log file holds $first prize lines, not both runs'"
    set +e
    "$sandcove" play --headless --frames 1 --data-dir "$work/data" --log "$work/no/such/game.log" 2> "$work/open.err"
    code=$?
    set -e
    [ "$code" -eq 2 ] || fail "a log that cannot be opened exits $code"
    grep -q "^sandcove: --log: cannot open $work/no/such/game.log: No such file or directory$" "$work/open.err" ||
        fail "the unopenable log is not named: $(cat "$work/open.err")"
    set +e
    "$sandcove" play --headless --frames 30 --data-dir "$work/data" --log /dev/full > /dev/null 2> "$work/full.err"
    code=$?
    set -e
    [ "$code" -eq 1 ] || fail "a log on a full disk exits $code"
    grep -q "^sandcove: cannot write the log to /dev/full: No space left on device$" "$work/full.err" ||
        fail "the failed log is not reported: $(cat "$work/full.err")"
    echo "--log appends to its file, and a log that cannot be written is reported"
    ;;
screenshot_full_disk)
    # A picture that cannot be written is reported and ends the run with exit 1, as --trace does.
    set +e
    "$sandcove" play --screenshot /dev/full --frames 2 --size 64x48 --data-dir "$work/data" > /dev/null 2> "$work/full.err"
    code=$?
    set -e
    [ "$code" -eq 1 ] || fail "--screenshot /dev/full exits $code: $(cat "$work/full.err")"
    grep -q "^sandcove: cannot write /dev/full: writing /dev/full: No space left on device$" "$work/full.err" ||
        fail "the failed screenshot is not reported: $(cat "$work/full.err")"
    # Frame 1's temporary leads to /dev/full, as on a disk that filled up: the run stops there, with no torn frame.
    mkdir -p "$work/frames"
    ln -s /dev/full "$work/frames/frame-000001.png.tmp"
    set +e
    "$sandcove" play --screenshot-every 1 "$work/frames" --frames 3 --size 64x48 --data-dir "$work/data" \
        > /dev/null 2> "$work/frames.err"
    code=$?
    set -e
    [ "$code" -eq 1 ] || fail "--screenshot-every onto a full disk exits $code: $(cat "$work/frames.err")"
    grep -q "^sandcove: cannot write $work/frames/frame-000001.png: writing $work/frames/frame-000001.png.tmp: No space left on device$" "$work/frames.err" ||
        fail "the failed frame is not reported: $(cat "$work/frames.err")"
    [ -z "$(ls -A "$work/frames")" ] || fail "frames left after a failed write: $(ls -l "$work/frames")"
    echo "screenshots onto a full disk are reported, exit 1 and leave no torn picture"
    ;;
*)
    fail "no check named $check"
    ;;
esac
