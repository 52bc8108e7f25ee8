// The statistics of the variable weights report against hand-computed values.
#include "scoring/balance_factors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(BalanceFactors, MeansAndVariancesOnEitherSide) {
  // 1, 2, 3, 4 at 2.5: mean 2.5, variance 5/3; above {3, 4} and below {1, 2}, each variance 0.5.
  const scoring::VariableBalance b = scoring::balance_of(2.5f, {1, 2, 3, 4});
  EXPECT_EQ(b.n, 4);
  EXPECT_EQ(b.mean, 2.5f);
  EXPECT_FLOAT_EQ(b.variance, 5.0f / 3);
  EXPECT_EQ(b.above, 2);
  EXPECT_EQ(b.below, 2);
  EXPECT_EQ(b.mean_above, 3.5f);
  EXPECT_EQ(b.mean_below, 1.5f);
  EXPECT_EQ(b.variance_above, 0.5f);
  EXPECT_EQ(b.variance_below, 0.5f);
}

TEST(BalanceFactors, ThresholdValueIsBelowAndNoSplitAtOrUnderZero) {
  const scoring::VariableBalance at = scoring::balance_of(2.0f, {1, 2, 3, 4});
  EXPECT_EQ(at.below, 2);  // 2 equals the threshold
  EXPECT_EQ(at.above, 2);
  for (float threshold : {0.0f, -1.0f}) {
    const scoring::VariableBalance whole = scoring::balance_of(threshold, {1, 2, 3, 4});
    EXPECT_EQ(whole.above + whole.below, 0) << threshold;
    EXPECT_FLOAT_EQ(whole.variance, 5.0f / 3) << threshold;
  }
  // Unguarded: a single observation has no variance, an empty side no mean.
  const scoring::VariableBalance one = scoring::balance_of(5.0f, {1});
  EXPECT_TRUE(std::isnan(one.variance));
  EXPECT_TRUE(std::isnan(one.mean_above));
}

}  // namespace
