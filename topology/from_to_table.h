// The from-to table of a project's subbasins: per row, a subbasin and the subbasin it drains into.
#pragma once
#include <vector>

#include "base/text_reader.h"

namespace topology {

struct FromToTable {
  std::vector<int> from;   ///< per row, in file order: the subbasin
  std::vector<int> to;     ///< per row: the subbasin it drains into
  std::vector<int> by_to;  ///< row indices ordered by `to`, file order kept among equal values

  /// Appends to `level` the `from` of every row whose `to` is `subbasin`, in file order:
  /// what a scan of the whole table from its start would find.
  void append_draining_into(int subbasin, std::vector<int>& level) const;
};

/// Reads the two header words, then `number_of_subs` rows of two integers. A header or row
/// that cannot be read ends the program with failure, naming the row.
FromToTable read_from_to_table(base::TextReader& in, int number_of_subs);

}  // namespace topology
