// The new-range arithmetic on hand-computed cases.
#include <gtest/gtest.h>

#include <cmath>

#include "ranges/range_steps.h"

namespace ranges {
namespace {

// Builds a RunTable with one run per inner vector of sets and its entry of goals; P comes from the
// first set, so sets must be non-empty and every set and goals must hold at least P and N values.
RunTable table(const std::vector<std::vector<float>>& sets, const std::vector<float>& goals) {
  RunTable runs;
  runs.size_for(static_cast<int>(sets.size()), static_cast<int>(sets[0].size()));
  for (int k = 0; k < runs.N; ++k) {
    runs.goal[static_cast<size_t>(k)] = goals[static_cast<size_t>(k)];
    for (int i = 0; i < runs.P; ++i) runs.value(k, i) = sets[static_cast<size_t>(k)][static_cast<size_t>(i)];
  }
  return runs;
}

// Four runs of two parameters, no difference tied. The Jacobian rows, pairs (1,2) (1,3) (1,4)
// (2,3) (2,4) (3,4): dg = 2 1 5 -1 3 4, dp1 = 1 2 4 1 3 2, dp2 = 2 1 3 -1 1 2, so
// J1 = 2 .5 1.25 -1 1 2 and J2 = 1 1 5/3 1 3 2 (5/3 rounded to float, f below).
TEST(RangeSteps, FourRunsOfTwoParameters) {
  const RunTable runs = table({{0, 0}, {1, 2}, {2, 1}, {4, 3}}, {0, 2, 1, 5});
  const float f = static_cast<float>(5.0 / 3.0);

  const Moments goal = goal_moments(runs);
  EXPECT_EQ(goal.average, 2.0f);
  EXPECT_EQ(goal.variance, 14.0f / 3.0f);  // (4 + 0 + 1 + 9) / 3
  // Parameter 1 takes 0, 1, 2, 4: average 1.75 and squared deviations 3.0625 + .5625 + .0625 +
  // 5.0625 = 8.75; parameter 2 takes 0, 2, 1, 3: average 1.5 and squared deviations summing to 5.
  const std::vector<Moments> pars = parameter_moments(runs);
  EXPECT_EQ(pars[0].average, 1.75f);
  EXPECT_EQ(pars[0].variance, 8.75f / 3.0f);
  EXPECT_EQ(pars[1].average, 1.5f);
  EXPECT_EQ(pars[1].variance, 5.0f / 3.0f);

  // Four runs give 4 x 3 / 2 = 6 pair rows; abs_sums[0] = 2 + .5 + 1.25 + 1 + 1 + 2, the -1
  // counted by its size.
  const JacobianSums sums = jacobian_sums(runs);
  EXPECT_EQ(sums.rows, 6);
  EXPECT_EQ(sums.abs_sums[0], 7.75f);
  EXPECT_EQ(sums.abs_sums[1], ((((1.0f + 1.0f) + f) + 1.0f) + 3.0f) + 2.0f);
  EXPECT_EQ(sums.jtj(0, 0), 11.8125);  // 4 + .25 + 1.5625 + 1 + 1 + 4
  // The row products are 2, .5, 1.25 x f, -1, 3 and 4, added in float in pair order and then
  // widened, so jtj must equal that float-rounded sum exactly.
  const float cross = ((((2.0f + 0.5f) + 1.25f * f) + -1.0f) + 3.0f) + 4.0f;
  EXPECT_EQ(sums.jtj(0, 1), static_cast<double>(cross));
  EXPECT_EQ(sums.jtj(1, 0), static_cast<double>(cross));
  EXPECT_EQ(sums.jtj(1, 1), static_cast<double>(((((1.0f + 1.0f) + f * f) + 1.0f) + 9.0f) + 4.0f));

  // Sensitivity is abs_sums x parameter average / rows: 7.75 x 1.75 / 6 ≈ 2.26 for parameter 1 and
  // about 9.67 x 1.5 / 6 ≈ 2.42 for parameter 2, so parameter 2 ranks first.
  const std::vector<float> sensitivity = sensitivities(sums, pars);
  EXPECT_EQ(sensitivity[0], static_cast<float>(7.75 * 1.75 / 6));
  EXPECT_EQ(sensitivity[1], static_cast<float>(static_cast<double>(sums.abs_sums[1]) * 1.5 / 6));
  EXPECT_EQ(rank_sensitivities(sensitivity).order, (std::vector<int>{1, 0}));

  // C = var x inverse of [[a, b], [b, d]] = var / (ad - b^2) x [[d, -b], [-b, a]].
  Matrix lu = sums.jtj;
  std::vector<int> permutation;
  // LUdecompose overwrites its matrix with the factors, so it works on a copy of jtj.
  ASSERT_TRUE(LUdecompose(permutation, lu));
  Matrix c = inverse_from_lu(permutation, lu);
  scale_to_covariance(goal.variance, c);
  // With d ≈ 18.78, b ≈ 10.58 and var = 14/3 the determinant is about 109.8, so c(0,0) ≈ 14/3 x
  // 18.78 / 109.8 ≈ 0.798.
  const double a = 11.8125, b = cross, d = sums.jtj(1, 1), var = goal.variance;
  const double det = a * d - b * b;
  EXPECT_DOUBLE_EQ(c(0, 0), var * d / det);
  EXPECT_DOUBLE_EQ(c(0, 1), -var * b / det);
  EXPECT_DOUBLE_EQ(c(1, 0), -var * b / det);
  EXPECT_DOUBLE_EQ(c(1, 1), var * a / det);
  EXPECT_NEAR(c(0, 0), 0.7980435670721412, 1e-15);
  EXPECT_NEAR(c(0, 1), -0.4497848760284865, 1e-15);
  EXPECT_NEAR(c(1, 1), 0.5020236857646169, 1e-15);

  // correlation returns the P x P matrix row by row with a unit diagonal; corr[1] = c(0,1) /
  // sqrt(c(0,0) c(1,1)) ≈ -0.4498 / 0.633.
  const std::vector<float> corr = correlation(c);
  EXPECT_EQ(corr[0], 1.0f);
  EXPECT_EQ(corr[3], 1.0f);
  EXPECT_FLOAT_EQ(corr[1], -0.7106069326400757f);
  EXPECT_EQ(corr[1], corr[2]);

  const float t = Calculate_t(runs.N - runs.P);  // df 2
  EXPECT_EQ(t, 3.182f);
  // Each half-width is t x sqrt(c(i,i)): 3.182 x sqrt(0.798) ≈ 2.843 and 3.182 x sqrt(0.502) ≈
  // 2.255.
  const std::vector<float> h = confidence_half_widths(c, t);
  EXPECT_FLOAT_EQ(h[0], 2.8425850868225098f);
  EXPECT_FLOAT_EQ(h[1], 2.2545623779296875f);
}

// Calculate_t steps down with the degrees of freedom: any df up to 5, negatives included, gives
// 3.182 and 50 or more gives 2.000; pairs such as 5/6, 40/41 and 44/45 sit on either side of a
// step.
TEST(RangeSteps, StepTableOfT) {
  const struct { int df; float t; } cases[] = {
      {-3, 3.182f}, {0, 3.182f},  {5, 3.182f},  {6, 2.306f},  {10, 2.306f}, {11, 2.166f}, {20, 2.101f},
      {21, 2.069f}, {30, 2.048f}, {35, 2.035f}, {40, 2.024f}, {41, 2.017f}, {44, 2.017f}, {45, 2.011f},
      {49, 2.011f}, {50, 2.000f}, {996, 2.000f}};
  for (const auto& c : cases) EXPECT_EQ(Calculate_t(c.df), c.t) << "df " << c.df;
}

// Both runs set parameter 1 to 1, so its zero difference is replaced by 1e-6, while parameter 2
// differs by 2 and gives 3 / 2.
TEST(RangeSteps, TiedDifferenceDividesBy1e6) {
  const RunTable runs = table({{1, 2}, {1, 4}}, {0.5f, 3.5f});
  float row[2];
  jacobian_row(runs, 0, 1, row);
  EXPECT_EQ(row[0], 3e6f);  // 3 / 1e-6
  EXPECT_EQ(row[1], 1.5f);
}

TEST(RangeSteps, RankingKeepsEqualValuesOrderedOnlyByExchanges) {
  // order lists the original indices from largest to smallest; equal values keep their order only
  // when no exchange moves them, as {3, 3, 3} shows.
  const struct { std::vector<float> sensitivity; std::vector<int> order; } cases[] = {
      {{1, 1, 2}, {2, 1, 0}},  // 2 takes rank 1 by exchange with the first 1, which moves behind the second
      {{2, 1, 1}, {0, 1, 2}},
      {{1, 2, 1}, {1, 0, 2}},
      {{3, 3, 3}, {0, 1, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(rank_sensitivities(c.sensitivity).order, c.order);
  EXPECT_EQ(rank_sensitivities({1, 1, 2}).sorted, (std::vector<float>{2, 1, 1}));
}

// [[1, 2], [2, 4]]: both rows have the pivot measure 1/2 in column 1, and the last row wins;
// column 2 then has nothing left and its zero pivot becomes 1e-20.
TEST(RangeSteps, PivotRuleOnARankOneMatrix) {
  Matrix m(2);
  m.a = {1, 2, 2, 4};
  std::vector<int> permutation;
  ASSERT_TRUE(LUdecompose(permutation, m));
  // permutation holds, per column, the row exchanged into the pivot, row 1 both times; a now
  // stores U on and above the diagonal and L's multipliers below it.
  EXPECT_EQ(permutation, (std::vector<int>{1, 1}));
  EXPECT_EQ(m.a, (std::vector<double>{2, 4, 0.5, 1e-20}));
  const Matrix inverse = inverse_from_lu(permutation, m);
  // U = [[2, 4], [0, 1e-20]] and L = [[1, 0], [.5, 1]], rows exchanged.
  EXPECT_EQ(inverse(1, 0), 1 / 1e-20);
  EXPECT_EQ(inverse(0, 0), -4 * (1 / 1e-20) / 2);
  EXPECT_EQ(inverse(1, 1), -0.5 / 1e-20);
  EXPECT_EQ(inverse(0, 1), (1 - 4 * (-0.5 / 1e-20)) / 2);
}

TEST(RangeSteps, InverseWithRowInterchanges) {
  Matrix m(3);
  m.a = {0, 2, 1, 1, 1, 0, 3, 0, 1};
  const Matrix original = m;
  std::vector<int> permutation;
  ASSERT_TRUE(LUdecompose(permutation, m));
  const Matrix inverse = inverse_from_lu(permutation, m);
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 3; ++s) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += original(r, k) * inverse(k, s);
      EXPECT_NEAR(sum, r == s ? 1.0 : 0.0, 1e-15) << r << "," << s;
    }
}

// Equal goals make every goal difference zero, so JtJ is all zero and LUdecompose reports failure,
// unlike the rank-one case above whose vanished pivot was replaced by 1e-20.
TEST(RangeSteps, AllGoalsEqualLeaveJtJSingular) {
  const RunTable runs = table({{1, 5}, {2, 3}, {4, 4}}, {0.7f, 0.7f, 0.7f});
  JacobianSums sums = jacobian_sums(runs);
  EXPECT_EQ(sums.jtj.a, (std::vector<double>(4, 0.0)));
  std::vector<int> permutation;
  EXPECT_FALSE(LUdecompose(permutation, sums.jtj));
  EXPECT_EQ(goal_moments(runs).variance, 0.0f);
}

TEST(RangeSteps, NewRangeSpreads) {
  // behavioural widens best by the larger of best - low and high - best, plus h; all_runs by half
  // that larger distance plus h, so best 8 in 0..10 with h 0 gives 8 ± 4.
  const struct { Spread spread; float best, low, high, h, min, max; } cases[] = {
      {Spread::behavioural, 5, 4, 9, 1, 0, 10},  // larger one-sided distance 4
      {Spread::behavioural, 5, 2, 6, 0.5f, 1.5f, 8.5f},
      {Spread::all_runs, 2, 0, 10, 1, -3, 7},    // half of 8
      {Spread::all_runs, 8, 0, 10, 0, 4, 12},
      {Spread::all_runs, 3, 3, 3, 0.25f, 2.75f, 3.25f},
  };
  for (const auto& c : cases) {
    const NewRange range = new_par_range(c.spread, c.best, c.low, c.high, c.h);
    EXPECT_EQ(range.min, c.min) << c.best;
    EXPECT_EQ(range.max, c.max) << c.best;
  }
}

}  // namespace
}  // namespace ranges
