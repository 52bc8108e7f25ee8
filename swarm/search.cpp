/*
 * Runs a particle swarm search over the parameter ranges, scoring each particle's run with an
 * external scorer. Settings, ranges, the observation model, series names and an optional previous
 * best are all read and checked before any output is created or emptied. Each iteration runs every
 * particle in turn: its position becomes the model input, the run counter steps, programbatch.bat
 * and then the scorer run, and the goal read from model.out updates the global best, the
 * behavioural records and the particle's personal best before the particle's move is computed.
 * After each iteration the moves are applied, particle 1 may be reset to the seeded best, and
 * convergence is logged. The best parameters and series are written at the end.
 */
#include "search.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "base/command.h"
#include "base/number_parse.h"
#include "base/paths.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "output.h"
#include "sampling/parameter_files.h"

namespace swarm {

// Uses flock_score_many, always maximises the combined goal, and alone keeps the cumulative table
// and the objective weights.
const SearchMember kFlockSearchMany = {
    .scorer = "flock_score_many",
    .folder = "Marlo.OUT/Multi_Obj/",
    .prefix = "Multi_Obj_",
    .counter_start = "   0 \n",
    .log_path = "ECHO/ECHO_flock_search_many.txt",
    .log_first_line = "ECHO of flock_search_many.exe\n",
    .banner_variables = 300,
    .settings_heading = "----- Reading par_inf -----\n",
    .objective_label = "Multi",
    .goal_column = "  Multi_goal_value",
    .series_list_failure = "Cannot open input file1 Marlo.IN/var_file_name.txt\n",
    .observations = {
        .open_failure = "Cannot open input file   ..txt.IN/observed.txt\n",
        .heading = "-----------  reading observation file----------\n",
        .opened_line = "",
        .count_line = "number of observed variables=  %i\n",
        .type_line = "Obj_Fn_Type=  %i,  %s\n",
        .threshold_line = "objective function threshold=  %f\n",
        .power_line = "Power of MSN=  %f\n",
        .name_line = "variable name= %s\n",
        .weight_line = "variable wt= %f\n",
        .flow_threshold_line = "constant flow threshold= %f\n",
        .below_line = "weight small flow= %f\n",
        .above_line = "weight large flow= %f\n",
        .error_line = "pcnt_error= %f\n",
        .observations_line = "no observation= %i\n",
        .variable_end = "",
        .closing = "\n-----------------end of observation----------------------------\n\n",
    },
    .sense = GoalSense::always_larger,
    .objective_weights = true,
};

// Takes its goal direction and its goal-table label from the observation model's objective type.
const SearchMember kFlockSearchOne = {
    .scorer = "flock_score_one",
    .folder = "Marlo.OUT/Single_Obj/",
    .prefix = "Single_Obj_",
    .counter_start = "    0\n",
    .log_path = "ECHO/ECHO_flock_search_one.txt",
    .log_first_line = nullptr,
    .banner_variables = 100,
    .settings_heading = "----- reading par_inf ----------------",
    .objective_label = nullptr,
    .goal_column = "  goal_value",
    .series_list_failure = "Cannot open input file Marlo.IN/var_file_name.txt\n",
    .observations = {
        .open_failure = "Cannot open input file   observed.txt\n",
        .heading = "-----------  reading observation file----------\n",
        .opened_line = "",
        .count_line = "number of observed variables=  %i\n",
        .type_line = "Fn_Type=  %i,  %s\n",
        .threshold_line = "objective function threshold=  %f\n",
        .power_line = "Power of MSN=  %f\n",
        .name_line = "cariable name= %s\n",
        .weight_line = "variable wt= %f\n",
        .flow_threshold_line = "constant flow threshold= %f\n",
        .below_line = "weight lower= %f\n",
        .above_line = "weight above= %f\n",
        .error_line = "percent error= %f\n",
        .observations_line = "no. observation= %i\n",
        .variable_end = "",
        .closing = "\n-----------------end of observation----------------------------\n\n",
    },
    .sense = GoalSense::from_type,
    .objective_weights = false,
};

namespace {

// The swarm's tables hold this many particles, as the banner says.
constexpr int kMaxParticles = 100;

// Written as the first line of the cumulative table by a member with objective weights: the run
// number, then the eleven goal names.
constexpr const char* kCumulativeHeader =
    "sim_no  goal_mmse  goal_smse  goal_r2  goal_chi2  goal_ns  goal_br2  goal_ssqr  goal_pbias  goal_kge  goal_rsr  "
    "goal_mns\n";

// ctime's text already ends in a newline, so the extra "\n" leaves a blank line after the time.
void print_time(const char* label) {
  std::time_t now = std::time(nullptr);
  base::say("%s%s\n", label, std::ctime(&now));
}

// The settings' five values, each first on its line.
struct Settings {
  int swarm_size = 0;
  int no_iterations = 0;
  float weight = 0.0f;
  int use_pre_best = 0;
  // Can be read as zero or negative; run_search treats such a count as no parameters.
  int No_Pars = 0;
};

// Steps the run counter: its first integer plus one, rewritten as "    %i\n".
void step_counter() {
  // Shares read_counter_to_step with the recheck's counter step but writes its own layout.
  const int run = read_counter_to_step("Cannot open input file  Marlo.IN/trk.txt\n");
  // For example a counter holding 7 is rewritten as "    8\n".
  if (!sampling::write_run_counter(kCounterPath, "    %i\n", run + 1))
    base::fail("Cannot open output file %s\n", kCounterPath);
}

// The goal the scorer left in model.out; the search removed the file before the scorer ran.
float read_goal(const SearchMember& member, int sim_no) {
  // A missing file, or one without a leading number, ends the program naming the scorer and run,
  // since model.out was removed just before the scorer ran.
  base::TextReader in;
  float goal = 0.0f;
  if (!in.open(kGoalOutPath) || !in.read_float(goal))
    base::fail("ERROR! %s left no goal in model.out for sim_no=%i\n", member.scorer, sim_no);
  return goal;
}

// The previous search's best, which particle 1 takes after every iteration: one line of at
// most `count` numbers (the parameters after the last keep the moved position). An absent
// file gives no values (nothing is seeded).
bool read_pre_best(int count, std::vector<float>& values) {
  base::TextReader in;
  // Returning false leaves the search unseeded even when use_pre_best asks for it.
  if (!in.open(kPreBestPath)) return false;
  refuse_empty(in);
  // Only the first line is split; each token must read wholly as a float, and `rest` is shortened
  // past each token as it is taken.
  const long line = in.line_number();
  std::string_view rest = in.peek_line();
  values.clear();
  while (true) {
    const size_t start = rest.find_first_not_of(" \t\r\v\f");
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const std::string_view token = rest.substr(0, rest.find_first_of(" \t\r\v\f"));
    float value = 0.0f;
    if (!base::parse_float_token(token, value))
      base::fail("%s line %ld: '%s' is not a number\n", kPreBestPath, line, base::shown_token(token).c_str());
    values.push_back(value);
    rest.remove_prefix(token.size());
  }
  // Fewer values than parameters are allowed, but more end the program.
  if (static_cast<int>(values.size()) > count)
    base::fail("%s line %ld: %i values where %i parameters are due\n", kPreBestPath, line,
               static_cast<int>(values.size()), count);
  // Anything but blanks after the first line ends the program.
  in.skip_line();
  in.skip_space();
  if (!in.at_end())
    base::fail("%s line %ld: the best parameters are due on one line\n", kPreBestPath, in.line_number());
  return true;
}

}  // namespace

int run_search(const SearchMember& member) {
  // For the multi member this gives "Marlo.OUT/Multi_Obj/Multi_Obj_", so the goal table is
  // "Marlo.OUT/Multi_Obj/Multi_Obj_goal.txt".
  const std::string folder = member.folder + std::string(member.prefix);
  const std::string goal_path = folder + "goal.txt";
  const std::string run_log_path = folder + "cum_res.txt";
  const std::string convergence_path = folder + "echain.txt";
  const BehaviouralFiles behavioural{.parameter_sets = folder + "beh_pars.txt", .count = folder + "no_beh_sims.txt"};

  base::Log log;
  open_output(log, member.log_path);
  if (member.log_first_line) log.put(member.log_first_line);
  log.put("Array size:\n");
  // The banner's capacities are only printed; the swarm size is limited separately by
  // kMaxParticles.
  log.printf("Max number of simulations= %i\n", 100);
  log.printf("Max number of iterations= %i\n", 100);
  log.printf("Max number of parameters= %i\n", 100);
  log.printf("Max number of observed data= %i\n", 10000);
  log.printf("Max number of obs. variables= %i\n", member.banner_variables);
  base::write_dashes(log, 41);
  log.put("\n");

  // Every input is read and checked before any output is created or emptied.
  base::TextReader settings_file;
  // Uses fail_with and -1 rather than fail, unlike the other input failures.
  if (!settings_file.open(kSettingsPath)) base::fail_with(-1, "Cannot open input file   Marlo.IN/par_inf.txt\n");
  refuse_empty(settings_file);
  Settings settings;
  log.put(member.settings_heading);
  need_count(settings_file, settings.swarm_size);
  log.printf("no of simulations=  %i\n", settings.swarm_size);
  need_count(settings_file, settings.no_iterations);
  log.printf("no_iterations=  %i\n", settings.no_iterations);
  settings_file.need_float(settings.weight);
  settings_file.skip_line();
  log.printf("weight=  %f\n", settings.weight);
  need_count(settings_file, settings.use_pre_best);
  log.printf("use_pre_best=  %i\n", settings.use_pre_best);
  need_count(settings_file, settings.No_Pars);
  log.printf("no_parameters=  %i\n", settings.No_Pars);
  // The swarm size must lie in 1..100 before any table is allocated.
  if (settings.swarm_size < 1)
    base::fail("ERROR! no of simulations=  %i: the swarm needs at least one particle\n", settings.swarm_size);
  if (settings.swarm_size > kMaxParticles)
    base::fail("%s: swarm size %i is not possible (at most %i)\n", kSettingsPath, settings.swarm_size, kMaxParticles);

  // A negative count becomes zero here, while the goal table's head still prints the count as
  // read.
  const int no_pars = settings.No_Pars > 0 ? settings.No_Pars : 0;
  std::vector<std::string> parameter_names;
  std::vector<float> minimum, maximum;
  // The tables grow parameter by parameter: a count beyond what the file holds ends at its end.
  for (int i = 0; i < no_pars; ++i) {
    settings_file.skip_space();
    if (settings_file.at_end())
      base::fail("%s: number of parameters %i is not possible\n", kSettingsPath, settings.No_Pars);
    {
      base::Allocating scope("memory allocation for par_name failed!\n");
      parameter_names.emplace_back();
      minimum.push_back(0.0f);
      maximum.push_back(0.0f);
    }
    settings_file.read_word(parameter_names[i]);
    settings_file.need_float(minimum[i]);
    settings_file.need_float(maximum[i]);
    // The fourth column is the maximum velocity that max_velocity_of derives from the range.
    log.printf("%i  %-40s %-15f %-15f %-15f\n", i + 1, parameter_names[i].c_str(), minimum[i], maximum[i],
               max_velocity_of(minimum[i], maximum[i]));
  }
  settings_file.close();

  // CALL_Observation: the observation model (the goal table's head follows once it is created).
  ObservationModel model;
  read_observation_model(member.observations, model, log);
  // The single search's label comes from CALL_Fn_Type of the objective type.
  const char* label = member.objective_label ? member.objective_label : CALL_Fn_Type(model.Type_of_Goal_Fn);
  log.printf("Obj_fn_type=  %i\n", model.Type_of_Goal_Fn);

  std::vector<std::string> names;
  if (!read_series_names(model.No_Observed_Variables, names)) base::fail("%s", member.series_list_failure);
  log.put("variable file names\n");
  for (size_t k = 0; k < names.size(); ++k)
    log.printf("%i- %s\n", static_cast<int>(k + 1), (kOutputFolder + names[k]).c_str());
  log.put("\n");

  std::vector<float> pre_best;
  // Seeded only when use_pre_best is exactly 1 and the previous best file exists.
  const bool seeded = settings.use_pre_best == 1 && read_pre_best(no_pars, pre_best);
  // Both commands are checked before any output is opened, so a missing one leaves earlier results
  // in place.
  need_command("programbatch.bat");
  need_command(member.scorer);

  // The outputs. What this search writes anew at its end or appends to is removed first, so
  // that an interrupted or repeated search never leaves two searches' files mixed.
  {
    // The counter restarts from the member's text; step_counter then adds one per run.
    base::OutFile counter;
    open_output(counter, kCounterPath);
    counter.put(member.counter_start);
  }
  base::OutFile run_log, goal_table, convergence, initial, par_names;
  open_output(run_log, run_log_path);
  open_output(goal_table, goal_path);
  open_output(convergence, convergence_path);
  open_output(initial, kInitialSwarmPath);
  open_output(par_names, kParNamePath);
  // A search without behavioural runs leaves no earlier search's count behind.
  write_behavioural_count(behavioural.count, 0);
  remove_result(behavioural.parameter_sets);
  for (const std::string& name : names) remove_result(kBehaviouralPrefix + name);
  remove_result(folder + "best_par.txt");
  remove_result(folder + "best_sim.txt");
  // Only the multi member removes its weight table and restarts the cumulative table with its
  // header.
  if (member.objective_weights) {
    remove_result(std::string(member.folder) + "OF_weights.txt");
    base::OutFile cumulative;
    open_output(cumulative, kCumulativePath);
    cumulative.put(kCumulativeHeader);
  }

  // Each line pairs the 1-based parameter number with its name, for example "1:name".
  for (int i = 0; i < no_pars; ++i) par_names.printf("%i:%s\n", i + 1, parameter_names[i].c_str());
  par_names.close();
  Swarm s;
  {
    base::Allocating scope("memory allocation for par_value failed!\n");
    // The allocation gets its own failure message through the scope.
    s.allocate(settings.swarm_size, no_pars, minimum, maximum);
  }
  goal_table.printf("no_pars=  %i\n", settings.No_Pars);
  goal_table.printf("no_sims= %i   no_iters= %i\n", settings.swarm_size, settings.no_iterations);
  goal_table.printf("type_of_goal_fn=  %s\n", label);
  goal_table.put("Sim.  Iter    Sim_No. ");
  for (const std::string& name : parameter_names) goal_table.printf("  %s ", name.c_str());
  goal_table.printf("%s\n", member.goal_column);
  print_time("begin time: ");

  // The starting positions and velocities are logged one line per particle and parameter, with a
  // blank line between particles.
  initial_swarm(s, CALL_random_no);
  for (int p = 0; p < s.particles; ++p) {
    for (int i = 0; i < no_pars; ++i)
      initial.printf("%i %i  %f  %f\n", p + 1, i + 1, s.at(s.par_value, i, p), s.at(s.par_velocity, i, p));
    initial.put("\n");
  }
  initial.close();

  // The multi member always maximises; the single member follows its objective type.
  const Direction direction =
      member.sense == GoalSense::always_larger ? Direction::maximise : direction_of_type(model.Type_of_Goal_Fn);
  BestRun best;
  best.Best_Parameters.assign(no_pars, 0.0f);
  std::vector<float> beh_parameters(no_pars, 0.0f);
  std::vector<float> position(no_pars, 0.0f);
  RunSeries series;
  // sim_no counts runs over all iterations, while m counts iterations from 1.
  int sim_no = 0;
  int behavioural_count = 0;
  bool first_iteration = true;
  int m = 0;
  run_log.put("iter  sim    no_sim     obj_fn\n");

  // A do-while, so one iteration runs even when no_iterations is below 1.
  do {
    ++m;
    // The inertia weight depends on the iteration number, the iteration count and the weight
    // setting.
    const float w = inertia_weight(settings.no_iterations, m, settings.weight);
    for (int p = 0; p < s.particles; ++p) {
      // Stops before sim_no would overflow.
      if (sim_no == INT_MAX) base::fail("ERROR! sim_no=%i is the largest run number there can be: runs stopped\n", sim_no);
      ++sim_no;
      for (int i = 0; i < no_pars; ++i) position[i] = s.at(s.par_value, i, p);
      if (!sampling::write_model_input(kModelInputPath, parameter_names, position, "%s  %f\n"))
        base::fail("Cannot open output file %s\n", kModelInputPath);
      base::say("sim_no=%i  iter=%i  sim=%i\n", sim_no, m, p + 1);
      // The counter steps once per run, before programbatch.bat runs.
      step_counter();
      // A failed step stops the runs: no run is scored with another run's series or goal.
      if (!base::run_step("programbatch.bat", sim_no)) return 1;
      base::say("running Marlo_goal_fn\n");
      // Removing model.out first means read_goal can never take the previous run's goal.
      std::remove(base::resolve_path(kGoalOutPath).c_str());
      if (!base::run_step(member.scorer, sim_no)) return 1;
      const float g = read_goal(member, sim_no);
      run_log.printf("%-5i   %-5i   %-5i    %-f\n", sim_no, m, p + 1, g);

      // The first run becomes best unconditionally, since Best_Goal holds no goal yet to compare
      // with.
      const bool becomes_best = sim_no == 1 || is_better(direction, g, best.Best_Goal);
      // A run is behavioural when its goal is better than the threshold in the search's direction.
      const bool is_behavioural = is_better(direction, g, model.Behave_Threshold);
      // The series are read only when the best or the behavioural files need them.
      if (becomes_best || is_behavioural) read_run_series(names, model, series);
      if (becomes_best) {
        best.Best_Goal = kept_value(direction, g);
        // Holds the particle number (1-based) and iteration, not sim_no.
        best.Global_Best_Sim = p + 1;
        best.Global_Best_Iter = m;
        best.Best_Parameters = position;
        take_best_series(series, best);
      }
      if (is_behavioural) {
        ++behavioural_count;
        beh_parameters = position;
        // behavioural_count is passed so the behavioural files number this run and the count file
        // can follow it.
        CALL_Behavoral(behavioural, behavioural_count, beh_parameters, names, series, log);
      }
      // first_iteration is true only while the first iteration runs.
      update_personal_best(s, p, g, direction, first_iteration);

      goal_table.printf(" %i    %-i        %-i       ", sim_no, m, p + 1);
      for (float value : position) goal_table.printf("%f    ", value);
      goal_table.printf(" %f  \n", g);
      // Each particle's move is computed after its own run, while take_moves is called once after
      // the last particle.
      move_particle(s, p, w, CALL_random_no);
    }
    take_moves(s);
    // Particle 1 is reset to the previous best after every iteration's moves; parameters beyond
    // the seeded values keep their moved positions.
    if (seeded)
      for (size_t i = 0; i < pre_best.size(); ++i) s.at(s.par_value, static_cast<int>(i), 0) = pre_best[i];
    // Each convergence row holds the iteration and the lead particle's personal best.
    convergence.printf("%i  %f\n", m, s.pbest[s.lead_particle]);
    first_iteration = false;
  } while (m < settings.no_iterations);

  // Written once after the last iteration, from the best run kept above.
  CALL_Write_Best_Sim_Best_Par(folder + "best_par.txt", folder + "best_sim.txt", label, parameter_names, best, model);
  convergence.close();
  log.close();
  run_log.close();
  goal_table.close();
  print_time("end time: ");
  // The weight table is built from the behavioural count file this search kept up.
  if (member.objective_weights)
    CALL_OF_Weights(std::string(member.folder) + "OF_weights.txt", behavioural.count);
  return 0;
}

}  // namespace swarm
