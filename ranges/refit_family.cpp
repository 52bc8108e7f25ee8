// The rows of the range refit family. Texts are the programs' own, kept exactly.
#include "refit_family.h"

namespace ranges {
namespace {

// Each limit message takes the limit as its one %i; only the two all-runs rows check limits.
constexpr const char* kTooManyPars = "!! Number of parameters exceed allowable %i !!\n";
constexpr const char* kTooManyRuns = "!! Number of simulations exceed allowable %i !!\n";
// The two kept rows share the first heading, the two plain rows the second.
constexpr const char* kBehaviouralGoalHeading = "--------------- reading beh_goal.txt--------------\n\n";
constexpr const char* kAllRunsGoalHeading = "\n---- reading goal.txt\n";
// Heading of the goal moments for the rows that show an objective type or label after them.
constexpr const char* kHeadingWithType = "-------  average, variance and type of goal function  ---------------\n";
// File and log headings of the new-range table, shared by every row except kRangeRefitManyKept,
// which spells its own.
constexpr const char* kFileHead = "par_no          par_name             new_min      new_max";
constexpr const char* kLogHead = "par_no                  par_name         new_min      new_max";

}  // namespace

const RefitMember kRangeRefitOneKept = {
    .program = "range_refit_one_kept",
    .kind = RefitKind::behavioural,
    .log_path = "ECHO/ECHO_range_refit_one_kept.txt",
    .banner = "ECHO_single_obj_beh_new_pars.exe\n"
              "Maximum Array dimensions:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "-----------------------------------------\n"
              "\n"
              "------read the number of behavioral simulations-------\n",
    .banner_capacity = 1001,
    .done_line = "range_refit_one_kept     ......done\n",
    .best_sim_path = "Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt",
    .best_sim_failure = "Cannot open input file    .. Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt",
    .count_line = nullptr,
    .max_pars = 0,
    .too_many_pars = nullptr,
    .max_runs = 0,
    .too_many_runs = nullptr,
    .observed_heading = "--------------- reading observed data -------------\n",
    .reads_objective_type = true,
    .goal_path = "Orvan.OUT/single_obj_beh/single_obj_beh_goal.txt",
    .goal_failure = "Cannot open input file    .. Orvan.OUT/Single_Obj_Beh/Single_Obj_Beh_goal.txt",
    .goal_heading = kBehaviouralGoalHeading,
    .missing_row = "simulation no  %i  is missing from the single_obj_beh_goal.txt file",
    .goal_moments_heading = kHeadingWithType,
    .objective_line = "Type of goal function = %i\n",
    .objective_shown = ObjectiveShown::number,
    .best_par_path = "Orvan.OUT/single_obj_beh/single_obj_beh_best_par.txt",
    .best_par_failure = "Cannot open input file    .. Orvan.OUT/single_obj_beh/single_obj_beh_best_par.txt",
    .settings_name_line = nullptr,
    .new_pars_path = "Orvan.OUT/single_obj_beh/single_obj_beh_new_pars.txt",
    .new_pars_head = kFileHead,
    .new_pars_row = "%20s    %14f %14f\n",
    .log_new_pars_head = kLogHead,
};

// The multi-objective behavioural member: it logs the count line with its label word, reads no
// objective type and logs its fixed objective line instead. Both %i of the banner print 1000, and
// its output headings and row format differ from the shared ones only in text and spacing.
const RefitMember kRangeRefitManyKept = {
    .program = "range_refit_many_kept",
    .kind = RefitKind::behavioural,
    .log_path = "ECHO/ECHO_range_refit_many_kept.txt",
    .banner = "ECHO_Multi_Obj_Beh_new_pars.exe\n"
              "-----------------------------------------\n"
              "Maximum Array dimensions:\n"
              "Max number of simulations= %i\n"
              "Max number of parameters= %i\n"
              "-----------------------------------------\n"
              "\n"
              "------read the number of behavioral simulation-------\n",
    .banner_capacity = 1000,
    .done_line = "range_refit_many_kept     ......done\n",
    .best_sim_path = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt",
    .best_sim_failure = "Cannot open input file    .. Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt",
    .count_line = "%s  %i\n",
    .max_pars = 0,
    .too_many_pars = nullptr,
    .max_runs = 0,
    .too_many_runs = nullptr,
    .observed_heading = "---------------- reading observed data -----------------\n",
    .reads_objective_type = false,
    .goal_path = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt",
    .goal_failure = "Cannot open input file    .. Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt",
    .goal_heading = kBehaviouralGoalHeading,
    .missing_row = "simulation no  %i  is missing from the multi_obj_beh_goal.txt file",
    .goal_moments_heading = "-------  average and variance of goal function  ---------------\n",
    .objective_line = "Type of goal function = multiple\n",
    .objective_shown = ObjectiveShown::fixed,
    .best_par_path = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_par.txt",
    .best_par_failure = "Cannot open input file    .. Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_par.txt",
    .settings_name_line = nullptr,
    .new_pars_path = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_new_pars.txt",
    .new_pars_head = "par_nr          par_name             new_min      new_max",
    .new_pars_row = "%20s    %14f  %14f\n",
    .log_new_pars_head = "par_nr                  par_name         new_min      new_max",
};

// The single-objective all-runs member: both counts come from the goal table's head and fail
// beyond 1000 each, and the objective is shown by the table's label. No best-run series is read,
// so its paths stay null, and each settings name line logs only a line break because that format
// takes no arguments.
const RefitMember kRangeRefitOnePlain = {
    .program = "range_refit_one_plain",
    .kind = RefitKind::all_runs,
    .log_path = "ECHO/ECHO_range_refit_one_plain.txt",
    .banner = "----- ECHO of range_refit_one_plain.exe\n"
              "Array size:\n"
              "Max no. parameters= %i\n"
              "Max no. simulations= %i\n"
              "-------------------------------\n",
    .banner_capacity = 1000,
    .done_line = "range_refit_one_plain       ......done\n",
    .best_sim_path = nullptr,
    .best_sim_failure = nullptr,
    .count_line = nullptr,
    .max_pars = 1000,
    .too_many_pars = kTooManyPars,
    .max_runs = 1000,
    .too_many_runs = kTooManyRuns,
    .observed_heading = "---------------- reading observed data -----------------------------\n",
    .reads_objective_type = true,
    .goal_path = "Orvan.OUT/single_obj/single_obj_goal.txt",
    .goal_failure = "Cannot open input file    .. Orvan.OUT/single_obj/single_obj_goal.txt",
    .goal_heading = kAllRunsGoalHeading,
    .missing_row = "simulation no  %i  is missing from the single_obj_goal.txt file",
    .goal_moments_heading = kHeadingWithType,
    .objective_line = "Type of goal function = %s\n",
    .objective_shown = ObjectiveShown::label,
    .best_par_path = "Orvan.OUT/single_obj/single_obj_best_par.txt",
    .best_par_failure = "Cannot open input file    .. Orvan.OUT/single_obj/single_obj_best_par.txt",
    .settings_name_line = "\n",
    .new_pars_path = "Orvan.OUT/single_obj/single_obj_new_pars.txt",
    .new_pars_head = kFileHead,
    .new_pars_row = "%20s    %14f     %14f\n",
    .log_new_pars_head = kLogHead,
};

// The multi-objective all-runs member: the same flow as kRangeRefitOnePlain with its own files, a
// numbered settings name line and a narrower row format. The banner lists parameters before
// simulations, but both %i receive the same capacity, so the order does not change the text.
const RefitMember kRangeRefitManyPlain = {
    .program = "range_refit_many_plain",
    .kind = RefitKind::all_runs,
    .log_path = "ECHO/ECHO_range_refit_many_plain.txt",
    .banner = "----- ECHO of range_refit_many_plain.exe\n"
              "Array size:\n"
              "Max no. parameters= %i\n"
              "Max no. simulations= %i\n"
              "-------------------------------\n",
    .banner_capacity = 1000,
    .done_line = "range_refit_many_plain     ......done\n",
    .best_sim_path = nullptr,
    .best_sim_failure = nullptr,
    .count_line = nullptr,
    .max_pars = 1000,
    .too_many_pars = kTooManyPars,
    .max_runs = 1000,
    .too_many_runs = kTooManyRuns,
    .observed_heading = "---------------- reading observed data -----------------------------\n",
    .reads_objective_type = true,
    .goal_path = "Orvan.OUT/Multi_Obj/Multi_Obj_goal.txt",
    .goal_failure = "Cannot open input file    .. Orvan.OUT/multi_obj/multi_obj_goal.txt",
    .goal_heading = kAllRunsGoalHeading,
    .missing_row = "simulation no  %i  is missing from the multi_obj_goal.txt file",
    .goal_moments_heading = kHeadingWithType,
    .objective_line = "Type of goal function = %s\n",
    .objective_shown = ObjectiveShown::label,
    .best_par_path = "Orvan.OUT/Multi_Obj/Multi_Obj_best_par.txt",
    .best_par_failure = "Cannot open input file    .. Orvan.OUT/multi_obj/multi_obj_best_par.txt",
    .settings_name_line = "%i  %-30s\n",
    .new_pars_path = "Orvan.OUT/multi_obj/multi_obj_new_pars.txt",
    .new_pars_head = kFileHead,
    .new_pars_row = "%20s    %12f %12f\n",
    .log_new_pars_head = kLogHead,
};

}  // namespace ranges
