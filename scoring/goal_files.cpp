/*
 * Sizes the tables a scoring pass keeps and writes the files derived from them. SimulationMatrix
 * and GoalTable hold the current run's series and parameter set, and CALL_Write_Best_Sim_Best_Par
 * copies them into the best-run slots whenever a run becomes best. CALL_Behavoral appends the
 * current run to the behavioural lists and files during the pass. The goal-table writers split
 * each row into a start and an end so the goal can be added after the series are read. The
 * best-run, best-parameter, best-number, last-goal and count writers run once at the end, and each
 * one skips a file whose path is nullptr.
 */
#include "goal_files.h"

#include <cstring>

#include "base/number_format.h"
#include "base/program.h"
#include "objectives.h"

namespace scoring {

namespace {

// Per variable a row of `n` entries for each observation of `obs`, under the table's own message.
template <class T>
void size_rows(const char* message, std::vector<std::vector<T>>& table, const ObservationSet& obs) {
  // Each table is sized under its own message, the text given to base::Allocating for the duration
  // of the resizing.
  base::Allocating scope(message);
  table.assign(obs.Observed_Values.size(), {});
  // Row v gets one entry per observation of variable v, so [v][j] lines up with
  // Observed_Values[v][j]. A variable with no observations gets an empty row.
  for (size_t v = 0; v < table.size(); ++v) table[v].assign(obs.Observed_Values[v].size(), T{});
}

}  // namespace

void SimulationMatrix::size_for(const ObservationSet& obs) {
  size_rows("memory allocation for Simulated_Values failed!\n", Simulated_Values, obs);
  size_rows("memory allocation for Best_Simulation failed!\n", Best_Simulation, obs);
  size_rows("memory allocation for Sim failed!\n", Sim, obs);
}

void GoalTable::size_for(int pars) {
  // A count of zero or below gives empty parameter sets instead of a huge size_t.
  const size_t n = pars > 0 ? static_cast<size_t>(pars) : 0;
  {
    base::Allocating scope("memory allocation for Par_Values failed!\n");
    Par_Values.assign(n, 0.0f);
  }
  base::Allocating scope("memory allocation for Best_Parameters failed!\n");
  Best_Parameters.assign(n, 0.0f);
}

void CALL_Write_Best_Sim_Best_Par(SimulationMatrix& sims, GoalTable& goals, base::Log* log) {
  if (log) log->put("----- CALL_Write_Best_Sim_Best_Par ------\n\n");
  // Whole-vector copies keep the best run's values intact when the next run's series and parameter
  // set are read into the current tables. The call must come after the current run has been read
  // in full.
  sims.Best_Simulation = sims.Simulated_Values;
  goals.Best_Parameters = goals.Par_Values;
}

void write_behavioural_count(const BehaviouralFiles& files, int k) {
  // k is the pass's behavioural count. With k of 0 an existing count file is not rewritten.
  if (!files.count_path || k == 0) return;
  base::OutFile counted;
  open_output(counted, files.count_path);
  counted.printf(files.count_line, k);
}

void CALL_Behavoral(int k, int /*s*/, float goal, const BehaviouralFiles& files, const ObservationSet& obs,
                    const SimulationMatrix& sims, GoalTable& goals, base::Log& log) {
  log.put(files.opening_line);
  {
    base::Allocating scope("memory allocation for Beh_Par_Values failed!\n");
    // A copy of the current set is stored. The goal table of a GoalRows::behavioural_runs pass is
    // later built from these copies and from Beh_Goals, in the same order.
    goals.Beh_Par_Values.push_back(goals.Par_Values);
  }
  {
    base::Allocating scope("memory allocation for Beh_Goals failed!\n");
    goals.Beh_Goals.push_back(goal);
  }
  if (files.sets_path) {
    base::OutFile sets;
    if (!sets.open(files.sets_path, base::OpenMode::append)) base::fail("Cannot open output file %s\n", files.sets_path);
    sets.printf(files.sets_number, k);
    for (float value : goals.Par_Values) sets.printf(files.sets_value, value);
    sets.put("\n");
  }
  log.put(files.names_heading);
  const size_t count = sims.Names.size();
  // All paths are built and logged before any file is opened, so the log lists every behavioural
  // file name under the heading first.
  std::vector<std::string> paths(count);
  for (size_t v = 0; v < count; ++v) {
    paths[v] = std::string(files.output_folder) + "beh_" + sims.Names[v];
    log.printf(files.file_name_line, static_cast<int>(v + 1), paths[v].c_str());
  }
  log.put("\n");
  for (size_t v = 0; v < count; ++v) {
    base::OutFile out;
    if (!out.open(paths[v], base::OpenMode::append)) base::fail("Cannot open input file %s !\n", paths[v].c_str());
    // Each series file gets a block of the behavioural number k followed by one row per
    // observation, so blocks from successive behavioural runs follow one another in the file.
    out.printf("  %i\n", k);
    const size_t n = obs.Observed_Values[v].size();
    char row[24 + base::kFloatRoom];  // "%i   %f\n"
    for (size_t j = 0; j < n; ++j) {
      // The row is assembled by hand to match the commented format. Step 12 with value 3.5 gives
      // "12   3.500000" and a newline, written in one call.
      char* end = base::put_int(row, sims.Sim[v][j]);
      std::memcpy(end, "   ", 3);
      end = base::put_f(end + 3, sims.Simulated_Values[v][j]);
      *end++ = '\n';
      out.write(row, static_cast<size_t>(end - row));
    }
  }
}

void open_output(base::OutFile& out, const std::string& path) {
  if (!out.open(path)) base::fail("Cannot open output file %s\n", path.c_str());
}

void write_goal_head(base::OutFile& out, const ResultFiles& files, const ParameterTable& pars,
                     int rows, int type) {
  out.printf("no_pars=  %i\n", pars.No_Pars);
  out.printf("no_Sims=  %i\n", rows);
  // For a number outside the objective range, the line is written only when type_line_outside is
  // set, and it then uses goal_label. Own words from goal_type_labels apply only inside the range,
  // with type 1 taking goal_type_labels[0].
  if (files.type_line_outside || is_objective_number(type)) {
    const bool own_word = files.goal_type_labels && is_objective_number(type);
    out.printf(files.goal_type_line, own_word ? files.goal_type_labels[type - 1] : goal_label(type));
  }
  out.put(files.goal_column_head);
  // The header names come from either the display names or the settings names. Rows carry no
  // names, so both lists must be as long as each row's value count for the columns to align.
  for (const std::string& name : files.goal_display_names ? pars.Parameter_Names : pars.Par_Names)
    out.printf(files.goal_column_name, name.c_str());
  out.put(files.goal_column_tail);
}

void write_goal_row_start(base::OutFile& out, const ResultFiles& files, int number,
                          const std::vector<float>& values) {
  // The row is left open. The caller reads the run's series and computes the goal before
  // write_goal_row_end finishes the line.
  out.printf(files.goal_row_number, number);
  for (float value : values) out.printf(files.goal_row_value, value);
}

void write_goal_row_end(base::OutFile& out, const ResultFiles& files, double goal) {
  out.printf(files.goal_row_goal, goal);
}

void write_best_sim(const ResultFiles& files, int runs, const ObservationSet& obs,
                    const SimulationMatrix& sims, const GoalTable& goals) {
  if (!files.best_sim_path) return;
  base::OutFile out;
  open_output(out, files.best_sim_path);
  if (files.best_sim_head) {
    out.printf("total_number_of_sims= %i\n", runs);
    // The count shown is the behavioural count or the best run's index (0 when none), depending on
    // reports_behavioural.
    out.printf(files.best_sim_count, files.reports_behavioural ? goals.Nr_Beh_Sims : goals.Best_Run);
    if (files.best_sim_selected_line) out.printf(files.best_sim_selected_line, goals.Nr_Beh_Sims);
    out.put("\n");
  }
  const size_t count = obs.Observed_Values.size();
  for (size_t v = 0; v < count; ++v) {
    if (files.best_sim_gap) out.put("\n");
    out.printf("%s\n", obs.Variable_Name[v].c_str());
    out.put("observed    simulated\n");
    const std::vector<float>& o = obs.Observed_Values[v];
    // Observed and best simulated values are paired by index; Best_Simulation[v] was sized to the
    // observation count of variable v.
    for (size_t j = 0; j < o.size(); ++j) out.printf("%-12.4f  %-12.4f\n", o[j], sims.Best_Simulation[v][j]);
    out.put("\n");
  }
}

void write_best_par(const ResultFiles& files, int type, int runs, const ParameterTable& pars,
                    const GoalTable& goals) {
  if (!files.best_par_path) return;
  base::OutFile out;
  open_output(out, files.best_par_path);
  // The header is chosen by goal direction. Its arguments are the objective's label, the run
  // count, the behavioural count or best run index, and the signed Best_Run_Goal.
  out.printf(smaller_is_better(type) ? files.best_par_head_min : files.best_par_head_max, goal_label(type), runs,
             files.reports_behavioural ? goals.Nr_Beh_Sims : goals.Best_Run, goals.Best_Run_Goal);
  write_best_par_table(out, pars.Parameter_Names, pars, goals);
}

void write_best_par_table(base::OutFile& out, const std::vector<std::string>& names, const ParameterTable& pars,
                          const GoalTable& goals) {
  out.put("\n");
  out.put(" Parameter_Name           Fitted_Value     Min_value      Max_value\n");
  // The loop count comes from Best_Parameters, which size_for set to No_Pars. names, Min_Max and
  // Par_Names are indexed by the same p.
  const size_t count = goals.Best_Parameters.size();
  for (size_t p = 0; p < count; ++p)
    out.printf("%-20s    %-12f    %-12f   %-12f\n", names[p].c_str(), goals.Best_Parameters[p],
               pars.Min_Max[p][0], pars.Min_Max[p][1]);
  out.put("\n\n");
  // The fitted values again on one line, without names, followed by a third section pairing each
  // settings name with its value.
  for (size_t p = 0; p < count; ++p) out.printf("%12f ", goals.Best_Parameters[p]);
  out.put("\n\n");
  for (size_t p = 0; p < count; ++p)
    out.printf("%-30s%-20f\n", pars.Par_Names[p].c_str(), goals.Best_Parameters[p]);
}

void write_best_number(const ResultFiles& files, const GoalTable& goals) {
  if (!files.best_number_path) return;
  base::OutFile out;
  open_output(out, files.best_number_path);
  // The index counts from 1; 0 means no run became best.
  out.printf(files.best_number_line, goals.Best_Run);
}

void write_last_goal(const ResultFiles& files, double goal) {
  if (!files.last_goal_path) return;
  base::OutFile out;
  open_output(out, files.last_goal_path);
  out.printf(files.last_goal_line, goal);
}

}  // namespace scoring
