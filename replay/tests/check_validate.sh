#!/bin/sh
# Runs the demo iteration, then its validation, and checks what the validation leaves: one block
# per replayed set in each series file, a best validation set and the figures printed.
set -e
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$1
work=$2
# The test's own scratch folders in the build tree, made anew.
rm -rf "$work" "$work-validation"
"$root/demo/iteration.sh" "$bin" "$work" > "$work.iteration" 2>&1 || { cat "$work.iteration"; exit 1; }
# The validation in a folder of its own, the iteration's left as it was.
"$root/demo/validate.sh" "$bin" "$work" "$work-validation" > "$work.console" 2>&1 || { cat "$work.console"; exit 1; }
cat "$work.console"
cd "$work-validation"
runs=$(awk 'NR == 2 { print $2 }' Orvan.OUT/single_obj/single_obj_goal.txt)
want=$(seq 1 "$runs" | tr '\n' ' ')
for series in Orvan.OUT/FLOW_OUT_5.txt Orvan.OUT/GW_Q_5.txt; do
  numbers=$(awk 'NF == 1 { printf "%s ", $1 }' "$series")
  [ "$numbers" = "$want" ] || { echo "FAIL: $series holds blocks $numbers"; exit 1; }
done
[ "$(wc -l < Orvan.OUT/single_obj/Validation/single_obj_goal.txt)" -eq $((runs + 4)) ] || { echo "FAIL: goal table rows"; exit 1; }
grep -q "^Validation:  best set [1-9][0-9]*  Goal_Type= Nash_Sutcliff    No_sims= $runs    Best_Goal= " "$work.console" \
  || { echo "FAIL: no validation goal printed"; exit 1; }
[ "$(grep -c 'p-factor [01]\.[0-9][0-9]  r-factor' "$work.console")" -eq 4 ] || { echo "FAIL: band figures"; exit 1; }
[ ! -e Orvan.OUT/tps_FLOW_OUT_5.txt ] || { echo "FAIL: temporary file left"; exit 1; }
echo "demo validation: $runs sets replayed, blocks 1..$runs, figures printed"
