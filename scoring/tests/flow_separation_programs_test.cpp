// The flow-separation scorers and the weights report on small project folders, each case
// breaking or changing one input: console text, exit status and the files left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// A copy of the project of one whole-program case.
struct Project : TempFolder {
  explicit Project(const std::string& case_name) { copy_from(fs::path(SCORING_CASES_DIR) / case_name / "given"); }
  int run(const std::string& program, std::string& console) const {
    // No address-space limit: counts beyond their file are refused before anything is sized.
    return run_program(std::string(SCORING_BIN_DIR) + "/" + program, console);
  }
  void replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = read(name);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    write(name, text.replace(at, from.size(), to));
  }
};

std::string block(int number, const std::vector<int>& values) {
  std::string text = "   " + std::to_string(number) + " \n";
  int step = 0;
  for (int v : values) text += std::to_string(step += 10) + "  " + std::to_string(v) + "\n";
  return text;
}

struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  const char* console;  // whole console output
};

// The flagged_ns project scored by score_one_flagged: three variables, three runs.
TEST(FlowSeparationFailures, MessagesAndStatus) {
  const std::vector<FailureCase> cases = {
      {"settings missing", [](Project& p) { p.remove("Orvan.IN/par_inf.txt"); },
       "Cannot open input file Orvan.IN/par_inf.txt"},
      {"display names missing", [](Project& p) { p.remove("Par_Name.out"); }, "Cannot open input file Par_Name.out"},
      {"observation model missing", [](Project& p) { p.remove("Orvan.IN/observed.txt"); },
       "Cannot open input file  Orvan.IN/observed.txt"},
      {"series name list missing", [](Project& p) { p.remove("Orvan.IN/var_file_name.txt"); },
       "Cannot open input file Orvan.IN/var_file_name.txt\n"},
      {"series file missing", [](Project& p) { p.remove("Orvan.OUT/sed.txt"); },
       "Cannot open input file Orvan.OUT/sed.txt !\n"},
      {"parameter sets missing", [](Project& p) { p.remove("Orvan.IN/par_val.txt"); },
       "Cannot open input file Orvan.IN/par_val.txt"},
      {"parameter sets short of a row", [](Project& p) { p.write("Orvan.IN/par_val.txt", "7 -10 0.25\n"); },
       "!ERROR simulation number 2 in Orvan.IN/par_val.txt is missing or has a problem\n"},
      {"first block numbered 2", [](Project& p) { p.write("Orvan.OUT/FLOW_B.txt", block(2, {1, 5, 3, 7})); },
       "!ERROR simulation number 1 in variable file 2 is missing or has a problem\n"},
      {"last block cut short", [](Project& p) { p.write("Orvan.OUT/sed.txt", block(1, {2, 5}) + block(2, {2, 4}) + block(3, {3})); },
       "1    NS=  0.993056\n2    NS=  1.213542\n"
       "!ERROR simulation number 3 in variable file 3 is missing or has a problem\n"},
      {"30001 observations",
       [](Project& p) {
         std::string rows;
         for (int i = 1; i <= 30001; ++i) rows += std::to_string(i) + " d 1.5\n";
         std::string model = p.read("Orvan.IN/observed.txt");
         p.write("Orvan.IN/observed.txt", model.substr(0, model.find("SED")) + "SED\n1\n-1\n0\n1\n2\n10\n30001\nheader\n" + rows);
       },
       "ERROR! No. OF OBSERVATIONS > 30001 for variable no. 3\n"},
      {"observation row without its fourth column",
       [](Project& p) { p.replace("Orvan.IN/observed.txt", "4  1990_4  8.0  100", "4  1990_4  8.0"); },
       "ERROR! cannot read observation 4 of variable no. 1 in Orvan.IN/observed.txt\n"},
      {"behavioural series file cannot be opened",
       [](Project& p) { fs::create_directory(p.root / "Orvan.OUT" / "beh_sed.txt"); },
       "1    NS=  0.993056\nCannot open input file Orvan.OUT/beh_sed.txt !\n"},
      {"log folder missing", [](Project& p) { p.remove("ECHO"); },
       "Cannot open output file Echo/echo_single_obj_goal_fn.txt\n"},
  };
  for (const FailureCase& c : cases) {
    Project project("flagged_ns");
    c.breaks(project);
    std::string console;
    EXPECT_EQ(project.run("score_one_flagged", console), 1) << c.what;
    EXPECT_EQ(console, c.console) << c.what;
  }
}

TEST(FlowSeparationFailures, KeltisMessagesNameItsFolders) {
  const std::vector<FailureCase> cases = {
      {"settings missing", [](Project& p) { p.remove("Keltis.IN/par_inf.txt"); },
       "Cannot open input file Keltis.IN/par_inf.txt"},
      {"observation model missing", [](Project& p) { p.remove("Keltis.IN/observed.txt"); },
       "Cannot open input file  Keltis.IN/observed.txt"},
      {"series name list missing", [](Project& p) { p.remove("Keltis.IN/var_file_name.txt"); },
       "Cannot open input file Keltis.IN/var_file_name.txt\n"},
      {"parameter sets missing", [](Project& p) { p.remove("Keltis.IN/par_val.txt"); },
       "Cannot open input file Keltis.IN/par_val.txt"},
      {"series file missing", [](Project& p) { p.remove("Keltis.OUT/q2.txt"); },
       "Cannot open input file Keltis.OUT/q2.txt !\n"},
  };
  for (const FailureCase& c : cases) {
    Project project("keltis_mmse");
    c.breaks(project);
    std::string console;
    EXPECT_EQ(project.run("score_one_keltis", console), 1) << c.what;
    EXPECT_EQ(console, c.console) << c.what;
  }
}

TEST(FlowSeparationFailures, WhatAStopLeavesBehind) {
  // The second block of a series file numbered 3: the goal table holds its head, the row of run
  // 1 and the start of the row of run 2; no best-run file is written; the start-up deletion is
  // done and run 1's behavioural blocks, appended by the failed pass, are taken back; the
  // behavioural count stays the earlier pass's.
  Project p("flagged_ns");
  p.write("Orvan.OUT/FLOW_B.txt", block(1, {1, 5, 3, 7}) + block(3, {2, 5, 3, 9}));
  std::string console;
  ASSERT_EQ(p.run("score_one_flagged", console), 1);
  EXPECT_EQ(console, "1    NS=  0.993056\n!ERROR simulation number 2 in variable file 2 is missing or has a problem\n");
  const std::string goal = p.read("Orvan.OUT/single_obj_goal.txt");
  EXPECT_EQ(goal.substr(goal.find("7 ")), "7     -10.0000   0.2500  0.993056\n8       0.0000   0.5000 ");
  for (const char* name : {"single_obj_best_sim.txt", "single_obj_best_sim_nr.txt", "single_obj_best_par.txt", "beh_old.txt"})
    EXPECT_FALSE(p.exists(std::string("Orvan.OUT/") + name)) << name;
  EXPECT_FALSE(p.exists("Orvan.OUT/beh_sed.txt"));
  // The count file is written once a pass is through: the earlier one stays.
  EXPECT_EQ(p.read("Orvan.OUT/single_obj_no_beh_sims.txt"), "no_behav_sims=    5\n");
}

TEST(FlowSeparationScorers, NumberOutsideTheObjectivesHasNoTypeLineAndNoBehaviouralRun) {
  // Number 12 scores MNS (PMNS 1) and selects no run: the goal table has no type line, the
  // behavioural files stay removed and the count file of an earlier start stays as it was.
  Project p("flagged_ns");
  p.replace("Orvan.IN/observed.txt", "5     : objective function type", "12    : objective function type");
  p.replace("Orvan.IN/observed.txt", "0.95  : behavioural", "-100  : behavioural");
  std::string console;
  ASSERT_EQ(p.run("score_one_flagged", console), 0) << console;
  EXPECT_EQ(console.substr(0, console.find('\n')), "1    MNS=  0.975000");
  const std::string goal = p.read("Orvan.OUT/single_obj_goal.txt");
  EXPECT_EQ(goal.substr(0, goal.find("\n7 ") + 1), "no_pars=  2\nno_Sims=  3\nSim_No.     CN2   ALPHA_BF goal_value\n");
  EXPECT_EQ(p.read("Orvan.OUT/single_obj_no_beh_sims.txt"), "no_behav_sims=    5\n");
  EXPECT_EQ(p.read("Orvan.OUT/single_obj_beh_pars.txt"), "1  1.000000  2.000000 \n");
  for (const char* name : {"beh_flow_a.txt", "beh_FLOW_B.txt", "beh_sed.txt", "beh_old.txt"})
    EXPECT_FALSE(p.exists(std::string("Orvan.OUT/") + name)) << name;
  EXPECT_EQ(p.read("Orvan.OUT/single_obj_best_par.txt").substr(0, 40), "Goal_type= MNS    No_sims= 3     Best_si");
}

TEST(FlowSeparationScorers, PbiasSelectsByAbsoluteValue) {
  // SED alone, its lower part empty (threshold below every value): run 1 over-simulates by 50
  // percent (PBIAS -50 times the weight above 2: -100), run 2 under-simulates (+33.3). The best
  // run is the smaller |goal|, reported with its sign; with the threshold 60 only run 2 is
  // behavioural, although run 1's signed goal is below it.
  Project p("flagged_ns");
  p.write("Orvan.IN/observed.txt",
          "1\n8\n60\n1\nSED\n1\n-1\n0\n1\n2\n10\n2\nindex date value\n1 d1 2.0\n2 d2 4.0\n");
  p.write("Orvan.IN/var_file_name.txt", "sed.txt\n");
  p.write("Orvan.IN/par_inf.txt", "2  : parameters\n2  : simulations\nr__CN2.mgt -20 20\nv__ALPHA_BF.gw 0 1\n");
  p.write("Orvan.OUT/sed.txt", block(1, {3, 6}) + block(2, {1, 4}));
  std::string console;
  ASSERT_EQ(p.run("score_one_flagged", console), 0) << console;
  EXPECT_EQ(console, "1    PBIAS=  -100.000000\n2    PBIAS=  33.333332\n");
  EXPECT_EQ(p.read("Orvan.OUT/single_obj_best_sim_nr.txt"), " 2\n");
  EXPECT_EQ(p.read("Orvan.OUT/single_obj_beh_pars.txt"), "1  1.000000  2.000000 \n1  0.000000  0.500000 \n");
  EXPECT_EQ(p.read("Orvan.OUT/beh_sed.txt"), "  1\n10   1.000000\n20   4.000000\n");
  EXPECT_EQ(p.read("Orvan.OUT/single_obj_best_par.txt").substr(0, 85),
            "Goal_type= PBIAS    No_sims= 2     Best_sim_no= 2    Best_goal = 3.333333e+01\n\n Param");
}

TEST(BalanceFactorsFailures, MessagesAndStatus) {
  {
    // The observation model missing: no report is created.
    Project p("balance_factors");
    p.remove("Orvan.IN/observed.txt");
    std::string console;
    EXPECT_EQ(p.run("series_balance_factors", console), 1);
    EXPECT_EQ(console, "Cannot open input file  Orvan.IN/observed.txt");
    EXPECT_FALSE(p.exists("Orvan.OUT/Variable_Weights.txt"));
  }
  {
    Project p("balance_factors");
    p.replace("Orvan.IN/observed.txt", "3  day_3  3", "3  day_3  three");
    std::string console;
    EXPECT_EQ(p.run("series_balance_factors", console), 1);
    EXPECT_EQ(console, "FLOW\nERROR! cannot read observation 3 of variable no. 1 in Orvan.IN/observed.txt\n");
  }
  {
    Project p("balance_factors");
    p.remove("Orvan.OUT");
    std::string console;
    EXPECT_EQ(p.run("series_balance_factors", console), 1);
    EXPECT_EQ(console, "FLOW\nSED\nNO3\nTP\nCannot open output file Orvan.OUT/Variable_Weights.txt\n");
  }
  {
    Project p("balance_factors");
    p.replace("Orvan.IN/observed.txt", "4     : number of observations", "2000000000     : number of observations");
    std::string console;
    EXPECT_EQ(p.run("series_balance_factors", console), 1);
    // The rows are read as they come: the count ends where the variable's rows end.
    EXPECT_EQ(console, "FLOW\nERROR! cannot read observation 5 of variable no. 1 in Orvan.IN/observed.txt\n");
  }
  {
    // Counts beyond the file end at its end; an empty model is refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"99999999", "FLOW\nSED\nNO3\nTP\nOrvan.IN/observed.txt: number of variables 99999999 is not possible\n"},
        {"0", "Orvan.IN/observed.txt: number of variables 0 is not possible\n"},
        {"", "Orvan.IN/observed.txt: number of variables 0 is not possible\n"},
    };
    for (const auto& [count, message] : cases) {
      Project p("balance_factors");
      if (count.empty())
        p.write("Orvan.IN/observed.txt", "");
      else
        p.replace("Orvan.IN/observed.txt", "4     : number of observed variables", count + " : number of observed variables");
      std::string console;
      EXPECT_EQ(p.run("series_balance_factors", console), 1) << count;
      EXPECT_EQ(console, message) << count;
      EXPECT_FALSE(p.exists("Orvan.OUT/Variable_Weights.txt")) << count;
    }
  }
}

}  // namespace
