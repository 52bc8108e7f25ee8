// The four replay programs as rows of one table.
#include "replay.h"
#include "scoring/measures.h"
#include "scoring/multi_goal.h"
#include "scoring/multi_objective.h"
#include "scoring/orvan_inputs.h"

namespace replay {
namespace {

using scoring::GoalRows;
using scoring::SeriesForm;
using scoring::SmseSplitLine;

// run_replay prints a banner with the four banner_values as its %i fields, in order: simulations,
// parameters, observations and observed variables.
constexpr const char* kBannerA =
    "Array size:\n"
    "Max no. simulations= %i\n"
    "Max no. parameters= %i\n"
    "Max no. observation= %i\n"
    "Max no. observed variables= %i\n"
    "--------------------------------------\n";
// kBannerB words the same four capacities differently and ends with a blank line; only
// kReplayOneKept uses it.
constexpr const char* kBannerB =
    "Max size of arrays:\n"
    "Max number of simulations= %i\n"
    "Max number of parameters= %i\n"
    "Max number of observed data= %i\n"
    "Max number of obs. variables= %i\n"
    "-------------------------------------\n\n";

// The sets are not read from a file: run_replay hands the goal table's sets in memory to the
// scoring pass, so path and open_failure stay null.
constexpr scoring::SetReading kSetsInMemory = {.source = scoring::SetSource::memory, .path = nullptr, .open_failure = nullptr};

// Observation reading of the many programs: eleven coefficients and a fixed type line; after
// copying this echo, run_replay itself logs the observed-variable count, their series file names
// and the end line.
constexpr scoring::ObservationReading kManyObservations = {
    .path = "Orvan.IN/observed.txt",
    .open_failure = "Cannot open input file  Orvan.IN/observed.txt",
    .layout_a = false,
    .coef_count = 11,
    .header = "----- ECHO of  observed.txt file ------\n\n",
    .type_line = "type of goal function=  multiple\n",
    .closing = "",  // the series paths follow, written by the driver
    .max_observations = 10000,
};

// Observation reading of the one programs: no coefficients, a type line that prints the goal
// function number, and a closing line that ends the echo here because run_replay writes no
// variable list for a single objective.
constexpr scoring::ObservationReading kOneObservations = {
    .path = "Orvan.IN/observed.txt",
    .open_failure = "Cannot open input file  Orvan.IN/observed.txt",
    .layout_a = false,
    .coef_count = 0,
    .header = "----- ECHO of  observed.txt file ------\n",
    .type_line = "type of goal fn=  %i\n",
    .closing = "\n-----------------end of observation----------------------------\n\n",
    .max_observations = 10000,
};

// The many programs read each variable's series from the file named after it.
constexpr scoring::SeriesListReading kVariableSeries = {
    .list_path = nullptr,
    .open_failure = nullptr,
    .output_folder = "Orvan.OUT/",
    .heading = nullptr,
    .variable_suffix = ".txt",
};

// Both run headers take the simulation number as their one %i; the many form adds a row of stars
// and more blank lines.
constexpr const char* kManyRunHeader =
    "----  Some observation and simulation statistics ---- \n"
    "Simulation number = %i *********************************\n\n"
    "Parameter values:\n\n";
constexpr const char* kOneRunHeader =
    "----  Some observation and simulation statistics ---- \nSimulation number = %i\nParameter values:\n\n";

// Measure settings shared by both many programs; the one programs build theirs in one_pass, with
// their own SSQR cap and logs, the parts_and_goal split line and single_goal false.
constexpr scoring::MeasureVariant kManyMeasures = {.cap = 100000.0f,
                                                   .ssqr_cap = 100000.0f,
                                                   .single_goal = true,
                                                   .degenerate_guards = false,
                                                   .smse_split_line = SmseSplitLine::weighted_and_sum,
                                                   .print_slope = true,
                                                   .logs = scoring::kManyKeptLogs};

// As score_one_kept's texts, with five blanks in the SSQR line.
const scoring::MeasureLog kOnePlainLogs[11] = {
    scoring::kKeptLogs[0], scoring::kKeptLogs[1], scoring::kKeptLogs[2], scoring::kKeptLogs[3],
    scoring::kKeptLogs[4], scoring::kKeptLogs[5],
    {" ...... \n ...... goal SSQR\n", "var=%4i     partial_goal=%12f\n", "", "SSQR= %f\n", ""},
    scoring::kKeptLogs[7], scoring::kKeptLogs[8], scoring::kKeptLogs[9], scoring::kKeptLogs[10],
};

// The two multi goals differ only in selection, none here and counted for the plain program, and
// in the RSR term, signed here and absolute there.
constexpr scoring::MultiGoal kManyKeptGoal = {
    .weights_path = nullptr,
    .pass_heading = "\n",
    .goal_line = "************** Multi goal value= %f\n",
    .selection = scoring::MultiSelection::none,
    .best_par_path = nullptr,
    .best_par_head = nullptr,
    .best_par_counts = scoring::BestParCounts::runs,
    .rsr_term = scoring::RsrTerm::with_sign,
};

constexpr scoring::MultiGoal kManyPlainGoal = {
    .weights_path = nullptr,
    .pass_heading = "\n",
    .goal_line = "************** Multi goal value= %f\n",
    .selection = scoring::MultiSelection::counted,
    .best_par_path = nullptr,
    .best_par_head = nullptr,
    .best_par_counts = scoring::BestParCounts::runs,
    .rsr_term = scoring::RsrTerm::absolute,
};

// The validation goal table and best-run series of a many program.
constexpr scoring::ResultFiles many_files(const char* goal_path, const char* best_sim_path, const char* selected_line) {
  // Every path besides the goal table and the best-run series is null, and members not named take
  // their default initializers; best_sim_selected_line is null for the kept program and a count
  // line for the plain one.
  return {.goal_path = goal_path,
          .goal_type_line = "Type_of_Obj_fn=  multiple\n",
          .goal_column_head = "Sim_No.   ",
          .goal_column_tail = "multi_goal_value\n",
          .goal_row_number = "%-5i ",
          .goal_row_value = "%8.4f ",
          .goal_row_goal = " %f\n",
          .best_sim_path = best_sim_path,
          .best_sim_count = "best_sim_number= %i\n",
          .best_sim_gap = true,
          .best_par_path = nullptr,
          .best_par_head_min = nullptr,
          .best_par_head_max = nullptr,
          .reports_behavioural = false,
          .best_number_path = nullptr,
          .best_number_line = nullptr,
          .last_goal_path = nullptr,
          .last_goal_line = nullptr,
          .goal_column_name = "%s  ",
          .best_sim_selected_line = selected_line};
}

// The validation goal table and best-run series of a one program.
constexpr scoring::ResultFiles one_files(const char* goal_path, const char* best_sim_path) {
  // Differs from many_files in a type line that takes a string, the goal_value column tail, a row
  // number with no trailing blank, and type_line_outside set false where many_files gives a
  // column-name format.
  return {.goal_path = goal_path,
          .goal_type_line = "type_of_goal_fn= %s\n",
          .goal_column_head = "Sim_No.   ",
          .goal_column_tail = "goal_value\n",
          .goal_row_number = "%-5i",
          .goal_row_value = "%8.4f ",
          .goal_row_goal = " %f\n",
          .best_sim_path = best_sim_path,
          .best_sim_count = "best_sim_number= %i\n",
          .best_sim_gap = true,
          .best_par_path = nullptr,
          .best_par_head_min = nullptr,
          .best_par_head_max = nullptr,
          .reports_behavioural = false,
          .best_number_path = nullptr,
          .best_number_line = nullptr,
          .last_goal_path = nullptr,
          .last_goal_line = nullptr,
          .type_line_outside = false};
}

// With GoalRows::appended, run_replay opens the goal table and writes its header before the model
// runs, and the scoring appends the rows; each series file is named after its observed variable
// and read as blocks numbered from 1, which is why run_replay refuses series files that already
// hold data.
constexpr scoring::PassRow many_pass(const scoring::MultiGoal* multi, const scoring::ResultFiles& files) {
  return {.sets = kSetsInMemory,
          .series = kVariableSeries,
          .series_form = SeriesForm::numbered_blocks,
          .run_header = kManyRunHeader,
          .best_test = true,
          .log_new_best = false,
          .goal_log_line = "goal= %f\n",
          .measures = kManyMeasures,
          .behavioural = scoring::Behavioural::none,
          .behavioural_files = scoring::kOrvanBehaviouralFiles,
          .goal_rows = GoalRows::appended,
          .files = files,
          .multi = multi};
}

// The one programs read their series names from the kOrvanSeries list, write goal rows every run,
// log no goal line and leave multi unset; only ssqr_cap and the measure logs vary between them.
constexpr scoring::PassRow one_pass(float ssqr_cap, const scoring::MeasureLog* logs, const scoring::ResultFiles& files) {
  return {.sets = kSetsInMemory,
          .series = scoring::kOrvanSeries,
          .series_form = SeriesForm::numbered_blocks,
          .run_header = kOneRunHeader,
          .best_test = true,
          .log_new_best = false,
          .goal_log_line = nullptr,
          .measures = {.cap = 100000.0f,
                       .ssqr_cap = ssqr_cap,
                       .single_goal = false,
                       .degenerate_guards = false,
                       .smse_split_line = SmseSplitLine::parts_and_goal,
                       .print_slope = true,
                       .logs = logs},
          .behavioural = scoring::Behavioural::none,
          .behavioural_files = scoring::kOrvanBehaviouralFiles,
          .goal_rows = GoalRows::every_run,
          .files = files};
}

// kMultiSummary takes the set count and best goal; kSingleSummary first takes the objective label,
// which run_replay leaves empty when Type_of_Goal_Fn is not an objective number, so a row's
// summary_line must match its objectives.
constexpr const char* kMultiSummary = "Goal_Type= Multi    No_sims= %i    Best_Goal= %f\n";
constexpr const char* kSingleSummary = "Goal_Type= %s    No_sims= %i    Best_Goal= %f\n";

}  // namespace

// Replays the sets of the Multi_Obj_Beh goal table and writes the validation goal table, best run,
// band and summary under that folder's Validation subfolder; no console or log line follows the
// model runs.
const ReplayProgram kReplayManyKept = {
    .objectives = Objectives::multiple,
    .goal_table_path = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt",
    .log_path = "ECHO/ECHO_replay_many_kept.txt",
    .log_header = "Echo of replay_many_kept.exe program\n",
    .banner = kBannerA,
    .banner_values = {1000, 1000, 10000, 300},
    .names_logged = true,
    .run_goal_console = nullptr,
    .run_goal_log = nullptr,
    .observations = kManyObservations,
    .pass = many_pass(&kManyKeptGoal, many_files("Orvan.OUT/Multi_Obj_Beh/Validation/Multi_Obj_Beh_goal.txt",
                                                 "Orvan.OUT/Multi_Obj_Beh/Validation/Multi_Obj_Beh_best_sim.txt",
                                                 nullptr)),
    .band_console = ".....done\n",
    .results = {.band = "Orvan.OUT/Multi_Obj_Beh/Validation/Multi_Obj_Beh_95ppu.txt",
                .flat = "Orvan.OUT/Multi_Obj_Beh/Validation/Multi_Obj_Beh_95ppu_g.txt",
                .summary = "Orvan.OUT/Multi_Obj_Beh/Validation/Multi_Obj_Beh_summary_stat.txt"},
    .summary_line = kMultiSummary,
    .done_line = "replay_many_kept          ......done\n",
};

// As kReplayManyKept but for the Multi_Obj table, with kManyPlainGoal, a count line in the
// best-run file and a console line once the runs are done.
const ReplayProgram kReplayManyPlain = {
    .objectives = Objectives::multiple,
    .goal_table_path = "Orvan.OUT/Multi_Obj/Multi_Obj_goal.txt",
    .log_path = "ECHO/ECHO_replay_many_plain.txt",
    .log_header = "Echo of replay_many_plain.exe program\n",
    .banner = kBannerA,
    .banner_values = {1000, 1000, 10000, 300},
    .names_logged = true,
    .run_goal_console = "Validation .....done\n",
    .run_goal_log = nullptr,
    .observations = kManyObservations,
    .pass = many_pass(&kManyPlainGoal, many_files("Orvan.OUT/Multi_Obj/Validation/Multi_Obj_goal.txt",
                                                  "Orvan.OUT/Multi_Obj/Validation/Multi_Obj_best_sim.txt",
                                                  "number_of_beh_sims= %i\n")),
    .band_console = ".....done\n",
    .results = {.band = "Orvan.OUT/Multi_Obj/Validation/Multi_Obj_95ppu.txt",
                .flat = "Orvan.OUT/Multi_Obj/Validation/Multi_Obj_95ppu_g.txt",
                .summary = "Orvan.OUT/Multi_Obj/Validation/Multi_Obj_summary_stat.txt"},
    .summary_line = kMultiSummary,
    .done_line = "replay_many_plain         ......done\n",
};

// The one program with kBannerB, whose last capacity prints as 301, and with log lines written
// after the runs ahead of the observation echo; parameter names are not echoed.
const ReplayProgram kReplayOneKept = {
    .objectives = Objectives::single,
    .goal_table_path = "Orvan.OUT/Single_Obj_Beh/Single_Obj_Beh_goal.txt",
    .log_path = "ECHO/ECHO_replay_one_kept.txt",
    .log_header = "Echo of replay_one_kept.exe program\n",
    .banner = kBannerB,
    .banner_values = {1000, 1000, 10000, 301},
    .names_logged = false,
    .run_goal_console = "Validation     .....done\n",
    .run_goal_log = "calculating goal function\n"
                    "Maximum Array dimensions:\n"
                    "Max number of simulations= 1001\n"
                    "Max number of parameters= 1001\n"
                    "-----------------------------------------\n\n",
    .observations = kOneObservations,
    .pass = one_pass(100000.0f, scoring::kKeptLogs,
                     one_files("Orvan.OUT/Single_Obj_Beh/Validation/Single_Obj_Beh_goal.txt",
                               "Orvan.OUT/Single_Obj_Beh/Validation/Single_Obj_Beh_best_sim.txt")),
    .band_console = ".....done\n",
    .results = {.band = "Orvan.OUT/Single_Obj_Beh/Validation/Single_Obj_Beh_95ppu.txt",
                .flat = "Orvan.OUT/Single_Obj_Beh/Validation/Single_Obj_Beh_95ppu_g.txt",
                .summary = "Orvan.OUT/Single_Obj_Beh/Validation/Single_Obj_Beh_summary_stat.txt"},
    .summary_line = kSingleSummary,
    .done_line = "replay_one_kept         .....done\n",
};

// Differs from kReplayOneKept in its banner, an SSQR cap of 1000000, the kOnePlainLogs texts and
// its working.... console lines.
const ReplayProgram kReplayOnePlain = {
    .objectives = Objectives::single,
    .goal_table_path = "Orvan.OUT/Single_Obj/single_obj_goal.txt",
    .log_path = "ECHO/ECHO_replay_one_plain.txt",
    .log_header = "Echo of replay_one_plain.exe program\n",
    .banner = kBannerA,
    .banner_values = {1000, 1000, 10000, 300},
    .names_logged = false,
    .run_goal_console = "Validation     working....\n",
    .run_goal_log = nullptr,
    .observations = kOneObservations,
    .pass = one_pass(1000000.0f, kOnePlainLogs,
                     one_files("Orvan.OUT/Single_Obj/Validation/single_obj_goal.txt",
                               "Orvan.OUT/Single_Obj/Validation/Single_Obj_best_sim.txt")),
    .band_console = "working....\n",
    .results = {.band = "Orvan.OUT/Single_Obj/Validation/Single_Obj_95ppu.txt",
                .flat = "Orvan.OUT/Single_Obj/Validation/Single_Obj_95ppu_g.txt",
                .summary = "Orvan.OUT/Single_Obj/Validation/Single_Obj_summary_stat.txt"},
    .summary_line = kSingleSummary,
    .done_line = "replay_one_plain        ......done\n",
};

}  // namespace replay
