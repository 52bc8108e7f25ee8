// The swarm scorers on the small project of the score_one_split case (FLOW whole: o 1 2 3 4,
// s 2 2 3 5; SED split at 2.5 with weights 1 below and 3 above: o 1 2 3 4, s 1 3 3 3): the goal
// of every objective number, the multi goal and its cumulative row, and broken inputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// Written before every run, so a test can tell whether a scorer replaced model.out; each failure
// case checks that this text is still there.
constexpr const char* kStale = "9.999999\n";  // model.out of an earlier run
// The whole cumulative_multi_obj.txt that the tests expect when no row is added: a successful
// multi run adds one row after it, and a failing run leaves only this.
constexpr const char* kCumulativeHead =
    "sim_no  goal_mmse  goal_smse  goal_r2  goal_chi2  goal_ns  goal_br2  goal_ssqr  goal_pbias  goal_kge  goal_rsr  "
    "goal_mns\n";

// Each test case builds its own copy of the case's "given" folder with the stale model.out, so the
// edits of one case never reach the next.
struct Project : TempFolder {
  explicit Project(const char* case_name = "score_one_split") {
    copy_from(fs::path(SWARM_CASES_DIR) / case_name / "given");
    write("model.out", kStale);
  }
  // Runs a scorer from SWARM_BIN_DIR under a virtual memory cap of 2000000 KB, returns its exit
  // code and fills console with its output.
  int run(const std::string& program, std::string& console) const {
    return run_program(std::string(SWARM_BIN_DIR) + "/" + program, console, "ulimit -v 2000000;");
  }
  // Replaces only the first match. If the text is not found, ASSERT_NE records a failure and
  // returns from this helper without writing, so the scorer then runs on the unedited file.
  void replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = read(name);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    write(name, text.replace(at, from.size(), to));
  }
  // Depends on the exact "5      : objective" text in the given observed.txt, so objective 5 (NS)
  // is what a test gets when it does not call this.
  void set_type(int type) const { replace("Marlo.IN/observed.txt", "5      : objective", std::to_string(type) + " : objective"); }
  // Depends on the given line of eleven weights of 1. The replacement must keep one weight per
  // objective, in the order of the cumulative header.
  void set_weights(const std::string& weights) const { replace("Marlo.IN/observed.txt", "1 1 1 1 1 1 1 1 1 1 1", weights); }
  // Writes one numbered row per value, starting at 1. For example, {1, 3, 3} gives rows 1 to 3,
  // one short of the four observations.
  void series(const std::string& name, const std::vector<int>& values) const {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) text += std::to_string(i + 1) + "  " + std::to_string(values[i]) + "\n";
    write("Marlo.OUT/" + name, text);
  }
};

// Hand-computed per objective number (Sum_Var_Wt 2):
//  1 MMSE  FLOW 2/4 times SED 1/2 x 1/2                         = 0.125
//  2 SMSE  (0.5 + (3 x 0.5 + 0.5) / 4) / 2                      = 0.5
//  3 R2    (5^2/(6 x 5) + (1 x 1 + 3 x 0) / 4) / 2              = 0.541667
//  4 Chi2  (2/(5/3) + (3 x 2 + 2) / 4) / 2                      = 1.6
//  5 NS    (1 - 2/5 + 8/9) / 2                                  = 0.744444
//  6 bR2   (0.833333 + 1 x 5/9 / 4) / 2                         = 0.486111
//  7 SSQR  (2/4 + 2/4) / 2                                      = 0.5
//  8 PBIAS (-20 + (3 x 100/7 - 100/3) / 4) / 2                  = -8.809524
//  9 KGE   (1 - sqrt(0.0954^2 + 0.0871^2 + 0.2^2) + (-0.054093) / 4) / 2 = 0.374178
// 10 RSR   (sqrt(2/5) + sqrt(2)) / 2                            = 1.023335
// 11 MNS   (1 - 2/4 + 0.8) / 2                                  = 0.65; any other number as MNS
TEST(FlockScoreOne, GoalOfEveryObjectiveNumber) {
  // The entries for 0 and 12 lie outside 1 to 11 and expect the same 0.65 as MNS.
  const std::vector<std::pair<int, const char*>> cases = {
      {1, "0.125000\n"},  {2, "0.500000\n"},  {3, "0.541667\n"},  {4, "1.600000\n"},   {5, "0.744444\n"},
      {6, "0.486111\n"},  {7, "0.500000\n"},  {8, "-8.809524\n"}, {9, "0.374178\n"},  {10, "1.023335\n"},
      {11, "0.650000\n"}, {0, "0.650000\n"},  {12, "0.650000\n"},
  };
  // A fresh Project for each number, so every run starts from the stale model.out.
  for (const auto& [type, expected] : cases) {
    Project p;
    p.set_type(type);
    std::string console;
    EXPECT_EQ(p.run("flock_score_one", console), 0) << type << console;
    // A successful single-objective run prints nothing at all.
    EXPECT_EQ(console, "") << type;
    EXPECT_EQ(p.read("model.out"), expected) << "type " << type;
  }
}

// The observed FLOW sums to 10 and the simulated FLOW to 9, so FLOW gives +10 and SED gives 0; (10
// + 0) / 2 = 5, a positive result where the simulation is below the observation.
TEST(FlockScoreOne, PbiasKeepsItsSign) {
  Project p;
  p.set_type(8);
  p.series("FLOW.txt", {1, 2, 3, 3});  // 100 x 1/10, SED exact
  p.series("SED.txt", {1, 2, 3, 4});
  std::string console;
  ASSERT_EQ(p.run("flock_score_one", console), 0) << console;
  EXPECT_EQ(p.read("model.out"), "5.000000\n");
}

TEST(FlockScoreMany, MultiGoalAndItsThreshold) {
  // The expected cumulative row: the eleven single-objective goals of the first test, in the
  // header's order, after the simulation number.
  const std::string row =
      "7   0.125000  0.500000  0.541667  1.600000  0.744444  0.486111  0.500000  -8.809524  0.374178  1.023335 0.650000\n";
  struct Case {
    const char* what;
    const char* weights;
    const char* threshold;
    const char* model_out;
    bool row;
  };
  // With weight -1 on SMSE alone, M is 0.5, SMSE's goal. The threshold 0.5 admits it, so equal
  // counts as passing. At 0.5000001 no row is added, but model.out still receives M.
  const std::vector<Case> cases = {
      // (R2 + NS + bR2 + KGE + MNS) - (MMSE + SMSE + Chi2 + SSQR + |PBIAS| + |RSR|) of the
      // single-precision values: -9.761457443 (-9.761458 from the exact measures)
      {"all weights 1", "1 1 1 1 1 1 1 1 1 1 1", "-10", "-9.761457\n", true},
      {"M equal to the threshold", "0 -1 0 0 0 0 0 0 0 0 0", "0.5", "0.500000\n", true},
      {"M just below the threshold", "0 -1 0 0 0 0 0 0 0 0 0", "0.5000001", "0.500000\n", false},
      {"a negative PBIAS weight still subtracts", "0 0 0 0 0 0 0 -1 0 0 0", "-8.9", "-8.809524\n", true},
  };
  for (const Case& c : cases) {
    Project p;
    p.set_weights(c.weights);
    // Relies on the given "0.5    : behavioural" text being the threshold line of observed.txt.
    p.replace("Marlo.IN/observed.txt", "0.5    : behavioural", std::string(c.threshold) + " : behavioural");
    std::string console;
    ASSERT_EQ(p.run("flock_score_many", console), 0) << c.what << console;
    // The multi scorer prints "multi_goal= " followed by exactly the text it wrote to model.out,
    // newline included.
    EXPECT_EQ(console, "multi_goal= " + p.read("model.out")) << c.what;
    EXPECT_EQ(p.read("model.out"), c.model_out) << c.what;
    // The row is appended only when M reaches the threshold; otherwise the file stays header only.
    EXPECT_EQ(p.read("Marlo.OUT/cumulative_multi_obj.txt"), kCumulativeHead + std::string(c.row ? row : ""))
        << c.what;
  }
}

// breaks damages a fresh Project. console lists each program the case runs, paired with that
// program's whole expected output; some expected outputs end without a newline, and the comparison
// is exact.
struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  std::vector<std::pair<const char*, const char*>> console;  // program, whole console
};

// A per-run scorer that stops leaves model.out and the cumulative rows as they were.
TEST(FlockScoreRun, FailuresLeaveNoGoal) {
  // For damage that both scorers report with the same text.
  auto both = [](const char* text) {
    return std::vector<std::pair<const char*, const char*>>{{"flock_score_one", text}, {"flock_score_many", text}};
  };
  // Builds par_inf.txt: four setting lines, the count n, then n rows "p0 0 1", "p1 0 1" and so on.
  // 101 trips only flock_score_one's limit and 1001 only flock_score_many's, so each of those
  // cases lists one program.
  auto parameters = [](int n) {
    std::string settings = "3\n2\n0.9\n0\n" + std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) settings += "p" + std::to_string(i) + " 0 1\n";
    return settings;
  };
  const std::vector<FailureCase> cases = {
      {"display names missing", [](Project& p) { p.remove("Par_Name.txt"); }, both("Cannot open input file Par_Name.txt\n")},
      {"settings missing", [](Project& p) { p.remove("Marlo.IN/par_inf.txt"); },
       both("Cannot open input file Marlo.IN/par_inf.txt\n")},
      {"101 parameters", [&](Project& p) { p.write("Marlo.IN/par_inf.txt", parameters(101)); },
       {{"flock_score_one", "ERROR! NUMBER OF VARIABLES > 101\n"}}},
      {"1001 parameters", [&](Project& p) { p.write("Marlo.IN/par_inf.txt", parameters(1001)); },
       {{"flock_score_many", "ERROR! NUMBER OF VARIABLES > 1001\n"}}},
      {"observation model missing", [](Project& p) { p.remove("Marlo.IN/observed.txt"); },
       both("Cannot open input file  Marlo.IN/observed.txt")},
      {"10001 observations",
       [](Project& p) {
         // Each row is numbered, carries "d" and the value 1.5; 10001 rows are one more than the
         // limit the message names.
         std::string rows;
         for (int i = 1; i <= 10001; ++i) rows += std::to_string(i) + " d 1.5\n";
         const std::string model = p.read("Marlo.IN/observed.txt");
         // Keeps observed.txt up to the SED section and gives SED a new header followed by the
         // 10001 rows, so the error names variable no. 2.
         p.write("Marlo.IN/observed.txt", model.substr(0, model.find("SED ")) + "SED\n1\n-1\n1\n1\n10\n10001\nhead\n" + rows);
       },
       both("ERROR! No. OF OBSERVATIONS > 10001 for variable no. 2\n")},
      {"series name list missing", [](Project& p) { p.remove("Marlo.IN/var_file_name.txt"); },
       both("Cannot open input file Marlo.IN/var_file_name.txt\n")},
      {"series file missing", [](Project& p) { p.remove("Marlo.OUT/SED.txt"); },
       both("Cannot open input file Marlo.OUT/SED.txt !\n")},
      {"model.in missing", [](Project& p) { p.remove("model.in"); }, both("Cannot open input file model.in")},
      {"empty settings", [](Project& p) { p.write("Marlo.IN/par_inf.txt", ""); },
       both("Marlo.IN/par_inf.txt: the file is empty\n")},
      {"a weight that is not a number", [](Project& p) { p.write("Marlo.IN/par_inf.txt", "3\n2\n0,9\n0\n0\n"); },
       both("Marlo.IN/par_inf.txt line 3: '0,9' is not a number\n")},
      {"run counter missing", [](Project& p) { p.remove("Marlo.IN/trk.txt"); },
       {{"flock_score_many", "Cannot open input file  Marlo.IN/trk.txt\n"}}},
      {"series short of a row", [](Project& p) { p.series("SED.txt", {1, 3, 3}); },
       both("!ERROR simulation number 1 in variable file 2 is missing or has a problem\n")},
      {"series with a word for a value", [](Project& p) { p.write("Marlo.OUT/FLOW.txt", "1 2\n2 two\n3 3\n4 5\n"); },
       both("!ERROR simulation number 1 in variable file 1 is missing or has a problem\n")},
  };
  // Every program of a case runs on its own freshly broken project.
  for (const FailureCase& c : cases) {
    for (const auto& [program, expected] : c.console) {
      Project p;
      c.breaks(p);
      std::string console;
      // Every failure ends with exit code 1.
      EXPECT_EQ(p.run(program, console), 1) << c.what << ", " << program;
      EXPECT_EQ(console, expected) << c.what << ", " << program;
      // Unchanged stale model.out and a header-only cumulative file show that the failed run wrote
      // no goal.
      EXPECT_EQ(p.read("model.out"), kStale) << c.what << ", " << program;
      EXPECT_EQ(p.read("Marlo.OUT/cumulative_multi_obj.txt"), kCumulativeHead) << c.what << ", " << program;
    }
  }
}

// The validation scorers on the re-runs of the score_recheck_one_pbias case (sets 4, 9, 17).
struct Recheck {
  const char* program;
  // Holds the trailing slash, so file paths are built by plain concatenation.
  const char* folder;  // objective folder
  const char* prefix;
};
// The entry for kRechecks[0] decides which formats the recheck tests expect: the single scorer
// ends its open errors with a newline and writes four header lines to goal.txt, the multi scorer
// three.
const Recheck kRechecks[] = {
    {"flock_score_recheck_one", "Marlo.OUT/Single_Obj/", "Single_Obj_"},
    {"flock_score_recheck_many", "Marlo.OUT/Multi_Obj/", "Multi_Obj_"},
};

// The case ships the count and parameter-set files under Single_Obj. For the multi scorer both are
// moved to Multi_Obj before any test breaks them.
struct RecheckProject : Project {
  explicit RecheckProject(const Recheck& r) : Project("score_recheck_one_pbias") {
    if (std::string(r.folder) != "Marlo.OUT/Single_Obj/") {
      fs::rename(root / "Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt", root / "Marlo.OUT/Multi_Obj/Multi_Obj_no_beh_sims.txt");
      fs::rename(root / "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt", root / "Marlo.OUT/Multi_Obj/Multi_Obj_beh_pars.txt");
    }
  }
};

// One block of a re-run series file: a header line "  n " followed by rows numbered from 1.
std::string block(int number, const std::vector<int>& values) {
  std::string text = "  " + std::to_string(number) + " \n";
  for (size_t i = 0; i < values.size(); ++i) text += std::to_string(i + 1) + "  " + std::to_string(values[i]) + "\n";
  return text;
}

TEST(FlockScoreRecheck, FailuresWriteNoBestFiles) {
  struct Case {
    const char* what;
    std::function<void(Project&, const Recheck&)> breaks;
    std::function<std::string(const Recheck&)> console;  // the console's last line
    // With 4 header lines, 2 finished rows and a begun row, goal.txt has 7 lines for the single
    // scorer.
    int goal_rows;  // rows of goal.txt after the failure, -1: no goal.txt
  };
  // For messages that do not depend on the scorer.
  auto same = [](const char* text) { return [text](const Recheck&) { return std::string(text); }; };
  const std::vector<Case> cases = {
      {"count file missing",
       [](Project& p, const Recheck& r) { p.remove(std::string(r.folder) + r.prefix + "no_beh_sims.txt"); },
       [](const Recheck& r) {
         // The single scorer ends this message with a newline; the multi scorer does not.
         return "Cannot open input file " + std::string(r.folder) + r.prefix + "no_beh_sims.txt" +
                (r.program == kRechecks[0].program ? "\n" : "");
       },
       -1},
      {"settings missing", [](Project& p, const Recheck&) { p.remove("Marlo.IN/par_inf.txt"); },
       [](const Recheck& r) {
         return std::string("Cannot open input file Marlo.IN/par_inf.txt") + (r.program == kRechecks[0].program ? "\n" : "");
       },
       -1},
      {"parameter sets missing",
       [](Project& p, const Recheck& r) { p.remove(std::string(r.folder) + r.prefix + "beh_pars.txt"); },
       [](const Recheck& r) {
         return "Cannot open input file " + std::string(r.folder) + r.prefix + "beh_pars.txt" +
                (r.program == kRechecks[0].program ? "\n" : "");
       },
       -1},
      {"behavioural series file missing", [](Project& p, const Recheck&) { p.remove("Marlo.OUT/beh_SED.txt"); },
       same("Cannot open input file Marlo.OUT/beh_SED.txt !\n"), -1},
      {"blocks numbered with the set numbers",
       [](Project& p, const Recheck&) {
         // Blocks are looked up by position (1, 2, 3), so numbering them 4, 9 and 17 fails already
         // at simulation 1, before any goal row is finished.
         p.write("Marlo.OUT/beh_FLOW.txt", block(4, {2, 2, 3, 5}) + block(9, {1, 2, 3, 3}) + block(17, {1, 2, 3, 5}));
       },
       same("!ERROR simulation number 1 in variable file 1 is missing or has a problem\n"), 0},
      {"a block missing in the second variable",
       [](Project& p, const Recheck&) { p.write("Marlo.OUT/beh_SED.txt", block(1, {1, 3, 3, 3}) + block(3, {1, 2, 3, 4})); },
       same("!ERROR simulation number 2 in variable file 2 is missing or has a problem\n"), 1},
      {"more sets counted than re-run",
       [](Project& p, const Recheck& r) {
         // Four sets are counted and four parameter rows exist, but only three blocks were re-run,
         // so three rows are finished before the failure at simulation 4.
         p.write(std::string(r.folder) + r.prefix + "no_beh_sims.txt", "no_behav_sims=    4\n");
         p.write(std::string(r.folder) + r.prefix + "beh_pars.txt", "4 1.5 0.25\n9 -2 0.75\n17 3.25 0.5\n21 1 1\n");
       },
       same("!ERROR simulation number 4 in variable file 1 is missing or has a problem\n"), 3},
      {"parameter sets short of a row",
       [](Project& p, const Recheck& r) { p.write(std::string(r.folder) + r.prefix + "beh_pars.txt", "4 1.5 0.25\n9 -2 0.75\n"); },
       [](const Recheck& r) {
         // Only two parameter rows for three counted sets: the failure names the parameter file,
         // after two rows are finished.
         return "!ERROR simulation number 3 in " + std::string(r.folder) + r.prefix + "beh_pars.txt is missing or has a problem\n";
       },
       2},
      {"no sets",
       [](Project& p, const Recheck& r) { p.write(std::string(r.folder) + r.prefix + "no_beh_sims.txt", "no_behav_sims=    0\n"); },
       same("!ERROR no simulation became the best: there are no simulations to score\n"), 0},
  };
  // Every case runs against both recheck scorers.
  for (const Recheck& r : kRechecks) {
    for (const Case& c : cases) {
      RecheckProject p(r);
      c.breaks(p, r);
      std::string console;
      EXPECT_EQ(p.run(r.program, console), 1) << c.what << ", " << r.program;
      const std::string last = c.console(r);
      // Guards the substr below against output shorter than the expected last line.
      ASSERT_GE(console.size(), last.size()) << c.what << ", " << r.program << ": " << console;
      // Only the end of the output is compared; what the scorer prints before the failure is not
      // checked.
      EXPECT_EQ(console.substr(console.size() - last.size()), last) << c.what << ", " << r.program;
      const std::string validation = std::string(r.folder) + "Validation/";
      if (c.goal_rows < 0) {
        EXPECT_FALSE(p.exists(validation + "goal.txt")) << c.what << ", " << r.program;
      } else {
        const std::vector<std::string> lines = p.lines(validation + "goal.txt");
        // Header lines of goal.txt: 4 for the single scorer, 3 for the multi scorer.
        const size_t head = r.program == kRechecks[0].program ? 4 : 3;
        // The row of the failing set is begun with its number and values.
        const bool begun = std::string(c.what).rfind("parameter sets", 0) != 0 && std::string(c.what) != "no sets";
        EXPECT_EQ(lines.size(), head + c.goal_rows + (begun ? 1 : 0)) << c.what << ", " << r.program;
      }
      // Without a best set the best files say so (position 0); a failure before writes none.
      const bool none_best = std::string(c.what) == "no sets";
      // best_sim_nr.txt may exist only in the no-sets case, where it holds " 0".
      EXPECT_EQ(p.exists(validation + "best_sim_nr.txt"), none_best) << c.what << ", " << r.program;
      if (none_best) {
        EXPECT_EQ(p.read(validation + "best_sim_nr.txt"), " 0\n") << r.program;
      }
      // A recheck scorer that fails may leave model.out absent or stale, but never with new text.
      EXPECT_FALSE(p.exists("model.out") && p.read("model.out") != kStale) << c.what;
    }
  }
}

}  // namespace
