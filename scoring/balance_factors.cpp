#include "balance_factors.h"

#include <limits>

#include "base/log.h"
#include "base/program.h"
#include "base/text_reader.h"

namespace scoring {
namespace {

constexpr const char* kObservedPath = "Orvan.IN/observed.txt";
constexpr const char* kReportPath = "Orvan.OUT/Variable_Weights.txt";
constexpr const char* kLogPath = "ECHO/ECHO_series_balance_factors.txt";

// Each square is formed in double from the float difference and added in double to the float sum.
inline float add_square(float sum, float d) {
  return static_cast<float>(static_cast<double>(sum) + static_cast<double>(d) * static_cast<double>(d));
}

constexpr const char* kAboveLine = "weight constant threshold above threshold for variable  %i = %f\n";

}  // namespace

VariableBalance balance_of(float threshold, const std::vector<float>& values) {
  VariableBalance b;
  b.threshold = threshold;
  b.n = static_cast<int>(values.size());
  const bool split = threshold > 0.0f;
  float total = 0.0f, above_sum = 0.0f, below_sum = 0.0f;
  for (float x : values) {
    total += x;
    if (!split) continue;
    if (x > threshold) {
      above_sum += x;
      ++b.above;
    } else {
      below_sum += x;
      ++b.below;
    }
  }
  b.mean = total / static_cast<float>(b.n);
  if (split) {
    b.mean_above = above_sum / static_cast<float>(b.above);
    b.mean_below = below_sum / static_cast<float>(b.below);
  }
  float ss = 0.0f, ss_above = 0.0f, ss_below = 0.0f;
  for (float x : values) {
    ss = add_square(ss, x - b.mean);
    if (!split) continue;
    if (x > threshold)
      ss_above = add_square(ss_above, x - b.mean_above);
    else
      ss_below = add_square(ss_below, x - b.mean_below);
  }
  b.variance = ss / static_cast<float>(b.n - 1);
  if (split) {
    b.variance_above = ss_above / static_cast<float>(b.above - 1);
    b.variance_below = ss_below / static_cast<float>(b.below - 1);
  }
  return b;
}

int run_series_balance_factors() {
  std::vector<float> values;  // one variable's observations, refilled for each variable
  base::Log log;
  if (!log.open(kLogPath)) base::fail("Cannot open output file %s\n", kLogPath);
  log.put("ECHO of series_balance_factors.exe\n");

  // The whole observation model is read before the report is created: a missing or broken
  // model leaves an earlier report as it was.
  base::TextReader in;
  if (!in.open(kObservedPath)) base::fail("Cannot open input file  Orvan.IN/observed.txt");
  log.put("----- ECHO of observed.txt file ------\n");
  int count = 0;
  in.read_count(count);
  log.printf("number of observed variables=  %i\n", count);
  in.skip_lines(4);  // objective type, objective weights, behavioural threshold, MNS power
  if (count <= 0) base::fail("%s: number of variables %i is not possible\n", kObservedPath, count);

  // The tables grow variable by variable and row by row: a count beyond what the file holds
  // ends at the file's end.
  std::vector<VariableBalance> vars;
  std::vector<int> counts;  // the observation counts as the file gives them
  for (int v = 1; v <= count; ++v) {
    in.skip_space();
    if (in.at_end()) base::fail("%s: number of variables %i is not possible\n", kObservedPath, count);
    log.printf("variable %i  -----------\n\n", v);
    std::string name;
    in.read_word(name);
    base::say("%s\n", name.c_str());
    in.skip_line();
    in.skip_line();  // variable weight
    float threshold = 0.0f;
    in.read_float(threshold);
    log.printf("constant flow threshold= %f\n", threshold);
    in.skip_line();
    in.skip_lines(3);  // weight below, weight above, percent error
    int n = 0;
    in.read_int(n);
    log.printf("number of observations= %i\n", n);
    in.skip_line();
    in.skip_line();  // column header
    values.clear();
    int index = 0;
    std::string label;
    for (int i = 0; i < n; ++i) {
      in.skip_space();
      if (in.at_end()) base::fail("%s: number of observations %i is not possible\n", kObservedPath, n);
      float value = 0.0f;
      // A row that cannot be read would leave its value and every later one at 0 without notice.
      if (!(in.read_int(index) && in.read_word(label) && in.read_float(value)))
        base::fail("ERROR! cannot read observation %i of variable no. %i in %s\n", i + 1, v, kObservedPath);
      base::Allocating scope("memory allocation for observed_values failed!\n");
      values.push_back(value);
    }
    vars.push_back(balance_of(threshold, values));
    vars.back().name = name;
    counts.push_back(n);
  }
  in.close();

  base::OutFile report;
  if (!report.open(kReportPath)) base::fail("Cannot open output file %s\n", kReportPath);
  report.printf("no_observed_variables= %i\n", count);
  for (size_t i = 0; i < vars.size(); ++i)
    report.printf("%i    %s    %i\n", static_cast<int>(i + 1), vars[i].name.c_str(), counts[i]);

  // Method 1 relates each mean to variable 1's; the means above and below exist for variable 1
  // only when its threshold is positive.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const bool first_split = !vars.empty() && vars[0].threshold > 0.0f;
  const float mean_1 = vars.empty() ? nan : vars[0].mean;
  const float mean_above_1 = first_split ? vars[0].mean_above : nan;
  const float mean_below_1 = first_split ? vars[0].mean_below : nan;

  report.put("\n\n");
  report.put("Method 1: ( for j=1,no_vars   avg(1)/avg(j) )\n");
  report.put("--------------------\n");
  for (size_t i = 0; i < vars.size(); ++i) {
    const VariableBalance& b = vars[i];
    const int v = static_cast<int>(i + 1);
    if (b.threshold < 0.0f) {
      report.printf("weight variable %i = %f\n", v, mean_1 / b.mean);
    } else if (b.threshold > 0.0f) {
      report.printf(kAboveLine, v, mean_above_1 / b.mean_above);
      report.printf("weight constant threshold below threshold for variable  %i = %f\n", v, mean_below_1 / b.mean_below);
    }
  }
  report.put("\n\n");
  report.put("--------------------------------------\n\n");
  report.put("\n");
  report.put("Method 2: 1/(n*std)\n");
  report.put("--------------------\n");
  for (size_t i = 0; i < vars.size(); ++i) {
    const VariableBalance& b = vars[i];
    const int v = static_cast<int>(i + 1);
    if (b.threshold < 0.0f) {
      report.printf("weight variable %i = %f\n", v, 100000.0f / (static_cast<float>(b.n) * b.variance));
    } else if (b.threshold > 0.0f) {
      report.printf(kAboveLine, v, 1.0f / (static_cast<float>(b.above) * b.variance_above));
      report.printf("weight constant threshold belos threshold for variable  %i = %f\n", v,
                    1.0f / (static_cast<float>(b.below) * b.variance_below));
    }
  }
  report.close();
  return 0;
}

}  // namespace scoring
