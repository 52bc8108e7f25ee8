/*
 * Runs one scoring pass over the simulated runs and writes its results. It first opens the series
 * files and, when asked, checks the parameter set file and a required input. Only after these
 * checks does it delete earlier "beh_" files and open the goal table. For each run it takes the
 * parameter set from a file or from memory, reads each variable's series block, and has one engine
 * (two-part, multi-objective or shared) turn the statistics into a goal. That goal updates the
 * best run and may record the run as behavioural. After the loop it checks the series numbering
 * and writes the goal, best-run, best-parameter, number, last-goal and count files.
 */
#include "goal_pass.h"

#include <optional>

#include "base/command.h"
#include "base/paths.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "multi_goal.h"
#include "sampling/parameter_files.h"
#include "series_block.h"
#include "two_part_measures.h"

namespace scoring {

PassResult CALL_Calc_Goal(const PassRow& row, const ParameterTable& pars, const ObservationSet& obs,
                          base::Log& log, const std::vector<std::vector<float>>* sets) {
  PassResult result;
  SimulationMatrix& sims = result.sims;
  GoalTable& goals = result.goals;
  std::optional<MultiObjectivePass> multi;  // its weight table is created once the inputs are open
  if (row.multi) multi.emplace(*row.multi, log);
  std::vector<SeriesBlockReader> series;
  // A series reader is opened for each variable, either from a suffix on the variable names or
  // from a name list file. Either way sims.Names gets one name per series.
  if (row.series.variable_suffix)
    CALL_Open_Variable_Series(row.series, obs, sims.Names, series);
  else
    CALL_Read_Series_Names(row.series, obs.No_Observed_Variables, sims.Names, series, log);
  // A current_run pass scores exactly one run, whatever No_Simulations says.
  const int runs = row.series_form == SeriesForm::current_run ? 1 : pars.No_Simulations;
  std::vector<std::string> series_paths(sims.Names.size());
  for (size_t v = 0; v < series_paths.size(); ++v) {
    series_paths[v] = std::string(row.series.output_folder) + sims.Names[v];
    // An empty series file is refused only when at least one run will read from it.
    if (runs > 0 && series[v].at_end()) base::fail("%s: the series file is empty\n", series_paths[v].c_str());
  }
  if (row.required_input) {
    base::TextReader required;
    // The file must both exist and open for reading. Either failure ends the program with the
    // row's own message.
    if (!base::file_exists(row.required_input) || !required.open(row.required_input))
      base::fail("%s", row.required_input_failure);
  }
  sampling::ParameterSetReader set_file;
  if (row.sets.source == SetSource::file) {
    if (!set_file.open(row.sets.path)) base::fail("%s", row.sets.open_failure);
    if (row.sets_read_first) {
      // A set file that is short or broken then leaves the results of an earlier scoring whole.
      sampling::ParameterSetReader check;
      if (!check.open(row.sets.path)) base::fail("%s", row.sets.open_failure);
      // The check reads with a reader of its own, so set_file still starts at the first row for
      // the loop.
      std::vector<float> values(pars.No_Pars > 0 ? static_cast<size_t>(pars.No_Pars) : 0);
      for (int s = 1; s <= runs; ++s) {
        int number = 0;
        if (!check.read_row(number, values))
          base::fail("!ERROR simulation number %i in %s is missing or has a problem\n", s, row.sets.path);
      }
    }
  }
  // Placed after every check above, so a failed check leaves the behavioural files of an earlier
  // pass on disk.
  if (row.cleared_folder) base::delete_by_prefix(row.cleared_folder, "beh_");
  if (multi) multi->open_weights();

  sims.size_for(obs);
  goals.size_for(pars.No_Pars);
  const ResultFiles& files = row.files;
  base::OutFile goal_table;
  // In every_run mode the table is created with a head counting No_Simulations rows. In appended
  // mode rows are added to an existing file without a head. In behavioural_runs mode the whole
  // table is written after the loop.
  if (row.goal_rows == GoalRows::every_run) {
    open_output(goal_table, files.goal_path);
    write_goal_head(goal_table, files, pars, pars.No_Simulations, obs.Type_of_Goal_Fn);
  } else if (row.goal_rows == GoalRows::appended && !goal_table.open(files.goal_path, base::OpenMode::append)) {
    base::fail("Cannot open output file %s\n", files.goal_path);
  }

  const int type = obs.Type_of_Goal_Fn;
  // The flow-separation scorers score with the two-part engine; the shared one is then not built.
  std::optional<MeasureEngine> engine;
  // Exactly one engine is built. The multi-objective goal also needs the shared engine, which is
  // built whenever two_part is not set.
  std::optional<TwoPartEngine> two_part;
  if (row.two_part)
    two_part.emplace(obs, *row.two_part);
  else
    engine.emplace(obs, row.measures);
  // The starting best comes from the rule in use, so the first scored run can beat it.
  goals.Best_Goal = multi ? MultiObjectivePass::initial_best() : initial_best(type);
  int k = 0;
  const int variables = static_cast<int>(sims.Names.size());
  for (int s = 1; s <= runs; ++s) {
    log.printf(row.run_header, s);
    // The goal table's first column uses the number read from the set file. Best_Run and the
    // behavioural records use the loop index s.
    int run_number = s;
    if (row.sets.source == SetSource::file) {
      if (!set_file.read_row(run_number, goals.Par_Values))
        base::fail("!ERROR simulation number %i in %s is missing or has a problem\n", s, row.sets.path);
      if (row.sets.values_logged) {
        for (float value : goals.Par_Values) log.printf("%8.4f ", value);
        log.put("\n");
      }
    } else if (row.sets.source == SetSource::memory) {
      if (!sets || sets->size() < static_cast<size_t>(s))
        base::fail("!ERROR simulation number %i has no parameter set\n", s);
      // Set s is taken from index s-1. A list shorter than the run count ends the program at the
      // first missing set.
      goals.Par_Values = (*sets)[static_cast<size_t>(s - 1)];  // not logged
    }
    if (row.goal_rows == GoalRows::every_run || row.goal_rows == GoalRows::appended)
      write_goal_row_start(goal_table, files, run_number, goals.Par_Values);

    for (int v = 0; v < variables; ++v) {
      const int n = static_cast<int>(sims.Simulated_Values[v].size());
      int* steps = sims.Sim[v].data();
      float* values = sims.Simulated_Values[v].data();
      const bool read = row.series_form == SeriesForm::current_run ? series[v].read_rows(n, steps, values)
                                                                   : series[v].read_block(s, n, steps, values);
      if (!read) {
        // A block numbered at or below its predecessor belongs to an earlier iteration.
        const SeriesBlockReader& file = series[v];
        // The numbering message is used only when exactly s block numbers have been read and the
        // newest one is not above its predecessor (for example 1 after 5). Any other failure gets
        // the general message.
        if (row.series_form == SeriesForm::numbered_blocks && s > 1 && file.numbers_read() == s &&
            file.last_number() <= file.previous_number())
          base::fail("%s", numbering_message(series_paths[v], file.last_number(), file.previous_number()).c_str());
        base::fail("!ERROR simulation number %i in variable file %i is missing or has a problem\n", s, v + 1);
      }
      if (two_part)
        two_part->statistics(v, values, log);
      else
        engine->statistics(v, values, log);
    }

    // The multi-objective goal is told whether this is the first run, so it can start its tables;
    // the two-part engine receives the run number itself.
    const double g = two_part ? two_part->goal(type, s, log)
                     : multi  ? multi->goal(*engine, obs, log, s == 1)
                              : engine->goal(type, s == 1, log);
    const bool better = multi ? MultiObjectivePass::best_test(g, goals.Best_Goal) : CALL_Best_Test(type, g, goals.Best_Goal);
    // With best_test off, no run becomes best and Best_Run stays 0.
    if (row.best_test && better) {
      goals.Best_Run = s;
      goals.Best_Run_Goal = g;
      CALL_Write_Best_Sim_Best_Par(sims, goals, row.log_new_best ? &log : nullptr);
    }
    if (!multi && row.objective_goal_line) log.printf(row.objective_goal_line, g);
    const float threshold = obs.Behave_Threshold;
    // The behavioural count k increases before the call, so the first behavioural run is 1. The
    // goal is narrowed to float for the behavioural lists.
    if (multi ? multi->select(g, threshold) : is_behavioural(row.behavioural, type, g, threshold)) {
      ++k;
      CALL_Behavoral(k, s, static_cast<float>(g), row.behavioural_files, obs, sims, goals, log);
    }
    if (multi) {  // after the behavioural run's lines
      multi->write_weight_row(s);
      if (row.goal_log_line) log.printf(row.goal_log_line, g);
    }
    if (row.goal_rows == GoalRows::every_run || row.goal_rows == GoalRows::appended)
      write_goal_row_end(goal_table, files, g);
    if (row.goal_console_line) base::say(row.goal_console_line, g);
    if (multi) {
      // Each run's measures are kept as the last ones and added to the running sums, one entry per
      // slot of measure_sums.
      result.last_measures = multi->values();
      for (size_t t = 0; t < result.measure_sums.size(); ++t) result.measure_sums[t] += result.last_measures[t];
    }
    result.last_goal = g;
    // After the loop, runs is the last run index scored, or 0 when the loop did not run.
    result.runs = s;
  }
  // Blocks after the last run scored may follow (the first runs of a longer loop), numbered on.
  if (row.series_form == SeriesForm::numbered_blocks)
    for (int v = 0; v < variables; ++v)
      if (!series[v].rest_continues())
        base::fail("%s", numbering_message(series_paths[v], series[v].last_number(), series[v].previous_number()).c_str());
  // The multi-objective pass keeps its own selected count in place of k.
  goals.Nr_Beh_Sims = multi ? multi->selected() : k;
  if (multi) multi->finish_weights();

  if (row.goal_rows == GoalRows::behavioural_runs) {
    open_output(goal_table, files.goal_path);
    write_goal_head(goal_table, files, pars, goals.Nr_Beh_Sims, type);
    for (int b = 0; b < goals.Nr_Beh_Sims; ++b) {
      // Behavioural runs are renumbered 1 to the count, in the order they were recorded.
      write_goal_row_start(goal_table, files, b + 1, goals.Beh_Par_Values[b]);
      write_goal_row_end(goal_table, files, goals.Beh_Goals[b]);
    }
  }
  // Without a best run the best files hold run index 0 and zeros, as the tables were sized.
  write_best_sim(files, pars.No_Simulations, obs, sims, goals);
  write_best_par(files, type, pars.No_Simulations, pars, goals);
  if (multi) multi->write_best_par(pars.No_Simulations, pars, goals);
  write_best_number(files, goals);
  // Without a scored run there is no last goal, so its file is not written.
  if (result.runs > 0) write_last_goal(files, result.last_goal);
  // k is written, not Nr_Beh_Sims, so a multi-objective pass's count file holds the runs that
  // CALL_Behavoral recorded.
  write_behavioural_count(row.behavioural_files, k);
  goal_table.close();
  return result;
}

}  // namespace scoring
