# Sourced by the demo scripts: the working folders they make, and the mark that lets a later
# demo run replace them. A folder that exists without the mark is not the demo's: refused.
demo_mark=.demo-run

# demo_folder_free <folder>: fails with a message when <folder> exists and was not made by a demo run.
demo_folder_free() {
  [ -e "$1" ] || return 0
  # the mark, or what the demo scripts of earlier versions left
  [ -f "$1/$demo_mark" ] || [ -f "$1/known_values.txt" ] || [ -f "$1/flock_search_one_console.txt" ] || {
    echo "demo: $1 exists and was not made by the demo (no $demo_mark in it); it is left as it is." >&2
    echo "demo: give a folder that does not exist yet, or one an earlier demo run made." >&2
    return 1
  }
}

# demo_fresh_copy <source-folder> <folder>: <folder> made anew as a copy of <source-folder>, marked.
demo_fresh_copy() {
  demo_folder_free "$2" || exit 1
  rm -rf "$2"
  cp -R "$1" "$2"
  find "$2" -name .keep -type f -delete
  echo "made by the watershed calibration demo; the next demo run into this folder replaces it" > "$2/$demo_mark"
}
