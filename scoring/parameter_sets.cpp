/*
 * Reads one parameter-set row at a time, handing back the run number and values only once the
 * whole row has parsed.
 */
#include "parameter_sets.h"

namespace scoring {

bool ParameterSetReader::read_row(int& run_number, std::vector<float>& values) {
  int number = 0;
  std::vector<float> row(values.size());
  if (!reader_.read_int(number)) return false;
  for (float& value : row)
    if (!reader_.read_float(value)) return false;
  run_number = number;
  values.swap(row);
  return true;
}

}  // namespace scoring
