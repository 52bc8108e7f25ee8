/*
 * Computes, from a table of runs (one goal and P parameter values each), the statistics that set
 * new parameter ranges. Each pair of runs yields one Jacobian row, which is folded at once into
 * J'J and the per-parameter absolute sums that feed the sensitivities and their ranking. The
 * caller factors J'J with LUdecompose, inverts it with inverse_from_lu, scales it to a covariance,
 * and takes the correlation, t value and half-widths from it before new_par_range widens each best
 * value. Values are kept as floats, while J'J, its inverse and the covariance are doubles.
 */
#include "range_steps.h"

#include <cmath>

namespace ranges {
namespace {

size_t at(int i) { return static_cast<size_t>(i); }

// The single-precision sum of squared deviations: each square in double, added and stored back.
float squared_deviations(const float* values, size_t count, size_t stride, float average) {
  float sum = 0.0f;
  for (size_t k = 0; k < count; ++k)
    sum = static_cast<float>(sum + std::pow(static_cast<double>(values[k * stride] - average), 2.0));
  return sum;
}

Moments moments(const float* values, int count, size_t stride) {
  // A negative count reads no values, but the divisions below still use the raw count.
  const size_t n = count > 0 ? at(count) : 0;
  float sum = 0.0f;
  for (size_t k = 0; k < n; ++k) sum += values[k * stride];
  Moments m;
  // Values 1, 2, 6 give sum 9, average 3, squared deviations 4 + 1 + 9 = 14 and variance 14 / 2 =
  // 7.
  m.average = sum / static_cast<float>(count);
  m.variance = squared_deviations(values, n, stride, m.average) / static_cast<float>(count - 1);
  return m;
}

}  // namespace

void RunTable::size_for(int n, int p) {
  // Negative sizes are clamped to 0 so the size products below cannot wrap.
  N = n > 0 ? n : 0;
  P = p > 0 ? p : 0;
  goal.assign(at(N), 0.0f);
  parameter.assign(at(N) * at(P), 0.0f);
}

Moments goal_moments(const RunTable& runs) { return moments(runs.goal.data(), runs.N, 1); }

std::vector<Moments> parameter_moments(const RunTable& runs) {
  std::vector<Moments> result(at(runs.P));
  // No runs: an empty table, whose data must not be offset.
  for (int i = 0; i < runs.P; ++i)
    result[at(i)] = moments(runs.N > 0 ? runs.parameter.data() + i : nullptr, runs.N, at(runs.P));
  return result;
}

void jacobian_row(const RunTable& runs, int a, int b, float* row) {
  const float dg = runs.goal[at(b)] - runs.goal[at(a)];
  const float* pa = runs.parameter.data() + at(a) * at(runs.P);
  const float* pb = runs.parameter.data() + at(b) * at(runs.P);
  for (int i = 0; i < runs.P; ++i) {
    // Goals 4 and 10 with values 1.5 and 3.5 give (10 - 4) / 2 = 3; the quotient is formed in
    // double and rounded to float.
    double dp = static_cast<double>(pb[i] - pa[i]);
    if (dp == 0.0) dp = 1e-6;
    row[i] = static_cast<float>(static_cast<double>(dg) / dp);
  }
}

JacobianSums jacobian_sums(const RunTable& runs) {
  const int P = runs.P;
  const size_t p = at(P);
  JacobianSums sums;
  sums.abs_sums.assign(p, 0.0f);
  // J'J is symmetric and each product commutes, so the upper triangle is summed and mirrored:
  // every entry gets the same float sums, in the same order, as the full matrix would.
  std::vector<float> upper(p * p, 0.0f);
  std::vector<float> row(p);
  float* abs_sums = sums.abs_sums.data();
  // N runs give N(N-1)/2 pairs, e.g. 6 for N = 4; fewer than 2 runs give no rows and an all-zero
  // J'J.
  for (int a = 0; a + 1 < runs.N; ++a) {
    for (int b = a + 1; b < runs.N; ++b) {
      jacobian_row(runs, a, b, row.data());
      ++sums.rows;
      const float* j = row.data();
      for (size_t i = 0; i < p; ++i) abs_sums[i] += std::fabs(j[i]);
      for (size_t r = 0; r < p; ++r) {
        const float jr = j[r];
        float* acc = upper.data() + r * p;
        for (size_t s = r; s < p; ++s) acc[s] += jr * j[s];
      }
    }
  }
  sums.jtj = Matrix(P);
  for (int r = 0; r < P; ++r)
    for (int s = r; s < P; ++s) sums.jtj(r, s) = sums.jtj(s, r) = upper[at(r) * p + at(s)];
  return sums;
}

std::vector<float> sensitivities(const JacobianSums& sums, const std::vector<Moments>& parameters) {
  std::vector<float> result(sums.abs_sums.size());
  // Example: |J| summing to 12 over 6 rows, with a mean of -2, gives 12 x 2 / 6 = 4; `parameters`
  // must hold at least as many entries as abs_sums.
  for (size_t i = 0; i < result.size(); ++i)
    result[i] = static_cast<float>(static_cast<double>(sums.abs_sums[i]) *
                                   std::fabs(static_cast<double>(parameters[i].average)) /
                                   static_cast<double>(sums.rows));
  return result;
}

Ranking rank_sensitivities(const std::vector<float>& sensitivity) {
  Ranking ranking;
  ranking.sorted = sensitivity;
  const size_t p = sensitivity.size();
  ranking.order.resize(p);
  for (size_t i = 0; i < p; ++i) ranking.order[i] = static_cast<int>(i);
  // Each later value larger than the one at rank r is swapped in, so r ends with the largest
  // remaining value: 1, 3, 2 become 3, 2, 1 with order 1, 2, 0.
  for (size_t r = 0; r + 1 < p; ++r)
    for (size_t s = r + 1; s < p; ++s)
      if (ranking.sorted[s] > ranking.sorted[r]) {
        std::swap(ranking.sorted[r], ranking.sorted[s]);
        std::swap(ranking.order[r], ranking.order[s]);
      }
  return ranking;
}

Matrix inverse_from_lu(const std::vector<int>& permutation, const Matrix& lu) {
  Matrix inverse(lu.n);
  std::vector<double> col(at(lu.n));
  // Solving for the unit vector e_r yields column r of the inverse.
  for (int r = 0; r < lu.n; ++r) {
    col.assign(at(lu.n), 0.0);
    col[at(r)] = 1.0;
    LUbacksub(permutation, col, lu);
    for (int p = 0; p < lu.n; ++p) inverse(p, r) = col[at(p)];
  }
  return inverse;
}

void scale_to_covariance(float goal_variance, Matrix& jtji) {
  for (double& value : jtji.a) value = static_cast<double>(goal_variance) * value;
}

std::vector<float> correlation(const Matrix& c) {
  std::vector<float> corr(at(c.n) * at(c.n));
  for (int r = 0; r < c.n; ++r)
    for (int s = 0; s < c.n; ++s)
      corr[at(r) * at(c.n) + at(s)] = static_cast<float>(c(r, s) / std::pow(c(r, r) * c(s, s), 0.5));
  return corr;
}

float Calculate_t(int df) {
  // Upper bound of each band of degrees of freedom and its t value; 45 and 50 open their bands.
  struct Band { int up_to; float t; };
  static constexpr Band kBands[] = {{5, 3.182f},  {10, 2.306f}, {15, 2.166f}, {20, 2.101f},
                                    {25, 2.069f}, {30, 2.048f}, {35, 2.035f}, {40, 2.024f},
                                    {44, 2.017f}, {49, 2.011f}};
  // Bands are tried in rising order: df of 5 or less, including 0 and negatives, gets 3.182, df 12
  // gets 2.166, and anything past 49 gets 2.000.
  for (const Band& band : kBands)
    if (df <= band.up_to) return band.t;
  return 2.000f;
}

std::vector<float> confidence_half_widths(const Matrix& c, float t) {
  std::vector<float> half_widths(at(c.n));
  for (int i = 0; i < c.n; ++i)
    half_widths[at(i)] = static_cast<float>(std::pow(c(i, i), 0.5) * static_cast<double>(t));
  return half_widths;
}

NewRange new_par_range(Spread spread, float best, float low, float high, float half_width) {
  float lo = 0.0f, hi = 0.0f;
  if (spread == Spread::behavioural) {
    lo = best - low;
    hi = high - best;
  } else {
    lo = static_cast<float>((best - low) * 0.5);
    hi = static_cast<float>((high - best) * 0.5);
  }
  // The larger distance sets a symmetric width: with best 5, low 3, high 9 and half-width 0.5, the
  // behavioural range is 0.5 to 9.5, and the all-runs range, halving the distances to 1 and 2, is
  // 2.5 to 7.5.
  float width = lo;
  if (hi > lo) width = hi;
  return {best - width - half_width, best + width + half_width};
}

}  // namespace ranges
