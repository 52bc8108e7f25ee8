// The scoring pass CALL_Calc_Goal: each run's parameter set and series read in step, the run
// scored, the best and behavioural runs kept, the result files written. A PassRow says where
// each input comes from, which tests apply and which files receive the results.
#pragma once
#include <array>
#include <vector>

#include "base/log.h"
#include "goal_files.h"
#include "measures.h"
#include "objectives.h"
#include "observation_set.h"
#include "parameter_table.h"
#include "series_names.h"

namespace scoring {

struct MultiGoal;
struct TwoPartMeasures;

/// Where the pass takes each run's parameter set.
enum class SetSource {
  file,    ///< the rows of a parameter set file, in order: a run number, then one value per
           ///< parameter; the values are logged after the run header
  memory,  ///< the sets handed to the pass (a replay program's goal table); run s is numbered s,
           ///< its values are not logged
  none,    ///< no parameter sets (a per-run scorer): the run's values stay 0 and are not logged
};

/// Where and how the parameter sets are read.
struct SetReading {
  SetSource source;
  const char* path;          ///< SetSource::file: "Orvan.IN/par_val.txt", or a behavioural sets file
  const char* open_failure;  ///< console text when it cannot be opened
  bool values_logged = true; ///< SetSource::file: each run's values logged after the run header
};

/// How each series file holds the runs.
enum class SeriesForm {
  numbered_blocks,  ///< one block per run, its number line carrying the run index 1..N
  current_run,      ///< the rows of the one run just made, without a number line
};

/// When the goal table gets its rows.
enum class GoalRows {
  none,              ///< no goal table
  every_run,         ///< header before the first run, one row per run as it is scored
  behavioural_runs,  ///< header and one row per behavioural run, written after the last run
  appended,          ///< one row per run as it is scored, appended to a table whose header the
                     ///< program wrote before (a replay writes it before its model runs)
};

/// What one scorer's pass is.
struct PassRow {
  SetReading sets;
  SeriesListReading series;  ///< the series name list and the folder of the series files
  SeriesForm series_form;
  const char* run_header;    ///< log lines opening a run ("%i": the run index)
  bool best_test;            ///< keeps the best run (a per-run scorer leaves that to its caller)
  bool log_new_best;         ///< "----- CALL_Write_Best_Sim_Best_Par ------" at each new best
  const char* goal_log_line; ///< log line of each run's goal after the best test ("goal= %f\n"), or nullptr
  MeasureVariant measures;
  Behavioural behavioural;   ///< selection of behavioural runs
  BehaviouralFiles behavioural_files;
  GoalRows goal_rows;
  ResultFiles files;
  /// The multi goal of all eleven measures in place of the measure of Type_of_Goal_Fn, with its
  /// selection, weight table and best parameters (multi_goal.h); nullptr for one objective.
  const MultiGoal* multi = nullptr;
  /// The two-part measures of the flow-separation scorers (two_part_measures.h) in place of
  /// `measures`; nullptr for the shared engine.
  const TwoPartMeasures* two_part = nullptr;
  /// Log line of the goal of one objective after the best test, or nullptr.
  const char* objective_goal_line = "goal= %f\n";
  /// Console line of each run's goal at the end of the run ("%f"), or nullptr.
  const char* goal_console_line = nullptr;
  /// An input that must exist once the series files are open (a per-run scorer's model.in),
  /// with the console text when it cannot be opened; nullptr for none. It is not read.
  const char* required_input = nullptr;
  const char* required_input_failure = nullptr;
  /// A folder whose files named "beh_..." (the behavioural files of an earlier scoring) are
  /// removed once every input is open and read, before the first result is written; nullptr: none.
  const char* cleared_folder = nullptr;
  /// SetSource::file: the rows of all runs are read through once before the first result file
  /// is created, so that a short or broken set file leaves earlier results whole.
  bool sets_read_first = false;
};

/// What a pass leaves in memory for its program (a replay program's band step, a per-run scorer).
struct PassResult {
  SimulationMatrix sims;  ///< Names, and the best run's series in Best_Simulation
  GoalTable goals;        ///< Best_Goal, Best_Run, Best_Run_Goal, Nr_Beh_Sims
  double last_goal = 0.0; ///< the goal of the last run scored
  std::array<float, 11> last_measures{};  ///< a multi-objective pass: the eleven values of the last run
  int runs = 0;           ///< the number of runs scored
  std::array<float, 11> measure_sums{};   ///< a multi-objective pass: each measure summed over every run
};

/// The scoring pass over the runs 1..pars.No_Simulations (one run for SeriesForm::current_run),
/// under the objective number of `obs`. `sets` holds the parameter sets when the row's source
/// is SetSource::memory (at least No_Simulations sets of No_Pars values). Writes every result
/// file of the row; ends the program on a failure, leaving what was written. Every input is
/// opened (and the parameter sets read through where the row says so) before the first result
/// file is created, emptied or removed. Numbered series blocks must rise by one from 1 to the
/// end of each file: a block numbered at or below its predecessor ends the program.
PassResult CALL_Calc_Goal(const PassRow& row, const ParameterTable& pars, const ObservationSet& obs,
                          base::Log& log, const std::vector<std::vector<float>>* sets = nullptr);

}  // namespace scoring
