// The new-range computation after an iteration: goal and parameter statistics, the pairwise
// Jacobian (streamed into J'J and the sensitivity sums), the ranking, the covariance and
// correlation, the t value, the half-widths and the new range of a parameter.
#pragma once
#include <vector>

#include "lu.h"

namespace ranges {

/// Goal and parameter set of each run used; runs and parameters from 0.
struct RunTable {
  int N = 0;                     ///< runs used
  int P = 0;                     ///< parameters
  std::vector<float> goal;       ///< N goals
  std::vector<float> parameter;  ///< N x P values, a run's set per row

  /// Sizes the tables for n runs of p parameters, all values 0.
  void size_for(int n, int p);
  float& value(int k, int i) { return parameter[static_cast<size_t>(k) * static_cast<size_t>(P) + static_cast<size_t>(i)]; }
  float value(int k, int i) const { return parameter[static_cast<size_t>(k) * static_cast<size_t>(P) + static_cast<size_t>(i)]; }
};

/// Mean and variance (divided by n - 1) in single precision, sums in run order.
struct Moments {
  float average = 0.0f;
  float variance = 0.0f;
};
Moments goal_moments(const RunTable& runs);
/// Moments of every parameter.
std::vector<Moments> parameter_moments(const RunTable& runs);

/// One Jacobian row, for the pair of runs a < b: (goal[b] - goal[a]) / (value[b] - value[a])
/// per parameter, a difference of 0 replaced by 1e-6.
void jacobian_row(const RunTable& runs, int a, int b, float* row);

/// What the Jacobian is used for, summed over its rows in row order (pairs (0,1), (0,2), ...,
/// (N-2,N-1)) as each row is formed; the rows themselves are not kept.
struct JacobianSums {
  long rows = 0;                ///< N(N-1)/2
  std::vector<float> abs_sums;  ///< per parameter, the float sum of |J[row][i]|
  Matrix jtj;                   ///< J'J: float products and sums, stored as double
};
JacobianSums jacobian_sums(const RunTable& runs);

/// Sensitivity of each parameter: |J| summed over the rows, times |mean|, over the row count.
std::vector<float> sensitivities(const JacobianSums& sums, const std::vector<Moments>& parameters);

/// Parameters in decreasing sensitivity by the exchange sort: `order[r]` is the parameter at
/// rank r, `sorted[r]` its sensitivity. Equal values are never exchanged with each other.
struct Ranking {
  std::vector<float> sorted;
  std::vector<int> order;
};
Ranking rank_sensitivities(const std::vector<float>& sensitivity);

/// The inverse, column by column, of a matrix decomposed by LUdecompose.
Matrix inverse_from_lu(const std::vector<int>& permutation, const Matrix& lu);
/// Scales the inverse of J'J in place into the covariance matrix.
void scale_to_covariance(float goal_variance, Matrix& jtji);
/// Correlation C[r][s] / (C[r][r] C[s][s])^0.5, P x P floats row-major.
std::vector<float> correlation(const Matrix& c);

/// Student-t value for the degrees of freedom, by the step table of the program.
float Calculate_t(int degrees_of_freedom);
/// Half-width of each parameter's confidence interval: C[i][i]^0.5 x t.
std::vector<float> confidence_half_widths(const Matrix& c, float t);

/// How the new range spreads around the best value.
enum class Spread {
  behavioural,  ///< the larger distance from the best value to the behavioural extent
  all_runs,     ///< half the larger distance from the best value to the current bounds
};
struct NewRange {
  float min = 0.0f;
  float max = 0.0f;
};
/// The new range of one parameter: best -/+ spread -/+ half-width, in single precision.
/// `low` and `high` are the behavioural extent or the current bounds.
NewRange new_par_range(Spread spread, float best, float low, float high, float half_width);

}  // namespace ranges
