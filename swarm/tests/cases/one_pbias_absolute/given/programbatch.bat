# The series of run n: values made from the run counter.
n=$(awk '{ print $1; exit }' Marlo.IN/trk.txt)
printf '1  %s.5\n2  %s.25\n3  %s.125\n' "$n" "$n" "$n" > Marlo.OUT/A.txt
