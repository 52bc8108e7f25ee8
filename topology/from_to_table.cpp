#include "topology/from_to_table.h"

#include <algorithm>
#include <string>

#include "base/program.h"

namespace topology {

void FromToTable::append_draining_into(int subbasin, std::vector<int>& level) const {
  auto first = std::lower_bound(by_to.begin(), by_to.end(), subbasin,
                                [&](int row, int value) { return to[static_cast<size_t>(row)] < value; });
  for (auto it = first; it != by_to.end() && to[static_cast<size_t>(*it)] == subbasin; ++it)
    level.push_back(from[static_cast<size_t>(*it)]);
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
  std::stable_sort(table.by_to.begin(), table.by_to.end(), [&](int a, int b) {
    return table.to[static_cast<size_t>(a)] < table.to[static_cast<size_t>(b)];
  });
  return table;
}

}  // namespace topology
