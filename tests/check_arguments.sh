#!/bin/sh
# Every program of <bin> (the links to the one executable) given an argument prints one line on
# standard error, that it takes no arguments, with the package's version, ends with status 2 and
# leaves the project folder as it was: a copy of the demo project with run counters at 17.
set -u
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/arguments.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$root/demo/project" "$work/project"
echo "   17 " > "$work/project/Orvan.IN/trk.txt"
echo "   17 " > "$work/project/Marlo.IN/trk.txt"
cd "$work/project"
listing() { find . -exec ls -ld --time-style=full-iso {} + | sort; }
listing > "$work/before"
failed=0
programs=0
for link in "$bin"/*; do
  [ -L "$link" ] || continue
  name=$(basename "$link")
  programs=$((programs + 1))
  for argument in --help -h x ""; do
    "$link" "$argument" > "$work/out" 2> "$work/err" < /dev/null
    status=$?
    want="$name: takes no arguments; run it in the project folder (watershed calibration "
    if [ "$status" != 2 ] || [ -s "$work/out" ] || [ "$(wc -l < "$work/err")" != 1 ] ||
       [ "$(head -c ${#want} "$work/err")" != "$want" ]; then
      echo "FAIL: $name '$argument': status $status, standard error: $(cat "$work/err"), standard output: $(head -c 200 "$work/out")"
      failed=1
    fi
  done
done
listing > "$work/after"
cmp -s "$work/before" "$work/after" || { echo "FAIL: the project folder changed"; diff "$work/before" "$work/after" | head; failed=1; }
[ "$programs" -ge 72 ] || { echo "FAIL: only $programs programs in $bin"; failed=1; }
[ "$failed" = 0 ] && echo "$programs programs refuse an argument, the project unchanged"
exit "$failed"
