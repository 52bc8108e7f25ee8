// Reader of the parameter sets (par_val.txt): per run a run number and one value per parameter.
#pragma once
#include <string>
#include <vector>

#include "base/text_reader.h"

namespace scoring {

/// Reads the rows of a parameter set file in order, as white-space separated tokens.
class ParameterSetReader {
 public:
  bool open(const std::string& path) { return reader_.open(path); }
  /// Reads the next row: the run number and values.size() values. False when the file
  /// ended before, or a token is not a number; the targets then keep what they held.
  bool read_row(int& run_number, std::vector<float>& values);

 private:
  base::TextReader reader_;
};

}  // namespace scoring
