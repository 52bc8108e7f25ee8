#!/bin/sh
# A whole swarm search on a fresh copy of the demo project's Marlo folders: the stand-in model
# run by programbatch.bat, each run scored by flock_score_one; then the validation re-runs of
# the behavioural sets, their scoring and their band. Prints the best goal and parameters.
# Ends with failure when a step fails or the best goal does not improve on the first particle's.
# Usage: demo/search.sh <bin-folder> <working-folder>   (a folder that exists is replaced only
# when an earlier demo run made it)
set -eu
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$1" && pwd)
work=$2
. "$root/demo/work_folder.sh"
demo_fresh_copy "$root/demo/project" "$work"
PATH="$bin:$PATH"
export PATH
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
step() { # program: runs it, its console into <program>_console.txt
  status=0
  "$1" > "$1_console.txt" 2>&1 || status=$?
  [ "$status" = 0 ] || { tail -n 5 "$1_console.txt"; fail "$1 ended with status $status"; }
}

out=Marlo.OUT/Single_Obj
echo "== flock_search_one: $(head -n 1 Marlo.IN/par_inf.txt | awk '{ print $1 }') particles x" \
     "$(sed -n 2p Marlo.IN/par_inf.txt | awk '{ print $1 }') iterations, each run scored by flock_score_one"
step flock_search_one
runs=$(grep -c '^ [0-9]' $out/Single_Obj_goal.txt)
[ -f model.out ] || fail "no model.out after the last run"
first=$(awk 'NR == 2 { print $4 }' $out/Single_Obj_cum_res.txt)
best=$(awk 'NR == 1 { sub(/.*best_goal_value= */, ""); print $1 }' $out/Single_Obj_best_par.txt)
echo "   runs: $runs   behavioural: $(awk '{ print $2 }' $out/Single_Obj_no_beh_sims.txt)"
echo "   first particle's goal: $first   best goal: $best"
echo "Best run and its parameters ($out/Single_Obj_best_par.txt):"
sed 's/^/   /' $out/Single_Obj_best_par.txt
# Nash-Sutcliffe is maximised.
awk -v b="$best" -v f="$first" 'BEGIN { exit !(b > f) }' || fail "best goal $best does not improve on $first"

echo "== flock_recheck_one: the behavioural sets re-run into the emptied behavioural series"
for f in Marlo.OUT/beh_*; do : > "$f"; done
step flock_recheck_one
echo "== flock_score_recheck_one: the re-runs scored into $out/Validation/"
step flock_score_recheck_one
echo "   best set: $(cat $out/Validation/best_sim_nr.txt)   $(head -n 1 $out/Validation/best_par.txt)"
echo "== flock_band_recheck_one: 95PPU band of the re-runs"
step flock_band_recheck_one
sed -n '4,5p' $out/Validation/Single_Obj_summary_stat.txt | sed 's/^/   /'
echo "Results in $work/$out/ and $out/Validation/"
