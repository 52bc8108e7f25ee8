#!/bin/sh
# The demo search and recheck as a user runs them: the model and the parameter editor (the
# stand-ins) in the project folder, only the installed programs and the system's folders on
# PATH. Every file they leave, consoles included (but for their clock times), must equal those
# of demo/search.sh, which finds the stand-ins on PATH in <build>/bin.
# Usage: check_installed_search.sh <build> <working-folder>
set -u
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
fail() { echo "FAIL: $*"; exit 1; }

"$root/demo/search.sh" "$build/bin" "$work/reference" > "$work/reference.console" 2>&1 ||
  { cat "$work/reference.console"; fail "demo/search.sh"; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
project=$work/installed
. "$root/demo/work_folder.sh"
demo_fresh_copy "$root/demo/project" "$project"
cp "$build/bin/swat" "$build/bin/Tovrin" "$project/"
(
  cd "$project" || exit 1
  PATH="$prefix/bin:/usr/bin:/bin"
  export PATH
  step() {
    status=0
    "$1" > "$1_console.txt" 2>&1 || status=$?
    [ "$status" = 0 ] || { tail -n 5 "$1_console.txt"; echo "FAIL: $1 ended with status $status"; exit 1; }
  }
  step flock_search_one
  for f in Marlo.OUT/beh_*; do : > "$f"; done
  step flock_recheck_one
  step flock_score_recheck_one
  step flock_band_recheck_one
) || exit 1

(cd "$work/reference" && find . -type f ! -name .demo-run | sort) > "$work/reference.files"
(cd "$project" && find . -type f ! -name .demo-run ! -name swat ! -name Tovrin | sort) > "$work/installed.files"
cmp -s "$work/reference.files" "$work/installed.files" ||
  { diff "$work/reference.files" "$work/installed.files"; fail "the two searches leave other files"; }
# The search's console gives its clock times: those two lines are left out.
untimed() { grep -v '^\(begin\|end\) time: ' "$1"; }
differ=0
while IFS= read -r file; do
  case $file in
    *_console.txt) [ "$(untimed "$work/reference/$file")" = "$(untimed "$project/$file")" ] ;;
    *) cmp -s "$work/reference/$file" "$project/$file" ;;
  esac || { echo "differs: $file"; differ=1; }
done < "$work/reference.files"
[ "$differ" = 0 ] || fail "the search with the project's own model differs from the demo search"
echo "search and recheck with the model in the project folder: $(wc -l < "$work/reference.files") files as the demo search's"
rm -rf "$work"
