// The two-part measures of the flow-separation scorers: every variable split into a lower and a
// higher part, at its constant threshold or at each observation's own separation value, each
// measure formed on both parts and the parts combined, with no caps.
#pragma once
#include <cstdint>
#include <vector>

#include "base/log.h"
#include "observation_set.h"

namespace scoring {

/// Log and console texts of one two-part measure.
struct TwoPartTexts {
  const char* variable_line;  ///< per variable: v, lower and higher contributions, goal so far
                              ///< (SSQR: v, contribution, goal so far)
  const char* result_line;    ///< the finished goal: "MMSE= %f\n"
  const char* console_line;   ///< run index and goal: "%i    MMSE=  %f\n"
};

/// The two-part measures as the scorers hand them to the scoring pass: the texts of the
/// measures 1..11, MMSE first (a number outside 1..11 is scored and logged as MNS).
struct TwoPartMeasures {
  TwoPartTexts texts[11];
};

extern const TwoPartMeasures kTwoPartMeasures;

/// Statistics of one part of a variable (single precision); means 0 for an empty part,
/// variances 0 for a part of at most one step.
struct TwoPartStats {
  int n = 0;
  float So = 0, Ss = 0;  ///< sums of observed and simulated values
  float mo = 0, ms = 0;  ///< means
  float Qo = 0, Qs = 0;  ///< sums of squared deviations from the part's means
  float Vo = 0, Vs = 0;  ///< variances
};

/// Part statistics and goals of runs against a layout-A observation model. The split of an
/// observation is lower when its observed value is at or below the split value:
/// - statistics and measures 3, 4, 6, 8, 9, 10 split at the separation values when the
///   variable's flag is 1 or more, else at the constant threshold;
/// - measures 1, 2, 5, 11 split at the separation values when the flag is exactly 1;
/// - SSQR takes every observation as one set.
class TwoPartEngine {
 public:
  TwoPartEngine(const ObservationSet& obs, const TwoPartMeasures& measures);

  /// Forms and logs the part statistics of variable v (from 0) for the run's values `sim`
  /// (one per observation, kept by pointer until goal() has run).
  void statistics(int v, const float* sim, base::Log& log);
  /// The goal of run `run` under objective number `type`, with the measure's log lines, its
  /// result line and its console line.
  double goal(int type, int run, base::Log& log);

  const TwoPartStats& lower(int v) const { return vars_[v].stats[kLower]; }
  const TwoPartStats& higher(int v) const { return vars_[v].stats[kHigher]; }

 private:
  enum Part { kLower, kHigher };
  // A part's value, and for KGE its correlation coefficient, which decides the combination.
  struct PartValue {
    float x = 0;
    float r = 0;
  };
  struct Variable {
    std::vector<uint8_t> stats_lower;  // statistics split: 1 where the observation is lower
    std::vector<uint8_t> error_lower;  // split of measures 1, 2, 5 and 11
    TwoPartStats stats[2];
    float D[2] = {0, 0};   // over every step: (o - mo)^2 with the part's mean
    float Dp[2] = {0, 0};  // over every step: |o - mo|^PMNS with the part's mean
    std::vector<float> sorted_observed;
    const float* sim = nullptr;
  };
  PartValue part_value(int measure, int v, Part part) const;
  float mse(int measure, int v, Part part) const;
  float ssqr(int v);

  const ObservationSet& obs_;
  const TwoPartMeasures& measures_;
  std::vector<Variable> vars_;
  std::vector<float> sorted_s_;
};

}  // namespace scoring
