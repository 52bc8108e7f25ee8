// The two-part measures of the flow-separation scorers against hand-computed values.
#include "scoring/two_part_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/tests/test_files.h"
#include "scoring/flow_separation.h"

namespace {

using scoring::ObservationSet;
using scoring::TwoPartEngine;

const scoring::TwoPartMeasures& kMeasures = *scoring::kScoreOneFlagged.pass.two_part;

struct Var {
  float weight;
  int flag;
  float threshold;
  float below;
  float above;
  std::vector<float> observed;
  std::vector<float> separation;  // one per observation where the flag is 0 or more
  std::vector<float> simulated;
};

ObservationSet model(const std::vector<Var>& vars, float pmns = 1.0f) {
  ObservationSet obs;
  obs.No_Observed_Variables = static_cast<int>(vars.size());
  obs.PMNS = pmns;
  for (const Var& v : vars) {
    obs.Variable_Name.push_back("v");
    obs.Variable_Weight.push_back(v.weight);
    obs.Sum_Var_Wt += v.weight;
    obs.Dynamic_Flow_Separation.push_back(v.flag);
    obs.Constant_Flow_Threshold.push_back(v.threshold);
    obs.Weight_Below.push_back(v.below);
    obs.Weight_Above.push_back(v.above);
    obs.Pcnt_Error.push_back(0.0f);
    obs.No_Observations.push_back(static_cast<int>(v.observed.size()));
    obs.Observed_Values.push_back(v.observed);
    obs.Separation_Value.push_back(v.separation);
  }
  return obs;
}

double goal_of(int type, const std::vector<Var>& vars, base::Log& log) {
  ObservationSet obs = model(vars);
  TwoPartEngine engine(obs, kMeasures);
  for (size_t v = 0; v < vars.size(); ++v) engine.statistics(static_cast<int>(v), vars[v].simulated.data(), log);
  testing::internal::CaptureStdout();  // the console line of the run
  const double g = engine.goal(type, 1, log);
  testing::internal::GetCapturedStdout();
  return g;
}

double goal_of(int type, const std::vector<Var>& vars) {
  base::Log none;  // not open: writes nothing
  return goal_of(type, vars, none);
}

const std::vector<float> kObs = {2, 4, 6, 8};
const std::vector<float> kSim = {3, 4, 5, 8};
const std::vector<float> kNoSplit = {100, 100, 100, 100};  // unused under flag 0
// Flag 0 at 5: lower {2, 4} (sim 3, 4), higher {6, 8} (sim 5, 8); below 1, above 3.
// Each part: E = 1, Qo = 2; lower ms 3.5, Qs 0.5; higher ms 6.5, Qs 4.5; D = 36 for both parts.
Var constant(std::vector<float> sim = kSim, float threshold = 5) { return {1, 0, threshold, 1, 3, kObs, kNoSplit, std::move(sim)}; }
// The separation values 3, 3, 7, 7 put {2, 6} lower and {4, 8} higher; the constant threshold 5 {2, 4} lower.
Var separated(int flag, std::vector<float> sim = kSim) { return {1, flag, 5, 1, 3, kObs, {3, 3, 7, 7}, std::move(sim)}; }

struct Case {
  const char* what;
  int type;
  std::vector<Var> vars;
  double expected;
};

TEST(TwoPartMeasures, HandComputedGoals) {
  const double kge_lower = 1 - std::sqrt(0.25 + 1.0 / 36);     // alpha 0.5, beta 3.5/3
  const double kge_higher = 1 - std::sqrt(0.25 + 1.0 / 196);   // alpha 1.5, beta 6.5/7
  const std::vector<Case> cases = {
      // Every objective number on one variable split at its constant threshold (flag 0).
      {"MMSE", 1, {constant()}, 0.5 * 0.5},
      {"SMSE", 2, {constant()}, 0.5},
      {"R2", 3, {constant()}, 1.0},
      {"Chi2", 4, {constant()}, 0.5},
      {"NS", 5, {constant()}, 35.0 / 36},
      {"bR2, slope 28/36 in each part", 6, {constant()}, 28.0 / 36},
      {"SSQR", 7, {constant()}, 0.5},
      {"PBIAS", 8, {constant()}, (3 * 100.0 / 14 - 100.0 / 6) / 4},
      {"KGE", 9, {constant()}, (3 * kge_higher + kge_lower) / 4},
      {"RSR", 10, {constant()}, std::sqrt(0.5)},
      {"MNS", 11, {constant()}, 0.9},
      {"number 0 is MNS", 0, {constant()}, 0.9},
      {"number 12 is MNS", 12, {constant()}, 0.9},
      {"number -3 is MNS", -3, {constant()}, 0.9},
      // The flags: -1 (three columns) and 0 split at the constant threshold; 1 at the separation
      // values; 2 the statistics and measures 3, 4, 6, 8, 9, 10 at the separation values,
      // measures 1, 2, 5, 11 at the constant threshold with the means of the statistics split.
      {"flag -1 splits at the constant threshold", 5, {{1, -1, 5, 1, 3, kObs, {}, kSim}}, 35.0 / 36},
      {"flag 1 NS at the separation values", 5, {separated(1)}, (3 * 1.0 + (1 - 2.0 / 24)) / 4},
      {"flag 2 NS at the constant threshold", 5, {separated(2)}, 1 - 1.0 / 24},
      {"flag 1 MMSE: a perfect higher part", 1, {separated(1)}, 0.0},
      {"flag 2 MMSE at the constant threshold", 1, {separated(2)}, 0.25},
      {"flag 2 RSR at the separation values", 10, {separated(2)}, 0.5},
      {"flag 0 RSR", 10, {constant()}, std::sqrt(0.5)},
      {"an observation equal to its separation value is lower", 5, {{1, 1, 5, 1, 3, kObs, kObs, kSim}}, 0.9},
      // MMSE of two or more variables divides each part's sum by 1000 times its count.
      {"MMSE of two variables", 1, {constant(), constant()}, std::pow(0.0005 * 0.0005, 2)},
      // An empty lower part (threshold below every value): the other part alone, not divided.
      {"empty lower part, NS", 5, {constant(kSim, -1)}, 3 * 0.9},
      {"empty lower part, MMSE takes the higher part alone", 1, {constant(kSim, -1)}, 0.5},
      {"empty lower part, PBIAS", 8, {constant({3, 5, 7, 9}, -1)}, 3 * -20.0},
      // An empty higher part counts as one step, its PBIAS sum as 1: both values 0.
      {"empty higher part, SMSE", 2, {constant(kSim, 10)}, 0.5},
      {"empty higher part, MMSE", 1, {constant(kSim, 10)}, 0.0},
      {"empty higher part, PBIAS", 8, {constant({3, 5, 7, 9}, 10)}, -20.0},
      // Parts the run fits exactly score NS and MNS 1.
      {"NS of a perfect part is 1", 5, {constant({2, 4, 6, 9})}, (3 * (35.0 / 36) + 1) / 4},
      {"MNS of a perfect part is 1", 11, {constant({2, 4, 6, 9})}, (3 * 0.9 + 1) / 4},
      // Guards.
      {"PBIAS lower part with zero sum divides by 1", 8, {{1, 0, 5, 1, 3, {-1, 1, 6, 8}, kNoSplit, {-2, 0, 6, 8}}}, 200.0},
      {"Chi2 of a one-step part is 0", 4, {{1, 0, 5, 1, 3, {2, 6, 8}, {0, 0, 0}, {3, 6, 9}}}, 3 * 0.5},
      {"bR2 without slope is 0", 6, {{1, 0, 5, 1, 3, {3, 3, 3}, {0, 0, 0}, {1, 2, 3}}}, 0.0},
      {"KGE part with r 0 leaves the sum undivided", 9, {constant({4, 3, 5, 8})}, 3 * kge_higher},
      // A weight of 0 contributes exactly 0, even when its measure is undefined (0/0 here).
      {"variable weight 0 drops an undefined variable", 8,
       {constant(), {0, 0, -5, 1, 3, {-1, 1}, {0, 0}, {0, 0}}}, (3 * 100.0 / 14 - 100.0 / 6) / 4},
      // Variables weighted: G = (sum of weight * value) / sum of weights.
      {"weighted mean of two variables", 5, {constant(), {3, 1, 5, 1, 3, kObs, {3, 3, 7, 7}, kSim}},
       (35.0 / 36 + 3 * (3 * 1.0 + (1 - 2.0 / 24)) / 4) / 4},
  };
  for (const Case& c : cases) {
    const double got = goal_of(c.type, c.vars);
    EXPECT_NEAR(got, c.expected, 1e-5 * std::max(1.0, std::fabs(c.expected))) << c.what;
  }
}

TEST(TwoPartMeasures, StatisticsSplitAndEmptyPart) {
  // Flag 2: the statistics split at the separation values; a part without steps has means and
  // variances 0.
  ObservationSet obs = model({separated(2), constant(kSim, -1)});
  TwoPartEngine engine(obs, kMeasures);
  base::Log none;
  engine.statistics(0, kSim.data(), none);
  engine.statistics(1, kSim.data(), none);
  EXPECT_EQ(engine.lower(0).n, 2);
  EXPECT_EQ(engine.lower(0).mo, 4.0f);   // {2, 6}
  EXPECT_EQ(engine.lower(0).ms, 4.0f);   // {3, 5}
  EXPECT_EQ(engine.higher(0).Vo, 8.0f);  // {4, 8}
  EXPECT_EQ(engine.higher(0).Vs, 8.0f);  // {4, 8}
  EXPECT_EQ(engine.lower(1).n, 0);
  EXPECT_EQ(engine.lower(1).mo, 0.0f);
  EXPECT_EQ(engine.lower(1).Vo, 0.0f);
  EXPECT_EQ(engine.higher(1).n, 4);
}

TEST(TwoPartMeasures, LogAndConsoleLines) {
  // SSQR logs its value times the weight below (2 here) beside the running sum; the result line
  // and the console line carry the goal, RSR under the label "RRS".
  TempFolder folder;
  base::Log log;
  ASSERT_TRUE(log.open("log.txt"));
  ObservationSet obs = model({{1, 0, 5, 2, 3, kObs, kNoSplit, kSim}});
  TwoPartEngine engine(obs, kMeasures);
  engine.statistics(0, kSim.data(), log);
  testing::internal::CaptureStdout();
  engine.goal(7, 4, log);
  engine.goal(10, 5, log);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "4    SSQR=  0.500000\n5    RRS=  0.707107\n");
  log.close();
  const std::string text = folder.read("log.txt");
  EXPECT_EQ(text.substr(text.find("var=   1")),
            "var=   1  contribution=    1.000000  partial_goal=    0.500000\n"
            "SSQR= 0.500000\n"
            "var=   1  lower_contribution=    1.414214  higher_contribution=    2.121320  partial_goal=    0.707107\n"
            "RRS= 0.707107\n");
}

}  // namespace
