# Appends to every series file the block of the run in the counter, from blocks/<series>.<run>.
k=$(tr -d " \n" < Orvan.IN/trk.txt)
echo "Orvan_extract.bat, block $k" >> calls.txt
printf '   %s \n' $k >> Orvan.OUT/FLOW_OUT_1.txt; cat blocks/FLOW_OUT_1.$k >> Orvan.OUT/FLOW_OUT_1.txt
