/*
 * Reads the project's text inputs and writes the swarm programs' result files, ending the program
 * through base::fail with a message naming the file when an input is missing, short or malformed.
 * read_observation_model fills an ObservationModel and echoes each value to a log in the calling
 * program's wording from ObservationTexts. read_series_names and read_run_series then pair each
 * model variable, by index, with a series file of the current run. That RunSeries feeds
 * take_best_series, append_behavioural_blocks and CALL_Behavoral, while
 * CALL_Write_Best_Sim_Best_Par and CALL_OF_Weights write the summary files.
 */
#include "swarm_files.h"

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/command.h"
#include "base/number_format.h"
#include "base/paths.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "output.h"
#include "sampling/parameter_files.h"

namespace swarm {
namespace {

// Unlike need_count, this does not check the result of read_count.
void read_line_int(base::TextReader& in, int& value) { in.read_count(value); }

// The first token of the current line, as a message shows it.
std::string first_token(base::TextReader& in) {
  // A blank or empty line gives an empty token; otherwise the token is the run of text up to the
  // next white space, as base::shown_token renders it.
  std::string_view line = in.peek_line();
  const size_t start = line.find_first_not_of(" \t\r\v\f");
  if (start == std::string_view::npos) return "";
  line.remove_prefix(start);
  return base::shown_token(line.substr(0, line.find_first_of(" \t\r\v\f")));
}

void read_line_float(base::TextReader& in, float& value) {
  in.read_float(value);
  // Skipping the rest of the line lets a value carry trailing text such as "2.5    : behavioural
  // threshold".
  in.skip_line();
}

constexpr const char* kWeightsHeader =
    "sim_no  goal_mmse    goal_smse      goal_r2     goal_chi2     goal_ns      goal_br2     goal_ssqr        "
    "goal_pbias    goal_kge     goal_rsr     goal_mns\n";

}  // namespace

void open_output(base::OutFile& out, const std::string& path, base::OpenMode mode) {
  if (!out.open(path, mode)) base::fail("Cannot open output file %s\n", path.c_str());
}

void need_count(base::TextReader& in, int& value) {
  in.skip_space();
  if (in.at_end())
    base::fail("%s line %ld: the file ends where a count is due\n", in.path().c_str(), in.line_number());
  // Line and token are taken before reading, because the read moves past the line that the message
  // must name.
  const long line = in.line_number();
  const std::string token = first_token(in);
  if (!in.read_count(value)) base::fail("%s line %ld: '%s' is not a count\n", in.path().c_str(), line, token.c_str());
}

void refuse_empty(base::TextReader& in) {
  in.skip_space();
  if (in.at_end()) base::fail("%s: the file is empty\n", in.path().c_str());
}

int read_counter_to_step(const char* missing_failure) {
  int run = 0;
  switch (sampling::read_run_counter(kCounterPath, run)) {
    case sampling::CounterRead::ok: break;
    // base::fail ends the program, so neither failing case falls into the next.
    case sampling::CounterRead::missing: base::fail("%s", missing_failure);
    case sampling::CounterRead::unreadable: base::fail("ERROR! no run number in %s\n", kCounterPath);
  }
  // Stepping INT_MAX would not fit an int, so the largest value is refused.
  if (run == INT_MAX) base::fail("%s: run number %i is the largest a counter can hold; it cannot be stepped\n", kCounterPath, run);
  return run;
}

void need_command(const char* name) {
  if (!base::can_run(name)) base::fail("Cannot run %s: it is neither in the project folder nor on PATH\n", name);
}

void remove_result(const std::string& path) {
  namespace fs = std::filesystem;
  // A series name is a file name: a result path that climbs out of its folder is not removed.
  for (const fs::path& part : fs::path(path))
    if (part == "..") base::fail("Cannot remove output file %s: the path leaves its folder\n", path.c_str());
  // ".." components are refused before the case-insensitive lookup, so no removal reaches outside
  // the named folder.
  const fs::path found = base::resolve_path(path);
  std::error_code ec;
  // symlink_status does not follow links, so a missing path, a folder or a symbolic link is left
  // alone without error.
  if (!fs::is_regular_file(fs::symlink_status(found, ec))) return;
  if (!fs::remove(found, ec)) base::fail("Cannot remove output file %s\n", path.c_str());
}

const char* CALL_Fn_Type(int type) {
  static const char* const kNames[] = {"MMSE", "SMSE", "R2",    "Chi2", "NS", "bR2",
                                       "SSQR", "PBIAS", "KGE", "RSR",  "MNS"};
  // Type 5, for example, gives kNames[4], "NS".
  return type >= 1 && type <= 11 ? kNames[type - 1] : "none";
}

void read_observation_model(const ObservationTexts& texts, ObservationModel& model, base::Log& log) {
  log.put(texts.heading);
  base::TextReader in;
  if (!in.open(kObservedPath)) base::fail("%s", texts.open_failure);
  refuse_empty(in);
  log.put(texts.opened_line);
  need_count(in, model.No_Observed_Variables);
  log.printf(texts.count_line, model.No_Observed_Variables);
  read_line_int(in, model.Type_of_Goal_Fn);
  // The short name is passed to every form; a line that does not show it ignores it.
  log.printf(texts.type_line, model.Type_of_Goal_Fn, CALL_Fn_Type(model.Type_of_Goal_Fn));
  in.skip_line();  // the eleven coefficients
  read_line_float(in, model.Behave_Threshold);
  log.printf(texts.threshold_line, model.Behave_Threshold);
  read_line_float(in, model.PMNS);
  log.printf(texts.power_line, model.PMNS);

  // The tables grow variable by variable: a count beyond what the file holds ends at its end.
  const int count = model.No_Observed_Variables > 0 ? model.No_Observed_Variables : 0;
  model.Variable_Name.clear();
  model.No_Observations.clear();
  model.Observed_Values.clear();
  for (int v = 0; v < count; ++v) {
    in.skip_space();
    // Each variable first checks for the end of the file, so a count like 99999999 fails at the
    // first missing variable instead of looping over absent ones.
    if (in.at_end()) base::fail("%s: number of variables %i is not possible\n", kObservedPath, count);
    {
      base::Allocating scope("memory allocation for Observed_Values failed!\n");
      model.Variable_Name.emplace_back();
      model.No_Observations.push_back(0);
      model.Observed_Values.emplace_back();
    }
    float value = 0.0f;
    // The name is the first word; the rest of its line is skipped.
    in.read_word(model.Variable_Name[v]);
    log.printf(texts.name_line, model.Variable_Name[v].c_str());
    in.skip_line();
    // The five values after the name are echoed but not kept; `value` is reused for each.
    read_line_float(in, value);
    log.printf(texts.weight_line, value);
    read_line_float(in, value);
    log.printf(texts.flow_threshold_line, value);
    read_line_float(in, value);
    log.printf(texts.below_line, value);
    read_line_float(in, value);
    log.printf(texts.above_line, value);
    read_line_float(in, value);
    log.printf(texts.error_line, value);
    read_line_int(in, model.No_Observations[v]);
    log.printf(texts.observations_line, model.No_Observations[v]);
    in.skip_line();  // column header
    // The limit is checked before any row is read or stored.
    if (model.No_Observations[v] > kMaxObservations)
      base::fail("ERROR! No. OF OBSERVATIONS > %i for variable no. %i\n", kMaxObservations + 1, v + 1);
    const int n = model.No_Observations[v] > 0 ? model.No_Observations[v] : 0;
    {
      base::Allocating scope("memory allocation for Observed_Values failed!\n");
      model.Observed_Values[v].assign(n, 0.0f);
    }
    // Each row is an index, a label and a value; only the value is kept.
    int index = 0;
    std::string label;
    for (int j = 0; j < n; ++j) {
      // A row that cannot be read would leave every later value at zero without notice.
      if (in.read_int(index) && in.read_word(label) && in.read_float(model.Observed_Values[v][j])) continue;
      // At the end of the file the message names the count; any other unreadable row is named by
      // its position, counted from 1.
      if (in.at_end()) base::fail("%s: number of observations %i is not possible\n", kObservedPath, n);
      base::fail("ERROR! cannot read observation %i of variable no. %i in %s\n", j + 1, v + 1, kObservedPath);
    }
    log.put(texts.variable_end);
  }
  log.put(texts.closing);
}

bool read_series_names(int count, std::vector<std::string>& names) {
  base::TextReader in;
  if (!in.open(kSeriesListPath)) return false;
  // names is cleared only once the list opens, so a false return leaves it untouched.
  names.clear();
  // The list grows name by name: a count beyond what it holds ends at its end.
  for (int k = 0; k < count; ++k) {
    std::string name;
    if (!in.read_word(name)) base::fail("%s: number of series names %i is not possible\n", kSeriesListPath, count);
    // Its behavioural series is removed at the start of a search: it must lie in the output folder.
    for (const std::filesystem::path& part : std::filesystem::path(name))
      if (part == "..")
        base::fail("%s line %ld: series name '%s' leaves the output folder\n", kSeriesListPath, in.line_number(),
                   base::shown_token(name).c_str());
    names.push_back(std::move(name));
  }
  return true;
}

void read_run_series(const std::vector<std::string>& names, const ObservationModel& model, RunSeries& series) {
  // Variable k of the model pairs with names[k], so the model needs an entry for every name. Each
  // file supplies as many rows as that variable has observations, and later rows are ignored.
  series.steps.resize(names.size());
  series.values.resize(names.size());
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string path = kOutputFolder + names[k];
    base::TextReader in;
    if (!in.open(path)) base::fail("Cannot open input file %s !\n", path.c_str());
    const size_t n = model.Observed_Values[k].size();
    series.steps[k].assign(n, 0);
    series.values[k].assign(n, 0.0f);
    for (size_t j = 0; j < n; ++j) {
      if (in.read_int(series.steps[k][j]) && in.read_float(series.values[k][j])) continue;
      // A failure at the first row of an empty file is reported as an empty file rather than a
      // short one.
      if (j == 0 && in.at_end()) base::fail("%s: the file is empty\n", path.c_str());
      if (in.at_end()) base::fail("%s: number of observations %i is not possible\n", path.c_str(), static_cast<int>(n));
      base::fail("%s line %ld: '%s' is not a row of a step and a value\n", path.c_str(), in.line_number(),
                 first_token(in).c_str());
    }
  }
}

void append_behavioural_blocks(const std::vector<std::string>& names, const RunSeries& series, int number,
                               const char* number_line, const char* separator) {
  // The 8 bytes between the step's room and the value's room hold the separator and the line
  // break; the callers here pass three spaces.
  const size_t gap = std::strlen(separator);
  for (size_t v = 0; v < names.size(); ++v) {
    const std::string behavioural_path = kBehaviouralPrefix + names[v];
    base::OutFile out;
    if (!out.open(behavioural_path, base::OpenMode::append))
      base::fail("Cannot open input file %s !\n", behavioural_path.c_str());
    // Each block starts with the run number, so the appended blocks of successive runs stay apart.
    out.printf(number_line, number);
    for (size_t j = 0; j < series.values[v].size(); ++j) {
      char row[24 + 8 + base::kFloatRoom];  // step, separator, value, line break
      char* end = base::put_int(row, series.steps[v][j]);
      std::memcpy(end, separator, gap);
      end = base::put_f(end + gap, series.values[v][j]);
      *end++ = '\n';
      out.write(row, static_cast<size_t>(end - row));
    }
  }
}

void take_best_series(const RunSeries& series, BestRun& best) { best.Best_Simulation = series.values; }

void CALL_Write_Best_Sim_Best_Par(const std::string& best_par_path, const std::string& best_sim_path, const char* label,
                                  const std::vector<std::string>& parameter_names, const BestRun& best,
                                  const ObservationModel& model) {
  base::OutFile par, pre;
  open_output(par, best_par_path);
  open_output(pre, kPreBestPath);
  par.printf("obj_fn= %s   best_sim_no= %i  best_iter_no= %i  best_goal_value= %f\n", label, best.Global_Best_Sim,
             best.Global_Best_Iter, best.Best_Goal);
  // One line is written per name, indexed into Best_Parameters, so that vector needs at least as
  // many values as there are names.
  for (size_t i = 0; i < parameter_names.size(); ++i)
    par.printf(" %-i  %-30s    %f\n", static_cast<int>(i + 1), parameter_names[i].c_str(), best.Best_Parameters[i]);
  par.put("\n");
  // All values go on one line, the form a later search reads back as its previous best.
  for (float value : best.Best_Parameters) pre.printf("  %f", value);
  pre.put("\n");
  par.close();
  pre.close();

  base::OutFile sim;
  open_output(sim, best_sim_path);
  for (size_t k = 0; k < model.Variable_Name.size(); ++k) {
    sim.printf("%s\n", model.Variable_Name[k].c_str());
    sim.put(" observed    simulated\n");
    const std::vector<float>& observed = model.Observed_Values[k];
    for (size_t j = 0; j < observed.size(); ++j) {
      // A variable or observation with no simulated value is written as 0.
      float simulated = k < best.Best_Simulation.size() && j < best.Best_Simulation[k].size() ? best.Best_Simulation[k][j] : 0.0f;
      sim.printf("%-10.5f   %10.5f\n", observed[j], simulated);
    }
    sim.put("\n");
  }
}

void write_behavioural_count(const std::string& path, int count) {
  base::OutFile out;
  open_output(out, path);
  out.printf("no_behav_sims=    %i\n", count);
}

void CALL_Behavoral(const BehaviouralFiles& files, int k, const std::vector<float>& values,
                    const std::vector<std::string>& names, const RunSeries& series, base::Log& log) {
  {
    base::OutFile sets;
    open_output(sets, files.parameter_sets, base::OpenMode::append);
    sets.printf("%i ", k);
    for (float value : values) sets.printf(" %f ", value);
    sets.put("\n");
  }
  // The count file is rewritten with k, so k counts the behavioural runs so far.
  write_behavioural_count(files.count, k);
  for (size_t v = 0; v < names.size(); ++v) log.printf("%i- %s\n", static_cast<int>(v + 1), (kBehaviouralPrefix + names[v]).c_str());
  append_behavioural_blocks(names, series, k, "  %i\n", "   ");
}

void CALL_OF_Weights(const std::string& table_path, const std::string& count_path) {
  base::OutFile out;
  open_output(out, table_path);
  out.put(kWeightsHeader);
  int count = 0;
  {
    base::TextReader in;
    std::string label;
    // The count file holds a word and a number ("no_behav_sims=    3"); if it is absent or
    // unreadable the count stays 0 and no rows are read.
    if (in.open(count_path) && in.read_word(label)) in.read_int(count);
  }
  float sums[11] = {};
  int rows = 0;
  base::TextReader in;
  const bool cumulative = in.open(kCumulativePath);
  // The first line of the cumulative file is a header and is skipped.
  if (cumulative) in.skip_line();
  out.put(kWeightsHeader);
  // Only complete rows count: a file with fewer rows than the count is averaged over those it has.
  for (int j = 0; cumulative && j < count; ++j) {
    int number = 0;
    float row[11];
    bool complete = in.read_int(number);
    for (int c = 0; complete && c < 11; ++c) complete = in.read_float(row[c]);
    // Reading stops at the first incomplete row, so a count of 2 with one row in the file averages
    // over that one row.
    if (!complete) break;
    out.printf("%i  ", number);
    for (int c = 0; c < 11; ++c) {
      out.printf("  %f  ", row[c]);
      sums[c] += row[c];
    }
    out.put("\n");
    ++rows;
  }
  out.put("\n");
  base::write_dashes(out, 39);
  out.put("avg:  ");
  float averages[11];
  for (int c = 0; c < 11; ++c) {
    // With no rows every average is 0 rather than a division by zero.
    averages[c] = rows > 0 ? sums[c] / rows : 0.0f;
    out.printf("%f    ", averages[c]);
  }
  out.put("\n");
  out.put("1/avg:  ");
  for (int c = 0; c < 11; ++c) {
    // An average of 0 gives a weight of 0; weights are printed as absolute values, so an average
    // of -2 shows as 0.500.
    float weight = averages[c] != 0.0f ? 1 / averages[c] : 0.0f;
    out.printf("%.3f           ", std::fabs(weight));
  }
}

}  // namespace swarm
