#!/bin/sh
# Remakes the demo's observations: runs the stand-in model once with known parameter values,
# extracts the outlet's daily flow and subbasin 5's soil water, surface runoff and groundwater
# flow (each responds to another parameter), and writes them as the observation model and as the
# observed steps of the extraction programs. Usage: demo/make_observations.sh <bin-folder>
set -e
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$1" && pwd)
project="$root/demo/project"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$project/file.cio" "$project/standin.cfg" "$project/river_values_stacked.def" "$project/basin_values_stacked.def" \
   "$project/Orvan.IN/var_file_rch.txt" "$project/Orvan.IN/var_file_sub.txt" "$tmp/"
mkdir -p "$tmp/Orvan.IN" "$tmp/Orvan.OUT" "$tmp/ECHO"
mv "$tmp/var_file_rch.txt" "$tmp/var_file_sub.txt" "$tmp/Orvan.IN/"
cd "$tmp"
# the values a calibration should find again (iteration.sh prints them beside the new ranges)
printf 'RUNOFF_COEF 0.35\nRECESSION_K 0.12\nBASEFLOW_SHARE 0.5\nSTORAGE_MM 80\n' > standin.par
"$bin/swat" > /dev/null
days=1095
printf ' 1 \n' > Orvan.IN/trk.txt
steps() { # series names...: an observed-steps file asking for every day of each
  printf '%i     | number of series\n' $#
  for name in "$@"; do
    printf '%s\n%i    | number of observed days\nday  date  value\n' "$name" $days
    d=1; while [ $d -le $days ]; do echo "$d - 0"; d=$((d + 1)); done
  done
}
steps FLOW_OUT_5 > Orvan.IN/observed_rch.txt
steps WYLD_5 SW_5 SURQ_5 GW_Q_5 > Orvan.IN/observed_sub.txt
"$bin/river_values_stacked" > /dev/null
"$bin/basin_values_stacked" > /dev/null
cd Orvan.OUT
awk -v what=steps -v names=FLOW_OUT_5 -f "$root/demo/observations.awk" FLOW_OUT_5.txt > "$project/Orvan.IN/observed_rch.txt"
awk -v what=steps -v names="WYLD_5 SW_5 SURQ_5 GW_Q_5" -f "$root/demo/observations.awk" \
  WYLD_5.txt SW_5.txt SURQ_5.txt GW_Q_5.txt > "$project/Orvan.IN/observed_sub.txt"
scored="FLOW_OUT_5 SW_5 SURQ_5 GW_Q_5"
for name in $scored; do echo "$name.txt"; done > "$project/Orvan.IN/var_file_name.txt"
awk -v what=model -v names="$scored" -f "$root/demo/observations.awk" FLOW_OUT_5.txt SW_5.txt SURQ_5.txt GW_Q_5.txt \
  > "$project/Orvan.IN/observed.txt"
echo "observations written to $project/Orvan.IN"
