/*
 * Reads two outlet lists from subtract.def, echoing each to subtrcat_echo.txt, and writes to
 * subtract.out the members one list holds and the other lacks, each followed by a comma, then
 * their count. Both lists are read in file order before list_difference compares them and chooses
 * which list to search.
 */
#include "topology/catchment_difference.h"

#include <algorithm>

#include "base/program.h"

namespace topology {

OutletList read_outlet_list(base::TextReader& def, int which, base::OutFile& echo) {
  OutletList list;
  // "%s %i %c %i\n": the word, the outlet, the comma, the number of entries.
  bool header = def.read_word(list.word) && def.read_int(list.sub_no);
  def.skip_space();
  header = header && def.read_chars(1) && def.read_int(list.no_subs);
  if (!header) base::fail("Cannot read the header of list %i in subtract.def\n", which);
  def.skip_space();
  echo.printf("%s %i %i\n", list.word.c_str(), list.sub_no, list.no_subs);
  // no_subs sets how many entries are read; a count of zero or less reads none and leaves sub
  // empty.
  for (int k = 1; k <= list.no_subs; ++k) {
    int entry = 0;
    if (!def.read_int(entry)) base::fail("Cannot read entry %i of list %i in subtract.def\n", k, which);
    // "%i %c": the comma after the entry (absent at the end of the file).
    def.skip_space();
    // The result of read_chars is ignored here, so the last entry of the file may stand without a
    // comma.
    def.read_chars(1);
    {
      base::Allocating scope(which == 1 ? "memory allocation for sub1 failed!\n" : "memory allocation for sub2 failed!\n");
      list.sub.push_back(entry);
    }
    echo.printf("%i\n", entry);
  }
  return list;
}

std::vector<int> missing_from(const std::vector<int>& searched, const std::vector<int>& other) {
  std::vector<int> missing;
  for (int entry : searched)
    if (std::find(other.begin(), other.end(), entry) == other.end()) missing.push_back(entry);
  return missing;
}

std::vector<int> list_difference(const OutletList& first, const OutletList& second) {
  // Example: first 5,1,2 and second 5,1,2,7 give 7 and counter= 1. With equal lengths the first
  // list is searched, so members only the second holds go unreported.
  if (second.no_subs > first.no_subs) return missing_from(second.sub, first.sub);
  return missing_from(first.sub, second.sub);
}

int run_catchment_difference() {
  base::TextReader def;
  if (!def.open("subtract.def")) base::fail_with(-1, "Cannot open input file   ..subtract.def\n");
  base::OutFile out;
  if (!out.open("subtract.out")) base::fail("Cannot open output file subtract.out\n");
  base::OutFile echo;
  if (!echo.open("subtrcat_echo.txt")) base::fail("Cannot open output file subtrcat_echo.txt\n");
  const OutletList first = read_outlet_list(def, 1, echo);
  echo.put("\n");
  const OutletList second = read_outlet_list(def, 2, echo);
  const std::vector<int> missing = list_difference(first, second);
  for (int entry : missing) out.printf("%i,", entry);
  out.put("\n");
  out.printf("counter= %i\n", static_cast<int>(missing.size()));
  return 0;
}

}  // namespace topology
