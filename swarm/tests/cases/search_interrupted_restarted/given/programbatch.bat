# The series of run n: values made from the run counter.
n=$(awk '{ print $1; exit }' Marlo.IN/trk.txt)
# The first search is interrupted in run 4.
if [ -e interrupt ] && [ "$n" = 4 ]; then rm interrupt; exit 1; fi
printf '1  %s.5\n2  %s.25\n3  %s.125\n' "$n" "$n" "$n" > Marlo.OUT/A.txt
printf '10  %s.0\n20  -%s.0\n' "$n" "$n" > Marlo.OUT/B.txt
