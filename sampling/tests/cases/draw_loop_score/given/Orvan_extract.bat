# Appends the run's block, numbered with the run counter.
k=$(tr -d " \n" < Orvan.IN/trk.txt)
printf '   %s \n' $k >> Orvan.OUT/FLOW_OUT_1.txt
awk '{ printf "%i  %s\n", NR, $1 }' output.txt >> Orvan.OUT/FLOW_OUT_1.txt
