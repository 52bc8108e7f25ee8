// The from-to table of a project's subbasins: per row, a subbasin and the subbasin it drains into.
#pragma once
#include <unordered_map>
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

/// Counts what tracing lists upstream of a subbasin without listing it: one entry per route
/// (a subbasin reached by two routes counts twice). Counts found are kept for the next asked.
class UpstreamCounter {
 public:
  static constexpr long long kCycle = -1;
  /// Counts beyond `limit` read as `limit`.
  UpstreamCounter(const FromToTable& table, long long limit) : table_(table), limit_(limit) {}
  /// The entries upstream of `subbasin`, at most the limit; kCycle when a cycle lies upstream.
  long long entries(int subbasin);

 private:
  const FromToTable& table_;
  long long limit_;
  std::unordered_map<int, long long> done_;
};

/// Reads the two header words, then `number_of_subs` rows of two integers. A header or row
/// that cannot be read ends the program with failure, naming the row.
FromToTable read_from_to_table(base::TextReader& in, int number_of_subs);

}  // namespace topology
