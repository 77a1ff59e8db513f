#!/bin/sh
# Whole-game checks of the app's life and of ads on show, through headless runs of the sandcove program.
# Usage: lifecycle_checks.sh SANDCOVE WORKDIR CHECK
set -eu
sandcove=$1
work=$2
check=$3
rm -rf "$work"
mkdir -p "$work"

# The moment of the first trace line that matches the pattern, or nothing.
moment() {
    grep -m 1 -- "$1" "$2" | sed -n 's/.*"time":\([0-9.e+-]*\).*/\1/p'
}

# True when a <= b, as numbers.
not_after() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 <= b + 0) }'
}

case "$check" in
presses)
    # Scripted pause, resume and focus presses reach the components and the trace, each once for each change:
    # the ad network's clock stands still while paused, so the interstitial asked for at 0.4 s, which loads in
    # 1.5 s, is ready only after the 4 s of pause; regaining the focus in the wheel reloads its stored spins.
    printf '%s\n' '{"at": 1, "press": "pause"}' '{"at": 1.5, "press": "pause"}' '{"at": 5, "press": "resume"}' \
        '{"at": 5.5, "press": "resume"}' '{"at": 6, "press": "wheel"}' '{"at": 8, "press": "focuslost"}' \
        '{"at": 8.5, "press": "focuslost"}' '{"at": 9, "press": "focusgained"}' > "$work/presses.jsonl"
    "$sandcove" play --headless --seconds 10 --seed 7 --input "$work/presses.jsonl" --trace "$work/trace.jsonl" \
        --data-dir "$work/data" > "$work/summary.txt"
    apps=$(sed -n 's/.*"app":"\([a-z]*\)".*"time":\([0-9.]*\).*/\1@\2/p' "$work/trace.jsonl" | tr '\n' ' ')
    [ "$apps" = "paused@1.0 resumed@5.0 focuslost@8.0 focusgained@9.0 focuslost@10.0 paused@10.0 quitting@10.0 " ] ||
        { echo "app events: $apps"; exit 1; }
    ignored=$(grep -c '"ignored":"[^"]*","press":"\(pause\|resume\|focuslost\)"' "$work/trace.jsonl" || true)
    [ "$ignored" -eq 3 ] || { echo "$ignored repeated presses noted ignored, not 3"; grep '"ignored"' "$work/trace.jsonl"; exit 1; }
    ready=$(moment '"ad":"InterstitialAdReady"' "$work/trace.jsonl")
    [ -n "$ready" ] && not_after 5.9 "$ready" && not_after "$ready" 6 ||
        { echo "the interstitial was ready at '$ready' s, not 4 s of pause after 1.9 s"; exit 1; }
    reloaded=$(grep '"event":"OnFreeSpinsChanged"' "$work/trace.jsonl" | grep -c '"time":9.0[,}]' || true)
    [ "$reloaded" -eq 1 ] || { echo "regaining the focus did not reload the wheel's spins"; exit 1; }
    echo "pause, resume and focus presses reach the ad network and the wheel once each, and the trace notes them"
    ;;
quit_stores)
    # The end of a run pauses the game first, so the free-spin countdown stores its stamp on the way out.
    mkdir -p "$work/data"
    printf '{"format": 1, "integers": {"KO_SPINSCOUNT": 0, "_credits": 60}, "texts": {}}\n' > "$work/data/settings.json"
    printf '%s\n' '{"at": 0.5, "press": "wheel"}' > "$work/open.jsonl"
    "$sandcove" play --headless --seconds 3 --no-ads --input "$work/open.jsonl" --trace "$work/trace.jsonl" \
        --data-dir "$work/data" > "$work/summary.txt"
    grep -q '"TIMER_KEY"' "$work/data/settings.json" ||
        { echo "no countdown stamp stored on quitting:"; cat "$work/data/settings.json"; exit 1; }
    last=$(tail -n 3 "$work/trace.jsonl" | sed -n 's/.*"app":"\([a-z]*\)".*/\1/p' | tr '\n' ' ')
    [ "$last" = "focuslost paused quitting " ] || { echo "the trace ends with: $last"; tail -n 3 "$work/trace.jsonl"; exit 1; }
    echo "quitting loses the focus and pauses first, and the countdown stores its stamp"
    ;;
ad_break)
    # The wheel opened at 0.3 s and spun at 1 s: the interstitial, ready at 1.9 s, waits until the prize is
    # credited. On show, it takes the presses of the wheel, home and the slot; closead is ignored until its
    # close button appears 3 s after it opened, then closes it, and the game has the presses again.
    printf '%s\n' '{"at": 0.3, "press": "wheel"}' '{"at": 1, "press": "wheelspin"}' '{"at": 8, "press": "collect"}' \
        '{"at": 10, "press": "home"}' '{"at": 10.2, "press": "wheelspin"}' '{"at": 10.5, "press": "closead"}' \
        '{"at": 13, "press": "closead"}' '{"at": 13.5, "press": "home"}' '{"at": 15, "press": "spin"}' \
        > "$work/presses.jsonl"
    "$sandcove" play --headless --seconds 18 --seed 7 --input "$work/presses.jsonl" --trace "$work/trace.jsonl" \
        --data-dir "$work/data" > "$work/summary.txt"
    credited=$(moment '"event":"OnPrizeCredited"' "$work/trace.jsonl")
    opened=$(moment '"ad":"InterstitialAdOpened"' "$work/trace.jsonl")
    closed=$(moment '"ad":"InterstitialAdClosed"' "$work/trace.jsonl")
    [ -n "$credited" ] && [ -n "$opened" ] && not_after "$credited" "$opened" && not_after "$opened" 10 ||
        { echo "the ad opened at '$opened' s, the prize was credited at '$credited' s"; exit 1; }
    taken=$(grep -c '"ignored":"the ad on show takes the input","press":"\(home\|wheelspin\)"' "$work/trace.jsonl" || true)
    [ "$taken" -eq 2 ] || { echo "$taken presses taken by the ad, not 2"; grep '"press"' "$work/trace.jsonl"; exit 1; }
    grep -q '"ignored":"the ad.s close button has not appeared yet","press":"closead".*"time":10.5' "$work/trace.jsonl" ||
        { echo "the early closead was not ignored"; grep closead "$work/trace.jsonl"; exit 1; }
    [ "$closed" = 13.0 ] || { echo "the ad closed at '$closed' s, not at the closead of 13 s"; exit 1; }
    charges=$(grep -c '"event":"OnSpinCharged"' "$work/trace.jsonl" || true)
    [ "$charges" -eq 1 ] || { echo "$charges wheel spins charged, not 1"; exit 1; }
    home=$(moment '"scene":0,"time":1[0-9]' "$work/trace.jsonl")
    spun=$(moment '"event":"OnSpinBegin"' "$work/trace.jsonl")
    # The slot scene replaces the wheel's at the end of the frame after the press.
    [ -n "$home" ] && not_after 13.5 "$home" && not_after "$home" 13.6 && [ "$spun" = 15.0 ] ||
        { echo "home at '$home' s and the slot spin at '$spun' s after the ad"; exit 1; }
    echo "the ad waits for the credited prize, takes the presses while on show and closes with closead"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
