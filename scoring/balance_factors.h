// Suggested weights for the observed variables of the Orvan observation model: means and
// variances of each variable's observations, overall and on either side of its threshold.
#pragma once
#include <string>
#include <vector>

namespace scoring {

/// Statistics of one observed variable (single precision, divisions unguarded). The sets above
/// and below exist only for a positive threshold; a value equal to it is below.
struct VariableBalance {
  std::string name;
  float threshold = 0;
  int n = 0;
  float mean = 0, variance = 0;
  int above = 0, below = 0;               ///< counts of the sets above and below the threshold
  float mean_above = 0, mean_below = 0;
  float variance_above = 0, variance_below = 0;
};

/// The statistics of `values` split at `threshold` (split only when it is above 0).
VariableBalance balance_of(float threshold, const std::vector<float>& values);

/// Runs the whole weights report program; returns its exit status.
int run_series_balance_factors();

}  // namespace scoring
