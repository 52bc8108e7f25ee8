// Series files: the series list that names them, their two forms, and the run-number line.
#pragma once
#include <string>
#include <string_view>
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
/// `names`, each name's line into `lines` when given. Further names are ignored. Returns the
/// number read (less than `count` when the list ends first); -1 when the list cannot be opened.
int read_series_names(const std::string& list_path, int count, std::vector<std::string>& names,
                      std::vector<long>* lines = nullptr);

/// Refuses a series name that would name no sound file: one holding a control byte (below
/// 0x20, or 0x7f), or whose `path` has a component longer than NAME_MAX or is longer than
/// PATH_MAX allows. Ends the program with status 1 and "ERROR!! <list> line <line>: ...".
void check_series_name(const std::string& list, long line, std::string_view name, std::string_view path);

/// How many series files a program may hold open at once beside its other files (the
/// open-file limit less a reserve, at most 2048, at least 1).
size_t series_files_at_once();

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

/// The series files of one run as CALL_Increment_Sim_Files sets them up, none opened yet.
struct SimFilesPlan {
  std::vector<std::string> paths;  ///< one per series
  int run = 0;                     ///< the run number (Orvan form)
};

/// Daily forms, the inputs: reads and checks the series list, logs the series paths, checks
/// the counter (Orvan form) and reads its run number. Touches no series file, so the inputs
/// read after it can still fail with every series file as it was. Every failure prints its
/// message and ends the program with status 1: a list that cannot be opened, a name that
/// check_series_name refuses, fewer names than series, a counter missing or without a run
/// number.
SimFilesPlan CALL_Increment_Sim_Files(int n, const SimFilesSetup& setup, base::Log& ECHO);

/// Daily forms, the outputs: opens the series files of `plan` into SIM_FILES (Orvan: for
/// appending, then the run-number line into each; Marlo: emptied). A file that cannot be
/// opened ends the program with status 1 ("Cannot open  file %s to append!").
void open_sim_files(const SimFilesSetup& setup, const SimFilesPlan& plan, std::vector<base::OutFile>& SIM_FILES);

}  // namespace extraction
