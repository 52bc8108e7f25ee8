// The files of the Marlo procedure: observation model, best run, behavioural runs, objective weights.
#pragma once
#include <string>
#include <vector>

#include "base/log.h"
#include "base/text_reader.h"

namespace swarm {

inline constexpr const char* kSettingsPath = "Marlo.IN/par_inf.txt";
inline constexpr const char* kObservedPath = "Marlo.IN/observed.txt";
inline constexpr const char* kSeriesListPath = "Marlo.IN/var_file_name.txt";
inline constexpr const char* kCounterPath = "Marlo.IN/trk.txt";
inline constexpr const char* kPreBestPath = "Marlo.IN/pre_best.txt";
inline constexpr const char* kParNamePath = "Par_Name.txt";
inline constexpr const char* kInitialSwarmPath = "Marlo.OUT/par_val.txt";
inline constexpr const char* kCumulativePath = "Marlo.OUT/cumulative_multi_obj.txt";
inline constexpr const char* kGoalOutPath = "model.out";
inline constexpr const char* kModelInputPath = "model.in";
inline constexpr const char* kOutputFolder = "Marlo.OUT/";
inline constexpr const char* kBehaviouralPrefix = "Marlo.OUT/beh_";
/// Observations per variable the readers accept.
inline constexpr int kMaxObservations = 10000;

/// The fields of the observation model the swarm programs keep; variable v is entry v - 1.
struct ObservationModel {
  int No_Observed_Variables = 0;
  int Type_of_Goal_Fn = 0;
  float Behave_Threshold = 0.0f;
  float PMNS = 0.0f;
  std::vector<std::string> Variable_Name;
  std::vector<int> No_Observations;
  std::vector<std::vector<float>> Observed_Values;
};

/// The log lines and the failure text of one program's reading of the observation model.
struct ObservationTexts {
  const char* open_failure;
  const char* heading;         ///< logged before the file is opened
  const char* opened_line;     ///< logged once it is open
  const char* count_line;      ///< "%i": number of variables
  const char* type_line;       ///< "%i" the type, then "%s" its short name where the line shows it
  const char* threshold_line;  ///< "%f"
  const char* power_line;      ///< "%f"
  const char* name_line;       ///< "%s"
  const char* weight_line;
  const char* flow_threshold_line;
  const char* below_line;
  const char* above_line;
  const char* error_line;
  const char* observations_line;  ///< "%i"
  const char* variable_end;       ///< after each variable's rows
  const char* closing;            ///< after the last variable
};

/// Reads a count that must be there, first on its line, and skips the rest of the line
/// ("3      : swarm size"). A line without one ends the program with "<file> line <n>: '<token>'
/// is not a count" or "<file> line <n>: the file ends where a count is due".
void need_count(base::TextReader& in, int& value);

/// Ends the program with "<file>: the file is empty" when `in` holds nothing but white space.
void refuse_empty(base::TextReader& in);

/// Reads the Marlo run counter for a step: its first integer, which must be below the largest
/// int. `missing_failure` is the console text when the counter cannot be opened.
int read_counter_to_step(const char* missing_failure);

/// Ends the program with "Cannot run <name>: it is neither in the project folder nor on PATH"
/// when a command of the runs could not be started, before any run is made.
void need_command(const char* name);

/// Removes the earlier result file `path` (found without regard to case) if it is there, so
/// that what a program writes anew or appends to holds its own output only. Ends the program
/// when it cannot be removed.
void remove_result(const std::string& path);

/// Short name of an objective-function number ("MMSE" .. "MNS"; "none" outside 1..11).
const char* CALL_Fn_Type(int type);

/// Reads Marlo.IN/observed.txt into `model`, echoing to `log`; the line of the eleven
/// coefficients is skipped. Ends the program on a missing file or more than 10000 observations.
void read_observation_model(const ObservationTexts& texts, ObservationModel& model, base::Log& log);

/// Reads `count` series names from Marlo.IN/var_file_name.txt; false when it cannot be opened.
/// A list of fewer names, or a name with a ".." component, ends the program.
bool read_series_names(int count, std::vector<std::string>& names);

/// The current run's series of every variable, as "programbatch.bat" left them.
struct RunSeries {
  std::vector<std::vector<int>> steps;     ///< per variable, per observation
  std::vector<std::vector<float>> values;
};

/// Reads the first No_Observations rows "step value" of "Marlo.OUT/" + name for every variable.
/// Ends the program when a file cannot be opened ("Cannot open input file %s !"), is empty, or
/// holds fewer rows than the variable's observations.
void read_run_series(const std::vector<std::string>& names, const ObservationModel& model, RunSeries& series);

/// Appends one block per variable to "Marlo.OUT/beh_" + name: the number line `number_line`
/// ("%i"), then one row per observation, step, `separator` and value ("%f"). Ends the program
/// when a file cannot be opened for appending ("Cannot open input file %s !").
void append_behavioural_blocks(const std::vector<std::string>& names, const RunSeries& series, int number,
                               const char* number_line, const char* separator);

/// The best run of a search.
struct BestRun {
  float Best_Goal = 0.0f;
  int Global_Best_Sim = 0;   ///< particle (from 1)
  int Global_Best_Iter = 0;  ///< iteration (from 1)
  std::vector<float> Best_Parameters;
  std::vector<std::vector<float>> Best_Simulation;  ///< per variable, per observation
};

/// Takes the current run's series into best.Best_Simulation (the step index of each row is dropped).
void take_best_series(const RunSeries& series, BestRun& best);

/// Writes the best-parameter file, Marlo.IN/pre_best.txt and the best-series file.
/// `label` names the objective in the header line.
void CALL_Write_Best_Sim_Best_Par(const std::string& best_par_path, const std::string& best_sim_path, const char* label,
                                  const std::vector<std::string>& parameter_names, const BestRun& best,
                                  const ObservationModel& model);

/// Where the behavioural runs of a search go.
struct BehaviouralFiles {
  std::string parameter_sets;  ///< appended: one line per behavioural run
  std::string count;           ///< rewritten: "no_behav_sims=    %i"
};

/// Writes the behavioural count file.
void write_behavioural_count(const std::string& path, int count);

/// Records behavioural run k: its parameter set, the count, and one block per variable
/// appended to "Marlo.OUT/beh_" + name from the run's series (read before anything is written).
/// Ends the program when a behavioural series file cannot be opened.
void CALL_Behavoral(const BehaviouralFiles& files, int k, const std::vector<float>& values,
                    const std::vector<std::string>& names, const RunSeries& series, base::Log& log);

/// The objective-weight table: the first rows of Marlo.OUT/cumulative_multi_obj.txt, up to the
/// behavioural count (0 when its file is absent), their averages and inverse averages (0 where
/// no rows were read or an average is 0).
void CALL_OF_Weights(const std::string& table_path, const std::string& count_path);

}  // namespace swarm
