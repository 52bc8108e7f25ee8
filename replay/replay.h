// The validation replay: the parameter sets of a calibration goal table run through the model
// again, scored with the scoring pass and banded with the band chain, in one program. A
// ReplayProgram row says what one of the four programs reads, writes and prints.
#pragma once
#include <string>
#include <vector>

#include "band/fit_statistics.h"
#include "base/log.h"
#include "scoring/goal_pass.h"
#include "scoring/observation_set.h"

namespace replay {

/// Which scoring a replay runs.
enum class Objectives {
  multiple,  ///< all eleven measures and the multi goal; the driver writes the goal table's header
             ///< before the model runs, the log gets the measure averages
  single,    ///< the measure of Type_of_Goal_Fn; the band summary names its label
};

/// What one replay program is.
struct ReplayProgram {
  Objectives objectives;
  const char* goal_table_path;    ///< the calibration goal table whose sets are replayed
  const char* log_path;
  const char* log_header;
  const char* banner;             ///< with the four printed capacities
  int banner_values[4];
  bool names_logged;              ///< each parameter name of the goal table echoed to the log
  const char* run_goal_console;   ///< console line once the model runs are done, or nullptr
  const char* run_goal_log;       ///< log lines then, or nullptr
  scoring::ObservationReading observations;
  scoring::PassRow pass;          ///< the scoring of the replayed sets
  const char* band_console;       ///< console line when the band step starts
  band::ResultPaths results;      ///< the band, flat band table and summary files
  const char* summary_line;       ///< first summary line: ("%s" the objective label,) "%i" sets, "%f" best goal
  const char* done_line;
};

extern const ReplayProgram kReplayManyKept;
extern const ReplayProgram kReplayManyPlain;
extern const ReplayProgram kReplayOneKept;
extern const ReplayProgram kReplayOnePlain;

/// The parameter sets of a goal table, numbered 1..N in table order.
struct ReplaySets {
  std::vector<std::string> Par_Names;
  std::vector<std::vector<float>> Par_Val;  ///< [set][parameter]
  std::string goal_column;                  ///< the goal column's name
};

/// Reads the header words, the parameter names and the rows of the goal table at `path`,
/// echoing the names to `log` when `names_logged`. Ends the program when the table cannot be
/// opened or holds fewer complete rows than its set count.
ReplaySets read_goal_table(const char* path, bool names_logged, base::Log& log);

/// CALL_Make_Input: model.in for the set `values` ("%s     %f\n" per parameter).
void CALL_Make_Input(const std::vector<std::string>& names, const std::vector<float>& values);

/// Runs a whole replay program; returns its exit status.
int run_replay(const ReplayProgram& program);

}  // namespace replay
