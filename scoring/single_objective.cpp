#include "single_objective.h"

#include <vector>

#include "base/program.h"
#include "parameter_sets.h"
#include "series_block.h"

namespace scoring {
namespace {

constexpr ObservationReading kLayoutB = {
    "Orvan.IN/observed.txt",
    "Cannot open input file  Orvan.IN/observed.txt",
    false,
    0,
    "----- ECHO of  observed.txt file ------\n",
    "type of goal fn=  %i\n",
    "\n-----------------end of observation----------------------------\n\n",
    10000,
};

constexpr InfReading kSettingsWithDisplayNames = {
    "Orvan.IN/par_inf.txt", "Cannot open input file Orvan.IN/par_inf.txt", true, false, nullptr,
};

constexpr SeriesListReading kOrvanSeries = {
    "Orvan.IN/var_file_name.txt", "Cannot open input file Orvan.IN/var_file_name.txt", "Orvan.OUT/", nullptr,
};

// One scoring pass over runs 1..N: parameter sets and series blocks read in step.
struct Pass {
  const SingleScorer& m;
  const ParameterTable& pars;
  const ObservationSet& obs;
  base::Log& log;
  SimulationMatrix sims;
  GoalTable goals;

  void run();
};

void Pass::run() {
  std::vector<SeriesBlockReader> series;
  CALL_Read_Series_Names(m.series, obs.No_Observed_Variables, sims.Names, series, log);
  ParameterSetReader par_val;
  if (!par_val.open(m.par_val_path)) base::fail("%s", m.par_val_failure);

  sims.size_for(obs);
  goals.size_for(pars.No_Pars);
  base::OutFile goal_table;
  if (m.goal_rows_per_run) {
    open_output(goal_table, m.files.goal_path);
    write_goal_head(goal_table, m.files, pars, pars.No_Simulations, obs.Type_of_Goal_Fn);
  }

  const int type = obs.Type_of_Goal_Fn;
  MeasureEngine engine(obs, m.measures);
  goals.Best_Goal = initial_best(type);
  int k = 0;
  const int variables = static_cast<int>(sims.Names.size());
  for (int s = 1; s <= pars.No_Simulations; ++s) {
    log.printf(m.run_header, s);
    int run_number = 0;
    if (!par_val.read_row(run_number, goals.Par_Values))
      base::fail("!ERROR simulation number %i in %s is missing or has a problem\n", s, m.par_val_path);
    for (float value : goals.Par_Values) log.printf("%8.4f ", value);
    log.put("\n");
    if (m.goal_rows_per_run) write_goal_row_start(goal_table, m.files, run_number, goals.Par_Values);

    for (int v = 0; v < variables; ++v) {
      const int n = static_cast<int>(sims.Simulated_Values[v].size());
      if (!series[v].read_block(s, n, sims.Sim[v].data(), sims.Simulated_Values[v].data()))
        base::fail("!ERROR simulation number %i in variable file %i is missing or has a problem\n", s, v + 1);
      engine.statistics(v, sims.Simulated_Values[v].data(), log);
    }

    const double g = engine.goal(type, s == 1, log);
    if (CALL_Best_Test(type, g, goals.Best_Goal)) {
      goals.Best_Run = s;
      goals.Best_Run_Goal = g;
      CALL_Write_Best_Sim_Best_Par(sims, goals, m.log_new_best ? &log : nullptr);
    }
    log.printf("goal= %f\n", g);
    if (is_behavioural(m.behavioural, type, g, obs.Behave_Threshold)) {
      ++k;
      CALL_Behavoral(k, s, static_cast<float>(g), m.behavioural_files, obs, sims, goals, log);
    }
    if (m.goal_rows_per_run) write_goal_row_end(goal_table, m.files, g);
  }
  goals.Nr_Beh_Sims = k;

  if (!m.goal_rows_per_run) {
    open_output(goal_table, m.files.goal_path);
    write_goal_head(goal_table, m.files, pars, goals.Nr_Beh_Sims, type);
    for (int b = 0; b < goals.Nr_Beh_Sims; ++b) {
      write_goal_row_start(goal_table, m.files, b + 1, goals.Beh_Par_Values[b]);
      write_goal_row_end(goal_table, m.files, goals.Beh_Goals[b]);
    }
  }
  // Without a best run the best files hold run index 0 and zeros, as the tables were sized.
  write_best_sim(m.files, pars.No_Simulations, obs, sims, goals);
  write_best_par(m.files, type, pars.No_Simulations, pars, goals);
  goal_table.close();
}

}  // namespace

const SingleScorer kScoreOneKept = {
    "ECHO/ECHO_score_one_kept.txt",
    "ECHO of single_obj_beh_goal_fn.exe\n"
    "Max size of arrays:\n"
    "Max number of simulations= %i\n"
    "Max number of parameters= %i\n"
    "Max number of observed data= %i\n"
    "Max number of obs. variables= %i\n"
    "-------------------------------------\n\n",
    {1000, 1000, 10000, 301},
    "score_one_kept     ......done\n",
    kSettingsWithDisplayNames,
    kLayoutB,
    kOrvanSeries,
    "Orvan.IN/par_val.txt",
    "Cannot open input file Orvan.IN/par_val.txt",
    "----  Some observation and simulation statistics ---- \nSimulation number = %i\nParameter values:\n",
    true,
    {10000.0f, 10000.0f, false, false, SmseSplitLine::parts_and_goal, true, kKeptLogs},
    Behavioural::absolute,
    {"Orvan.OUT/", "%i-   beh_file_name= %s\n"},
    false,
    {
        "Orvan.OUT/single_obj_beh/single_obj_beh_goal.txt",
        "Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt",
        "Orvan.OUT/single_obj_beh/single_obj_beh_best_par.txt",
        "Sim_Nr ",
        "%i     ",
        "   %8.4f ",
        " %-8.4f\n",
        "number_of_beh_sims= %i\n",
        false,
        "Goal_type= %s   No_total_sims= %i  No_beh_sims= %i       Best_goal = %f\n",
        "Goal_type= %s    No_total_sims= %i   No_beh_sims= %i        Best_goal = %f\n",
        true,
    },
};

const SingleScorer kScoreOnePlain = {
    "ECHO/ECHO_score_one_plain.txt",
    "ECHO of single_obj_goal_fn.exe\n"
    "-----------------------------------------\n"
    "Array size:\n"
    "Max no. simulations= %i\n"
    "Max no. parameters= %i\n"
    "Max no. observation= %i\n"
    "Max no. observed variables= %i\n"
    "-----------------------------------------\n"
    "\n",
    {1000, 1000, 10000, 300},
    "score_one_plain      ......done\n",
    kSettingsWithDisplayNames,
    kLayoutB,
    kOrvanSeries,
    "Orvan.IN/par_val.txt",
    "Cannot open input file Orvan.IN/par_val.txt",
    "\n\n----  Some observation and simulation statistics ---- \nSimulation number = %i\nParameter values:\n",
    false,
    {100000.0f, 100000.0f, false, false, SmseSplitLine::weighted_and_goal, false, kPlainLogs},
    Behavioural::none,
    {"Orvan.OUT/", "%i-   beh_file_name= %s\n"},
    true,
    {
        "Orvan.OUT/single_obj/single_obj_goal.txt",
        "Orvan.OUT/single_obj/single_obj_best_sim.txt",
        "Orvan.OUT/single_obj/single_obj_best_par.txt",
        "Sim_No.   ",
        "%-5i ",
        "%8.4f ",
        " %f\n",
        "best_sim_number= %i\n",
        true,
        "Goal_type= %s    No_sims= %i     Best_sim_no= %i    Best_goal = %f\n",
        "Goal_type= %s    No_sims= %i     Best_sim_no= %i    Best_goal = %f\n",
        false,
    },
};

int run_single_scorer(const SingleScorer& m) {
  base::start_program();
  base::Log log;
  if (!log.open(m.log_path)) base::fail("Cannot open output file %s\n", m.log_path);
  log.printf(m.banner, m.banner_values[0], m.banner_values[1], m.banner_values[2], m.banner_values[3]);

  ParameterTable pars;
  CALL_Read_Inf(m.inf, pars, log);
  ObservationSet obs;
  CALL_Read_Observations(m.observations, obs, log);

  Pass pass{m, pars, obs, log, {}, {}};
  pass.run();
  log.close();
  if (pass.goals.Best_Run == 0) {
    if (pars.No_Simulations <= 0)
      base::fail("!ERROR no simulation became the best: there are no simulations to score\n");
    base::fail("!ERROR no simulation became the best: every goal is undefined or infinite\n");
  }
  base::say("%s", m.done_line);
  return 0;
}

}  // namespace scoring
