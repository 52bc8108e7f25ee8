#include "swarm_files.h"

#include <cmath>
#include <cstring>

#include "base/number_format.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "output.h"

namespace swarm {
namespace {

void read_line_int(base::TextReader& in, int& value) { in.read_count(value); }

void read_line_float(base::TextReader& in, float& value) {
  in.read_float(value);
  in.skip_line();
}

constexpr const char* kWeightsHeader =
    "sim_no  goal_mmse    goal_smse      goal_r2     goal_chi2     goal_ns      goal_br2     goal_ssqr        "
    "goal_pbias    goal_kge     goal_rsr     goal_mns\n";

}  // namespace

void open_output(base::OutFile& out, const std::string& path, base::OpenMode mode) {
  if (!out.open(path, mode)) base::fail("Cannot open output file %s\n", path.c_str());
}

const char* CALL_Fn_Type(int type) {
  static const char* const kNames[] = {"MMSE", "SMSE", "R2",    "Chi2", "NS", "bR2",
                                       "SSQR", "PBIAS", "KGE", "RSR",  "MNS"};
  return type >= 1 && type <= 11 ? kNames[type - 1] : "none";
}

void read_observation_model(const ObservationTexts& texts, ObservationModel& model, base::Log& log) {
  log.put(texts.heading);
  base::TextReader in;
  if (!in.open(kObservedPath)) base::fail("%s", texts.open_failure);
  log.put(texts.opened_line);
  read_line_int(in, model.No_Observed_Variables);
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
    if (in.at_end()) base::fail("%s: number of variables %i is not possible\n", kObservedPath, count);
    {
      base::Allocating scope("memory allocation for Observed_Values failed!\n");
      model.Variable_Name.emplace_back();
      model.No_Observations.push_back(0);
      model.Observed_Values.emplace_back();
    }
    float value = 0.0f;
    in.read_word(model.Variable_Name[v]);
    log.printf(texts.name_line, model.Variable_Name[v].c_str());
    in.skip_line();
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
    if (model.No_Observations[v] > kMaxObservations)
      base::fail("ERROR! No. OF OBSERVATIONS > %i for variable no. %i\n", kMaxObservations + 1, v + 1);
    const int n = model.No_Observations[v] > 0 ? model.No_Observations[v] : 0;
    {
      base::Allocating scope("memory allocation for Observed_Values failed!\n");
      model.Observed_Values[v].assign(n, 0.0f);
    }
    int index = 0;
    std::string label;
    for (int j = 0; j < n; ++j) {
      in.read_int(index);
      in.read_word(label);
      in.read_float(model.Observed_Values[v][j]);
    }
    log.put(texts.variable_end);
  }
  log.put(texts.closing);
}

bool read_series_names(int count, std::vector<std::string>& names) {
  base::TextReader in;
  if (!in.open(kSeriesListPath)) return false;
  names.assign(count > 0 ? count : 0, "");
  for (std::string& name : names) in.read_word(name);
  return true;
}

void read_best_series(const std::vector<std::string>& names, const ObservationModel& model, BestRun& best) {
  best.Best_Simulation.resize(names.size());
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string path = kOutputFolder + names[k];
    base::TextReader in;
    if (!in.open(path)) base::fail("Cannot open input file %s !\n", path.c_str());
    std::vector<float>& row = best.Best_Simulation[k];
    row.resize(model.Observed_Values[k].size(), 0.0f);
    int step = 0;
    for (float& value : row) {
      in.read_int(step);
      in.read_float(value);
    }
  }
}

void CALL_Write_Best_Sim_Best_Par(const std::string& best_par_path, const std::string& best_sim_path, const char* label,
                                  const std::vector<std::string>& parameter_names, const BestRun& best,
                                  const ObservationModel& model) {
  base::OutFile par, pre;
  open_output(par, best_par_path);
  open_output(pre, kPreBestPath);
  par.printf("obj_fn= %s   best_sim_no= %i  best_iter_no= %i  best_goal_value= %f\n", label, best.Global_Best_Sim,
             best.Global_Best_Iter, best.Best_Goal);
  for (size_t i = 0; i < parameter_names.size(); ++i)
    par.printf(" %-i  %-30s    %f\n", static_cast<int>(i + 1), parameter_names[i].c_str(), best.Best_Parameters[i]);
  par.put("\n");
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
                    const std::vector<std::string>& names, const ObservationModel& model, base::Log& log) {
  {
    base::OutFile sets;
    open_output(sets, files.parameter_sets, base::OpenMode::append);
    sets.printf("%i ", k);
    for (float value : values) sets.printf(" %f ", value);
    sets.put("\n");
  }
  write_behavioural_count(files.count, k);
  for (size_t v = 0; v < names.size(); ++v) log.printf("%i- %s\n", static_cast<int>(v + 1), (kBehaviouralPrefix + names[v]).c_str());
  for (size_t v = 0; v < names.size(); ++v) {
    const std::string series_path = kOutputFolder + names[v];
    const std::string behavioural_path = kBehaviouralPrefix + names[v];
    base::TextReader in;
    if (!in.open(series_path)) base::fail("Cannot open input file %s !\n", series_path.c_str());
    base::OutFile out;
    if (!out.open(behavioural_path, base::OpenMode::append))
      base::fail("Cannot open input file %s !\n", behavioural_path.c_str());
    out.printf("  %i\n", k);
    int step = 0;
    float value = 0.0f;
    for (int j = 0; j < model.No_Observations[v]; ++j) {
      in.read_int(step);
      in.read_float(value);
      char row[24 + base::kFloatRoom];  // "%i   %f\n"
      char* end = base::put_int(row, step);
      std::memcpy(end, "   ", 3);
      end = base::put_f(end + 3, value);
      *end++ = '\n';
      out.write(row, static_cast<size_t>(end - row));
    }
  }
}

void CALL_OF_Weights(const std::string& table_path, const std::string& count_path) {
  base::OutFile out;
  open_output(out, table_path);
  out.put(kWeightsHeader);
  int count = 0;
  {
    base::TextReader in;
    std::string label;
    if (in.open(count_path) && in.read_word(label)) in.read_int(count);
  }
  float sums[11] = {};
  int rows = 0;
  base::TextReader in;
  const bool cumulative = in.open(kCumulativePath);
  if (cumulative) in.skip_line();
  out.put(kWeightsHeader);
  // Only complete rows count: a file with fewer rows than the count is averaged over those it has.
  for (int j = 0; cumulative && j < count; ++j) {
    int number = 0;
    float row[11];
    bool complete = in.read_int(number);
    for (int c = 0; complete && c < 11; ++c) complete = in.read_float(row[c]);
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
    averages[c] = rows > 0 ? sums[c] / rows : 0.0f;
    out.printf("%f    ", averages[c]);
  }
  out.put("\n");
  out.put("1/avg:  ");
  for (int c = 0; c < 11; ++c) {
    float weight = averages[c] != 0.0f ? 1 / averages[c] : 0.0f;
    out.printf("%.3f           ", std::fabs(weight));
  }
}

}  // namespace swarm
