#!/bin/sh
# sandcove simulate over the ranks of an MPI job on this one machine.
#   mpi_test.sh CASE SANDCOVE TMPDIR   (run in the machine fixtures' folder)
# CASE is one of:
#   same_report   2 and 3 ranks give the one-process report of the seed (JSON outside "run", text but its
#                 speed line, CSV), with and without --precision; a seed taken from the clock is rank 0's
#   option_error  a wrong option is said once, not once per rank
#   rank_killed   a rank killed mid-run ends the job with an error and a non-zero exit, and no report
#   rank_stopped  a rank stopped mid-run (SIGSTOP) is given up on after --rank-timeout: rank 0 says which, the
#                 job exits 1 and prints no report
#   bound_rank    ranks bound to one core each run one thread and say how to unbind them; unbound ranks say
#                 nothing of it (needs 4 cores, for 2 ranks of 2 cores' share)
set -u
case_name=$1
sandcove=$2
tmp=$3
mkdir -p "$tmp"
SANDCOVE_MPI_TEST=${SANDCOVE_MPI_TEST:-1}
export SANDCOVE_MPI_TEST

ranks() {
  count=$1
  shift
  mpirun --oversubscribe --bind-to none -n "$count" -x SANDCOVE_MPI_TEST "$sandcove" "$@"
}

# The report of one process and of the ranks: the same but for the speed line and the "run" block.
same_as_one_process() {
  name=$1
  count=$2
  shift 2
  "$sandcove" simulate "$@" --threads 2 --json "$tmp/$name-1.json" --csv "$tmp/$name-1.csv" >"$tmp/$name-1.txt" \
    2>"$tmp/$name-1.err" || { echo "$name: one process failed"; return; }
  ranks "$count" simulate "$@" --threads 2 --json "$tmp/$name-n.json" --csv "$tmp/$name-n.csv" >"$tmp/$name-n.txt" \
    2>"$tmp/$name-n.err" || { echo "$name: $count ranks failed"; return; }
  sed '/^  "run": {/,$d' "$tmp/$name-1.json" >"$tmp/$name-1.result"
  sed '/^  "run": {/,$d' "$tmp/$name-n.json" >"$tmp/$name-n.result"
  cmp -s "$tmp/$name-1.result" "$tmp/$name-n.result" || { echo "$name: the JSON reports differ"; return; }
  grep -q "\"ranks\": $count," "$tmp/$name-n.json" || { echo "$name: the run block does not say $count ranks"; return; }
  grep -v '^Speed ' "$tmp/$name-1.txt" >"$tmp/$name-1.text"
  grep -v '^Speed ' "$tmp/$name-n.txt" >"$tmp/$name-n.text"
  cmp -s "$tmp/$name-1.text" "$tmp/$name-n.text" || { echo "$name: the text reports differ"; return; }
  cmp -s "$tmp/$name-1.csv" "$tmp/$name-n.csv" || { echo "$name: the CSV tables differ"; return; }
  echo "$name: the same report on $count ranks"
}

# Starts a run of minutes on 3 ranks in the background as $job, its output in $tmp/NAME.out and .err, and finds the
# process of its rank 1 as $victim. Further arguments go to simulate.
start_job_and_find_rank_1() {
  name=$1
  shift
  SANDCOVE_MPI_TEST=$name-$$
  export SANDCOVE_MPI_TEST
  ranks 3 simulate five_by_five.json --spins 2G --seed 1 --threads 1 "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" &
  job=$!
  victim=
  for _ in $(seq 1 200); do
    for environ in /proc/[0-9]*/environ; do
      if grep -qsxz "SANDCOVE_MPI_TEST=$name-$$" "$environ" && grep -qsxz "OMPI_COMM_WORLD_RANK=1" "$environ"; then
        victim=${environ#/proc/}
        victim=${victim%/environ}
      fi
    done
    [ -n "$victim" ] && break
    sleep 0.05
  done
  [ -n "$victim" ] || { echo "rank 1 never started"; kill "$job"; exit 1; }
}

# Waits for the job to end on its own, well within the test's timeout; its exit code.
wait_for_job() {
  waited=0
  while kill -0 "$job" 2>/dev/null && [ $waited -lt 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$job" 2>/dev/null; then
    echo "the job still runs 30 s after its rank 1 was $1"
    kill -CONT "$victim" 2>/dev/null
    kill "$job"
    exit 1
  fi
  wait "$job"
}

case $case_name in
  same_report)
    # 100 chunks, a few blocks for every rank; the last chunk is a short one.
    same_as_one_process plain 2 five_by_five.json --spins 407000 --seed 3
    same_as_one_process plain 3 five_by_five.json --spins 407000 --seed 3
    # Stops after about 60 chunks, well before the cap.
    same_as_one_process precision 3 five_by_five.json --precision 0.5% --spins 2M --seed 4
    grep -q '"reached": true' "$tmp/precision-n.json" && echo "precision: reached"
    # Without --seed every rank takes one from its clock; the run must use rank 0's.
    ranks 3 simulate five_by_five.json --spins 50k --threads 1 --json "$tmp/clock-n.json" >/dev/null
    seed=$(sed -n 's/^    "seed": \([0-9]*\),$/\1/p' "$tmp/clock-n.json")
    "$sandcove" simulate five_by_five.json --spins 50k --seed "$seed" --json "$tmp/clock-1.json" >/dev/null
    sed -n '/^  "results": {/,/^  }/p' "$tmp/clock-1.json" >"$tmp/clock-1.result"
    sed -n '/^  "results": {/,/^  }/p' "$tmp/clock-n.json" >"$tmp/clock-n.result"
    cmp -s "$tmp/clock-1.result" "$tmp/clock-n.result" && echo "clock seed: the results of rank 0's seed"
    ;;
  option_error)
    ranks 3 simulate five_by_five.json --precision 2x --spins 10k >"$tmp/option.out" 2>"$tmp/option.err"
    echo "exit=$?"
    grep -c "^sandcove simulate: --precision 2x: " "$tmp/option.err"
    [ -s "$tmp/option.out" ] && echo "something on standard output"
    ;;
  bound_rank)
    [ "$(nproc)" -ge 4 ] || { echo "skipped: fewer than 4 cores"; exit 0; }
    mpirun --bind-to core -n 2 "$sandcove" simulate five_by_five.json --spins 50k --seed 1 \
      --json "$tmp/bound.json" >/dev/null 2>"$tmp/bound.err"
    grep -q "rank 0 may run on 1 of this host's .* --bind-to none" "$tmp/bound.err" && echo "bound: told"
    grep -q '"threads": 1,' "$tmp/bound.json" && echo "bound: one thread a rank"
    mpirun --bind-to none -n 2 "$sandcove" simulate five_by_five.json --spins 50k --seed 1 >/dev/null 2>"$tmp/free.err"
    grep -q -- "--bind-to" "$tmp/free.err" || echo "unbound: nothing said"
    ;;
  rank_killed)
    # A run of minutes; rank 1 is killed once every rank has started spinning.
    start_job_and_find_rank_1 killed
    sleep 1
    kill -KILL "$victim"
    wait_for_job killed
    code=$?
    [ $code -ne 0 ] && echo "non-zero exit"
    [ -s "$tmp/killed.out" ] && echo "a report was printed"
    grep -qi "signal 9\|killed" "$tmp/killed.err" && echo "an error line"
    ;;
  rank_stopped)
    # Rank 1 stopped once every rank has started spinning: it neither dies nor sends a word again.
    start_job_and_find_rank_1 stopped --rank-timeout 2
    sleep 1
    kill -STOP "$victim"
    wait_for_job stopped
    echo "exit=$?"
    # Stopped while spinning, or (on a busy host) before the ranks agreed on the run: rank 0 tells either.
    grep -E "^sandcove simulate: (rank 1 has sent nothing|a rank has not answered) for " "$tmp/stopped.err" |
      sed -E 's/(rank 1 has sent nothing|a rank has not answered) for [0-9]+ s[^:]*:/RANK for S s:/'
    [ -s "$tmp/stopped.out" ] || echo "no report"
    kill -KILL "$victim" 2>/dev/null
    ;;
esac
