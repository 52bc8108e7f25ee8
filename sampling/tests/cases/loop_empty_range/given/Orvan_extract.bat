echo "batch $(cat Orvan.IN/trk.txt)" >> calls.txt
