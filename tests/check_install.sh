#!/bin/sh
# Installs the build folder <build> into an empty prefix and checks that it holds the system's
# programs, each a link to the one executable, and none of the stand-ins (swat, Tovrin), which
# stay in <build>/bin.
set -u
LC_ALL=C
export LC_ALL
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"
failed=0
for standin in swat Tovrin; do
  if [ -e "$prefix/bin/$standin" ]; then echo "FAIL: stand-in $standin installed"; failed=1; fi
done
for program in "$build"/bin/*; do
  name=$(basename "$program")
  case $name in swat|Tovrin) continue ;; esac
  if [ ! -x "$prefix/bin/$name" ]; then echo "FAIL: $name not installed"; failed=1; fi
  if [ ! "$prefix/bin/$name" -ef "$prefix/bin/watershed_calibration" ]; then
    echo "FAIL: $name is not the installed watershed_calibration"; failed=1
  fi
done
[ "$failed" = 0 ] && echo "installed: $(ls "$prefix/bin" | wc -l) names of one executable, $(du -sk "$prefix" | awk '{ print $1 }') KB, no stand-in"
exit "$failed"
