# The demo's observation files from the series that the extraction programs wrote for one run
# (lines "step value" of Orvan.OUT/<name>.txt), each step labelled with its date counted from
# 1 January 2001. Run with LC_ALL=C; the values are copied as text.
#   what=steps  names="A B"  : an observed-steps file of the named series (file arguments: the series)
#   what=model  names="A B"  : the observation model of the demo calibration
#   what=replace             : the observation model given last, each variable's observations
#                              replaced by the rows of its series (given first)
function leap(y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0) }
function label(step,   n, y, m, days) {
  n = step - 1
  y = 2001
  while (n >= 365 + leap(y)) { n -= 365 + leap(y); ++y }
  split("31 28 31 30 31 30 31 31 30 31 30 31", days, " ")
  days[2] += leap(y)
  m = 1
  while (n >= days[m]) { n -= days[m]; ++m }
  return sprintf("%04d%02d%02d", y, m, n + 1)
}
function series_name(path,   name) {
  name = path
  sub(/.*\//, "", name)
  sub(/\.txt$/, "", name)
  return name
}
function rows_of(name,   i, text) {
  text = ""
  for (i = 1; i <= count[name]; ++i) text = text step[name, i] " " label(step[name, i]) " " value[name, i] "\n"
  return text
}
what == "replace" && FILENAME == ARGV[ARGC - 1] {
  if (skipping && NF == 3) next
  skipping = 0
  if ($0 ~ /\| variable name$/) current = $1
  if ($0 ~ /\| number of observations$/) {
    printf "%i   | number of observations\n", count[current]
    header = 1
    next
  }
  if (header) { print; printf "%s", rows_of(current); header = 0; skipping = 1; next }
  print
  next
}
NF == 2 { name = series_name(FILENAME); ++count[name]; step[name, count[name]] = $1; value[name, count[name]] = $2 }
END {
  if (what == "replace") exit
  n = split(names, list, " ")
  if (what == "steps") {
    printf "%i     | number of series\n", n
    for (i = 1; i <= n; ++i) {
      printf "%s\n%i    | number of observed days\nday  date  value\n", list[i], count[list[i]]
      printf "%s", rows_of(list[i])
    }
  } else if (what == "model") {
    printf "%i     | number of observed variables\n5     | objective function (5 = Nash-Sutcliffe)\n", n
    printf "1 1 1 1 1 1 1 1 1 1 1     | weights of the eleven objective functions\n"
    printf "0.5   | behavioural threshold\n1     | power of the modified efficiency\n"
    for (i = 1; i <= n; ++i) {
      printf "%s    | variable name\n1     | weight\n-1    | constant flow threshold (none)\n", list[i]
      printf "1     | weight below\n1     | weight above\n10    | percent error\n"
      printf "%i   | number of observations\nday  date  value\n", count[list[i]]
      printf "%s", rows_of(list[i])
    }
  }
}
