#!/bin/sh
# The maths commands (check --maths, simulate, analyse) on machine files as a slot mathematician runs them.
#   maths_checks.sh CASE SANDCOVE TMPDIR   (run in the machine fixtures' folder)
# CASE is one of:
#   without_pictures  a machine file away from its pictures, or piped in, simulates and is analysed with one
#                     warning; check refuses it, check --maths lists the pictures as warnings; --save needs a file
#   analyse_memory    a machine whose capped symbols would take far more memory than allowed is refused before
#                     any walk, one that outgrows a small --memory stops while walking; both name simulate
#   simulate_outputs  --json and --csv of one file are refused; a --precision is told how many spins it needs,
#                     and one that needs too many is refused up front unless --spins caps it
set -u
case_name=$1
sandcove=$2
tmp=$3
rm -rf "$tmp/$case_name"
mkdir -p "$tmp/$case_name"
dir=$tmp/$case_name

case $case_name in
  without_pictures)
    cp five_by_five.json "$dir/"
    cd "$dir"
    "$sandcove" simulate five_by_five.json --spins 5000 --seed 1 --json run.json >run.txt 2>run.err
    echo "simulate exit=$? warnings=$(grep -c ': warning: ' run.err)"
    grep -q '^five_by_five.json: warning: 2[0-9] pictures of the machine cannot be shown (symbolTemplates\[0\]: the picture "art/shell.svg" does not exist' run.err &&
      echo "simulate: one warning counts the pictures"
    "$sandcove" analyse five_by_five.json >exact.txt 2>exact.err
    echo "analyse exit=$? warnings=$(grep -c ': warning: ' exact.err)"
    grep -q '^Return  .*(exact' exact.txt && echo "analyse: the exact return"
    "$sandcove" check five_by_five.json >check.txt; echo "check exit=$? problems=$(grep -c 'does not exist' check.txt)"
    "$sandcove" check --maths five_by_five.json >maths.txt
    echo "check --maths exit=$? warnings=$(grep -c ': warning: .*does not exist' maths.txt) $(tail -n 1 maths.txt)"
    # The same bytes from a pipe, as "-" and as /dev/stdin: the report is the file's but for its name.
    cat five_by_five.json | "$sandcove" simulate - --spins 5000 --seed 1 --json pipe.json >/dev/null 2>pipe.err
    echo "simulate - exit=$? warnings=$(grep -c ': warning: ' pipe.err)"
    sed '/"file":/d; /"repeat":/d; /^  "run": {/,$d' run.json >run.result
    sed '/"file":/d; /"repeat":/d; /^  "run": {/,$d' pipe.json >pipe.result
    cmp -s run.result pipe.result && echo "the piped report is the file's"
    "$sandcove" analyse /dev/stdin <five_by_five.json 2>/dev/null | grep -q '^Return  .*(exact' && echo "analyse /dev/stdin"
    cat five_by_five.json | "$sandcove" check --maths - | tail -n 1
    cat five_by_five.json | "$sandcove" simulate - --spins 100 --save 2>save.err >/dev/null
    echo "simulate - --save exit=$? $(grep -c -- '--save writes the results into the machine file' save.err)"
    ;;
  analyse_memory)
    "$sandcove" check large/capped_twelve.json
    "$sandcove" analyse large/capped_twelve.json >"$dir/capped.txt" 2>"$dir/capped.err"
    echo "capped exit=$?"
    cat "$dir/capped.txt"
    sed 's/about [0-9.]* [KMGTP]iB/about N/; s/in [0-9]* kinds/in K kinds/' "$dir/capped.err"
    "$sandcove" analyse five_by_five.json --memory 256K >"$dir/small.txt" 2>"$dir/small.err"
    echo "small memory exit=$?"
    sed 's/on reel [0-9]/on reel R/' "$dir/small.err"
    "$sandcove" analyse five_by_five.json --memory 4G | grep -q '^States .* of memory at most' && echo "peak told"
    "$sandcove" analyse five_by_five.json --memory lots 2>"$dir/size.err" >/dev/null; echo "bad size exit=$?"
    head -n 1 "$dir/size.err"
    ;;
  simulate_outputs)
    "$sandcove" simulate five_by_five.json --spins 100 --json "$dir/same" --csv "$dir/same" 2>&1; echo "exit=$?"
    [ -e "$dir/same" ] || echo "nothing written"
    "$sandcove" simulate five_by_five.json --precision 1e-12 --seed 1 >"$dir/tiny.out" 2>"$dir/tiny.err"
    echo "tiny precision exit=$?"
    [ -s "$dir/tiny.out" ] || echo "no run"
    sed 's/about [0-9.e+,]* spins/about N spins/; s/deviates by [0-9.]* total/deviates by D total/' "$dir/tiny.err"
    "$sandcove" simulate five_by_five.json --precision 1e-12 --spins 5000 --seed 1 2>"$dir/capped.err" >/dev/null
    code=$?
    sed 's/about [0-9.e+,]* spins/about N spins/; s/deviates by [0-9.]* total/deviates by D total/' "$dir/capped.err"
    echo "capped exit=$code"
    # The estimate holds: a run to 2 % stops within a few chunks of the spins it was told.
    "$sandcove" simulate five_by_five.json --precision 2% --seed 1 --json "$dir/two.json" 2>"$dir/two.err" >/dev/null
    told=$(sed -n 's/.* needs about \([0-9,]*\) spins .*/\1/p' "$dir/two.err" | tr -d ,)
    ran=$(grep -A3 '"precision"' "$dir/two.json" | sed -n 's/.*"spins": \([0-9]*\),/\1/p')
    awk -v t="$told" -v r="$ran" 'BEGIN { exit !(t > 0 && r < 2 * t + 8192 && r > t / 2 - 8192) }' &&
      echo "2 %: told about as many spins as it ran"
    ;;
esac
