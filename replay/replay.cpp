#include "replay.h"

#include <array>
#include <cmath>
#include <string_view>

#include "band/band_chain.h"
#include "base/number_parse.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "ranges/goal_table.h"
#include "sampling/parameter_files.h"
#include "sampling/run_loop.h"
#include "scoring/objectives.h"
#include "scoring/series_names.h"

namespace replay {
namespace {


// Averages of the eleven measures over the N sets and three suggested weights.
void write_measure_averages(base::Log& log, const std::array<float, 11>& sums, int N) {
  using namespace scoring;
  auto sum = [&](int type) { return sums[static_cast<size_t>(type - 1)]; };
  const float n = static_cast<float>(N);
  base::write_dashes(log, 61);
  log.put("\n");
  log.put("averages of goals from which weights in multi-objective function can be calclated\n");
  log.printf("avg_goal_mmse=  %f\n", sum(kMMSE) / n);
  log.printf("avg_goal_smse=  %f\n", sum(kSMSE) / n);
  log.printf("avg_goal_r2=    %f\n", sum(kR2) / n);
  log.printf("avg_goal_chi2=  %f\n", sum(kChi2) / n);
  log.printf("avg_goal_ns=    %f\n", sum(kNS) / n);
  log.printf("avg_goal_br2=   %f\n", sum(kBR2) / n);
  log.printf("avg_goal_ssqr=  %f\n", sum(kSSQR) / n);
  log.printf("avg_goal_pbias= %f\n", sum(kPBIAS) / n);
  log.printf("avg_goal_kge=   %f\n", sum(kKGE) / n);
  log.printf("avg_goal_rsr=   %f\n", sum(kRSR) / n);
  log.printf("avg_goal_mns=   %f\n\n", std::fabs(static_cast<double>(sum(kMNS))) / N);
  log.put("For example: if Multi_Obj_Fn= w3*r2 + w5*NS - |w8*pbias|  we have:\n\n");
  log.put("w3 = 1; w5=avg_goal_r2/avg_goal_ns; w8=avg_goal_r2/avg_goal_pbias\n\n");
  const double r2 = sum(kR2);
  log.printf("w3= %f, w5= %f, w8= %f\n", sum(kR2) / sum(kR2), r2 / std::fabs(static_cast<double>(sum(kNS))),
             r2 / std::fabs(static_cast<double>(sum(kPBIAS))));
}

}  // namespace

namespace {

// The words of a line.
size_t words_in(std::string_view line) {
  size_t words = 0, at = 0;
  for (;;) {
    while (at < line.size() && base::is_space(static_cast<unsigned char>(line[at]))) ++at;
    if (at == line.size()) return words;
    ++words;
    while (at < line.size() && !base::is_space(static_cast<unsigned char>(line[at]))) ++at;
  }
}

// What a goal table can hold, read ahead of the table's own reader (which sizes its tables from
// the counts): the names of its column-name line (the words after the first) and its rows
// (lines that are not blank after that line). The column-name line is found as the reader
// finds it: after the two count lines and the objective line, when the first word of the
// third line ends with '='.
struct GoalTableRoom {
  size_t names = 0;
  size_t rows = 0;
};

GoalTableRoom goal_table_room(const char* path) {
  GoalTableRoom room;
  base::TextReader in;
  if (!in.open(path)) return room;
  std::string word;
  in.read_word(word);
  in.skip_line();
  in.read_word(word);
  in.skip_line();
  const std::string_view third = in.peek_line();
  const size_t start = third.find_first_not_of(" \t\r\v\f");
  if (start != std::string_view::npos) {
    const std::string_view first = third.substr(start, third.find_first_of(" \t\r\v\f", start) - start);
    if (first.back() == '=') in.skip_line();
  }
  const size_t words = words_in(in.peek_line());
  room.names = words > 0 ? words - 1 : 0;
  if (!in.skip_line()) return room;
  for (;;) {
    in.skip_space();
    if (in.at_end()) return room;
    ++room.rows;
    in.skip_line();
  }
}

// The series file of every observed variable: named after the variable in the many programs,
// the names of the series list in the one programs (read as the scoring reads them).
std::vector<std::string> series_paths(const scoring::SeriesListReading& how, const scoring::ObservationSet& obs) {
  std::vector<std::string> paths;
  if (how.variable_suffix) {
    for (const std::string& name : obs.Variable_Name) paths.push_back(how.output_folder + name + how.variable_suffix);
    return paths;
  }
  base::TextReader list;
  if (!list.open(how.list_path)) base::fail("%s\n", how.open_failure);
  const int count = obs.No_Observed_Variables;
  std::string name;
  for (int v = 0; v < count; ++v) {
    if (!list.read_word(name)) base::fail("%s: series name %i of %i is missing\n", how.list_path, v + 1, count);
    paths.push_back(how.output_folder + name);
  }
  return paths;
}

// The replay appends its blocks, numbered from 1, after what a series file holds, and scores
// the file's first blocks: a block already there is a run of an earlier iteration or replay.
void refuse_earlier_blocks(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    base::TextReader series;
    if (!series.open(path)) continue;  // made by the first run
    series.skip_space();
    if (!series.at_end())
      base::fail("%s: it holds runs of an earlier iteration or replay; empty the series files before a replay\n",
                 path.c_str());
  }
}

}  // namespace

ReplaySets read_goal_table(const char* path, bool names_logged, base::Log& log) {
  ranges::GoalTableReader table;
  if (!table.open(path)) base::fail("Cannot open input file %s\n", path);
  // The objective line is recognised by its word: a table written for an objective number
  // outside 1 to 11 has none, and its column line follows the set count at once.
  ranges::GoalTableHead head;
  table.read_head(head);
  const int P = head.No_Pars > 0 ? head.No_Pars : 0;
  const int N = head.No_Sims > 0 ? head.No_Sims : 0;
  // Nothing to replay is refused before any run; counts beyond the table end here, before any
  // table is sized from them.
  if (N == 0) base::fail("%s holds no parameter sets to replay\n", path);
  const GoalTableRoom room = goal_table_room(path);
  if (static_cast<size_t>(P) > room.names) base::fail("%s: number of parameters %i is not possible\n", path, P);
  if (static_cast<size_t>(N) > room.rows) base::fail("%s: number of parameter sets %i is not possible\n", path, N);
  ReplaySets sets;
  {
    base::Allocating scope("memory allocation for Par_Names failed!\n");
    table.read_column_names(P, sets.Par_Names, &sets.goal_column);
  }
  if (names_logged)
    for (const std::string& name : sets.Par_Names) log.printf("%s\n", name.c_str());
  // The sets grow as they are read. A set cut short would run the model with values of no set.
  for (int j = 1; j <= N; ++j) {
    {
      base::Allocating scope("memory allocation for Par_Values failed!\n");
      sets.Par_Val.emplace_back(static_cast<size_t>(P), 0.0f);
    }
    int number = 0;
    float goal = 0.0f;
    if (!table.read_row(number, sets.Par_Val.back().data(), P, goal))
      base::fail("!ERROR parameter set %i in %s is missing or has a problem\n", j, path);
  }
  return sets;
}

void CALL_Make_Input(const std::vector<std::string>& names, const std::vector<float>& values) {
  if (!sampling::write_model_input(sampling::kModelInputPath, names, values))
    base::fail("Cannot open output file %s\n", sampling::kModelInputPath);
}

int run_replay(const ReplayProgram& m) {
  base::Log log;
  if (!log.open(m.log_path)) base::fail("Cannot open output file %s\n", m.log_path);
  log.put(m.log_header);
  log.printf(m.banner, m.banner_values[0], m.banner_values[1], m.banner_values[2], m.banner_values[3]);

  // Every input that exists before the runs is read and checked before anything is written or
  // run: the sets, the observation model (its log lines kept for their place after the runs),
  // the series names and the series files, which must hold no block yet.
  const ReplaySets sets = read_goal_table(m.goal_table_path, m.names_logged, log);
  scoring::ParameterTable pars;
  pars.No_Pars = static_cast<int>(sets.Par_Names.size());
  pars.No_Simulations = static_cast<int>(sets.Par_Val.size());
  pars.Par_Names = sets.Par_Names;
  base::Log observation_log;
  if (!observation_log.open_temporary()) base::fail("Cannot open a temporary file for the log of %s\n", m.observations.path);
  scoring::ObservationSet obs;
  scoring::CALL_Read_Observations(m.observations, obs, observation_log);
  if (obs.Variable_Name.empty()) base::fail("%s holds no observed variable: nothing to score\n", m.observations.path);
  refuse_earlier_blocks(series_paths(m.pass.series, obs));

  if (m.pass.goal_rows == scoring::GoalRows::appended) {
    // The header stands before the model runs; the scoring appends the rows.
    base::OutFile goal_out;
    scoring::open_output(goal_out, m.pass.files.goal_path);
    scoring::write_goal_head(goal_out, m.pass.files, pars, pars.No_Simulations, 0);
  }
  log.printf("No_Pars= %i  No_Sims= %i  %s\n", pars.No_Pars, pars.No_Simulations, sets.goal_column.c_str());

  // A step that fails stops the runs: the sets after it would be scored with its files.
  for (int j = 1; j <= pars.No_Simulations; ++j) {
    const bool ran = sampling::run_model(j, sampling::kOrvanBatch, [&] {
      CALL_Make_Input(sets.Par_Names, sets.Par_Val[static_cast<size_t>(j - 1)]);
      return true;
    });
    if (!ran) return 1;
  }

  // CALL_Run_Goal: the observation model, then the scoring of every set.
  if (m.run_goal_console) base::say("%s", m.run_goal_console);
  if (m.run_goal_log) log.put(m.run_goal_log);
  observation_log.copy_to(log);
  observation_log.close();
  if (m.objectives == Objectives::multiple) {
    log.printf("No_Observed_Variables= %i\n", obs.No_Observed_Variables);
    log.put("Names of files containing simulated variables\n");
    for (size_t v = 0; v < obs.Variable_Name.size(); ++v)
      log.printf("%i- %s%s%s\n", static_cast<int>(v + 1), m.pass.series.output_folder, obs.Variable_Name[v].c_str(),
                 m.pass.series.variable_suffix);
    log.put("\n\n-----------------end of observation---\n");
  }
  const scoring::PassResult scored = scoring::CALL_Calc_Goal(m.pass, pars, obs, log, &sets.Par_Val);
  if (m.objectives == Objectives::multiple) write_measure_averages(log, scored.measure_sums, pars.No_Simulations);
  if (scored.goals.Best_Run == 0) {
    // No best series to band: the band step does not run.
    if (pars.No_Simulations <= 0) base::fail("!ERROR no simulation became the best: there are no simulations to score\n");
    base::fail("!ERROR no simulation became the best: every goal is undefined or infinite\n");
  }

  // CALL_95ppu: the band of the replayed series and the statistics of the best set.
  base::say("%s", m.band_console);
  band::ChainRequest request{.observations = &obs,
                             .best_run = &scored.sims.Best_Simulation,
                             .runs = pars.No_Simulations,
                             .series_paths = {},
                             .tps_paths = {},
                             .results = m.results,
                             .summary_first_line = {}};
  {
    base::Allocating scope("memory allocation for tps_File_Names failed!\n");
    const std::string folder = m.pass.series.output_folder;
    for (const std::string& name : scored.sims.Names) {
      request.series_paths.push_back(folder + name);
      request.tps_paths.push_back(folder + "tps_" + name);
    }
  }
  const int type = obs.Type_of_Goal_Fn;
  if (m.objectives == Objectives::single)
    request.summary_first_line = base::format(m.summary_line, scoring::is_objective_number(type) ? scoring::goal_label(type) : "",
                                              pars.No_Simulations, scored.goals.Best_Goal);
  else
    request.summary_first_line = base::format(m.summary_line, pars.No_Simulations, scored.goals.Best_Goal);
  band::run_band_chain(request, log);
  log.close();
  base::say("%s", m.done_line);
  return 0;
}

}  // namespace replay
