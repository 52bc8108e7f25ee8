#!/bin/sh
# Runs the demo iteration and checks what it leaves: one block per run in each series file,
# in order, a best run among them, new ranges that hold the values the observations were made
# with, and the summary's lines. A folder of the user's is refused and left whole.
set -e
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/.." && pwd)
mine="$2.mine"
rm -rf "$mine"
mkdir -p "$mine/Orvan.IN"
echo "a file of the user's" > "$mine/Orvan.IN/notes.txt"
if "$root/demo/iteration.sh" "$1" "$mine" > "$mine.console" 2>&1; then echo "FAIL: iteration.sh took $mine"; exit 1; fi
grep -q "^demo: $mine exists and was not made by the demo" "$mine.console" || { cat "$mine.console"; echo "FAIL: no refusal"; exit 1; }
[ "$(cat "$mine/Orvan.IN/notes.txt")" = "a file of the user's" ] || { echo "FAIL: $mine changed"; exit 1; }
rm -rf "$mine" "$mine.console"
"$root/demo/iteration.sh" "$1" "$2" > "$2.console" 2>&1 || { cat "$2.console"; exit 1; }
"$root/demo/summary.sh" "$2" > "$2.summary" 2>&1 || { cat "$2.summary"; exit 1; }
cd "$2"
runs=$(awk 'NR == 2 { print $1 }' Orvan.IN/par_inf.txt)
for series in Orvan.OUT/FLOW_OUT_5.txt Orvan.OUT/WYLD_5.txt; do
  numbers=$(awk 'NF == 1 { printf "%s ", $1 }' "$series")
  want=$(seq 1 "$runs" | tr '\n' ' ')
  [ "$numbers" = "$want" ] || { echo "FAIL: $series holds blocks $numbers"; exit 1; }
done
grep -q 'Best_sim_no= *[1-9]' Orvan.OUT/single_obj/single_obj_best_par.txt || { echo "FAIL: no best run"; exit 1; }
[ -f Orvan.OUT/single_obj/single_obj_new_pars.txt ] || { echo "FAIL: no new ranges"; exit 1; }
! grep -q OUTSIDE "$2.console" || { echo "FAIL: a known value outside its new range"; exit 1; }

# The summary: the best goal, and per parameter one line of seven numbers (current range, best,
# new range, the value the observations were made with) with the best value inside its range.
grep -q "^Calibration: $runs runs, best goal Nash_Sutcliff 0\.[0-9]* (run [1-9][0-9]*)$" "$2.summary" ||
  { cat "$2.summary"; echo "FAIL: no best goal in the summary"; exit 1; }
for name in RUNOFF_COEF RECESSION_K BASEFLOW_SHARE STORAGE_MM; do
  awk -v name="$name" '$1 == name && NF == 9 && $3 == "-" && $7 == "-" && $2 <= $5 && $5 <= $4 { found = 1 }
                       END { exit !found }' "$2.summary" ||
    { cat "$2.summary"; echo "FAIL: no summary line for $name"; exit 1; }
done
for variable in FLOW_OUT_5 SW_5 SURQ_5 GW_Q_5; do
  grep -q "^      $variable *p-factor [0-9.]*  r-factor [0-9.]*$" "$2.summary" ||
    { cat "$2.summary"; echo "FAIL: no band line for $variable"; exit 1; }
done
echo "demo iteration: $runs runs, blocks 1..$runs, best run found, summary complete"
