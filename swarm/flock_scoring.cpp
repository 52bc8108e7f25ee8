/*
 * Builds the scorer settings as tables of designated initializers and runs them through one shared
 * driver, run_flock_scorer. The driver opens the echo log, prints the banner, reads the parameter
 * settings with CALL_Read_Inf and then the observations, scores with CALL_Calc_Goal and finishes
 * with whichever optional outputs the table enables. Per-run scorers (kFlockScoreOne,
 * kFlockScoreMany) score the current run and write model.out; kFlockScoreMany also reads the run
 * counter and may append a cumulative row. Recheck scorers read stored parameter sets and a
 * simulation count, write a goal table, and then write the best-simulation, best-number and
 * best-parameter files. A null pointer in a table turns its step off.
 */
#include "flock_scoring.h"

#include <string>

#include "base/program.h"
#include "base/text_reader.h"
#include "output.h"
#include "sampling/parameter_files.h"
#include "scoring/measures.h"
#include "scoring/multi_goal.h"
#include "scoring/multi_objective.h"
#include "scoring/objectives.h"
#include "swarm_files.h"

namespace swarm {

// Goal-type labels in measure order. write_validation_files picks one with measure_of(type) - 1,
// and validation_goal_table passes the array as goal_type_labels, so the order must follow the
// scoring measure numbering 1..11.
const char* const kValidationWords[11] = {"MMSE", "SMSE", "R2",    "Chi2", "NS",  "bR2",
                                          "SSRQ", "PBIAS", "KGE", "RSR",  "MNS"};

namespace {

using scoring::BestParCounts;
using scoring::Behavioural;
using scoring::GoalRows;
using scoring::MultiSelection;
using scoring::SeriesForm;
using scoring::SetSource;
using scoring::SmseSplitLine;

// As the log of score_one_kept, with five blanks in the line of a variable under SSQR.
const scoring::MeasureLog kRecheckOneLogs[11] = {
    scoring::kKeptLogs[0], scoring::kKeptLogs[1], scoring::kKeptLogs[2], scoring::kKeptLogs[3],
    scoring::kKeptLogs[4], scoring::kKeptLogs[5],
    {.header = " ...... \n ...... goal SSQR\n", .whole = "var=%4i     partial_goal=%12f\n", .split = "",
     .result = "SSQR= %f\n", .closing = ""},
    scoring::kKeptLogs[7], scoring::kKeptLogs[8], scoring::kKeptLogs[9], scoring::kKeptLogs[10],
};

// Log formats for the five settings values, in the order CALL_Read_Inf reads them: swarm size,
// iterations, weight, use_pre_best and parameter count. Only the third takes a float.
constexpr const char* kRunSettingLines[5] = {"no_simulations=  %i\n", "no_iterations=  %i\n", "weight=  %f\n",
                                             "use_pre_best=  %i\n", "no_parameters=  %i\n"};
// The same formats as kRunSettingLines except for the label of the first line; the recheck scorers
// use these.
constexpr const char* kRecheckSettingLines[5] = {"no of simulations=  %i\n", "no_iterations=  %i\n", "weight=  %f\n",
                                                 "use_pre_best=  %i\n", "no_parameters=  %i\n"};
// Closes the parameter table in the log for the per-run scorers; the recheck scorers print no
// table heading and pass an empty closing.
constexpr const char* kParameterTableEnd = "\n---------------------------------------------\n\n";

constexpr const char* kObservationHeader = "----- Reading observed file ------\n";
constexpr const char* kObservationClosing = "\n-----------------end of observation----------------------------\n\n";
// Replaces the plain newline after each variable's observations in the recheck scorers' logs.
constexpr const char* kVariableEndRecheck = "------ end of observation file\n";

// The per-run scorers read the series list and take the simulated series from kOutputFolder, in
// the current_run form.
constexpr scoring::SeriesListReading kRunSeries = {
    .list_path = kSeriesListPath,
    .open_failure = "Cannot open input file Marlo.IN/var_file_name.txt",
    .output_folder = kOutputFolder,
    .heading = nullptr,
};
// The same series list, read under kBehaviouralPrefix; the recheck scorers pair it with the
// numbered_blocks form, one block per stored parameter set.
constexpr scoring::SeriesListReading kBehaviouralSeries = {
    .list_path = kSeriesListPath,
    .open_failure = "Cannot open input file Marlo.IN/var_file_name.txt",
    .output_folder = kBehaviouralPrefix,
    .heading = nullptr,
};

// With no source of sets, the pass scores only the run that has just finished, and No_Simulations
// keeps the default of 1 set in CALL_Read_Inf.
constexpr scoring::SetReading kNoSets = {.source = SetSource::none, .path = nullptr, .open_failure = nullptr};

// A per-run scorer's pass writes model.out and nothing else.
constexpr scoring::ResultFiles kModelOut = {
    .goal_path = nullptr, .goal_type_line = nullptr, .goal_column_head = nullptr, .goal_column_tail = nullptr,
    .goal_row_number = nullptr, .goal_row_value = nullptr, .goal_row_goal = nullptr,
    .best_sim_path = nullptr, .best_sim_count = nullptr, .best_sim_gap = false,
    .best_par_path = nullptr, .best_par_head_min = nullptr, .best_par_head_max = nullptr, .reports_behavioural = false,
    .best_number_path = nullptr, .best_number_line = nullptr,
    .last_goal_path = kGoalOutPath, .last_goal_line = "%f\n",
};

// The validation goal table; its best files are written after the pass (ValidationFiles).
constexpr scoring::ResultFiles validation_goal_table(const char* path, const char* type_line, const char* row_goal) {
  // Turns on only the goal table. last_goal_path is null, so a recheck pass writes no model.out,
  // and the best files are left to write_validation_files. Each row is the run number ("%-5i "),
  // then the values ("%12.6f"), then row_goal.
  return {
      .goal_path = path, .goal_type_line = type_line, .goal_column_head = "Sim_No.   ",
      .goal_column_tail = "goal_value\n", .goal_row_number = "%-5i ", .goal_row_value = "%12.6f",
      .goal_row_goal = row_goal,
      .best_sim_path = nullptr, .best_sim_count = nullptr, .best_sim_gap = false,
      .best_par_path = nullptr, .best_par_head_min = nullptr, .best_par_head_max = nullptr,
      .reports_behavioural = false, .best_number_path = nullptr, .best_number_line = nullptr,
      .last_goal_path = nullptr, .last_goal_line = nullptr,
      .goal_column_name = "  %s ", .goal_display_names = false, .type_line_outside = false,
      .best_sim_head = false, .goal_type_labels = kValidationWords,
  };
}

// Paired with Behavioural::none, so no behavioural file names are written.
constexpr scoring::BehaviouralFiles kNoBehaviouralFiles = {.output_folder = kOutputFolder, .file_name_line = ""};

// All eleven measures and their multi goal, without weight table or best-parameter file.
constexpr scoring::MultiGoal kRunMultiGoal = {
    .weights_path = nullptr, .pass_heading = nullptr, .goal_line = "multi_goal= %f\n",
    .selection = MultiSelection::counted,  // a run whose M reaches the threshold gets its cumulative row
    .best_par_path = nullptr, .best_par_head = nullptr, .best_par_counts = BestParCounts::runs,
};
// The empty goal_line logs no multi goal per set. The goal is logged through goal_log_line and
// goal_console_line of the recheck-many pass instead.
constexpr scoring::MultiGoal kRecheckMultiGoal = {
    .weights_path = nullptr, .pass_heading = nullptr, .goal_line = "",
    .selection = MultiSelection::counted,  // selects nothing recorded
    .best_par_path = nullptr, .best_par_head = nullptr, .best_par_counts = BestParCounts::runs,
};

// Logged after the pass, only by the per-run scorers; both recheck scorers set scored_line to
// null.
constexpr const char* kScoredLine =
    "**** contributions from below and above the threshold for each variable to objective function\n";

// A null best_sim_path makes run_flock_scorer skip write_validation_files and the check on
// Best_Run.
constexpr ValidationFiles kNoValidation = {
    .best_sim_path = nullptr, .best_sim_failure = nullptr, .best_number_path = nullptr,
    .best_par_path = nullptr, .best_par_head = nullptr, .goal_word = nullptr,
};

}  // namespace

// Scores one run with a single measure. It keeps at most 100 parameters and reads no objective
// coefficients. The pass has no multi goal and no cumulative file, and its only output besides the
// log is the last goal in model.out.
const FlockScorer kFlockScoreOne = {
    .log_path = "ECHO/ECHO_flock_score_one.txt",
    .banner = "ECHO of flock_score_one\n"
              "Maximum Array dimensions:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-----------------------------------------\n"
              "\n",
    .banner_values = {10001, 101, 10001, 101},
    .settings = {
        .display_names_path = kParNamePath, .display_names_failure = "Cannot open input file Par_Name.txt\n",
        .settings_failure = "Cannot open input file Marlo.IN/par_inf.txt\n",
        .count_path = nullptr, .count_failure = nullptr, .count_line = nullptr,
        .setting_lines = {kRunSettingLines[0], kRunSettingLines[1], kRunSettingLines[2], kRunSettingLines[3],
                          kRunSettingLines[4]},
        .max_parameters = 100, .parameters_heading = "\n", .closing = kParameterTableEnd,
    },
    .observations = {
        .path = kObservedPath, .open_failure = "Cannot open input file  Marlo.IN/observed.txt",
        .layout_a = false, .coef_count = 0, .header = kObservationHeader, .type_line = "obj fn type=  %i\n",
        .closing = kObservationClosing, .max_observations = kMaxObservations,
        .threshold_line = "objective fn threshold=  %f\n", .coef_end = "", .variable_end = "\n",
    },
    .pass = {
        .sets = kNoSets, .series = kRunSeries, .series_form = SeriesForm::current_run, .run_header = "",
        .best_test = false, .log_new_best = false, .goal_log_line = nullptr,
        // The goal in single precision at every step.
        .measures = {.cap = 100000.0f, .ssqr_cap = 100000.0f, .single_goal = true, .degenerate_guards = false,
                     .smse_split_line = SmseSplitLine::weighted_and_goal, .print_slope = false,
                     .logs = scoring::kPlainLogs},
        .behavioural = Behavioural::none, .behavioural_files = kNoBehaviouralFiles, .goal_rows = GoalRows::none,
        .files = kModelOut, .multi = nullptr, .two_part = nullptr,
        .objective_goal_line = nullptr, .goal_console_line = nullptr,
        .required_input = kModelInputPath, .required_input_failure = "Cannot open input file model.in",
    },
    .scored_line = kScoredLine,
    .cumulative_path = nullptr, .cumulative_row = nullptr,
    .validation = kNoValidation,
};

// Per-run scorer with 11 objective coefficients and kRunMultiGoal. Because cumulative_path is set,
// run_flock_scorer reads the run counter, and it appends a row when the pass counts the run.
// cumulative_row holds one int and eleven floats, matching the arguments of append_cumulative.
const FlockScorer kFlockScoreMany = {
    .log_path = "ECHO/ECHO_flock_score_many.txt",
    .banner = "ECHO of flock_score_many.exe\n"
              "Maximum Array dimensions:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-----------------------------------------\n"
              "\n",
    .banner_values = {10000, 1000, 10000, 300},
    .settings = {
        .display_names_path = kParNamePath, .display_names_failure = "Cannot open input file Par_Name.txt\n",
        .settings_failure = "Cannot open input file Marlo.IN/par_inf.txt\n",
        .count_path = nullptr, .count_failure = nullptr, .count_line = nullptr,
        .setting_lines = {kRunSettingLines[0], kRunSettingLines[1], kRunSettingLines[2], kRunSettingLines[3],
                          kRunSettingLines[4]},
        .max_parameters = 1000, .parameters_heading = "\n", .closing = kParameterTableEnd,
    },
    .observations = {
        .path = kObservedPath, .open_failure = "Cannot open input file  Marlo.IN/observed.txt",
        .layout_a = false, .coef_count = 11, .header = kObservationHeader, .type_line = "obj fn type=  %i\n",
        .closing = kObservationClosing, .max_observations = kMaxObservations,
        .threshold_line = "objective fn threshold=  %f\n", .coef_end = "", .variable_end = "\n",
    },
    .pass = {
        .sets = kNoSets, .series = kRunSeries, .series_form = SeriesForm::current_run, .run_header = "",
        .best_test = false, .log_new_best = false, .goal_log_line = nullptr,
        .measures = {.cap = 100000.0f, .ssqr_cap = 100000.0f, .single_goal = true, .degenerate_guards = false,
                     .smse_split_line = SmseSplitLine::weighted_and_sum, .print_slope = false,
                     .logs = scoring::kManyKeptLogs},
        .behavioural = Behavioural::none, .behavioural_files = kNoBehaviouralFiles, .goal_rows = GoalRows::none,
        .files = kModelOut, .multi = &kRunMultiGoal, .two_part = nullptr,
        .objective_goal_line = nullptr, .goal_console_line = "multi_goal= %f\n",
        .required_input = kModelInputPath, .required_input_failure = "Cannot open input file model.in",
    },
    .scored_line = kScoredLine,
    .cumulative_path = kCumulativePath,
    .cumulative_row = "%i   %f  %f  %f  %f  %f  %f  %f  %f  %f  %f %f\n",
    .validation = kNoValidation,
};

// Rescores the stored behavioural parameter sets of the single-objective search. The number of
// sets comes from the count file. max_parameters is 0, so there is no parameter limit. Each set
// gets a goal-table row, and the validation files name the goal by its measure label.
const FlockScorer kFlockScoreRecheckOne = {
    .log_path = "ECHO/ECHO_flock_score_recheck_one.txt",
    .banner = "ECHO of Marlo_Valid_goal_fn.exe\n"
              "-----------------------------------------\n"
              "Maximum Array dimensions:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-----------------------------------------\n"
              "\n",
    .banner_values = {10001, 101, 10001, 101},
    .settings = {
        .display_names_path = nullptr, .display_names_failure = nullptr,
        .settings_failure = "Cannot open input file Marlo.IN/par_inf.txt\n",
        .count_path = "Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt",
        .count_failure = "Cannot open input file Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt\n",
        .count_line = "Number of simulations= %i\n",
        .setting_lines = {kRecheckSettingLines[0], kRecheckSettingLines[1], kRecheckSettingLines[2],
                          kRecheckSettingLines[3], kRecheckSettingLines[4]},
        .max_parameters = 0, .parameters_heading = "", .closing = "",
    },
    .observations = {
        .path = kObservedPath, .open_failure = "Cannot open input file  Marlo.IN/observed.txt\n",
        .layout_a = false, .coef_count = 0, .header = kObservationHeader, .type_line = "obj fn type=  %i\n",
        .closing = kObservationClosing, .max_observations = kMaxObservations,
        .threshold_line = "behavioral threshold=  %f\n", .coef_end = "", .variable_end = kVariableEndRecheck,
    },
    .pass = {
        .sets = {.source = SetSource::file, .path = "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt",
                 .open_failure = "Cannot open input file Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt\n",
                 .values_logged = false},
        .series = kBehaviouralSeries, .series_form = SeriesForm::numbered_blocks, .run_header = "",
        .best_test = true, .log_new_best = false, .goal_log_line = nullptr,
        // The goal in double precision; the slope of variable 1 printed while set 1 is scored.
        .measures = {.cap = 100000.0f, .ssqr_cap = 100000.0f, .single_goal = false, .degenerate_guards = false,
                     .smse_split_line = SmseSplitLine::parts_and_goal, .print_slope = true,
                     .logs = kRecheckOneLogs},
        .behavioural = Behavioural::none, .behavioural_files = kNoBehaviouralFiles,
        .goal_rows = GoalRows::every_run,
        .files = validation_goal_table("Marlo.OUT/Single_Obj/Validation/goal.txt", "type_of_goal_fn=  %s\n",
                                       "     %f \n"),
        .multi = nullptr, .two_part = nullptr,
        .objective_goal_line = nullptr, .goal_console_line = "%f\n",
        .required_input = nullptr, .required_input_failure = nullptr,
    },
    .scored_line = nullptr,
    .cumulative_path = nullptr, .cumulative_row = nullptr,
    .validation = {
        .best_sim_path = "Marlo.OUT/Single_Obj/Validation/best_sim.txt",
        .best_sim_failure = "Cannot open output file Marlo.OUT/Single_Obj/Validation/best_sim.txt\n",
        .best_number_path = "Marlo.OUT/Single_Obj/Validation/best_sim_nr.txt",
        .best_par_path = "Marlo.OUT/Single_Obj/Validation/best_par.txt",
        .best_par_head = "Goal_type= %s    Best_sim_no= %i    Best_goal = %f\n",
        .goal_word = nullptr,
    },
};

// Multi-objective counterpart of kFlockScoreRecheckOne. Its goal_word "multiple" takes the place
// of the measure label in best_par.txt, and its goal table has no type line.
const FlockScorer kFlockScoreRecheckMany = {
    .log_path = "ECHO/ECHO_flock_score_recheck_many.txt",
    .banner = "ECHO of Marlo_Valid_goal_fn.exe\n"
              "Max size of arrays:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-------------------------------------\n"
              "\n",
    .banner_values = {10000, 100, 10000, 101},
    .settings = {
        .display_names_path = nullptr, .display_names_failure = nullptr,
        .settings_failure = "Cannot open input file Marlo.IN/par_inf.txt",
        .count_path = "Marlo.OUT/Multi_Obj/Multi_Obj_no_beh_sims.txt",
        .count_failure = "Cannot open input file Marlo.OUT/Multi_Obj/Multi_Obj_no_beh_sims.txt",
        .count_line = "Number of simulations= %i\n",
        .setting_lines = {kRecheckSettingLines[0], kRecheckSettingLines[1], kRecheckSettingLines[2],
                          kRecheckSettingLines[3], kRecheckSettingLines[4]},
        .max_parameters = 0, .parameters_heading = "", .closing = "",
    },
    .observations = {
        .path = kObservedPath, .open_failure = "Cannot open input file  Marlo.IN/observed.txt",
        .layout_a = false, .coef_count = 11, .header = kObservationHeader, .type_line = "obj fn type=  %i\n",
        .closing = kObservationClosing, .max_observations = kMaxObservations,
        .threshold_line = "behavioral threshold=  %f\n", .coef_end = "", .variable_end = kVariableEndRecheck,
    },
    .pass = {
        .sets = {.source = SetSource::file, .path = "Marlo.OUT/Multi_Obj/Multi_Obj_beh_pars.txt",
                 .open_failure = "Cannot open input file Marlo.OUT/Multi_Obj/Multi_Obj_beh_pars.txt",
                 .values_logged = false},
        .series = kBehaviouralSeries, .series_form = SeriesForm::numbered_blocks, .run_header = "",
        .best_test = true, .log_new_best = false, .goal_log_line = "goal= %f\n",
        .measures = {.cap = 100000.0f, .ssqr_cap = 100000.0f, .single_goal = true, .degenerate_guards = false,
                     .smse_split_line = SmseSplitLine::weighted_and_sum, .print_slope = false,
                     .logs = scoring::kManyKeptLogs},
        .behavioural = Behavioural::none, .behavioural_files = kNoBehaviouralFiles,
        .goal_rows = GoalRows::every_run,
        .files = validation_goal_table("Marlo.OUT/Multi_Obj/Validation/goal.txt", "", "  %f\n"),  // no type line
        .multi = &kRecheckMultiGoal, .two_part = nullptr,
        .objective_goal_line = nullptr, .goal_console_line = "goal= %f\n",
        .required_input = nullptr, .required_input_failure = nullptr,
    },
    .scored_line = nullptr,
    .cumulative_path = nullptr, .cumulative_row = nullptr,
    .validation = {
        .best_sim_path = "Marlo.OUT/Multi_Obj/Validation/best_sim.txt",
        .best_sim_failure = "Cannot open input file fopen best_sim\n",
        .best_number_path = "Marlo.OUT/Multi_Obj/Validation/best_sim_nr.txt",
        .best_par_path = "Marlo.OUT/Multi_Obj/Validation/best_par.txt",
        .best_par_head = "Goal_type= %s    Best_sim_no= %i    Best_goal = %f\n",
        .goal_word = "multiple",
    },
};

// Fills the parameter table from the settings file and echoes each value to the log. The parameter
// names come from the display-names file when that path is set, and from the settings entries
// otherwise.
void CALL_Read_Inf(const MarloSettingsReading& how, scoring::ParameterTable& pars, base::Log& log) {
  base::TextReader names;
  if (how.display_names_path && !names.open(how.display_names_path)) base::fail("%s", how.display_names_failure);
  base::TextReader settings;
  if (!settings.open(kSettingsPath)) base::fail("%s", how.settings_failure);
  refuse_empty(settings);
  // One simulation by default, which is what a per-run scorer scores; only a scorer with a count
  // path replaces it.
  pars.No_Simulations = 1;
  if (how.count_path) {
    base::TextReader count;
    if (!count.open(how.count_path)) base::fail("%s", how.count_failure);
    std::string label;
    pars.No_Simulations = 0;
    // The count file's first word is a label and is discarded; the count follows it.
    count.read_word(label);
    count.read_int(pars.No_Simulations);
    log.printf(how.count_line, pars.No_Simulations);
  }

  // Five values, each first on its line; only the parameter count is kept.
  int swarm_size = 0, iterations = 0, use_pre_best = 0;
  float weight = 0.0f;
  settings.read_count(swarm_size);
  log.printf(how.setting_lines[0], swarm_size);
  settings.read_count(iterations);
  log.printf(how.setting_lines[1], iterations);
  // The weight is read with need_float, and skip_line then moves past the rest of its line so the
  // next count starts on its own line.
  settings.need_float(weight);
  settings.skip_line();
  log.printf(how.setting_lines[2], weight);
  settings.read_count(use_pre_best);
  log.printf(how.setting_lines[3], use_pre_best);
  settings.read_count(pars.No_Pars);
  log.printf(how.setting_lines[4], pars.No_Pars);
  // Applies only when max_parameters is positive. The message prints the limit plus one, so with
  // 100 a count of 101 fails with "> 101".
  if (how.max_parameters > 0 && pars.No_Pars > how.max_parameters)
    base::fail("ERROR! NUMBER OF VARIABLES > %i\n", how.max_parameters + 1);

  // The tables grow entry by entry: a count beyond what the file holds ends at its end.
  const size_t count = pars.No_Pars > 0 ? static_cast<size_t>(pars.No_Pars) : 0;
  // The tables are cleared so that entries from an earlier fill are not kept; each loop step then
  // adds one entry to each table.
  pars.Parameter_Names.clear();
  pars.Par_Names.clear();
  pars.Min_Max.clear();
  log.put(how.parameters_heading);
  for (size_t p = 0; p < count; ++p) {
    settings.skip_space();
    // Fails as soon as the settings file runs out. For example, No_Pars 5 with three entries stops
    // at the fourth step and names the count 5.
    if (settings.at_end()) base::fail("%s: number of parameters %i is not possible\n", kSettingsPath, pars.No_Pars);
    {
      // Each table's growth sits in its own Allocating scope, carrying the message for that table.
      base::Allocating scope("memory allocation for Parameter_Names failed!\n");
      pars.Parameter_Names.emplace_back();
      pars.Par_Names.emplace_back();
    }
    {
      base::Allocating scope("memory allocation for Min_Max failed!\n");
      pars.Min_Max.push_back({0.0f, 0.0f});
    }
    // Display names are read one word per parameter, in step with the settings entries.
    if (how.display_names_path) names.read_word(pars.Parameter_Names[p]);
    sampling::ParameterEntry entry;
    sampling::read_parameter_entry(settings, entry);
    pars.Par_Names[p] = entry.name;
    // Without a names file the settings name serves as both the display name and the model name.
    if (!how.display_names_path) pars.Parameter_Names[p] = entry.name;
    pars.Min_Max[p] = {entry.minimum, entry.maximum};
    // Log row: a 1-based number, the display name padded to 30, then the minimum and maximum in
    // 15-wide columns.
    log.printf("%i  %-30s", static_cast<int>(p + 1), pars.Parameter_Names[p].c_str());
    log.printf(" %15f%15f", entry.minimum, entry.maximum);
    log.put("\n");
  }
  log.put(how.closing);
}

namespace {

// The number of the run in progress, as the search left it in the run counter.
int run_in_progress() {
  int run = 0;
  // The two failure cases give different messages: a missing counter file, and one without a
  // readable run number.
  switch (sampling::read_run_counter(kCounterPath, run)) {
    case sampling::CounterRead::ok: break;
    case sampling::CounterRead::missing: base::fail("Cannot open input file  %s\n", kCounterPath);
    case sampling::CounterRead::unreadable: base::fail("ERROR! no run number in %s\n", kCounterPath);
  }
  return run;
}

// The multi goal's row of the run, numbered with the run counter.
void append_cumulative(const FlockScorer& m, int run, const std::array<float, 11>& v) {
  // Opened in append mode, so each counted run adds one line. The line is numbered with the
  // counter's run and not with a position in the file.
  base::OutFile out;
  open_output(out, m.cumulative_path, base::OpenMode::append);
  // The eleven measure values of the scored run, in measure order.
  out.printf(m.cumulative_row, run, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
}

// Writes the three validation outputs in order: the observed and best simulated series, the best
// run number, and the best parameters with their ranges.
void write_validation_files(const ValidationFiles& files, int type, const scoring::ParameterTable& pars,
                            const scoring::ObservationSet& obs, const scoring::PassResult& result) {
  const scoring::GoalTable& goals = result.goals;
  {
    base::OutFile out;
    // Only this file has its own failure message; the other two open through open_output.
    if (!out.open(files.best_sim_path)) base::fail("%s", files.best_sim_failure);
    for (size_t v = 0; v < obs.Observed_Values.size(); ++v) {
      out.printf("\n%s\n", obs.Variable_Name[v].c_str());
      out.put("observed    simulated\n");
      const std::vector<float>& o = obs.Observed_Values[v];
      // Observation j is paired with value j of the best simulation, so Best_Simulation[v] must
      // hold at least as many values as the observed series.
      for (size_t j = 0; j < o.size(); ++j) out.printf("%-12.4f  %-12.4f\n", o[j], result.sims.Best_Simulation[v][j]);
      out.put("\n");
    }
  }
  {
    base::OutFile out;
    open_output(out, files.best_number_path);
    // Best_Run is 0 when no set became the best; run_flock_scorer fails on that case after this
    // file has been written.
    out.printf(" %i\n", goals.Best_Run);
  }
  base::OutFile out;
  open_output(out, files.best_par_path);
  // A number outside 1..11 is scored as MNS and named so.
  const std::string word = files.goal_word ? files.goal_word
                                           : std::string(" ") + kValidationWords[scoring::measure_of(type) - 1];
  // The label carries a leading blank (for example " R2" when measure_of gives 3); the goal_word
  // "multiple" is printed without one.
  out.printf(files.best_par_head, word.c_str(), goals.Best_Run, goals.Best_Goal);
  out.put("              Parameter_Name                               Fitted_Value     Min_value      Max_value\n");
  // One row per best parameter. The name and range are taken from the parameter table at the same
  // index, so the table must have at least as many entries as Best_Parameters.
  for (size_t p = 0; p < goals.Best_Parameters.size(); ++p)
    out.printf("%4i %-50s    %-12f    %-12f   %-12f\n", static_cast<int>(p + 1), pars.Parameter_Names[p].c_str(),
               goals.Best_Parameters[p], pars.Min_Max[p][0], pars.Min_Max[p][1]);
  out.put("\n\n");
  // After a blank gap, the fitted values are repeated on one line, each 12 wide.
  for (float value : goals.Best_Parameters) out.printf("%12f ", value);
  out.put("\n");
}

}  // namespace

int run_flock_scorer(const FlockScorer& m) {
  base::Log log;
  open_output(log, m.log_path);
  // The banner's four %i fields take banner_values in order: simulations, parameters, observed
  // data, variables.
  log.printf(m.banner, m.banner_values[0], m.banner_values[1], m.banner_values[2], m.banner_values[3]);
  scoring::ParameterTable pars;
  // Settings come before observations, and both come before the pass, which needs the parameter
  // table and the observation set.
  CALL_Read_Inf(m.settings, pars, log);
  scoring::ObservationSet obs;
  scoring::CALL_Read_Observations(m.observations, obs, log);
  // The counter is an input too: read before model.out is written.
  const int run = m.cumulative_path ? run_in_progress() : 0;
  // The pass does all scoring. Its configuration decides which sets it reads, how many runs it
  // scores and which result files it writes.
  const scoring::PassResult result = scoring::CALL_Calc_Goal(m.pass, pars, obs, log);
  if (m.scored_line) log.put(m.scored_line);
  // A multi-objective pass counts the run when its multi goal reaches the threshold.
  if (m.cumulative_path && result.goals.Nr_Beh_Sims > 0) append_cumulative(m, run, result.last_measures);
  // Only the recheck scorers set best_sim_path.
  if (m.validation.best_sim_path) {
    write_validation_files(m.validation, obs.Type_of_Goal_Fn, pars, obs, result);
    // The files are written and the log closed before Best_Run is checked, so a failing check
    // still leaves the written files in place.
    log.close();
    if (result.goals.Best_Run == 0) {
      // runs of 0 means there was nothing to score. Otherwise every goal was undefined or
      // infinite, so no run could become the best.
      if (result.runs == 0) base::fail("!ERROR no simulation became the best: there are no simulations to score\n");
      base::fail("!ERROR no simulation became the best: every goal is undefined or infinite\n");
    }
  }
  log.close();
  return 0;
}

}  // namespace swarm
