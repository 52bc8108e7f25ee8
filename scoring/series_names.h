// The series name list var_file_name.txt and the series files it names.
#pragma once
#include <string>
#include <vector>

#include "base/log.h"
#include "observation_set.h"
#include "series_block.h"

namespace scoring {

/// Where a program finds its series name list and its series files.
struct SeriesListReading {
  const char* list_path;      ///< "Orvan.IN/var_file_name.txt"
  const char* open_failure;   ///< console text when the list cannot be opened
  const char* output_folder;  ///< "Orvan.OUT/": the folder of the series files
  const char* heading;        ///< log line before the count, or nullptr
  /// The series files are named after the observed variables with this suffix (".txt"), no list
  /// is read and nothing is logged; nullptr: the names of the list.
  const char* variable_suffix = nullptr;
};

/// Reads `count` names from the series name list into `names`, logs their paths, and opens
/// every series file into `files` (all before any is read). Ends the program on a failure.
void CALL_Read_Series_Names(const SeriesListReading& how, int count, std::vector<std::string>& names,
                            std::vector<SeriesBlockReader>& files, base::Log& log);

/// Names every variable's series file after the variable (`how.variable_suffix` appended) and
/// opens them all in `how.output_folder`. Ends the program when one cannot be opened.
void CALL_Open_Variable_Series(const SeriesListReading& how, const ObservationSet& obs,
                               std::vector<std::string>& names, std::vector<SeriesBlockReader>& files);

}  // namespace scoring
