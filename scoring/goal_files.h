// What a scoring pass keeps (the current and best run's series, parameter sets, goals,
// behavioural runs) and the goal, best-run, best-parameter and behavioural files written from it.
#pragma once
#include <string>
#include <vector>

#include "base/log.h"
#include "base/out_file.h"
#include "observation_set.h"
#include "parameter_table.h"

namespace scoring {

/// Simulated series of the current and the best run, per variable and observation (from 0).
struct SimulationMatrix {
  std::vector<std::vector<int>> Sim;                ///< step numbers of the current block
  std::vector<std::vector<float>> Simulated_Values; ///< the current run's values
  std::vector<std::vector<float>> Best_Simulation;  ///< the best run's values
  std::vector<std::string> Names;                   ///< series file names of the name list

  /// Sizes the tables for the observations of `obs`, all values 0.
  void size_for(const ObservationSet& obs);
};

/// Parameter sets and goals of the current, best and behavioural runs.
struct GoalTable {
  int Nr_Beh_Sims = 0;
  std::vector<float> Par_Values;       ///< the current run's parameter set
  std::vector<float> Best_Parameters;  ///< the best run's parameter set
  std::vector<std::vector<float>> Beh_Par_Values;
  std::vector<float> Beh_Goals;
  float Best_Goal = 0.0f;     ///< best goal as the best-run test compares it
  int Best_Run = 0;           ///< run index (from 1) of the best run; 0 while there is none
  double Best_Run_Goal = 0.0; ///< the best run's goal, with its sign

  /// Sizes the parameter sets for `pars` parameters, all values 0.
  void size_for(int pars);
};

/// Keeps the current run as the best: its series and its parameter set. Writes the log line
/// "----- CALL_Write_Best_Sim_Best_Par ------\n\n" when `log` is given.
void CALL_Write_Best_Sim_Best_Par(SimulationMatrix& sims, GoalTable& goals, base::Log* log);

/// Where and how a scorer records behavioural runs.
struct BehaviouralFiles {
  const char* output_folder;   ///< "Orvan.OUT/": the behavioural series files are <folder>beh_<name>
  const char* file_name_line;  ///< log line per variable with its number and path
  const char* opening_line = "------- Call_Behavioral-------------------\n";  ///< log line first
  const char* names_heading = "------- Behavioral file name\n";  ///< log line before the paths
  const char* sets_path = nullptr;   ///< behavioural parameter file, appended: the count, then each value
  const char* sets_number = nullptr; ///< its row's first column ("%i ")
  const char* sets_value = nullptr;  ///< each parameter value (" %f ")
  const char* count_path = nullptr;  ///< behavioural count file, written once the pass is through
  const char* count_line = nullptr;  ///< its one line, with the count
};

/// Records the current run as behavioural run k (from 1) with its goal and appends its
/// series to the behavioural series files. Ends the program when one cannot be opened.
/// Writes the behavioural count file (when the files have one) with the count of a whole pass;
/// nothing when no run was behavioural, so a pass that fails or keeps no run leaves it as it was.
void write_behavioural_count(const BehaviouralFiles& files, int k);

void CALL_Behavoral(int k, int s, float goal, const BehaviouralFiles& files, const ObservationSet& obs,
                    const SimulationMatrix& sims, GoalTable& goals, base::Log& log);

/// Paths and texts of the files written from a pass's results. A path of nullptr is not written.
struct ResultFiles {
  const char* goal_path;          ///< goal table
  const char* goal_type_line;     ///< its type line, "%s" the objective's label
  const char* goal_column_head;   ///< first column heading
  const char* goal_column_tail;   ///< heading after the parameter names
  const char* goal_row_number;    ///< first column of a row
  const char* goal_row_value;     ///< each parameter value of a row
  const char* goal_row_goal;      ///< the goal ending a row
  const char* best_sim_path;      ///< best-run series
  const char* best_sim_count;     ///< its second line (one count)
  bool best_sim_gap;              ///< one more empty line before each variable
  const char* best_par_path;      ///< best parameters
  const char* best_par_head_min;  ///< their header where the smaller goal is better
  const char* best_par_head_max;  ///< their header where the larger goal is better
  bool reports_behavioural;       ///< the count in those headers: behavioural count, else best run index
  const char* best_number_path;   ///< best run's index, with best_number_line (" %i\n")
  const char* best_number_line;
  const char* last_goal_path;     ///< the goal of the last run scored (a per-run scorer's model.out)
  const char* last_goal_line;     ///< with one %f
  const char* goal_column_name = "  %s ";  ///< each parameter name in the goal table's column header
  bool goal_display_names = false;  ///< the column header names the display names, not the settings names
  bool type_line_outside = true;    ///< the type line also for a number outside 1..11 (labelled "MNS")
  bool best_sim_head = true;        ///< the best-run series opens with the run count, best_sim_count, an empty line
  const char* const* goal_type_labels = nullptr;  ///< words of the type line for 1..11 in place of the labels
  const char* best_sim_selected_line = nullptr;   ///< a head line of the best-run series after best_sim_count
                                                  ///< with the count of selected runs (Nr_Beh_Sims), or nullptr
};

/// Creates a file for writing; ends the program when it cannot be created.
void open_output(base::OutFile& out, const std::string& path);

/// Goal table header: counts, type line, column header.
void write_goal_head(base::OutFile& out, const ResultFiles& files, const ParameterTable& pars,
                     int rows, int type);
/// Goal table row start: the first column and the parameter values.
void write_goal_row_start(base::OutFile& out, const ResultFiles& files, int number,
                          const std::vector<float>& values);
/// Goal table row end: the goal.
void write_goal_row_end(base::OutFile& out, const ResultFiles& files, double goal);
/// Best-run series file, when the files name one.
void write_best_sim(const ResultFiles& files, int runs, const ObservationSet& obs,
                    const SimulationMatrix& sims, const GoalTable& goals);
/// Best-parameter file, when the files name one.
void write_best_par(const ResultFiles& files, int type, int runs, const ParameterTable& pars,
                    const GoalTable& goals);
/// Lines 2 on of a best-parameter file: the table with `names` beside each fitted value and range,
/// the values on one line, and the settings names with the values.
void write_best_par_table(base::OutFile& out, const std::vector<std::string>& names, const ParameterTable& pars,
                          const GoalTable& goals);
/// Best-run number and last-goal files, when the files name them.
void write_best_number(const ResultFiles& files, const GoalTable& goals);
void write_last_goal(const ResultFiles& files, double goal);

}  // namespace scoring
