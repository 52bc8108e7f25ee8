// Observed-steps files: per series the step numbers at which a simulated value is wanted.
#pragma once
#include <vector>

#include "base/log.h"

namespace extraction {

/// Observed step numbers of each series, in file order (series 1 first).
using TimeArray = std::vector<std::vector<int>>;

/// Texts of one program's CALL_Observed.
struct ObservedTexts {
  const char* path;              ///< e.g. "Orvan.IN/observed_rch.txt"
  const char* reading_heading;   ///< log line before the count, or nullptr
  const char* count_line;        ///< log line of the series count (one %i)
  const char* mismatch_console;  ///< count of the file, then the number of series
  const char* mismatch_log;      ///< the same for the log
  const char* series_heading;    ///< log line before each series' steps (one %i)
};

/// Reads the observed-steps file: the series count (which must equal n), then per series its
/// name line, its count line, a header line and the observation rows (step, label, value; only
/// the step is kept). Logs the steps, 21 to a line. Every failure prints its message and ends
/// the program with status 1; a file that holds nothing where n series are due is reported as
/// empty, and a file that ends inside a series, or a row whose step or value cannot be read,
/// with the file's line.
void CALL_Observed(int n, const ObservedTexts& texts, base::Log& ECHO, TimeArray& Time_Array);

}  // namespace extraction
