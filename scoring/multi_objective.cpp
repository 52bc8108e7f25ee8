/*
 * Defines two multi-objective batch scorers as data for the single-objective scorer pass, together
 * with their measure log texts. Both read the same parameter-set file, series list and observation
 * file. In each, the pass switches off its own behavioural selection and best-parameter file and
 * points to a MultiGoal, whose MultiObjectivePass scores each run under all eleven measures,
 * selects runs and writes the objective-weight table and the best parameters. The two scorers
 * differ in how they select runs (strictly behavioural or counted), in the counts in the
 * best-parameter header, in how many weights they read, and in their log texts.
 */
#include "multi_objective.h"

namespace scoring {

// Eleven entries in objective-number order, MMSE first. Going by their texts, each entry holds the
// measure's heading, its whole-variable line, its line with lower and higher contributions, its
// result line and a closing rule. In this table every per-variable line ends with a blank line.
// MMSE prints its parts in exponent form (%12e) and the other measures in fixed form. SSQR has no
// contribution line, and bR2 has no closing rule but a result text that carries its own heading.
constexpr MeasureLog kManyKeptLogs[11] = {
    {" ...... goal MMSE\n ...... goal MMSE\n", "var=%4i  partial_goal_mmse=%12e\n\n",
     "var=%4i  lower_contribution=%12e  higher_contribution=%12e  partial_goal=%12e\n\n", "MMSE= %f\n",
     "------------------------\n"},
    {" ...... \n ...... goal SMSE\n", "var=%4i  partial_goal=%12f\n\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n\n", "SMSE= %f\n",
     "---------------------------\n"},
    {" ...... \n ...... goal R2\n", "var=%4i  partial_goal=%12f\n\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n\n", "R2= %f\n",
     "---------------------------\n"},
    {" ...... \n ...... goal Chi2\n", "var=%4i   partial_goal=%12f\n\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n\n", "Chi2= %f\n",
     "---------------------------\n"},
    {" ...... \n ...... goal NS\n", "var=%4i    partial_goal=%12f\n\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n\n", "NS= %f\n",
     "---------------------------\n"},
    {" ...... \n ...... goal bR2\n", "var=%4i  partial_goal=%12f\n\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n\n",
     " ...... goal BR2\nbR2= %f\n", ""},
    {" ...... \n ...... goal SSQR\n", "var=%4i   partial_goal=%12f\n\n", "", "SSQR= %f\n", "--------------------\n"},
    {" ...... \n ...... goal PBIAS\n", "var=%4i    partial_goal=%12f\n\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n\n", "PBIAS= %f\n",
     "------------------------------\n"},
    {" ...... \n ...... goal KGE\n", "var=%4i   partial_goal=%12f\n\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n\n", "KGE= %f\n",
     "-------------------------\n"},
    {" ...... \n ...... goal RSR\n", "var=%4i   partial_goal=%12f\n\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n\n", "RRS= %f\n",
     "-------------------------\n"},
    {" ...... \n ...... goal MNS\n", "var=%4i    partial_goal=%12f\n\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n\n", "MNS= %f\n",
     "------------------------\n"},
};

// Variable lines end with one line break, but for the whole-variable lines of SMSE, R2, Chi2,
// NS and bR2 and the split line of R2; other headers before MMSE and NS; "RSR" for "RRS".
constexpr MeasureLog kManyPlainLogs[11] = {
    {" ................\n ...... goal MMSE\n", "var=%4i  partial_goal_mmse=%12e\n",
     "var=%4i  lower_contribution=%12e  higher_contribution=%12e  partial_goal=%12e\n", "MMSE= %f\n",
     "------------------------\n"},
    {" ...... \n ...... goal SMSE\n", "var=%4i  partial_goal=%12f\n\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "SMSE= %f\n",
     "---------------------------\n"},
    kManyKeptLogs[2],
    {" ...... \n ...... goal Chi2\n", "var=%4i   partial_goal=%12f\n\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "Chi2= %f\n",
     "---------------------------\n"},
    {" ................ \n ...... goal NS\n", "var=%4i    partial_goal=%12f\n\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "NS= %f\n",
     "---------------------------\n"},
    {" ...... \n ...... goal bR2\n", "var=%4i  partial_goal=%12f\n\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n",
     " ...... goal BR2\nbR2= %f\n", ""},
    {" ...... \n ...... goal SSQR\n", "var=%4i   partial_goal=%12f\n", "", "SSQR= %f\n", "--------------------\n"},
    {" ...... \n ...... goal PBIAS\n", "var=%4i    partial_goal=%12f\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "PBIAS= %f\n",
     "------------------------------\n"},
    {" ...... \n ...... goal KGE\n", "var=%4i   partial_goal=%12f\n",
     "var=%4i lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "KGE= %f\n",
     "-------------------------\n"},
    {" ...... \n ...... goal RSR\n", "var=%4i   partial_goal=%12f\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "RSR= %f\n",
     "-------------------------\n"},
    {" ...... \n ...... goal MNS\n", "var=%4i    partial_goal=%12f\n",
     "var=%4i  lower_contribution=%12f  higher_contribution=%12f  partial_goal=%12f\n", "MNS= %f\n",
     "------------------------\n"},
};

namespace {

// Shared by both scorers: the list of series files, the message shown when that list cannot be
// opened, the "Orvan.OUT/" folder and the echo heading. A change here affects both scorers, and
// the failure text repeats the path, so the two have to change together.
constexpr SeriesListReading kOrvanSeries = {
    .list_path = "Orvan.IN/var_file_name.txt",
    .open_failure = "Cannot open input file Orvan.IN/var_file_name.txt",
    .output_folder = "Orvan.OUT/",
    .heading = "-----  ECHO of var_file_name.txt -----\n\n",
};

// Both scorers read their parameter sets from this one file. The open-failure text names the same
// path, so any change to the path must be made in both places.
constexpr SetReading kOrvanSets = {
    .source = SetSource::file,
    .path = "Orvan.IN/par_val.txt",
    .open_failure = "Cannot open input file Orvan.IN/par_val.txt",
};

// Behavioural selection: a run counts only when its multi goal is strictly above the threshold,
// and only such runs get weight-table rows and enter the sums. The best-parameter header then
// reports the behavioural count and the best behavioural run's position among behavioural runs,
// not its run number. The pass heading is logged once, when the pass is built. rsr_term keeps its
// default, so RSR enters as an absolute value.
constexpr MultiGoal kManyKeptGoal = {
    .weights_path = "Orvan.OUT/Multi_Obj_beh/multi_obj_OF_weights.txt",
    .pass_heading = "----- CALL_Calc_Goal ------\n\n",
    .goal_line = "************** Multi beh goal value= %f\n",
    .selection = MultiSelection::behavioural,
    .best_par_path = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_par.txt",
    .best_par_head = "Goal_type= multiple    No_sims= %i    Best_sim_no= %i   multi_best_goal = %f\n",
    .best_par_counts = BestParCounts::behavioural,
};

// Counted selection: runs at or above the threshold are counted and summed, yet every run gets a
// weight-table row, so the averages may cover fewer runs than the table lists. No pass heading is
// logged. The best-parameter header reports the number of runs and the goal table's best run.
constexpr MultiGoal kManyPlainGoal = {
    .weights_path = "Orvan.OUT/Multi_Obj/Multi_Obj_OF_weights.txt",
    .pass_heading = nullptr,
    .goal_line = "************** Multi goal value= %f\n",
    .selection = MultiSelection::counted,
    .best_par_path = "Orvan.OUT/Multi_Obj/Multi_Obj_best_par.txt",
    .best_par_head = "Goal_type= multiple    No_sims= %i     multi_best_sim_no= %i    multi_best_goal = %f\n",
    .best_par_counts = BestParCounts::runs,
};

}  // namespace

// The four banner values fill the banner's four %i in order. coef_count is 11, one weight per
// measure, which is exactly what multi_goal indexes. CALL_Read_Observations reads these weights
// from one line and leaves any missing ones at 0, and such a weight then contributes exactly 0.
// Behavioural selection and the best-parameter file are left to kManyKeptGoal, so the pass's own
// are set to none and nullptr. Goal rows are set to behavioural_runs, and log_new_best is on.
const SingleScorer kScoreManyKept = {
    .log_path = "ECHO/ECHO_score_many_kept.txt",
    .banner = "ECHO of score_many_kept.exe\n"
              "Array size:\n"
              "Max no. simulations= %i\n"
              "Max no. parameters= %i\n"
              "Max no. observation= %i\n"
              "Max no. observed variables= %i\n"
              "-----------------------------------------\n"
              "\n",
    .banner_values = {1000, 1000, 10000, 300},
    .done_line = "score_many_kept     ......done\n",
    .inf = {.settings_path = "Orvan.IN/par_inf.txt",
            .open_failure = "Cannot open input file Orvan.IN/par_inf.txt",
            .display_names = false,
            .settings_names_as_display = false,
            .first_line = "------- Call_Read_Inf  -------------------\n"},
    .observations = {.path = "Orvan.IN/observed.txt",
                     .open_failure = "Cannot open input file  Orvan.IN/observed.txt",
                     .layout_a = false,
                     .coef_count = 11,
                     .header = "----- CALL_Read_Observations ------\n\n",
                     .type_line = "type of goal fn=  multiple\n",
                     .closing = "\n\n",
                     .max_observations = 10000},
    .pass = {
        .sets = kOrvanSets,
        .series = kOrvanSeries,
        .series_form = SeriesForm::numbered_blocks,
        .run_header = "----  Some observation and simulation statistics ---- \nSimulation number = %i\nParameter values:\n",
        .best_test = true,
        .log_new_best = true,
        .goal_log_line = "goal= %f\n",
        .measures = {.cap = 100000.0f,
                     .ssqr_cap = 100000.0f,
                     .single_goal = true,
                     .degenerate_guards = false,
                     .smse_split_line = SmseSplitLine::weighted_and_sum,
                     .print_slope = false,
                     .logs = kManyKeptLogs},
        .behavioural = Behavioural::none,  // selected by the multi goal
        .behavioural_files = {.output_folder = "Orvan.OUT/", .file_name_line = "%i-  beh_file_name=  %s\n"},
        .goal_rows = GoalRows::behavioural_runs,
        .files = {
            .goal_path = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt",
            .goal_type_line = "type_of_goal_fn= Multiple_Behavioral\n",
            .goal_column_head = "Sim_Nr   ",
            .goal_column_tail = "goal_value\n",
            .goal_row_number = "%i     ",
            .goal_row_value = "   %8.4f ",
            .goal_row_goal = " %-8.4f\n",
            .best_sim_path = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt",
            .best_sim_count = "number_of_beh_sims= %i\n",
            .best_sim_gap = false,
            .best_par_path = nullptr,  // written by the multi goal
            .best_par_head_min = nullptr,
            .best_par_head_max = nullptr,
            .reports_behavioural = true,
            .best_number_path = nullptr,
            .best_number_line = nullptr,
            .last_goal_path = nullptr,
            .last_goal_line = nullptr,
            .goal_column_name = " %s ",
        },
        .multi = &kManyKeptGoal,
    },
};

// Differs from kScoreManyKept in several ways: it reads 15 weights, of which multi_goal uses the
// first 11; it sets degenerate_guards; log_new_best is off and the inf settings have no first
// line; best_sim_gap is set; every run gets a goal row; and it has its own log texts, file names
// and headers. Its multi goal counts runs at or above the threshold instead of selecting
// behavioural ones.
const SingleScorer kScoreManyPlain = {
    .log_path = "ECHO/ECHO_score_many_plain.txt",
    .banner = "ECHO of score_many_plain.exe\n"
              "Maximum Array dimensions:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "Max number of observed data= %i\n"
              "Max number of obs. variables= %i\n"
              "-----------------------------------------\n"
              "\n",
    .banner_values = {1000, 1000, 10000, 300},
    .done_line = "score_many_plain     ......done\n",
    .inf = {.settings_path = "Orvan.IN/par_inf.txt",
            .open_failure = "Cannot open input file Orvan.IN/par_inf.txt",
            .display_names = false,
            .settings_names_as_display = false,
            .first_line = nullptr},
    .observations = {.path = "Orvan.IN/observed.txt",
                     .open_failure = "Cannot open input file  Orvan.IN/observed.txt",
                     .layout_a = false,
                     .coef_count = 15,
                     .header = "----- ECHO of  observed.txt file ------\n\n",
                     .type_line = "type of goal function=  multiple\n",
                     .closing = "\n\n-----------------end of observation---\n",
                     .max_observations = 10000},
    .pass = {
        .sets = kOrvanSets,
        .series = kOrvanSeries,
        .series_form = SeriesForm::numbered_blocks,
        .run_header = "----  Some observation and simulation statistics ---- \n"
                      "Simulation number = %i *********************************\n\n"
                      "Parameter values:\n",
        .best_test = true,
        .log_new_best = false,
        .goal_log_line = "goal= %f\n",
        .measures = {.cap = 100000.0f,
                     .ssqr_cap = 100000.0f,
                     .single_goal = true,
                     .degenerate_guards = true,
                     .smse_split_line = SmseSplitLine::weighted_and_sum,
                     .print_slope = false,
                     .logs = kManyPlainLogs},
        .behavioural = Behavioural::none,
        .behavioural_files = {.output_folder = "Orvan.OUT/", .file_name_line = "%i-  beh_file_name=  %s\n"},
        .goal_rows = GoalRows::every_run,
        .files = {
            .goal_path = "Orvan.OUT/Multi_Obj/Multi_Obj_goal.txt",
            .goal_type_line = "Type_of_Obj_fn=  multiple\n",
            .goal_column_head = "Sim_No.   ",
            .goal_column_tail = "multi_goal_value\n",
            .goal_row_number = "%-5i ",
            .goal_row_value = "%8.4f ",
            .goal_row_goal = " %f\n",
            .best_sim_path = "Orvan.OUT/Multi_Obj/Multi_Obj_best_sim.txt",
            .best_sim_count = "best_sim_number= %i\n",
            .best_sim_gap = true,
            .best_par_path = nullptr,  // written by the multi goal
            .best_par_head_min = nullptr,
            .best_par_head_max = nullptr,
            .reports_behavioural = false,
            .best_number_path = nullptr,
            .best_number_line = nullptr,
            .last_goal_path = nullptr,
            .last_goal_line = nullptr,
            .goal_column_name = " %s ",
        },
        .multi = &kManyPlainGoal,
    },
};

}  // namespace scoring
