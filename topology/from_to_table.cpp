/*
 * Reads the from-to table and answers which rows drain into a subbasin through by_to, a row index
 * sorted by destination, so each lookup is a binary search. UpstreamCounter walks those rows depth
 * first to size each upstream list before it is traced. It keeps every finished count in done_ for
 * later outlets, and records kCycle wherever a cycle lies upstream.
 */
#include "topology/from_to_table.h"

#include <algorithm>
#include <string>

#include "base/program.h"

namespace topology {

void FromToTable::append_draining_into(int subbasin, std::vector<int>& level) const {
  // by_to is ordered by to, so lower_bound finds the first matching row, and the loop stops at the
  // first row with a different destination.
  auto first = std::lower_bound(by_to.begin(), by_to.end(), subbasin,
                                [&](int row, int value) { return to[static_cast<size_t>(row)] < value; });
  for (auto it = first; it != by_to.end() && to[static_cast<size_t>(*it)] == subbasin; ++it)
    level.push_back(from[static_cast<size_t>(*it)]);
}

long long UpstreamCounter::entries(int subbasin) {
  // Depth first through the rows draining into each subbasin, without recursion: a chain of
  // rows may be as long as the table.
  struct Frame {
    int subbasin;
    size_t next;  // into by_to
    long long sum;
  };
  const std::vector<int>& by_to = table_.by_to;
  auto first_row = [&](int sub) {
    return static_cast<size_t>(std::lower_bound(by_to.begin(), by_to.end(), sub,
                                                [&](int row, int value) { return table_.to[static_cast<size_t>(row)] < value; }) -
                               by_to.begin());
  };
  if (auto found = done_.find(subbasin); found != done_.end()) return found->second;
  std::unordered_map<int, bool> on_path;
  std::vector<Frame> path{{subbasin, first_row(subbasin), 0}};
  on_path[subbasin] = true;
  long long result = 0;
  while (!path.empty()) {
    Frame& frame = path.back();
    const size_t at = frame.next;
    // A frame is finished when its rows are used up or once a cycle has been marked in it; no
    // further rows are scanned after that.
    if (frame.sum != kCycle && at < by_to.size() && table_.to[static_cast<size_t>(by_to[at])] == frame.subbasin) {
      ++frame.next;
      const int from = table_.from[static_cast<size_t>(by_to[at])];
      if (on_path[from]) {
        frame.sum = kCycle;
        continue;
      }
      if (auto found = done_.find(from); found != done_.end()) {
        frame.sum = found->second == kCycle ? kCycle : std::min(limit_, frame.sum + 1 + found->second);
        continue;
      }
      on_path[from] = true;
      // frame is not used after this push_back, which may move the frames it refers to.
      path.push_back({from, first_row(from), 0});
      continue;
    }
    // Example: with rows 1→5, 2→5, 3→1, subbasin 3 finishes with 0 and 1 gets 0+1+0 = 1. Then 5
    // gets 0+1+1 = 2 and, after row 2, 2+1+0 = 3.
    result = frame.sum;
    done_[frame.subbasin] = result;
    on_path[frame.subbasin] = false;
    path.pop_back();
    if (!path.empty()) {
      Frame& parent = path.back();
      parent.sum = result == kCycle ? kCycle : std::min(limit_, parent.sum + 1 + result);
    }
  }
  return result;
}

FromToTable read_from_to_table(base::TextReader& in, int number_of_subs) {
  FromToTable table;
  std::string header;
  if (!in.read_word(header) || !in.read_word(header))
    base::fail("Cannot read the two header words of upstream_from_to.txt\n");
  for (int row = 1; row <= number_of_subs; ++row) {
    int from = 0;
    int to = 0;
    if (!in.read_int(from) || !in.read_int(to))
      base::fail("Cannot read row %i of upstream_from_to.txt (number_of_subs= %i)\n", row, number_of_subs);
    {
      base::Allocating scope("memory allocation for from failed!\n");
      table.from.push_back(from);
    }
    base::Allocating scope("memory allocation for to failed!\n");
    table.to.push_back(to);
  }
  base::Allocating scope("memory allocation for to failed!\n");
  table.by_to.resize(table.to.size());
  for (size_t row = 0; row < table.by_to.size(); ++row) table.by_to[row] = static_cast<int>(row);
  // stable_sort keeps file order among rows with the same destination, and append_draining_into
  // relies on that order.
  std::stable_sort(table.by_to.begin(), table.by_to.end(), [&](int a, int b) {
    return table.to[static_cast<size_t>(a)] < table.to[static_cast<size_t>(b)];
  });
  return table;
}

}  // namespace topology
