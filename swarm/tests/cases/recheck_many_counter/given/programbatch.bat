# Series made from the values of model.in.
awk '{ v[NR] = $2 } END { printf "1  %s\n2  %s\n3  %s\n", v[1], v[2], v[1] + v[2] }' model.in > Marlo.OUT/A.txt
awk '{ v[NR] = $2 } END { printf "10  %s\n20  %s\n", -v[1], -v[2] }' model.in > Marlo.OUT/B.txt
