#!/bin/sh
# Whole-game checks of the prize server's answers through headless runs: a prize list redirected to another
# port is not fetched there, and prize pictures far too large are refused by their size.
# Usage: net_input_checks.sh SANDCOVE HTTP_SERVE WORKDIR CHECK
set -eu
sandcove=$1
http_serve=$2
work=$3
check=$4
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"
servers=""
stop_servers() { for pid in $servers; do kill "$pid" 2>/dev/null || true; done; }
trap stop_servers EXIT

# serve NAME ROUTE...: starts a server logging to $work/NAME.log and sets $port to its port.
serve() {
    name=$1
    shift
    "$http_serve" "$work/$name.port" "$@" > "$work/$name.log" 2>&1 &
    servers="$servers $!"
    tries=0
    until [ -s "$work/$name.port" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 500 ] || { echo "the $name server did not start"; cat "$work/$name.log"; exit 1; }
        sleep 0.02
    done
    port=$(cat "$work/$name.port")
}

# The game's assets with a wheel file whose prizes come from the server at $1.
assets_with_server() {
    assets=$(cd "$here/../../assets" && pwd)
    mkdir -p "$work/assets/wheel"
    for folder in art machines sounds ui ads; do [ -e "$assets/$folder" ] && ln -s "$assets/$folder" "$work/assets/$folder"; done
    ln -s "$assets/wheel/art" "$work/assets/wheel/art"
    [ -e "$assets/wheel/prizes" ] && ln -s "$assets/wheel/prizes" "$work/assets/wheel/prizes"
    sed -e 's|"prizeSource": "local"|"prizeSource": "server"|' -e "s|\"serverURL\": \"[^\"]*\"|\"serverURL\": \"$1\"|" \
        "$assets/wheel/wheel.json" > "$work/assets/wheel/wheel.json"
    grep -q "\"serverURL\": \"$1\"" "$work/assets/wheel/wheel.json" || { echo "the wheel file was not rewritten"; exit 1; }
}

# A prize list of twelve prizes of 777 coins, pictures p0 to p11.
prize_list() {
    printf '{"prizeList": ['
    for i in 0 1 2 3 4 5 6 7 8 9 10; do printf '{"quant": 777, "imgId": "p%s", "rewardId": 1}, ' "$i"; done
    printf '{"quant": 777, "imgId": "p11", "rewardId": 1}]}\n'
}

# Opens the wheel and plays on for the seconds of game time given. A headless run is not paced, and downloads
# take real time: frames of 1 ms of game time each (some 40000 here) give the answers time to arrive, while
# the picture retries wait in game time.
play_wheel() {
    printf '%s\n' '{"at": 0.5, "press": "wheel"}' > "$work/open.jsonl"
    status=0
    SANDCOVE_ASSETS="$work/assets" "$sandcove" play --headless --seconds "$1" --dt 0.001 --input "$work/open.jsonl" \
        --trace "$work/trace.jsonl" --data-dir "$work/data" > "$work/out.txt" 2> "$work/errors.txt" || status=$?
    [ "$status" -eq 0 ] || { echo "play ended with exit code $status"; cat "$work/errors.txt"; exit 1; }
}

case "$check" in
list_redirect_elsewhere)
    prize_list > "$work/meta.txt"
    serve elsewhere "/meta.txt=$work/meta.txt"
    elsewhere="http://127.0.0.1:$port/meta.txt"
    serve prizes "/prizes/meta.txt>$elsewhere"
    assets_with_server "http://127.0.0.1:$port/prizes/"
    play_wheel 40
    cat "$work/out.txt" "$work/errors.txt" > "$work/all.txt"
    grep -q "GET /prizes/meta.txt" "$work/prizes.log" || { echo "the prize list was never asked for"; exit 1; }
    ! grep -q "GET" "$work/elsewhere.log" || { echo "the redirect was followed to another port:"; cat "$work/elsewhere.log"; exit 1; }
    grep -q "It's An Error + the redirect to '$elsewhere' is not followed" "$work/all.txt" ||
        { echo "the refusal was not logged:"; cat "$work/all.txt"; exit 1; }
    ! grep -q "Everything is Good So Far" "$work/all.txt" || { echo "a redirected list was taken"; exit 1; }
    ! grep -q '777' "$work/all.txt" || { echo "the other server's list reached the log"; exit 1; }
    echo "a prize list redirected to another port is refused and nothing is fetched there"
    ;;
oversize_pictures)
    prize_list > "$work/meta.txt"
    # A 4096 x 4096 grey PNG of a few kilobytes: refused by its header, never decoded.
    routes="/prizes/meta.txt=$work/meta.txt"
    for i in 0 1 2 3 4 5 6 7 8 9 10 11; do routes="$routes /prizes/p$i.png=$here/../fixtures/pictures/grey_4096.png"; done
    # shellcheck disable=SC2086
    serve prizes $routes
    assets_with_server "http://127.0.0.1:$port/prizes/"
    play_wheel 60
    cat "$work/out.txt" "$work/errors.txt" > "$work/all.txt"
    # A prize is given up after four downloads, each in real time: on a busy machine some may still be under way
    # when the run ends, so every picture given up must be refused by its size, and none may be taken.
    refused=$(grep -c "keeps no picture: .* the picture is 4096x4096 pixels, more than 1048576 in all" "$work/all.txt" || true)
    given_up=$(grep -c "keeps no picture" "$work/all.txt" || true)
    if [ "$refused" -lt 1 ] || [ "$refused" -ne "$given_up" ]; then
        echo "$refused of $given_up pictures given up were refused by their size:"
        cat "$work/all.txt"
        exit 1
    fi
    ! grep -q "Sprite [0-9]* is null" "$work/all.txt" || { echo "a 4096 x 4096 picture was taken"; exit 1; }
    echo "$refused of 12 prize pictures of 4096 x 4096 pixels given up so far, each refused by its size"
    ;;
*)
    echo "unknown check: $check"
    exit 2
    ;;
esac
