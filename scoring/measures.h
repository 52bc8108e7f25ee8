// The eleven measures: part statistics, part values and the weighted goal of one run. One engine serves every scorer; a MeasureVariant
// record holds what the scorers do differently (caps, precision, guards, log texts).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/log.h"
#include "objectives.h"
#include "observation_set.h"

namespace scoring {

/// Statistics of one part of a variable (single precision).
struct PartStats {
  int n = 0;
  float So = 0, Ss = 0;  ///< sums of observed and simulated values
  float mo = 0, ms = 0;  ///< means
  float Qo = 0, Qs = 0;  ///< sums of squared deviations from the means
  float Vo = 0, Vs = 0;  ///< variances
};

/// Log texts of one measure: lines before, the line of a whole variable (v and its value),
/// the line of a split variable (v, lower, higher, running goal), the result line, lines after.
struct MeasureLog {
  const char* header;
  const char* whole;
  const char* split;
  const char* result;
  const char* closing;
};

/// What the split-variable log line of Summation_MSE carries.
enum class SmseSplitLine {
  parts_and_goal,     ///< MSE(lower), MSE(higher), running G
  weighted_and_goal,  ///< Weight_Below * MSE(lower), Weight_Above * MSE(higher), running G
  weighted_and_sum,   ///< the weighted contributions and G - 1, as the other measures
};

/// The choices in which the scorers' measures differ.
struct MeasureVariant {
  float cap;                   ///< squared-error sums and running goal of types 1 and 2
  float ssqr_cap;              ///< finished goal of type 7
  bool single_goal;            ///< running goal held in single precision
  bool degenerate_guards;      ///< zero variances of parts of at most one step, and the
                               ///< zero guards on Chi2, NS, bR2, PBIAS and MNS of degenerate parts
  SmseSplitLine smse_split_line;
  bool print_slope;            ///< "reg_coeff= %f\n" on the console for variable 1 in the first run (type 6)
  const MeasureLog* logs;      ///< eleven entries, type 1 first
};

/// Part statistics and goals of runs against one observation model.
class MeasureEngine {
 public:
  MeasureEngine(const ObservationSet& obs, const MeasureVariant& variant);

  /// Forms and logs the part statistics of variable v (from 0) for the run's values `sim`
  /// (one per observation; kept by pointer until goal() has run).
  void statistics(int v, const float* sim, base::Log& log);
  /// The run's goal under objective number `type`, from the statistics of every variable,
  /// with the measure's log lines. `first_run` allows the slope line of type 6.
  double goal(int type, bool first_run, base::Log& log);

  bool is_split(int v) const { return split_[v] != 0; }
  const PartStats& whole(int v) const { return parts_[v][kWhole].st; }
  const PartStats& lower(int v) const { return parts_[v][kLower].st; }
  const PartStats& higher(int v) const { return parts_[v][kHigher].st; }

 private:
  enum Part { kWhole, kLower, kHigher };
  // One part of a variable: what depends on the observed values only is formed once.
  struct PartState {
    PartStats st;
    float D = 0;   // sum over every step of the variable of (o - mo)^2
    float Dp = 0;  // sum over every step of |o - mo|^PMNS
    float E = 0;   // sum over the part of (o - s)^2, per run
    float C = 0;   // sum over the part of (s - ms)(o - mo), per run
    float bias = 0;  // sum over the part of (o - s), per run
  };
  float part_value(int measure, int v, Part part, float* slope);
  float mse(int v, Part part);
  float ssqr(int v);
  double keep(double g) const { return variant_.single_goal ? static_cast<double>(static_cast<float>(g)) : g; }

  const ObservationSet& obs_;
  MeasureVariant variant_;
  std::vector<uint8_t> split_;
  std::vector<std::vector<uint8_t>> in_lower_;  // per variable and observation
  std::vector<const float*> sim_;
  std::vector<std::array<PartState, 3>> parts_;
  std::vector<std::vector<float>> sorted_observed_;
  std::vector<float> sorted_s_;
  std::vector<uint32_t> sort_keys_, sort_scratch_;  // radix sort of sorted_s_
};

/// Measure log texts of score_one_kept.
extern const MeasureLog kKeptLogs[11];
/// Measure log texts of score_one_plain.
extern const MeasureLog kPlainLogs[11];

}  // namespace scoring
