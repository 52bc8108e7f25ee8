/*
 * Checks that a default Random15 yields ten fixed first draws, and that 100,000 draws stay within
 * 0 to 32767.
 */
#include "base/random15.h"

#include <gtest/gtest.h>

TEST(Random15, FirstDrawsOfTheFixedSequence) {
  base::Random15 g;
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int v : expected) EXPECT_EQ(g.next(), v);
}

TEST(Random15, StaysInRange) {
  base::Random15 g;
  for (int i = 0; i < 100000; ++i) {
    int v = g.next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
}
