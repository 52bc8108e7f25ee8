#!/bin/sh
# Remakes the demo's observations: runs the stand-in model once with known parameter values,
# extracts the outlet's daily flow and subbasin 5's soil water, surface runoff and groundwater
# flow (each responds to another parameter), and writes them as the observation model and as the
# observed steps of the extraction programs. Usage: demo/make_observations.sh <bin-folder>
set -e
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
python3 - "$project" <<'PY'
import datetime, sys
project = sys.argv[1]
start = datetime.date(2001, 1, 1)
def label(step): return (start + datetime.timedelta(days=int(step) - 1)).strftime("%Y%m%d")
def rows(name): return [line.split() for line in open("Orvan.OUT/%s.txt" % name) if len(line.split()) == 2]
def steps_file(path, names):
    with open(path, "w") as f:
        f.write("%i     | number of series\n" % len(names))
        for name in names:
            r = rows(name)
            f.write("%s\n%i    | number of observed days\nday  date  value\n" % (name, len(r)))
            for step, value in r: f.write("%s %s %s\n" % (step, label(step), value))
steps_file(project + "/Orvan.IN/observed_rch.txt", ["FLOW_OUT_5"])
steps_file(project + "/Orvan.IN/observed_sub.txt", ["WYLD_5", "SW_5", "SURQ_5", "GW_Q_5"])
scored = ["FLOW_OUT_5", "SW_5", "SURQ_5", "GW_Q_5"]
with open(project + "/Orvan.IN/var_file_name.txt", "w") as f:
    for name in scored: f.write(name + ".txt\n")
with open(project + "/Orvan.IN/observed.txt", "w") as f:
    f.write("%i     | number of observed variables\n5     | objective function (5 = Nash-Sutcliffe)\n" % len(scored))
    f.write("1 1 1 1 1 1 1 1 1 1 1     | weights of the eleven objective functions\n")
    f.write("0.5   | behavioural threshold\n1     | power of the modified efficiency\n")
    for name in scored:
        r = rows(name)
        f.write("%s    | variable name\n1     | weight\n-1    | constant flow threshold (none)\n" % name)
        f.write("1     | weight below\n1     | weight above\n10    | percent error\n")
        f.write("%i   | number of observations\nday  date  value\n" % len(r))
        for step, value in r: f.write("%s %s %s\n" % (step, label(step), value))
PY
echo "observations written to $project/Orvan.IN"
