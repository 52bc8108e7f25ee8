#!/bin/sh
# Remakes the demo's observations: runs the stand-in model once with known parameter values,
# extracts the outlet's daily flow and writes it as the observation model and as the observed
# steps of the extraction programs. Usage: demo/make_observations.sh <bin-folder>
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$1" && pwd)
project="$root/demo/project"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$project/file.cio" "$project/standin.cfg" "$project/river_values_stacked.def" "$tmp/"
mkdir -p "$tmp/Orvan.IN" "$tmp/Orvan.OUT" "$tmp/ECHO"
cd "$tmp"
# the values a calibration should find again
printf 'RUNOFF_COEF 0.35\nRECESSION_K 0.12\nBASEFLOW_SHARE 0.5\nSTORAGE_MM 80\n' > standin.par
"$bin/swat" > /dev/null
days=1095
printf 'FLOW_OUT_5.txt\n' > Orvan.IN/var_file_rch.txt
printf ' 1 \n' > Orvan.IN/trk.txt
{ printf '1     | number of series\nFLOW_OUT_5\n%i    | number of observed days\nday  date  flow\n' $days
  d=1; while [ $d -le $days ]; do echo "$d x 0"; d=$((d + 1)); done; } > Orvan.IN/observed_rch.txt
"$bin/river_values_stacked" > /dev/null
# day number -> calendar date label
awk 'NR > 1 { print $1, $2 }' Orvan.OUT/FLOW_OUT_5.txt > flows.txt
python3 - "$project" <<'PY'
import datetime, sys
project = sys.argv[1]
rows = [line.split() for line in open("flows.txt")]
start = datetime.date(2001, 1, 1)
def label(step): return (start + datetime.timedelta(days=int(step) - 1)).strftime("%Y%m%d")
with open(project + "/Orvan.IN/observed_rch.txt", "w") as f:
    f.write("1     | number of series\nFLOW_OUT_5\n%i    | number of observed days\nday  date  flow\n" % len(rows))
    for step, value in rows: f.write("%s %s %s\n" % (step, label(step), value))
with open(project + "/Orvan.IN/observed.txt", "w") as f:
    f.write("1     | number of observed variables\n5     | objective function (5 = Nash-Sutcliffe)\n")
    f.write("1 1 1 1 1 1 1 1 1 1 1     | weights of the eleven objective functions\n")
    f.write("0.5   | behavioural threshold\n1     | power of the modified efficiency\n")
    f.write("FLOW_OUT_5    | variable name\n1     | weight\n-1    | constant flow threshold (none)\n")
    f.write("1     | weight below\n1     | weight above\n10    | percent error\n")
    f.write("%i   | number of observations\nday  date  flow\n" % len(rows))
    for step, value in rows: f.write("%s %s %s\n" % (step, label(step), value))
PY
echo "observations written to $project/Orvan.IN"
