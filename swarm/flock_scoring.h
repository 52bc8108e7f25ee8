// The scorers of the Marlo procedure: the per-run scorers of the two searches and the scorers of
// the validation re-runs, each a row over the scoring library's pass and measure engine.
#pragma once
#include "scoring/goal_pass.h"
#include "scoring/observation_set.h"
#include "scoring/parameter_table.h"

namespace swarm {

/// How a scorer reads Marlo.IN/par_inf.txt (five settings, then the parameters) and, for a
/// validation scorer, the number of sets from the behavioural count file.
struct MarloSettingsReading {
  const char* display_names_path;     ///< "Par_Name.txt", opened first: one token per parameter; nullptr: the settings' names
  const char* display_names_failure;  ///< console text when it cannot be opened
  const char* settings_failure;       ///< console text when the settings cannot be opened
  const char* count_path;             ///< behavioural count file, opened after the settings; nullptr: one run
  const char* count_failure;
  const char* count_line;             ///< log line of the number of sets ("%i")
  const char* setting_lines[5];       ///< log lines of swarm size, iterations, weight ("%f"), seed flag, parameters
  int max_parameters;                 ///< more end the program ("ERROR! NUMBER OF VARIABLES > %i"); 0: not tested
  const char* parameters_heading;     ///< log text before the parameter lines
  const char* closing;                ///< log lines after the parameters
};

/// Reads the settings (and the count) into `pars`; Parameter_Names holds the display names,
/// Par_Names the settings' names. Ends the program with the row's message on a failure.
void CALL_Read_Inf(const MarloSettingsReading& how, scoring::ParameterTable& pars, base::Log& log);

/// The four files of a validation scorer's folder, written after the last set.
struct ValidationFiles {
  const char* best_sim_path;      ///< best set's series; nullptr: no validation files
  const char* best_sim_failure;   ///< console text when it cannot be created
  const char* best_number_path;   ///< " %i\n": the best set's position
  const char* best_par_path;
  const char* best_par_head;      ///< "%s" the goal word, "%i" the best position, "%f" the best goal
  const char* goal_word;          ///< the word after "Goal_type="; nullptr: the objective's (see kValidationWords)
};

/// The validation words of the objective numbers 1..11 (type 7 is "SSRQ").
extern const char* const kValidationWords[11];

/// What one swarm scorer is: its log, its readers, its pass and what follows the pass.
struct FlockScorer {
  const char* log_path;
  const char* banner;  ///< with the four printed capacities
  int banner_values[4];
  MarloSettingsReading settings;
  scoring::ObservationReading observations;
  scoring::PassRow pass;
  const char* scored_line;      ///< log line once the run is scored, or nullptr
  const char* cumulative_path;  ///< a row per run whose multi goal reaches the threshold, or nullptr
  const char* cumulative_row;   ///< that row: the run counter's number, then the eleven values
  ValidationFiles validation;
};

extern const FlockScorer kFlockScoreOne;
extern const FlockScorer kFlockScoreMany;
extern const FlockScorer kFlockScoreRecheckOne;
extern const FlockScorer kFlockScoreRecheckMany;

/// Runs a whole swarm scorer; returns its exit status. A per-run scorer writes model.out only
/// once its run is scored; a validation scorer without a best set ends with failure after its files.
int run_flock_scorer(const FlockScorer& member);

}  // namespace swarm
