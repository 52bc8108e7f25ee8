/*
 * Defines the two single-objective scorer rows and the engine that runs them: the settings, the
 * observations and the goal pass are read in that fixed order, and then the log is closed. Both
 * rows share the Orvan settings, series and parameter-set inputs and the observation layout
 * kLayoutB. They differ in their caps, goal-table rows, behavioural handling and output paths.
 * run_single_scorer opens the log and writes the banner before read_and_score, which ends the
 * program if no run became the best.
 */
#include "single_objective.h"

#include "base/program.h"
#include "orvan_inputs.h"

namespace scoring {
namespace {

// The newer observation layout, with the weights line not read (coef_count 0) and up to 10000
// observations per variable; the threshold and end log lines keep their defaults.
constexpr ObservationReading kLayoutB = {
    .path = "Orvan.IN/observed.txt",
    .open_failure = "Cannot open input file  Orvan.IN/observed.txt",
    .layout_a = false,
    .coef_count = 0,
    .header = "----- ECHO of  observed.txt file ------\n",
    .type_line = "type of goal fn=  %i\n",
    .closing = "\n-----------------end of observation----------------------------\n\n",
    .max_observations = 10000,
};

// Shared by both rows: the goal table's type line and column tail, and the per-run goal log line.
constexpr const char* kTypeLine = "type_of_goal_fn= %s\n";
constexpr const char* kGoalColumn = "goal_value\n";
constexpr const char* kGoalLine = "goal= %f\n";

// The run header of kScoreOneKept; kScoreOnePlain writes the same text with two leading blank
// lines.
constexpr const char* kRunHeader =
    "----  Some observation and simulation statistics ---- \nSimulation number = %i\nParameter values:\n";

}  // namespace

// Keeps only behavioural runs: the behavioural test is absolute, goal rows are written only for
// behavioural runs, each new best is logged, and measures are capped at 10000.
const SingleScorer kScoreOneKept = {
    .log_path = "ECHO/ECHO_score_one_kept.txt",
    .banner = "ECHO of single_obj_beh_goal_fn.exe\n"
              "Max size of arrays:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-------------------------------------\n\n",
    .banner_values = {1000, 1000, 10000, 301},
    .done_line = "score_one_kept     ......done\n",
    .inf = kOrvanSettingsWithDisplayNames,
    .observations = kLayoutB,
    .pass = {
        .sets = kOrvanSets, .series = kOrvanSeries, .series_form = SeriesForm::numbered_blocks,
        .run_header = kRunHeader, .best_test = true, .log_new_best = true, .goal_log_line = kGoalLine,
        .measures = {.cap = 10000.0f, .ssqr_cap = 10000.0f, .single_goal = false, .degenerate_guards = false,
                     .smse_split_line = SmseSplitLine::parts_and_goal, .print_slope = true, .logs = kKeptLogs},
        .behavioural = Behavioural::absolute,
        .behavioural_files = kOrvanBehaviouralFiles,
        .goal_rows = GoalRows::behavioural_runs,
        .files = {
            .goal_path = "Orvan.OUT/single_obj_beh/single_obj_beh_goal.txt",
            .goal_type_line = kTypeLine, .goal_column_head = "Sim_Nr ", .goal_column_tail = kGoalColumn,
            .goal_row_number = "%i     ", .goal_row_value = "   %8.4f ", .goal_row_goal = " %-8.4f\n",
            .best_sim_path = "Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt",
            .best_sim_count = "number_of_beh_sims= %i\n", .best_sim_gap = false,
            .best_par_path = "Orvan.OUT/single_obj_beh/single_obj_beh_best_par.txt",
            .best_par_head_min = "Goal_type= %s   No_total_sims= %i  No_beh_sims= %i       Best_goal = %f\n",
            .best_par_head_max = "Goal_type= %s    No_total_sims= %i   No_beh_sims= %i        Best_goal = %f\n",
            .reports_behavioural = true,
            .best_number_path = nullptr, .best_number_line = nullptr, .last_goal_path = nullptr, .last_goal_line = nullptr,
        },
    },
};

// Scores without a behavioural test: every run gets a goal row, the best-simulation file records
// the best run's number, and measures are capped at 100000, ten times the kept row's cap.
const SingleScorer kScoreOnePlain = {
    .log_path = "ECHO/ECHO_score_one_plain.txt",
    .banner = "ECHO of single_obj_goal_fn.exe\n"
              "-----------------------------------------\n"
              "Array size:\n"
              "Max no. simulations= %i\n"
              "Max no. parameters= %i\n"
              "Max no. observation= %i\n"
              "Max no. observed variables= %i\n"
              "-----------------------------------------\n"
              "\n",
    .banner_values = {1000, 1000, 10000, 300},
    .done_line = "score_one_plain      ......done\n",
    .inf = kOrvanSettingsWithDisplayNames,
    .observations = kLayoutB,
    .pass = {
        .sets = kOrvanSets, .series = kOrvanSeries, .series_form = SeriesForm::numbered_blocks,
        .run_header = "\n\n----  Some observation and simulation statistics ---- \nSimulation number = %i\nParameter values:\n",
        .best_test = true, .log_new_best = false, .goal_log_line = kGoalLine,
        .measures = {.cap = 100000.0f, .ssqr_cap = 100000.0f, .single_goal = false, .degenerate_guards = false,
                     .smse_split_line = SmseSplitLine::weighted_and_goal, .print_slope = false, .logs = kPlainLogs},
        .behavioural = Behavioural::none,
        .behavioural_files = kOrvanBehaviouralFiles,
        .goal_rows = GoalRows::every_run,
        .files = {
            .goal_path = "Orvan.OUT/single_obj/single_obj_goal.txt",
            .goal_type_line = kTypeLine, .goal_column_head = "Sim_No.   ", .goal_column_tail = kGoalColumn,
            .goal_row_number = "%-5i ", .goal_row_value = "%8.4f ", .goal_row_goal = " %f\n",
            .best_sim_path = "Orvan.OUT/single_obj/single_obj_best_sim.txt",
            .best_sim_count = "best_sim_number= %i\n", .best_sim_gap = true,
            .best_par_path = "Orvan.OUT/single_obj/single_obj_best_par.txt",
            .best_par_head_min = "Goal_type= %s    No_sims= %i     Best_sim_no= %i    Best_goal = %f\n",
            .best_par_head_max = "Goal_type= %s    No_sims= %i     Best_sim_no= %i    Best_goal = %f\n",
            .reports_behavioural = false,
            .best_number_path = nullptr, .best_number_line = nullptr, .last_goal_path = nullptr, .last_goal_line = nullptr,
        },
    },
};

PassResult read_and_score(const InfReading& inf, const ObservationReading& observations, const PassRow& pass,
                          base::Log& log) {
  ParameterTable pars;
  CALL_Read_Inf(inf, pars, log);
  refuse_no_runs(inf, pars);
  ObservationSet obs;
  CALL_Read_Observations(observations, obs, log);
  PassRow row = pass;
  // The row is copied because the shared member row is const and this flag must be set for every
  // scorer.
  row.sets_read_first = true;  // every input read before the first result file is touched
  PassResult result = CALL_Calc_Goal(row, pars, obs, log);
  // Closing here finishes the echo before either failure below ends the program.
  log.close();
  // A Best_Run of 0 means no run became the best; the messages tell an empty pass apart from one
  // whose every goal was undefined or infinite.
  if (result.goals.Best_Run == 0) {
    if (pars.No_Simulations <= 0)
      base::fail("!ERROR no simulation became the best: there are no simulations to score\n");
    base::fail("!ERROR no simulation became the best: every goal is undefined or infinite\n");
  }
  return result;
}

// The pass result is dropped; only failures inside read_and_score change the outcome, and a normal
// return prints the done line and gives status 0.
int run_single_scorer(const SingleScorer& m) {
  base::Log log;
  if (!log.open(m.log_path)) base::fail("Cannot open output file %s\n", m.log_path);
  // The banner takes exactly four integers; for example, kScoreOnePlain prints 1000, 1000, 10000
  // and 300 as its capacities.
  log.printf(m.banner, m.banner_values[0], m.banner_values[1], m.banner_values[2], m.banner_values[3]);
  read_and_score(m.inf, m.observations, m.pass, log);
  base::say("%s", m.done_line);
  return 0;
}

}  // namespace scoring
