/*
 * Defines two flow-separation scorer members and the driver that runs one of them. The driver
 * opens the log, writes the banner title and the capacities, reads the parameter settings and the
 * observations, then passes a copy of the member's pass row to CALL_Calc_Goal with the folder to
 * clear and the set-file pre-check switched on. The two members differ in folders, file names,
 * banner, observation header and run header, and otherwise match: both score through the two-part
 * measures, write a goal row for each run and use the absolute behavioural rule. A pass that ends
 * without a best run ends the program with an error.
 */
#include "flow_separation.h"

#include "base/program.h"
#include "two_part_measures.h"

namespace scoring {
namespace {

// The banner after its first line: the capacities.
constexpr const char* kCapacities =
    "-----------------------------------------\n"
    "Maximum Array dimensions:\n"
    "Max number of simulations=      2,000\n"
    "Max number of parameters=       1000\n"
    "Max number of observed data=    30,000\n"
    "Max number of obs. variables=   1500\n"
    "-----------------------------------------\n"
    "\n";

// Passed to each member's observation reading as its type line; its %i takes an integer.
constexpr const char* kTypeOfGoalFn = "type of goal fn=  %i\n";
constexpr const char* kEndOfObservation = "\n-----------------end of observation----------------------------\n\n";
// Equals the observed-data capacity printed in kCapacities (30,000) and becomes each member's
// max_observations.
constexpr int kMaxObservations = 30000;

// write_goal_head fills %s with the objective's label; with type_line_outside false it writes this
// line only when the type is an objective number.
constexpr const char* kTypeLine = "type_of_goal_fn= %s\n";
constexpr const char* kGoalColumnHead = "Sim_No.   ";
constexpr const char* kGoalColumnTail = "goal_value\n";
// One goal-table row is built from the next three formats. For run 3 with values 0.5 and 12 and
// goal 0.87 it reads "3     " then "  0.5000  12.0000 " then " 0.870000".
constexpr const char* kGoalRowNumber = "%-5i ";
constexpr const char* kGoalRowValue = "%8.4f ";
constexpr const char* kGoalRowGoal = " %f\n";
// Both members use this header for both goal directions, so the header does not change with
// smaller_is_better. Its fields are the label, the run count, Best_Run (reports_behavioural is
// false) and Best_Run_Goal.
constexpr const char* kBestParHead = "Goal_type= %s    No_sims= %i     Best_sim_no= %i    Best_goal = %e\n";
constexpr const char* kBestNumberLine = " %i\n";
// Log line for each behavioural series path. For variable 1 named q.txt in the member's output
// folder it gives "1-    <folder>beh_q.txt".
constexpr const char* kBehaviouralPathLine = "%i-    %s\n";
// A behavioural parameter row is the behavioural count k and then each value of the run's
// parameter set, appended to sets_path.
constexpr const char* kSetsNumber = "%i ";
constexpr const char* kSetsValue = " %f ";
// Written once after the pass, and only when at least one run was behavioural.
constexpr const char* kCountLine = "no_behav_sims=    %i\n";

}  // namespace

// measures stays empty because two_part is set, so CALL_Calc_Goal builds the two-part engine in
// place of the shared one. best_sim_head is false, so best_sim_count is never printed and may be
// nullptr. The empty opening_line and names_heading replace the default behavioural log headings.
const FlowSeparationScorer kScoreOneFlagged = {
    .log_path = "Echo/echo_single_obj_goal_fn.txt",
    .banner_title = "Echo of single_obj_goal_fn\n",
    .cleared_folder = "Orvan.OUT/",
    .inf = {
        .settings_path = "Orvan.IN/par_inf.txt",
        .open_failure = "Cannot open input file Orvan.IN/par_inf.txt",
        .display_names = true,
        .settings_names_as_display = false,
        .first_line = nullptr,
    },
    .observations = {
        .path = "Orvan.IN/observed.txt",
        .open_failure = "Cannot open input file  Orvan.IN/observed.txt",
        .layout_a = true,
        .coef_count = 0,
        .header = "----- Echo of  observed.txt file ------\n",
        .type_line = kTypeOfGoalFn,
        .closing = kEndOfObservation,
        .max_observations = kMaxObservations,
    },
    .pass = {
        .sets = {.source = SetSource::file, .path = "Orvan.IN/par_val.txt",
                 .open_failure = "Cannot open input file Orvan.IN/par_val.txt"},
        .series = {.list_path = "Orvan.IN/var_file_name.txt",
                   .open_failure = "Cannot open input file Orvan.IN/var_file_name.txt",
                   .output_folder = "Orvan.OUT/", .heading = nullptr},
        .series_form = SeriesForm::numbered_blocks,
        .run_header = "----  Some observation and simulation statistics ---- \nSimulation number = %i\nParameter values:\n",
        .best_test = true,
        .log_new_best = false,
        .goal_log_line = nullptr,
        .measures = {},  // the two-part engine scores
        .behavioural = Behavioural::absolute,
        .behavioural_files = {
            .output_folder = "Orvan.OUT/", .file_name_line = kBehaviouralPathLine,
            .opening_line = "", .names_heading = "",
            .sets_path = "Orvan.OUT/single_obj_beh_pars.txt", .sets_number = kSetsNumber, .sets_value = kSetsValue,
            .count_path = "Orvan.OUT/single_obj_no_beh_sims.txt", .count_line = kCountLine,
        },
        .goal_rows = GoalRows::every_run,
        .files = {
            .goal_path = "Orvan.OUT/single_obj_goal.txt",
            .goal_type_line = kTypeLine, .goal_column_head = kGoalColumnHead, .goal_column_tail = kGoalColumnTail,
            .goal_row_number = kGoalRowNumber, .goal_row_value = kGoalRowValue, .goal_row_goal = kGoalRowGoal,
            .best_sim_path = "Orvan.OUT/single_obj_best_sim.txt", .best_sim_count = nullptr, .best_sim_gap = true,
            .best_par_path = "Orvan.OUT/single_obj_best_par.txt",
            .best_par_head_min = kBestParHead, .best_par_head_max = kBestParHead,
            .reports_behavioural = false,
            .best_number_path = "Orvan.OUT/single_obj_best_sim_nr.txt", .best_number_line = kBestNumberLine,
            .last_goal_path = nullptr, .last_goal_line = nullptr,
            .goal_column_name = "  %s ", .goal_display_names = true, .type_line_outside = false,
            .best_sim_head = false,
        },
        .multi = nullptr,
        .two_part = &kTwoPartMeasures,
    },
};

// Same settings as kScoreOneFlagged, with other folders, file names and banner, its own
// observation header, and a shorter header logged before each run.
const FlowSeparationScorer kScoreOneKeltis = {
    .log_path = "Echo/echo_goal_fn.txt",
    .banner_title = "Echo of score_one_keltis\n",
    .cleared_folder = "Keltis.OUT/",
    .inf = {
        .settings_path = "Keltis.IN/par_inf.txt",
        .open_failure = "Cannot open input file Keltis.IN/par_inf.txt",
        .display_names = true,
        .settings_names_as_display = false,
        .first_line = nullptr,
    },
    .observations = {
        .path = "Keltis.IN/observed.txt",
        .open_failure = "Cannot open input file  Keltis.IN/observed.txt",
        .layout_a = true,
        .coef_count = 0,
        .header = "----- Reading observed file ------\n",
        .type_line = kTypeOfGoalFn,
        .closing = kEndOfObservation,
        .max_observations = kMaxObservations,
    },
    .pass = {
        .sets = {.source = SetSource::file, .path = "Keltis.IN/par_val.txt",
                 .open_failure = "Cannot open input file Keltis.IN/par_val.txt"},
        .series = {.list_path = "Keltis.IN/var_file_name.txt",
                   .open_failure = "Cannot open input file Keltis.IN/var_file_name.txt",
                   .output_folder = "Keltis.OUT/", .heading = nullptr},
        .series_form = SeriesForm::numbered_blocks,
        .run_header = "\n----\nsim No.= %i\n",
        .best_test = true,
        .log_new_best = false,
        .goal_log_line = nullptr,
        .measures = {},  // the two-part engine scores
        .behavioural = Behavioural::absolute,
        .behavioural_files = {
            .output_folder = "Keltis.OUT/", .file_name_line = kBehaviouralPathLine,
            .opening_line = "", .names_heading = "",
            .sets_path = "Keltis.OUT/beh_pars.txt", .sets_number = kSetsNumber, .sets_value = kSetsValue,
            .count_path = "Keltis.OUT/no_beh_sims.txt", .count_line = kCountLine,
        },
        .goal_rows = GoalRows::every_run,
        .files = {
            .goal_path = "Keltis.OUT/goal.txt",
            .goal_type_line = kTypeLine, .goal_column_head = kGoalColumnHead, .goal_column_tail = kGoalColumnTail,
            .goal_row_number = kGoalRowNumber, .goal_row_value = kGoalRowValue, .goal_row_goal = kGoalRowGoal,
            .best_sim_path = "Keltis.OUT/best_sim.txt", .best_sim_count = nullptr, .best_sim_gap = true,
            .best_par_path = "Keltis.OUT/best_par.txt",
            .best_par_head_min = kBestParHead, .best_par_head_max = kBestParHead,
            .reports_behavioural = false,
            .best_number_path = "Keltis.OUT/best_sim_nr.txt", .best_number_line = kBestNumberLine,
            .last_goal_path = nullptr, .last_goal_line = nullptr,
            .goal_column_name = "  %s ", .goal_display_names = true, .type_line_outside = false,
            .best_sim_head = false,
        },
        .multi = nullptr,
        .two_part = &kTwoPartMeasures,
    },
};

// The steps run in this order: log, settings, observations, pass. Every reading step can end the
// program before any earlier behavioural file is removed, because the removal happens inside
// CALL_Calc_Goal after its own input checks.
int run_flow_separation_scorer(const FlowSeparationScorer& m) {
  base::Log log;
  // Without a log nothing is read. The program ends here with the path in the message.
  if (!log.open(m.log_path)) base::fail("Cannot open output file %s\n", m.log_path);
  log.put(m.banner_title);
  log.put(kCapacities);
  ParameterTable pars;
  // The settings must be read before the observations and the pass, because the pass sizes its
  // parameter sets from pars.No_Pars and loops over pars.No_Simulations.
  CALL_Read_Inf(m.inf, pars, log);
  refuse_no_runs(m.inf, pars);
  ObservationSet obs;
  CALL_Read_Observations(m.observations, obs, log);

  // The behavioural files of an earlier scoring (every regular file named "beh_...") go once
  // every input is open.
  PassRow pass = m.pass;
  // The member is const, so the folder to clear goes into a local copy of its pass row.
  // CALL_Calc_Goal deletes every "beh_" file there once its inputs are checked.
  pass.cleared_folder = m.cleared_folder;
  // With this set, CALL_Calc_Goal reads all of the set file's rows in a separate reader before
  // deleting anything. A short set file therefore ends the program with the earlier outputs left
  // in place.
  pass.sets_read_first = true;
  const PassResult result = CALL_Calc_Goal(pass, pars, obs, log);
  // The log is closed before the best-run check, so it holds every run's lines even when the
  // program then ends with an error.
  log.close();
  // Best_Run stays 0 when no run passed the best-run test. The two messages tell apart a pass with
  // no simulations and a pass in which runs were scored but none became best.
  if (result.goals.Best_Run == 0) {
    if (pars.No_Simulations <= 0)
      base::fail("!ERROR no simulation became the best: there are no simulations to score\n");
    base::fail("!ERROR no simulation became the best: every goal is undefined or infinite\n");
  }
  // This is reached only when some run became best.
  return 0;
}

}  // namespace scoring
