// The measures against hand-computed values.
#include "scoring/measures.h"

#include "scoring/single_objective.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using scoring::MeasureEngine;
using scoring::MeasureVariant;
using scoring::ObservationSet;
using scoring::SmseSplitLine;

// One observed variable: weight is its variable weight, a positive threshold splits its
// observations into a lower and a higher part, and below and above weight those parts. The
// simulated series reaches the engine only as a raw pointer, with no length passed alongside it.
struct Var {
  float weight;
  float threshold;
  float below;
  float above;
  std::vector<float> observed;
  std::vector<float> simulated;
};

// The measures of the two scorers; the guarded form is that of score_one_plain with the zero
// guards on degenerate parts that the later scorers use.
const MeasureVariant& kKept = scoring::kScoreOneKept.pass.measures;
const MeasureVariant& kPlain = scoring::kScoreOnePlain.pass.measures;
// Built by an immediately invoked lambda so the copy of kPlain can stay const at namespace scope;
// cases opt into it through the Case variant pointer.
const MeasureVariant kGuarded = [] {
  MeasureVariant variant = kPlain;
  variant.degenerate_guards = true;
  variant.smse_split_line = SmseSplitLine::weighted_and_sum;
  return variant;
}();

// Builds the parallel per-variable vectors of an ObservationSet in the order of vars: each
// variable is named "v", has Pcnt_Error 0 and takes its observation count from its observed
// series. Sum_Var_Wt is the running total of the weights. Simulated values are not stored here;
// goal_of feeds them to the engine.
ObservationSet model(const std::vector<Var>& vars, float pmns = 1.0f) {
  ObservationSet obs;
  obs.No_Observed_Variables = static_cast<int>(vars.size());
  obs.PMNS = pmns;
  for (const Var& v : vars) {
    obs.Variable_Name.push_back("v");
    obs.Variable_Weight.push_back(v.weight);
    obs.Sum_Var_Wt += v.weight;
    obs.Constant_Flow_Threshold.push_back(v.threshold);
    obs.Weight_Below.push_back(v.below);
    obs.Weight_Above.push_back(v.above);
    obs.Pcnt_Error.push_back(0.0f);
    obs.No_Observations.push_back(static_cast<int>(v.observed.size()));
    obs.Observed_Values.push_back(v.observed);
  }
  return obs;
}

// The engine needs its calls in this order: statistics once for each variable index, then goal for
// the objective number. obs stays alive in this frame until goal returns. The second goal argument
// is always false in these tests.
double goal_of(int type, const std::vector<Var>& vars, const MeasureVariant& variant = kKept, float pmns = 1.0f) {
  ObservationSet obs = model(vars, pmns);
  MeasureEngine engine(obs, variant);
  base::Log none;  // not open: writes nothing
  for (size_t v = 0; v < vars.size(); ++v) engine.statistics(static_cast<int>(v), vars[v].simulated.data(), none);
  return engine.goal(type, false, none);
}

// Deviations from the mean 5 are -3, -1, 1 and 3, so Qo = 9 + 1 + 1 + 9 = 20. Split at 5, the
// lower part holds 2 and 4 and the higher part 6 and 8.
const std::vector<float> kObs = {2, 4, 6, 8};

// Whole variable: E = 2, Qo = 20, Qs = 14, C = 16, mo = ms = 5.
Var whole(std::vector<float> sim) { return {1, 0, 0.5f, 0.5f, kObs, std::move(sim)}; }
// Split at 5: lower {2, 4}, higher {6, 8}; weights below 1, above 3; variable weight 2.
Var split(std::vector<float> sim, float threshold = 5) { return {2, threshold, 1, 3, kObs, std::move(sim)}; }

// The variant defaults to kKept, so most rows leave it out. It is a pointer because the variants
// are namespace-level objects shared by every case.
struct Case {
  const char* what;
  int type;
  std::vector<Var> vars;
  double expected;
  const MeasureVariant* variant = &kKept;
};

TEST(Measures, HandComputedGoals) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<Case> cases = {
      // Every objective number on one whole variable (sim 3, 4, 5, 8).
      {"MMSE whole", 1, {whole({3, 4, 5, 8})}, 0.5},
      {"SMSE whole", 2, {whole({3, 4, 5, 8})}, 0.5},
      {"R2 whole", 3, {whole({3, 4, 5, 8})}, 256.0 / 280.0},
      {"Chi2 whole", 4, {whole({3, 4, 5, 8})}, 0.3},
      {"NS whole", 5, {whole({3, 4, 5, 8})}, 0.9},
      {"bR2 whole, slope 0.8", 6, {whole({3, 4, 5, 8})}, 256.0 / 280.0 * 0.8},
      {"SSQR whole", 7, {whole({3, 4, 5, 8})}, 0.5},
      {"PBIAS whole, over-simulated", 8, {whole({3, 5, 7, 9})}, -20.0},
      {"PBIAS whole, under-simulated", 8, {whole({1, 3, 5, 7})}, 20.0},
      {"KGE whole", 9, {whole({3, 4, 5, 8})}, 0.8308849909601949},
      {"RSR whole", 10, {whole({3, 4, 5, 8})}, std::sqrt(0.1)},
      {"MNS whole", 11, {whole({3, 4, 5, 8})}, 0.75},
      {"number 0 is MNS", 0, {whole({3, 4, 5, 8})}, 0.75},
      {"number 12 is MNS", 12, {whole({3, 4, 5, 8})}, 0.75},
      {"number -3 is MNS", -3, {whole({3, 4, 5, 8})}, 0.75},
      {"bR2 slope above 1 divides", 6, {whole({2, 4, 6, 12})}, -1.0},  // filled below
      {"SSQR sorts each side", 7, {whole({8, 6, 4, 2})}, 0.0},
      // Split variable, both parts (sim 2, 5, 6, 9: each part one error of 1).
      {"MMSE split", 1, {split({2, 5, 6, 9})}, 0.25},
      {"SMSE split", 2, {split({2, 5, 6, 9})}, 0.5},
      {"R2 split", 3, {split({2, 5, 6, 9})}, 1.0},
      {"NS split", 5, {split({2, 5, 6, 9})}, 1.0 - 1.0 / 36.0},
      {"PBIAS split", 8, {split({2, 5, 6, 9})}, (-100.0 / 14 * 3 - 100.0 / 6) / 4},
      {"MNS split", 11, {split({2, 5, 6, 9})}, 0.9},
      {"observation equal to the threshold is lower", 5, {{1, 4, 1, 1, kObs, {2, 5, 6, 8}}}, 0.5 * (1 - 1.0 / 36.0) + 0.5 * 1},
      {"threshold below 0 leaves the variable whole", 5, {{1, -1, 1, 3, kObs, {3, 4, 5, 8}}}, 0.9},
      // Empty higher part (threshold above every observation).
      {"MMSE empty part is 1", 1, {split({3, 4, 5, 8}, 10)}, 0.5},
      {"SMSE empty part is 1", 2, {split({3, 4, 5, 8}, 10)}, (1 * 3 + 0.5) / 4.0},
      {"Chi2 empty part is 0", 4, {split({3, 4, 5, 8}, 10)}, 0.3 / 4},
      {"NS empty part is 0", 5, {split({3, 4, 5, 8}, 10)}, 0.9 / 4},
      {"PBIAS empty part divides by 1", 8, {split({3, 5, 7, 9}, 10)}, -20.0 / 4},
      {"MNS empty part is 0", 11, {split({3, 4, 5, 8}, 10)}, 0.75 / 4},
      {"R2 empty part is 0", 3, {split({3, 4, 5, 8}, 10)}, 256.0 / 280.0 / 4},
      {"RSR empty part is 0", 10, {split({3, 4, 5, 8}, 10)}, std::sqrt(0.1) / 4},
      // Perfect fits.
      {"MMSE perfect is 1", 1, {whole(kObs)}, 1.0},
      {"NS perfect whole is 1", 5, {whole(kObs)}, 1.0},
      {"NS perfect parts are 1", 5, {split(kObs)}, 1.0},
      {"MNS perfect whole is 1", 11, {whole(kObs)}, 1.0},
      {"MNS perfect parts are 1", 11, {split(kObs)}, 1.0},
      {"NS perfect on constant observations", 5, {{1, 0, 1, 1, {3, 3, 3}, {3, 3, 3}}}, 1.0},
      // Guards.
      {"R2 with C <= 0 is 0", 3, {whole({8, 6, 4, 2})}, 0.0},
      {"KGE with r <= 0 is 0", 9, {whole({8, 6, 4, 2})}, 0.0},
      {"bR2 part with R2 0 is 0", 6, {split({4, 2, 6, 9})}, 3 * (1 / (37.0 / 36.0)) / 4},
      {"PBIAS part with zero sum divides by 1", 8, {{1, 5, 1, 3, {-1, 1, 6, 8}, {-2, 0, 6, 8}}}, 200.0 / 4},
      {"RSR with D <= 0 is 0", 10, {{1, 0, 1, 1, {3, 3, 3}, {1, 2, 3}}}, 0.0},
      {"Chi2 whole without guard divides by 0", 4, {{1, 0, 1, 1, {3, 3, 3}, {1, 2, 3}}}, inf},
      // The guards of degenerate parts.
      {"guarded Chi2 of zero variance is 0", 4, {{1, 0, 1, 1, {3, 3, 3}, {1, 2, 3}}}, 0.0, &kGuarded},
      {"guarded NS of zero D is 0", 5, {{1, 0, 1, 1, {3, 3, 3}, {1, 2, 3}}}, 0.0, &kGuarded},
      {"guarded bR2 of zero D is 0", 6, {{1, 0, 1, 1, {3, 3, 3}, {1, 2, 3}}}, 0.0, &kGuarded},
      {"guarded PBIAS part with zero sum is 0", 8, {{1, 5, 1, 3, {-1, 1, 6, 8}, {-2, 0, 6, 8}}}, 0.0, &kGuarded},
      {"guarded MNS part with zero D' is 0", 11, {{1, 5, 1, 3, {3, 3, 3}, {1, 2, 3}}}, 0.0, &kGuarded},
      {"unguarded MNS part with zero D'", 11, {{1, 5, 1, 3, {3, 3, 3}, {1, 2, 3}}}, -inf / 4},
      {"guarded variance of one step is 0", 4, {{1, 0, 1, 1, {2}, {3}}}, 0.0, &kGuarded},
      // Caps: the squared-error sum, the running goal of types 1 and 2, the SSQR goal.
      {"MSE sum capped (kept)", 1, {{1, 0, 1, 1, {0, 0}, {200, 0}}}, 5000.0},
      {"MSE sum capped (plain)", 1, {{1, 0, 1, 1, {0, 0}, {200, 0}}}, 20000.0, &kPlain},
      {"MMSE product capped (kept)", 1,
       {{1, 0, 1, 1, {0}, {10}}, {1, 0, 1, 1, {0, 0}, {10, 0}}, {1, 0, 1, 1, {0}, {2}}}, 10000.0},
      {"MMSE product capped (plain)", 1,
       {{1, 0, 1, 1, {0}, {10}}, {1, 0, 1, 1, {0, 0}, {10, 0}}, {1, 0, 1, 1, {0}, {2}}}, 20000.0, &kPlain},
      {"SMSE running sum capped with its 1", 2, {{1, 0, 1, 1, {0}, {200}}}, 9999.0},
      {"SMSE under the plain cap", 2, {{1, 0, 1, 1, {0}, {200}}}, 40000.0, &kPlain},
      {"SSQR goal capped (kept)", 7, {{1, 0, 1, 1, {0}, {200}}}, 10000.0},
      {"SSQR goal under the plain cap", 7, {{1, 0, 1, 1, {0}, {200}}}, 40000.0, &kPlain},
      // A weight of 0 contributes exactly 0, even when its measure is undefined.
      {"part weight 0 drops an undefined part", 4, {{1, 5, 0, 1, {2, 6, 8}, {3, 6, 9}}}, 0.5},
      {"variable weight 0 drops an undefined variable", 4, {whole({3, 4, 5, 8}), {0, 0, 1, 1, {2}, {3}}}, 0.3},
      // Weighting of variables: G = (sum of weight * value) / sum of weights.
      {"weighted mean of two variables", 5, {whole({3, 4, 5, 8}), split({2, 5, 6, 9})},
       (0.9 + 2 * (1 - 1.0 / 36.0)) / 3},
  };
  for (const Case& c : cases) {
    double expected = c.expected;
    // This row's expectation is computed here, matched by its name, so the name must stay as
    // written. R2 is C squared over Qo times Qs, as in the whole-variable R2 row (256/280). Here
    // the slope 1.6 is above 1 and divides R2, whereas the slope 0.8 row multiplies by it.
    if (std::string(c.what) == "bR2 slope above 1 divides") {
      // sim 2, 4, 6, 12: ms 6, C = 3*4 + 1*2 + 1*0 + 3*6 = 32, Qs = 16+4+0+36 = 56, b = 32/20 = 1.6
      expected = 32.0 * 32.0 / (56.0 * 20.0) / 1.6;
    }
    const double got = goal_of(c.type, c.vars, *c.variant);
    // Infinities are compared exactly, because a tolerance test subtracts inf from inf and gets
    // NaN. Every other value allows a relative error of 1e-5, but never less than 1e-5 absolute;
    // for example, 5000 may be off by 0.05.
    if (std::isinf(expected))
      EXPECT_EQ(got, expected) << c.what;
    else
      EXPECT_NEAR(got, expected, 1e-5 * std::max(1.0, std::fabs(expected))) << c.what;
  }
}

TEST(Measures, WholeVariableWithoutObservations) {
  // Only a part of a split variable takes the empty-part values; a whole variable without
  // observations gives the formulas' 0/0 where no guard applies, under every measure alike.
  const Var empty = {1, 0, 1, 1, {}, {}};
  // These two loops between them cover all eleven objective numbers: seven give NaN and four give
  // 0.
  for (int type : {1, 2, 4, 5, 6, 7, 8}) EXPECT_TRUE(std::isnan(goal_of(type, {empty}))) << "type " << type;
  for (int type : {3, 9, 10, 11}) EXPECT_EQ(goal_of(type, {empty}), 0.0) << "type " << type;
  // A split variable without observations has two empty parts: MSE 1, NS 0.
  EXPECT_EQ(goal_of(1, {{1, 5, 1, 1, {}, {}}}), 1.0);
  EXPECT_EQ(goal_of(5, {{1, 5, 1, 1, {}, {}}}), 0.0);
}

TEST(Measures, SinglePrecisionGoalRoundsEveryStep) {
  // A second variable of tiny weight vanishes from a single-precision running goal only.
  const std::vector<Var> vars = {whole({3, 4, 5, 8}), {1e-8f, 0, 1, 1, kObs, kObs}};
  // The second variable fits perfectly (NS 1) with weight 1e-8. In double the goal is (0.9 + 1e-8)
  // / (1 + 1e-8), about 0.9 + 1e-9, which lies above 0.9f (0.89999998). In float, 1 + 1e-8 rounds
  // to 1, so the goal stays exactly 0.9f.
  MeasureVariant single = kKept;
  single.single_goal = true;
  EXPECT_EQ(goal_of(5, vars, single), static_cast<double>(0.9f));
  EXPECT_GT(goal_of(5, vars, kKept), static_cast<double>(0.9f));
}

// The PMNS argument of goal_of sets obs.PMNS; at 2 the result matches the 0.9 of the NS whole row.
TEST(Measures, PowerOfModifiedEfficiency) {
  // PMNS 2 makes MNS the Nash-Sutcliffe efficiency.
  EXPECT_NEAR(goal_of(11, {whole({3, 4, 5, 8})}, kKept, 2.0f), 0.9, 1e-6);
}

TEST(Measures, SplitLogLineOfSummationMse) {
  // Kept logs the parts' MSEs with the running goal; plain weights them by the part weights.
  auto log_of = [](const MeasureVariant& variant) {
    ObservationSet obs = model({split({2, 5, 6, 9})});
    MeasureEngine engine(obs, variant);
    char path[] = "/tmp/measure_log_XXXXXX";
    int fd = mkstemp(path);
    close(fd);
    base::Log log;
    log.open(path);
    std::vector<float> sim = {2, 5, 6, 9};
    engine.statistics(0, sim.data(), log);
    engine.goal(2, false, log);
    log.close();
    FILE* f = std::fopen(path, "r");
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof buf, f)) text += buf;
    std::fclose(f);
    std::remove(path);
    return text;
  };
  // Both parts of sim 2, 5, 6, 9 have an MSE of 0.5. Plain logs the higher part times its weight
  // 3, giving 1.5. Both lines show the same partial goal, 2 = 1 * 0.5 + 3 * 0.5.
  EXPECT_NE(log_of(kKept).find("lower_contribution=5.000000e-01  higher_contribution=5.000000e-01  partial_goal=2.000000e+00"),
            std::string::npos);
  EXPECT_NE(log_of(kPlain).find("lower_contribution=5.000000e-01  higher_contribution=1.500000e+00  partial_goal=2.000000e+00"),
            std::string::npos);
}

// goals are fed in order to CALL_Best_Test, one per run.
struct BestCase {
  const char* what;
  int type;
  std::vector<double> goals;
  int best;  // run index from 1, 0 when none
};

TEST(Measures, BestRunTest) {
  const double nan = std::nan("");
  const std::vector<BestCase> cases = {
      {"maximised takes the larger", 5, {0.2, 0.8, 0.5}, 2},
      {"minimised takes the smaller", 1, {3.0, 1.0, 2.0}, 2},
      {"PBIAS by absolute value, earlier of equal sizes stays", 8, {-5.0, 5.0}, 1},
      {"PBIAS smaller size wins whatever its sign", 8, {-20.0, 10.0, -3.0}, 3},
      {"equal goal exact in single precision: earlier stays", 5, {0.5, 0.5}, 1},
      {"equal 0.7 under a maximised type: later wins", 5, {0.7, 0.7}, 2},
      {"equal 0.1 under a minimised type: later wins", 2, {0.1, 0.1}, 2},
      {"equal 0.7 under a minimised type: earlier stays", 2, {0.7, 0.7}, 1},
      {"undefined goals never become best", 5, {nan, nan}, 0},
      {"undefined goal skipped", 2, {nan, 4.0}, 2},
      {"number 12 is maximised", 12, {0.2, 0.9, 0.1}, 2},
      {"number 0 is maximised", 0, {0.2, 0.9, 0.1}, 2},
  };
  // best starts at initial_best for the type and is updated in place by CALL_Best_Test, which
  // returns true when a goal replaces it. found keeps the last run that did. The ties hinge on a
  // double goal against the float best: 0.7 in double exceeds 0.7f, so it wins when maximised and
  // loses when minimised. 0.1 in double is below 0.1f, so it wins when minimised. 0.5 is exact in
  // float, so the earlier run stays.
  for (const BestCase& c : cases) {
    float best = scoring::initial_best(c.type);
    int found = 0;
    for (size_t s = 0; s < c.goals.size(); ++s)
      if (scoring::CALL_Best_Test(c.type, c.goals[s], best)) found = static_cast<int>(s + 1);
    EXPECT_EQ(found, c.best) << c.what;
  }
}

TEST(Measures, BehaviouralTest) {
  using scoring::Behavioural;
  // Equality with the threshold counts as behavioural under absolute for every type 1 to 11, and
  // Behavioural::none never does.
  for (int type = 1; type <= 11; ++type) {
    EXPECT_TRUE(scoring::is_behavioural(Behavioural::absolute, type, 0.5, 0.5f)) << "equality, type " << type;
    EXPECT_FALSE(scoring::is_behavioural(Behavioural::none, type, 0.5, 0.5f));
  }
  // Absolute compares the size of the goal, so PBIAS -3 passes threshold 3 and -4 fails. Type 2 at
  // -0.6 fails 0.5 for the same reason. The signed form lets PBIAS -400 pass. Numbers 0 and 12 are
  // never behavioural, although goal, the best test and the labels treat them as MNS; a NaN goal
  // never passes either.
  EXPECT_TRUE(scoring::is_behavioural(Behavioural::absolute, 8, -3.0, 3.0f));
  EXPECT_FALSE(scoring::is_behavioural(Behavioural::absolute, 8, -4.0, 3.0f));
  EXPECT_TRUE(scoring::is_behavioural(Behavioural::signed_goal, 8, -400.0, 3.0f));
  EXPECT_FALSE(scoring::is_behavioural(Behavioural::absolute, 2, -0.6, 0.5f));
  EXPECT_TRUE(scoring::is_behavioural(Behavioural::absolute, 5, 0.9, 0.5f));
  EXPECT_FALSE(scoring::is_behavioural(Behavioural::absolute, 5, 0.4, 0.5f));
  EXPECT_FALSE(scoring::is_behavioural(Behavioural::absolute, 0, 0.9, 0.5f));
  EXPECT_FALSE(scoring::is_behavioural(Behavioural::absolute, 12, 0.9, 0.5f));
  EXPECT_FALSE(scoring::is_behavioural(Behavioural::absolute, 5, std::nan(""), 0.5f));
}

TEST(Measures, Labels) {
  // Numbers outside 1 to 11, such as 0 and 12, fall back to the MNS label, matching how goal
  // scores them.
  EXPECT_STREQ(scoring::goal_label(5), "Nash_Sutcliff");
  EXPECT_STREQ(scoring::goal_label(1), "Multiplicative_MSE");
  EXPECT_STREQ(scoring::goal_label(0), "MNS");
  EXPECT_STREQ(scoring::goal_label(12), "MNS");
}

}  // namespace
