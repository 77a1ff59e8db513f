# Shell functions for checks that stop a running headless game: source this file,
# then start a long session in the background, wait until it plays, signal it.
#   . tests/play/long_session.sh
#   start_long_session SANDCOVE WORKDIR DATADIR [SECONDS]   # sets $session_pid; the trace is
#       WORKDIR/trace.jsonl, the summary WORKDIR/summary.txt, stderr WORKDIR/errors.txt
#   wait_until_playing WORKDIR                    # returns once the trace holds a finished spin
#   kill -TERM "$session_pid"; wait "$session_pid"   # 143: the game quit the ordinary way
# The session spins every two seconds of game time, changing bet and lines now and then, for SECONDS of
# game time (default 20000), long enough that a signal lands in the middle of play.

long_session_script() {
    awk -v seconds="$2" 'BEGIN {
        for (t = 0.5; t < seconds; t += 2) {
            print "{\"at\": " t ", \"press\": \"spin\"}"
            if (int(t) % 14 == 0) print "{\"at\": " t + 1 ", \"press\": \"bet\"}"
            if (int(t) % 22 == 0) print "{\"at\": " t + 1.5 ", \"press\": \"lines\"}"
        }
    }' > "$1"
}

start_long_session() {
    long_session_script "$2/long_session.jsonl" "${4:-20000}"
    : > "$2/trace.jsonl"
    "$1" play --headless --seconds "${4:-20000}" --seed 7 --input "$2/long_session.jsonl" --trace "$2/trace.jsonl" \
        --data-dir "$3" > "$2/summary.txt" 2> "$2/errors.txt" &
    session_pid=$!
}

wait_until_playing() {
    tries=0
    until grep -q '"event":"OnSpinDone"' "$1/trace.jsonl" 2>/dev/null; do
        kill -0 "$session_pid" 2>/dev/null || { echo "the session ended before it played:"; cat "$1/errors.txt"; return 1; }
        tries=$((tries + 1))
        [ "$tries" -le 600 ] || { echo "the session did not start playing within a minute"; return 1; }
        sleep 0.1
    done
}
