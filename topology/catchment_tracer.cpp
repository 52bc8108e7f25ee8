/*
 * Finds, for each outlet named in upstream.def, the subbasins upstream of it in
 * upstream_from_to.txt and writes one sorted list per outlet to upstream.out. It works in four
 * passes that must keep their order. trace_outlets writes an intermediate upstream.out.
 * count_entries reads it back to count each list. write_sorted uses those counts to read the lists
 * again and write them sorted to upstream_sorted.out, which then replaces upstream.out. Before an
 * outlet is traced, UpstreamCounter sizes its list, so an overlong list or a cycle is caught for
 * that outlet.
 */
#include "topology/catchment_tracer.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/command.h"
#include "base/paths.h"
#include "base/program.h"
#include "base/text_reader.h"

namespace topology {

namespace {

const char* const kDefinition = "upstream.def";
const char* const kTable = "upstream_from_to.txt";
const char* const kTraced = "upstream.out";
const char* const kSorted = "upstream_sorted.out";
const std::string kHeaderWord = "outlet_no=";

void open_definition(base::TextReader& def) {
  if (!def.open(kDefinition)) base::fail("upstream.def does not exist!\n");
}

void read_counts(base::TextReader& def, int& number_of_subs, int& number_of_outlets) {
  if (!def.read_count_ws(number_of_subs)) base::fail("Cannot read number_of_subs in upstream.def\n");
  if (!def.read_count_ws(number_of_outlets)) base::fail("Cannot read number_of_outlets in upstream.def\n");
}

// Writes the intermediate form of upstream.out: per outlet its header and traced subbasins.
void trace_outlets() {
  base::TextReader def;
  open_definition(def);
  base::TextReader from_to;
  if (!from_to.open(kTable)) base::fail_with(-1, "Cannot open input file   ..upstream_from_to.txt\n");
  // Every input is read before upstream.out is made anew.
  int number_of_subs = 0;
  int number_of_outlets = 0;
  read_counts(def, number_of_subs, number_of_outlets);
  const FromToTable table = read_from_to_table(from_to, number_of_subs);
  std::vector<int> outlets;
  for (int i = 1; i <= number_of_outlets; ++i) {
    int outlet_no = 0;
    if (!def.read_int(outlet_no)) base::fail("Cannot read outlet %i in upstream.def\n", i);
    def.skip_space();
    outlets.push_back(outlet_no);
  }
  base::OutFile out;
  if (!out.open(kTraced)) base::fail("Cannot open output file %s\n", kTraced);
  // A list is counted in an int, the outlet included.
  UpstreamCounter routes(table, INT_MAX - 1);
  for (int outlet_no : outlets) {
    out.printf("outlet_no=   %i\n", outlet_no);
    const long long entries = routes.entries(outlet_no);
    // kCycle is -1, so a cycle passes this test and reaches trace_outlet as the cycle flag instead
    // of failing here.
    if (entries >= INT_MAX - 1)
      base::fail("ERROR! upstream_from_to.txt: the routes into outlet %i make a list of more than %i entries\n",
                 outlet_no, INT_MAX - 1);
    trace_outlet(table, number_of_subs, outlet_no, out, entries == UpstreamCounter::kCycle);
    out.put("\n\n");
  }
  // This closing header word lets count_entries end the last outlet's list the same way as every
  // other.
  out.put("outlet_no= \n");
  out.close();
}

// Reads upstream.out back: per outlet the number of its entries, the outlet included.
std::vector<int> count_entries() {
  base::TextReader def;
  open_definition(def);
  int number_of_subs = 0;
  int number_of_outlets = 0;
  if (!def.read_count_ws(number_of_subs) || !def.read_int(number_of_outlets))
    base::fail("Cannot read the counts of upstream.def\n");
  def.close();
  base::say("number of outlets= %i\n", number_of_outlets);
  base::TextReader traced;
  if (!traced.open(kTraced)) base::fail("Cannot open input file   ..upstream.out\n");
  std::vector<int> counter;
  {
    base::Allocating scope("memory allocation for counter failed!\n");
    // With a negative outlet count, counter is left empty rather than given a negative size.
    counter.assign(static_cast<size_t>(std::max(number_of_outlets, 0)), 0);
  }
  std::string word;
  if (!traced.read_word(word)) base::fail("upstream.out ends early\n");
  for (int i = 1; i <= number_of_outlets; ++i) {
    int outlet_no = 0;
    if (!traced.read_int(outlet_no)) base::fail("upstream.out ends early\n");
    int& count = counter[static_cast<size_t>(i - 1)];
    // Each word up to and including the next header word is counted. Outlet 5 written with
    // subbasins 1 and 2 gives count 3: the two subbasins plus one that stands for the outlet.
    do {
      if (!traced.read_word(word)) base::fail("upstream.out ends early\n");
      ++count;
      base::say("%i  %i\n", i, count);
    } while (word != kHeaderWord);
  }
  return counter;
}

// Writes upstream_sorted.out: per outlet its header with the count, the outlet, then its
// upstream subbasins in ascending order.
void write_sorted(const std::vector<int>& counter) {
  base::TextReader traced;
  if (!traced.open(kTraced)) base::fail_with(-1, "Cannot open input file   ..upstream.out\n");
  base::OutFile sorted;
  if (!sorted.open(kSorted)) base::fail("Cannot open output file %s\n", kSorted);
  std::vector<int> sub_number;
  std::string word;
  for (size_t i = 0; i < counter.size(); ++i) {
    int outlet_no = 0;
    if (!traced.read_word(word) || !traced.read_int(outlet_no)) base::fail("upstream.out ends early\n");
    sorted.printf("outlet_no=   %i, %i\n", outlet_no, counter[i]);
    sorted.printf("%i,", outlet_no);
    sub_number.clear();
    // counter[i] includes the outlet, so counter[i] - 1 numbers are read. The next header word
    // then follows for the read_word at the top of the loop.
    for (int k = 1; k < counter[i]; ++k) {
      int sub = 0;
      if (!traced.read_int(sub)) base::fail("upstream.out ends early\n");
      base::Allocating scope("memory allocation for sub_number failed!\n");
      sub_number.push_back(sub);
    }
    // Sorting keeps duplicates, so a subbasin reached by two routes still appears twice.
    std::sort(sub_number.begin(), sub_number.end());
    for (int sub : sub_number) sorted.printf("%i,", sub);
    sorted.put("\n\n");
  }
  sorted.close();
}

// upstream_sorted.out takes the name upstream.out.
void replace_traced_by_sorted() {
  std::error_code ec;
  // The error_code form does not throw. An upstream.out that is already gone is not an error,
  // while a failed removal stops the program before the rename.
  std::filesystem::remove(base::resolve_path(kTraced), ec);
  if (ec) base::fail("Cannot remove %s\n", kTraced);
  if (!base::rename_file(kSorted, kTraced)) base::fail("Cannot rename %s to %s\n", kSorted, kTraced);
}

}  // namespace

void trace_outlet(const FromToTable& table, int number_of_subs, int outlet_no, base::OutFile& out, bool cycle) {
  base::Allocating scope("memory allocation for up_l  failed!\n");
  std::vector<int> level;
  std::vector<int> next;
  table.append_draining_into(outlet_no, level);
  // Works level by level. level holds the subbasins draining into the previous level, and next is
  // refilled from them. Example: rows 1→5, 2→5, 3→1 for outlet 5 write 1 2 at level 1 and 3 at
  // level 2, then stop when level 3 is empty.
  for (int level_no = 1; !level.empty(); ++level_no) {
    // Without a cycle, a route of k levels passes k different rows.
    if (level_no > number_of_subs)
      base::fail("ERROR! upstream_from_to.txt holds a cycle: level %i upstream of outlet %i passes number_of_subs= %i\n",
                 level_no, outlet_no, number_of_subs);
    // The size test runs only when the counter found a cycle. Without it, the level-number test
    // still stops a cycle, but only after number_of_subs levels.
    if (cycle && level.size() > static_cast<size_t>(number_of_subs))
      base::fail("ERROR! upstream_from_to.txt holds a cycle: level %i upstream of outlet %i holds more than "
                 "number_of_subs= %i subbasins\n",
                 level_no, outlet_no, number_of_subs);
    for (int sub : level) out.printf("%i ", sub);
    next.clear();
    for (int sub : level) table.append_draining_into(sub, next);
    level.swap(next);
  }
}

int run_catchment_tracer() {
  // Each step reads what the step before it wrote.
  trace_outlets();
  const std::vector<int> counter = count_entries();
  write_sorted(counter);
  replace_traced_by_sorted();
  return 0;
}

}  // namespace topology
