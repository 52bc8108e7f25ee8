#!/bin/sh
# Validation of the demo iteration: sets up a second period (the model runs 2001 to 2005 and is
# observed in 2004 and 2005 only, with observations made by the stand-in model with the known
# parameter values), replays every parameter set of the iteration's goal table with
# replay_one_plain and prints the validation figures. With a validation folder, the iteration's
# folder is copied there first and left as it is; without one, the validation changes the
# iteration's folder (its period, observations and series).
# Usage: demo/validate.sh <bin-folder> <iteration-folder> [<validation-folder>]
set -e
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$1" && pwd)
work=$2
[ -f "$work/Orvan.OUT/single_obj/single_obj_goal.txt" ] || { echo "no goal table in $work: run demo/iteration.sh first"; exit 1; }
if [ -n "${3:-}" ]; then
  . "$root/demo/work_folder.sh"
  demo_fresh_copy "$work" "$3"
  work=$3
fi
PATH="$bin:$PATH"
export PATH
cd "$work"

echo "== validation period: 2004 and 2005, after the calibration years"
cp "$root/demo/validation/file.cio" "$root/demo/validation/river_values_stacked.def" \
   "$root/demo/validation/basin_values_stacked.def" .
first=1096   # 1 January 2004, counted from 1 January 2001
last=1826    # 31 December 2005
series="FLOW_OUT_5 WYLD_5 SW_5 SURQ_5 GW_Q_5"
empty_series() { for s in $series; do : > "Orvan.OUT/$s.txt"; done; }

# The observations: one run with the values the calibration should find, at every day of the period.
cp standin.par standin.par.calibration
printf 'RUNOFF_COEF 0.35\nRECESSION_K 0.12\nBASEFLOW_SHARE 0.5\nSTORAGE_MM 80\n' > standin.par
steps() { # series names...: every day of the period asked for
  printf '%i     | number of series\n' $#
  for name in "$@"; do
    printf '%s\n%i    | number of observed days\nday  date  value\n' "$name" $((last - first + 1))
    d=$first; while [ $d -le $last ]; do echo "$d - 0"; d=$((d + 1)); done
  done
}
steps FLOW_OUT_5 > Orvan.IN/observed_rch.txt
steps WYLD_5 SW_5 SURQ_5 GW_Q_5 > Orvan.IN/observed_sub.txt
empty_series
printf ' 1 \n' > Orvan.IN/trk.txt
swat > validation_observations.txt
river_values_stacked >> validation_observations.txt
basin_values_stacked >> validation_observations.txt
(cd Orvan.OUT && awk -v what=steps -v names=FLOW_OUT_5 -f "$root/demo/observations.awk" FLOW_OUT_5.txt) > Orvan.IN/observed_rch.txt
(cd Orvan.OUT && awk -v what=steps -v names="WYLD_5 SW_5 SURQ_5 GW_Q_5" -f "$root/demo/observations.awk" \
   WYLD_5.txt SW_5.txt SURQ_5.txt GW_Q_5.txt) > Orvan.IN/observed_sub.txt
# the observation model of the calibration, its values replaced by the period's
(cd Orvan.OUT && awk -v what=replace -f "$root/demo/observations.awk" FLOW_OUT_5.txt SW_5.txt SURQ_5.txt GW_Q_5.txt \
   ../Orvan.IN/observed.txt) > Orvan.IN/observed.txt.validation
mv Orvan.IN/observed.txt.validation Orvan.IN/observed.txt
mv standin.par.calibration standin.par
empty_series   # the replay's blocks only

runs=$(awk 'NR == 2 { print $2 }' Orvan.OUT/single_obj/single_obj_goal.txt)
echo "== replay_one_plain: the $runs parameter sets of the iteration on the validation period (console in replay_console.txt)"
replay_one_plain > replay_console.txt || { tail -n 5 replay_console.txt; exit 1; }
tail -n 1 replay_console.txt

results=Orvan.OUT/single_obj/Validation
goal=$results/single_obj_goal.txt
summary=$results/Single_Obj_summary_stat.txt
echo
echo "Calibration: $(head -n 1 Orvan.OUT/single_obj/single_obj_best_par.txt | awk '{ print "best set", $6, " NS", $9 }')"
echo "Validation:  best set $(awk 'NR == 2 { print $2 }' $results/Single_Obj_best_sim.txt)  $(head -n 1 "$summary")"
echo "   calibration's best set in validation: NS $(awk -v b="$(head -n 1 Orvan.OUT/single_obj/single_obj_best_par.txt | awk '{ print $6 }')" \
     'NR > 4 && $1 == b { print $NF }' "$goal")"
echo
echo "Band and fit of the best validation set ($summary):"
awk 'NR > 3 && NF > 3 { printf "   %-12s p-factor %s  r-factor %s  R2 %s  NS %s  PBIAS %s\n", $1, $2, $3, $4, $5, $9 }' "$summary"
echo
echo "Results in $work/$results:"
echo "   goal table $goal, best set's series Single_Obj_best_sim.txt,"
echo "   band Single_Obj_95ppu.txt and Single_Obj_95ppu_g.txt, statistics Single_Obj_summary_stat.txt; log ECHO/ECHO_replay_one_plain.txt"
