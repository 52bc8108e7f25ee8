#!/bin/sh
# Runs one whole-program case: copies <case>/given/ to a fresh project folder, runs the
# programs listed in <case>/run (one a line: name and, optionally, the expected exit
# status, 0 by default; '#' starts a comment) with <bin> first on PATH, then compares
# every file under <case>/expect/ byte for byte, the console output with <case>/console
# when that file exists, and checks that the paths listed in <case>/absent do not exist.
# With UPDATE_EXPECT=1 the files that differ are rewritten from what the programs made.
set -u
# the scripts of a case (awk in a batch file) read and print numbers the same in every locale
LC_ALL=C
export LC_ALL
case_dir=$(cd "$1" && pwd)
bin_dir=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/case.XXXXXX")
trap 'rm -rf "$work"' EXIT
project="$work/project"
mkdir -p "$project"
[ -d "$case_dir/given" ] && cp -R "$case_dir/given/." "$project/"
find "$project" -name .keep -type f -delete
console="$work/console"
: > "$console"
failed=0
PATH="$bin_dir:$PATH"
export PATH
cd "$project" || exit 2
while IFS= read -r line || [ -n "$line" ]; do
  line=${line%%#*}
  set -- $line
  [ $# -eq 0 ] && continue
  program=$1
  want=${2:-0}
  "$program" >> "$console" 2>&1 < /dev/null
  got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $program ended with status $got, expected $want"
    failed=1
  fi
done < "$case_dir/run"

compare() { # expected actual label
  if ! cmp -s "$1" "$2"; then
    if [ "${UPDATE_EXPECT:-0}" = 1 ] && [ -f "$2" ]; then
      cp "$2" "$1"; echo "updated: $3"
    else
      echo "FAIL: $3 differs"
      if [ -f "$2" ]; then diff "$1" "$2" | head -n 20; else echo "  (not written)"; fi
      failed=1
    fi
  fi
}

if [ -d "$case_dir/expect" ]; then
  (cd "$case_dir/expect" && find . -type f ! -name .keep | sort) > "$work/expected_files"
  while IFS= read -r rel; do
    rel=${rel#./}
    compare "$case_dir/expect/$rel" "$project/$rel" "$rel"
  done < "$work/expected_files"
fi
[ -f "$case_dir/console" ] && compare "$case_dir/console" "$console" "console output"
if [ -f "$case_dir/absent" ]; then
  while IFS= read -r rel || [ -n "$rel" ]; do
    [ -z "$rel" ] && continue
    if [ -e "$project/$rel" ]; then echo "FAIL: $rel exists"; failed=1; fi
  done < "$case_dir/absent"
fi
if [ "$failed" != 0 ]; then
  echo "--- console:"; head -n 40 "$console"
  exit 1
fi
exit 0
