// The multi goal from the eleven values and the weights, the averages and weights of the
// objective-weight table, and the line of weights as the multi-objective readers take it.
#include "scoring/multi_objective.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace {

using scoring::ObjectiveValues;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Weights by objective number, 0 elsewhere.
std::vector<float> weights(std::initializer_list<std::pair<int, float>> set) {
  std::vector<float> c(15, 0.0f);
  for (auto [type, w] : set) c[type - 1] = w;
  return c;
}

TEST(MultiGoal, WeightedCombination) {
  // MMSE, SMSE, R2, Chi2, NS, bR2, SSQR, PBIAS, KGE, RSR, MNS
  const ObjectiveValues run = {4, 2, 0.5f, 3, 0.8f, 0.25f, 1.5f, -20, 0.6f, 0.4f, 0.7f};
  struct Case {
    const char* what;
    std::vector<float> coef;
    float m;
  };
  const std::vector<Case> cases = {
      {"all weights zero", weights({}), 0.0f},
      {"NS alone is the NS goal", weights({{5, 1}}), 0.8f},
      {"PBIAS subtracts its size", weights({{8, 1}}), -20.0f},
      {"a negative PBIAS weight still subtracts", weights({{8, -1}}), -20.0f},
      {"a negative RSR weight still subtracts", weights({{10, -2}}), -0.8f},
      {"a negative weight reverses a maximised measure", weights({{3, -2}}), -1.0f},
      {"minimised measures subtract", weights({{1, 1}, {2, 1}, {4, 1}, {7, 2}}), -12.0f},
      {"maximised measures add", weights({{3, 2}, {5, 1}, {6, 4}, {9, 1}, {11, 1}}), 4.1f},
      {"entries 12 to 15 take no part", [] { auto c = weights({}); c[11] = c[14] = 7; return c; }(), 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(scoring::multi_goal(run, c.coef), c.m) << c.what;

  // PBIAS -20 and +10 under the PBIAS weight: -20 and -10, the second run is better.
  ObjectiveValues positive = run;
  positive[7] = 10;
  EXPECT_EQ(scoring::multi_goal(positive, weights({{8, 1}})), -10.0f);
}

TEST(MultiGoal, ZeroWeightOfAnUndefinedMeasureContributesNothing) {
  ObjectiveValues run{};
  run[0] = kNaN;                                         // MMSE undefined
  run[7] = std::numeric_limits<float>::infinity();       // PBIAS infinite
  run[4] = 0.5f;
  EXPECT_EQ(scoring::multi_goal(run, weights({{5, 1}})), 0.5f);
  EXPECT_TRUE(std::isnan(scoring::multi_goal(run, weights({{1, 1}, {5, 1}}))));
}

TEST(MultiGoal, PrecisionOfTheCombination) {
  // The maximised bracket in single precision: 1e8 + 1 is 1e8 in float, so the 1 is lost
  // before 1e8 is taken away again.
  ObjectiveValues run{};
  run[2] = 1e8f;  // R2
  run[4] = 1.0f;  // NS
  run[6] = 1e8f;  // SSQR
  EXPECT_EQ(scoring::multi_goal(run, weights({{3, 1}, {5, 1}, {7, 1}})), 0.0f);
  // |PBIAS| and |RSR| are added in double precision to the single-precision sum of the others.
  ObjectiveValues small{};
  small[6] = 1e8f;
  small[7] = 3.0f;
  small[9] = 3.0f;
  // In double 1e8 + 6 rounds to 100000008 in float; each 3 added in float would be lost.
  EXPECT_EQ(scoring::multi_goal(small, weights({{7, 1}, {8, 1}, {10, 1}})), -100000008.0f);
}

TEST(MultiGoal, AveragesAndWeights) {
  ObjectiveValues sums{};
  sums[0] = 9;      // MMSE
  sums[4] = -1;     // NS: average -0.5 gives the weight 2
  sums[7] = -6;     // PBIAS -10 and +4: |-6| / 2 = 3
  sums[10] = 0;     // MNS: average 0 gives the weight 0
  const scoring::WeightSummary w = scoring::summarise_weights(sums, 2);
  EXPECT_EQ(w.average[0], 4.5f);
  EXPECT_FLOAT_EQ(w.weight[0], 1.0f / 4.5f);
  EXPECT_EQ(w.average[4], -0.5f);
  EXPECT_EQ(w.weight[4], 2.0f);
  EXPECT_EQ(w.average[7], 3.0f);
  EXPECT_EQ(base::format("%f", w.weight[7]), "0.333333");
  EXPECT_EQ(w.average[10], 0.0f);
  EXPECT_EQ(w.weight[10], 0.0f);

  // No run covered: 0 / 0 averages and weights that are not numbers.
  const scoring::WeightSummary none = scoring::summarise_weights(ObjectiveValues{}, 0);
  for (int t = 0; t < 11; ++t) {
    EXPECT_TRUE(std::isnan(none.average[t])) << t;
    EXPECT_TRUE(std::isnan(none.weight[t])) << t;
  }
}

constexpr const char* kNoObservations = "FLOW\n1\n0\n1\n1\n10\n0\nindex date value\n";

TEST(MultiGoal, WeightsLineOfBothScorers) {
  struct Case {
    const char* what;
    const scoring::ObservationReading& how;
    const char* line;
    std::vector<float> coef;
  };
  const scoring::ObservationReading& kept = scoring::kScoreManyKept.observations;
  const scoring::ObservationReading& plain = scoring::kScoreManyPlain.observations;
  const std::vector<float> eleven = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  auto padded = [](std::vector<float> c, size_t n) { c.resize(n, 0.0f); return c; };
  const std::vector<Case> cases = {
      {"eleven numbers and a comment", kept, "1 2 3 4 5 6 7 8 9 10 11 : weights\n", eleven},
      {"eleven numbers alone", kept, "1 2 3 4 5 6 7 8 9 10 11\n", eleven},
      {"more numbers than eleven", kept, "1 2 3 4 5 6 7 8 9 10 11 12 13\n", eleven},
      {"fewer numbers, no comment: the next line is not taken", kept, "1 2 3\n", padded({1, 2, 3}, 11)},
      {"fewer numbers, then a comment", kept, "1 2 3 weights\n", padded({1, 2, 3}, 11)},
      {"line ends in CR LF", kept, "1 2 3 4 5 6 7 8 9 10 11\r\n", eleven},
      {"fifteen numbers", plain, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"eleven of fifteen, then a comment", plain, "1 2 3 4 5 6 7 8 9 10 11 : weights\n", padded(eleven, 15)},
      {"eleven of fifteen, no comment", plain, "1 2 3 4 5 6 7 8 9 10 11\n", padded(eleven, 15)},
      {"an empty line", plain, "\n", padded({}, 15)},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    // One variable without observations after the header lines.
    dir.write(c.how.path, std::string("1  : variables\n3  : type\n") + c.line + "0.5\n2\n" + kNoObservations);
    scoring::ObservationSet set;
    base::Log log;
    scoring::CALL_Read_Observations(c.how, set, log);
    EXPECT_EQ(set.Coef, c.coef) << c.what;
    EXPECT_EQ(set.Behave_Threshold, 0.5f) << c.what;
    EXPECT_EQ(set.PMNS, 2.0f) << c.what;
  }
}

}  // namespace

namespace {

// SSQR of a long series, whose simulated values the engine sorts by their bit patterns, against
// the plain form: both copies sorted by comparison, the squared differences summed in order.
TEST(MultiGoal, SsqrOfLongSeriesAsThePlainSort) {
  uint32_t state = 1;
  auto next = [&] { return (state = state * 214013u + 2531011u) >> 8; };
  for (int round = 0; round < 4; ++round) {
    const int n = 1000 + 37 * round;
    scoring::ObservationSet obs;
    obs.No_Observed_Variables = 1;
    obs.Variable_Name = {"V"};
    obs.Variable_Weight = {1.0f};
    obs.Sum_Var_Wt = 1.0f;
    obs.Constant_Flow_Threshold = {0.0f};
    obs.Weight_Below = obs.Weight_Above = obs.Pcnt_Error = {1.0f};
    obs.No_Observations = {n};
    obs.PMNS = 1.0f;
    obs.Observed_Values.assign(1, std::vector<float>(n));
    std::vector<float> sim(n);
    for (int i = 0; i < n; ++i) {
      obs.Observed_Values[0][i] = static_cast<float>(next() % 20000) / 97.0f - 100.0f;
      sim[i] = static_cast<float>(static_cast<int>(next() % 40000) - 20000) / 131.0f;
    }
    sim[3] = 0.0f;
    sim[5] = -0.0f;
    sim[8] = 1e-42f;   // subnormal
    sim[9] = -1e-42f;
    if (round == 3) sim[11] = kNaN;  // sorted last, and the sum is not a number

    std::vector<float> o = obs.Observed_Values[0], s = sim;
    std::sort(o.begin(), o.end());
    std::sort(s.begin(), s.end());
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
      const double d = static_cast<double>(o[i] - s[i]);
      sum = static_cast<float>(static_cast<double>(sum) + d * d);
    }
    const float x = sum / static_cast<float>(n);
    const float g = static_cast<float>(1.0 + static_cast<double>(x));
    const float expected = static_cast<float>(static_cast<double>(g) - 1.0);

    scoring::MeasureEngine engine(obs, scoring::kScoreManyPlain.pass.measures);
    base::Log log;
    engine.statistics(0, sim.data(), log);
    const double got = engine.goal(scoring::kSSQR, false, log);
    if (round == 3)
      EXPECT_TRUE(std::isnan(got));
    else
      EXPECT_EQ(static_cast<float>(got), expected) << "round " << round;
  }
}

}  // namespace
