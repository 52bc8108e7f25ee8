// Series files: the series list that names them, their two forms, and the run-number line.
#pragma once
#include <string>
#include <vector>

#include "base/log.h"
#include "base/number_format.h"
#include "base/out_file.h"

namespace extraction {

/// Orvan form: one block per run appended, opened by the run-number line read from the run
/// counter. Marlo form: the file rewritten with the current run's rows, no run-number line.
enum class SeriesForm { orvan, marlo };

/// How the run counter is opened before its first integer is read.
enum class CounterOpen { none, read, update };

/// Reads `count` series names from the list at `list_path` (white-space separated words) into
/// `names`. Further names are ignored. Returns the number read (less than `count` when the
/// list ends first); -1 when the list cannot be opened.
int read_series_names(const std::string& list_path, int count, std::vector<std::string>& names);

/// The run-number line "   %i \n" that opens an Orvan block.
void write_run_line(base::OutFile& file, int run);

/// A step row "%i  %e\n" of the daily programs: step number, value.
inline void write_step_row(base::OutFile& file, int step, float value) {
  char row[48];
  char* end = base::put_int(row, step);
  *end++ = ' ';
  *end++ = ' ';
  end = base::put_e(end, value);
  *end++ = '\n';
  file.write(row, static_cast<size_t>(end - row));
}

/// Texts and paths of the daily forms of CALL_Increment_Sim_Files.
struct SimFilesSetup {
  SeriesForm form;
  const char* series_list;     ///< e.g. "Orvan.IN/var_file_rch.txt"
  const char* output_folder;   ///< "Orvan.OUT/" or "Marlo.OUT/"
  const char* list_missing;    ///< console text before the list's path when it cannot be opened
  const char* names_heading;   ///< log line before the series paths
  const char* counter;         ///< run counter (Orvan form)
  CounterOpen counter_open;    ///< how the counter is opened (Orvan form)
};

/// Daily forms: reads the series list, opens the n series files into SIM_FILES (Orvan: for
/// appending, then the run-number line from the counter into each; Marlo: emptied) and logs
/// their paths. Every failure prints its message and ends the program with status 1: a list
/// with fewer names than series before any series file is opened, a counter without a run
/// number before any run-number line is written. Result 0.
int CALL_Increment_Sim_Files(int n, const SimFilesSetup& setup, base::Log& ECHO,
                             std::vector<base::OutFile>& SIM_FILES);

}  // namespace extraction
