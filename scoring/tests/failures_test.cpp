// The scorers run on a small project folder, each case breaking one input: console text,
// exit status and the files left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// A copy of the project of the plain_ns case: two variables (the second split), three runs.
struct Project : TempFolder {
  // Each test builds its own copy, so no break carries over into the next case: the plain_ns given
  // tree is copied recursively into the temporary root and every .keep file in the copy is
  // deleted, leaving the folders themselves in place.
  Project() {
    fs::copy(fs::path(SCORING_CASES_DIR) / "plain_ns" / "given", root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().filename() == ".keep") fs::remove(entry.path());
    // The kept single-objective scorer and both multi-objective scorers write into these folders;
    // the cases that remove one of them expect a "Cannot open output file" message naming it.
    fs::create_directory(root / "Orvan.OUT" / "single_obj_beh");
    fs::create_directory(root / "Orvan.OUT" / "Multi_Obj");
    fs::create_directory(root / "Orvan.OUT" / "Multi_Obj_Beh");
  }
  // Both output streams go to console.out, which is read back whole, so each expected console
  // string covers stdout and stderr in the order they were written; stdin is /dev/null, so a
  // program that reads input gets end-of-file at once.
  int run(const std::string& program, std::string& console) const {
    // No address-space limit: counts beyond their file are refused before anything is sized.
    std::string command = std::string(SCORING_BIN_DIR) + "/" + program +
                          " > console.out 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    console = read("console.out");
    // A normal exit gives its status (0 on success, 1 for every failure checked here); a program
    // ended by a signal gives -1, which matches neither expectation.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool exists(const std::string& name) const { return fs::exists(root / name); }
  // remove_all takes a folder such as ECHO together with its content, and a name that is already
  // absent is no error.
  void remove(const std::string& name) const { fs::remove_all(root / name); }
};

// Builds one run's block of a series file: a run-number line "   N " and then one row per value,
// its first column stepping 10, 20, 30; block(3, {3, 7}) gives "   3 \n10  3.000000\n20
// 7.000000\n", since std::to_string prints six decimals. Four values make a whole block in this
// project, which is what the cases with a row too few or too many rely on.
std::string block(int number, const std::vector<double>& values) {
  std::string text = "   " + std::to_string(number) + " \n";
  int step = 0;
  for (double v : values) text += std::to_string(step += 10) + "  " + std::to_string(v) + "\n";
  return text;
}

// console must equal the whole output exactly, and some messages end without a newline; a case
// that lists its own programs replaces the default pair, so it runs only on the scorers it names.
struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  const char* console;                 // whole console output of each program
  std::vector<std::string> programs = {"score_one_plain", "score_one_kept"};
};

// The multi-objective scorers, which read no display names.
const std::vector<std::string> kMany = {"score_many_plain", "score_many_kept"};

// Every run behavioural in score_many_kept (the multi goal of this project is -MMSE).
void every_run_behavioural(Project& p) {
  // replace(pos, 3, ...) swaps the three characters "0.5" of the threshold line, so "0.5   :
  // behavioural" becomes "-1000   : behavioural" and the rest of the line stays.
  std::string model = p.read("Orvan.IN/observed.txt");
  p.write("Orvan.IN/observed.txt", model.replace(model.find("0.5   : behavioural"), 3, "-1000"));
}

TEST(ScorerFailures, MessagesAndStatus) {
  // Most breaks target the second variable's series file, which is why the messages about blocks
  // name "variable file 2".
  const std::string second = "Orvan.OUT/FLOW_OUT_3.txt";
  const std::vector<FailureCase> cases = {
      {"settings missing", [](Project& p) { p.remove("Orvan.IN/par_inf.txt"); },
       "Cannot open input file Orvan.IN/par_inf.txt"},
      {"display names missing", [](Project& p) { p.remove("Par_Name.out"); }, "Cannot open input file Par_Name.out"},
      {"display names short of a name", [](Project& p) { p.write("Par_Name.out", "CN2\n"); },
       "ERROR! no name for parameter 2 in Par_Name.out\n"},
      {"observation model missing", [](Project& p) { p.remove("Orvan.IN/observed.txt"); },
       "Cannot open input file  Orvan.IN/observed.txt"},
      {"series name list missing", [](Project& p) { p.remove("Orvan.IN/var_file_name.txt"); },
       "Cannot open input file Orvan.IN/var_file_name.txt\n"},
      {"series file missing", [&](Project& p) { p.remove(second); },
       "Cannot open input file Orvan.OUT/FLOW_OUT_3.txt !\n"},
      {"series name list short of a name", [](Project& p) { p.write("Orvan.IN/var_file_name.txt", "FLOW_OUT_1.txt\n"); },
       "Orvan.IN/var_file_name.txt: series name 2 of 2 is missing\n"},
      {"parameter sets missing", [](Project& p) { p.remove("Orvan.IN/par_val.txt"); },
       "Cannot open input file Orvan.IN/par_val.txt"},
      {"parameter sets short of a row", [](Project& p) { p.write("Orvan.IN/par_val.txt", "1 -10 0.25\n2 0 0.5\n"); },
       "!ERROR simulation number 3 in Orvan.IN/par_val.txt is missing or has a problem\n"},
      {"parameter set with a word for a value", [](Project& p) { p.write("Orvan.IN/par_val.txt", "1 -10 n/a\n"); },
       "Orvan.IN/par_val.txt line 1: 'n/a' is not a number\n"},
      {"first block numbered 2", [&](Project& p) { p.write(second, block(2, {2, 4, 6, 8})); },
       "!ERROR simulation number 1 in variable file 2 is missing or has a problem\n"},
      {"block 2 missing", [&](Project& p) { p.write(second, block(1, {2, 5, 6, 9}) + block(3, {3, 3, 7, 9})); },
       "!ERROR simulation number 2 in variable file 2 is missing or has a problem\n"},
      {"blocks out of order",
       [&](Project& p) { p.write(second, block(1, {2, 5, 6, 9}) + block(3, {3, 3, 7, 9}) + block(2, {2, 4, 6, 8})); },
       "!ERROR simulation number 2 in variable file 2 is missing or has a problem\n"},
      {"a run repeated", [&](Project& p) { p.write(second, block(1, {2, 5, 6, 9}) + block(1, {2, 5, 6, 9})); },
       "Orvan.OUT/FLOW_OUT_3.txt: block 1 follows block 1: it holds runs of an earlier iteration; empty the series "
       "files before a new iteration\n"},
      {"a fourth block of an earlier iteration after the three runs",
       [&](Project& p) {
         // A block number lower than the one before it (2 after 3) is reported as left over from
         // an earlier iteration, not as a missing block.
         p.write(second, block(1, {2, 5, 6, 9}) + block(2, {2, 4, 6, 8}) + block(3, {3, 3, 7, 9}) + block(2, {1, 1, 1, 1}));
       },
       "Orvan.OUT/FLOW_OUT_3.txt: block 2 follows block 3: it holds runs of an earlier iteration; empty the series "
       "files before a new iteration\n"},
      {"a block missing after the three runs",
       [&](Project& p) {
         // A number more than one above the last (5 after 3) is reported instead as the blocks
         // between them missing.
         p.write(second, block(1, {2, 5, 6, 9}) + block(2, {2, 4, 6, 8}) + block(3, {3, 3, 7, 9}) + block(5, {1, 1, 1, 1}));
       },
       "Orvan.OUT/FLOW_OUT_3.txt: block 5 follows block 3: the blocks between them are missing\n"},
      {"a range bound that is not a number",
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "2  : parameters\n3  : simulations\nr__CN2.mgt -20 20\nv__ALPHA_BF.gw 0 0.6O\n"); },
       "Orvan.IN/par_inf.txt line 4: '0.6O' is not a number\n"},
      {"settings that end before their parameters",
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "2  : parameters\n3  : simulations\nr__CN2.mgt -20 20\n"); },
       "Orvan.IN/par_inf.txt: number of parameters 2 is not possible\n"},
      {"settings without simulations",
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "2  : parameters\n0  : simulations\nr__CN2.mgt -20 20\nv__ALPHA_BF.gw 0 1\n"); },
       "Orvan.IN/par_inf.txt: number of simulations 0 is not possible\n"},
      {"settings empty", [](Project& p) { p.write("Orvan.IN/par_inf.txt", ""); },
       "Orvan.IN/par_inf.txt: the file is empty\n"},
      {"observation model empty", [](Project& p) { p.write("Orvan.IN/observed.txt", ""); },
       "Orvan.IN/observed.txt: number of variables 0 is not possible\n"},
      {"series file empty", [&](Project& p) { p.write(second, "\n"); },
       "Orvan.OUT/FLOW_OUT_3.txt: the series file is empty\n"},
      {"last block cut short by the end of the file",
       [&](Project& p) { p.write(second, block(1, {2, 5, 6, 9}) + block(2, {2, 4, 6, 8}) + block(3, {3, 3, 7})); },
       "!ERROR simulation number 3 in variable file 2 is missing or has a problem\n"},
      {"a block with a row too few",
       [&](Project& p) { p.write(second, block(1, {2, 5, 6}) + block(2, {2, 4, 6, 8}) + block(3, {3, 3, 7, 9})); },
       "!ERROR simulation number 1 in variable file 2 is missing or has a problem\n"},
      {"a block with a row too many",
       [&](Project& p) { p.write(second, block(1, {2, 5, 6, 9, 1}) + block(2, {2, 4, 6, 8}) + block(3, {3, 3, 7, 9})); },
       "!ERROR simulation number 2 in variable file 2 is missing or has a problem\n"},
      {"a run-number line that is not one integer",
       [&](Project& p) { p.write(second, block(1, {2, 5, 6, 9}) + "   2 x\n10 2\n20 4\n30 6\n40 8\n"); },
       "!ERROR simulation number 2 in variable file 2 is missing or has a problem\n"},
      {"a first line that is not a run number", [&](Project& p) { p.write(second, "   0 x\n10 2\n"); },
       "!ERROR simulation number 1 in variable file 2 is missing or has a problem\n"},
      {"a first block numbered 0", [&](Project& p) { p.write(second, block(0, {2, 5, 6, 9})); },
       "!ERROR simulation number 1 in variable file 2 is missing or has a problem\n"},
      {"a row holding a word", [&](Project& p) { p.write(second, "   1 \n10 2\n20 five\n30 6\n40 9\n"); },
       "!ERROR simulation number 1 in variable file 2 is missing or has a problem\n"},
      {"1001 parameters",
       [](Project& p) {
         // Every one of the 1001 parameters gets its settings line, so the file is complete and
         // only the count ends the run; TestedLimitsAreAccepted shows that 1000 is scored.
         std::string settings = "1001  : parameters\n3  : simulations\n";
         for (int i = 0; i < 1001; ++i) settings += "p" + std::to_string(i) + " 0 1\n";
         p.write("Orvan.IN/par_inf.txt", settings);
       },
       "ERROR! NUMBER OF VARIABLES > 1001\n"},
      {"10001 observations",
       [](Project& p) {
         // The model is cut just before the second variable's name line, and a new second variable
         // with 10001 complete rows is appended, so the count alone, one above the 10000 scored in
         // TestedLimitsAreAccepted, stops the program.
         std::string model = p.read("Orvan.IN/observed.txt");
         std::string rows;
         for (int i = 1; i <= 10001; ++i) rows += std::to_string(i) + " d 1.5\n";
         p.write("Orvan.IN/observed.txt",
                 model.substr(0, model.find("FLOW_OUT_3      : variable name")) + "FLOW_OUT_3\n2\n5\n1\n3\n10\n10001\nheader\n" + rows);
       },
       "ERROR! No. OF OBSERVATIONS > 10001 for variable no. 2\n"},
      {"more observed variables than the file holds",
       [](Project& p) {
         // The text from the " : number of observed" line onwards is kept and 2000000000 is put in
         // front of it, making the first count far larger than the file could hold; the expected
         // message shows it is refused outright.
         std::string model = p.read("Orvan.IN/observed.txt");
         p.write("Orvan.IN/observed.txt", "2000000000" + model.substr(model.find("     : number of observed")));
       },
       "Orvan.IN/observed.txt: number of variables 2000000000 is not possible\n"},
      {"observation model ends early",
       [](Project& p) {
         // Cutting just before the row that starts "3  FLOW_OUT_3_1990" leaves variable 2 with two
         // observations, so reading the third fails.
         std::string model = p.read("Orvan.IN/observed.txt");
         p.write("Orvan.IN/observed.txt", model.substr(0, model.rfind("3  FLOW_OUT_3_1990")));
       },
       "ERROR! cannot read observation 3 of variable no. 2 in Orvan.IN/observed.txt\n"},
      {"log folder missing", [](Project& p) { p.remove("ECHO"); },
       "Cannot open output file ECHO/ECHO_score_one_plain.txt\n", {"score_one_plain"}},
      {"objective folder missing", [](Project& p) { p.remove("Orvan.OUT/single_obj"); },
       "Cannot open output file Orvan.OUT/single_obj/single_obj_goal.txt\n", {"score_one_plain"}},
      {"objective folder missing (kept)", [](Project& p) { p.remove("Orvan.OUT/single_obj_beh"); },
       "Cannot open output file Orvan.OUT/single_obj_beh/single_obj_beh_goal.txt\n", {"score_one_kept"}},
      {"behavioural series file cannot be opened",
       [](Project& p) { fs::create_directory(p.root / "Orvan.OUT" / "beh_FLOW_OUT_3.txt"); },
       "Cannot open input file Orvan.OUT/beh_FLOW_OUT_3.txt !\n", {"score_one_kept"}},
      // The multi-objective scorers on the same project.
      {"settings missing", [](Project& p) { p.remove("Orvan.IN/par_inf.txt"); },
       "Cannot open input file Orvan.IN/par_inf.txt", kMany},
      {"observation model missing", [](Project& p) { p.remove("Orvan.IN/observed.txt"); },
       "Cannot open input file  Orvan.IN/observed.txt", kMany},
      {"series name list missing", [](Project& p) { p.remove("Orvan.IN/var_file_name.txt"); },
       "Cannot open input file Orvan.IN/var_file_name.txt\n", kMany},
      {"series file missing", [&](Project& p) { p.remove(second); },
       "Cannot open input file Orvan.OUT/FLOW_OUT_3.txt !\n", kMany},
      {"parameter sets missing", [](Project& p) { p.remove("Orvan.IN/par_val.txt"); },
       "Cannot open input file Orvan.IN/par_val.txt", kMany},
      {"block 2 missing", [&](Project& p) { p.write(second, block(1, {2, 5, 6, 9}) + block(3, {3, 3, 7, 9})); },
       "!ERROR simulation number 2 in variable file 2 is missing or has a problem\n", kMany},
      {"10001 observations",
       [](Project& p) {
         // The same oversized model as in the single-objective case; the multi-objective scorers
         // give the same message for it.
         std::string model = p.read("Orvan.IN/observed.txt");
         std::string rows;
         for (int i = 1; i <= 10001; ++i) rows += std::to_string(i) + " d 1.5\n";
         p.write("Orvan.IN/observed.txt",
                 model.substr(0, model.find("FLOW_OUT_3      : variable name")) + "FLOW_OUT_3\n2\n5\n1\n3\n10\n10001\nheader\n" + rows);
       },
       "ERROR! No. OF OBSERVATIONS > 10001 for variable no. 2\n", kMany},
      {"weight table folder missing", [](Project& p) { p.remove("Orvan.OUT/Multi_Obj"); },
       "Cannot open output file Orvan.OUT/Multi_Obj/Multi_Obj_OF_weights.txt\n", {"score_many_plain"}},
      {"weight table folder missing (kept)", [](Project& p) { p.remove("Orvan.OUT/Multi_Obj_Beh"); },
       "Cannot open output file Orvan.OUT/Multi_Obj_beh/multi_obj_OF_weights.txt\n", {"score_many_kept"}},
      {"log folder missing (multi)", [](Project& p) { p.remove("ECHO"); },
       "Cannot open output file ECHO/ECHO_score_many_kept.txt\n", {"score_many_kept"}},
      {"behavioural series file cannot be opened (multi)",
       [](Project& p) {
         // The scorer must first reach the behavioural pass before it opens beh_FLOW_OUT_3.txt, so
         // every run is made behavioural; a directory of that name then cannot be opened as a
         // file.
         every_run_behavioural(p);
         fs::create_directory(p.root / "Orvan.OUT" / "beh_FLOW_OUT_3.txt");
       },
       "Cannot open input file Orvan.OUT/beh_FLOW_OUT_3.txt !\n", {"score_many_kept"}},
  };
  // EXPECT rather than ASSERT lets every remaining case and program still run after one fails, and
  // the case text and program name go into the failure message.
  for (const FailureCase& c : cases) {
    for (const std::string& program : c.programs) {
      Project project;
      c.breaks(project);
      std::string console;
      EXPECT_EQ(project.run(program, console), 1) << c.what << ", " << program;
      EXPECT_EQ(console, c.console) << c.what << ", " << program;
    }
  }
}

TEST(ScorerFailures, WhatAStopLeavesBehind) {
  // A block missing in run 2: the plain goal table holds run 1 and the start of run 2;
  // no best files are written; the log shows the statistics of variable 1 of run 2.
  Project p;
  // Blocks 1 and 3 only: run 1 of the second variable scores in full, and run 2 stops when its
  // block is not found.
  p.write("Orvan.OUT/FLOW_OUT_3.txt", block(1, {2, 5, 6, 9}) + block(3, {3, 3, 7, 9}));
  std::string console;
  ASSERT_EQ(p.run("score_one_plain", console), 1);
  const std::string goal = p.read("Orvan.OUT/single_obj/single_obj_goal.txt");
  // Run 1's row, numbered 11 here, is whole with its goal 0.948148; run 2's row, numbered 12,
  // holds its parameter values but stops before its goal and has no newline, so rows already
  // written are not taken back.
  EXPECT_EQ(goal.substr(goal.find("11 ")), "11    -10.0000   0.2500  0.948148\n12      0.0000   0.5000 ");
  EXPECT_FALSE(p.exists("Orvan.OUT/single_obj/single_obj_best_sim.txt"));
  EXPECT_FALSE(p.exists("Orvan.OUT/single_obj/single_obj_best_par.txt"));
  const std::string log = p.read("ECHO/ECHO_score_one_plain.txt");
  // Only the log text from run 2 onwards is searched, so the statistics of run 1 cannot satisfy
  // the checks below.
  const std::string run2 = log.substr(log.find("Simulation number = 2"));
  EXPECT_NE(run2.find("var= 1  obs_variance="), std::string::npos);
  EXPECT_EQ(run2.find("var= 2"), std::string::npos);

  // score_one_kept takes back the behavioural blocks it appended before the stop (the file was
  // empty when it started), writes no goal table.
  Project k;
  // The lambda runs at once and reads the model before the write replaces it, turning the
  // threshold 0.5 into 0.9.
  k.write("Orvan.IN/observed.txt", [&] {
    std::string model = k.read("Orvan.IN/observed.txt");
    return model.replace(model.find("0.5   : behavioural"), 3, "0.9");
  }());
  k.write("Orvan.OUT/FLOW_OUT_3.txt", block(1, {2, 5, 6, 9}) + block(3, {3, 3, 7, 9}));
  ASSERT_EQ(k.run("score_one_kept", console), 1);
  // The behavioural file is checked for being empty, not for being absent.
  EXPECT_EQ(k.read("Orvan.OUT/beh_FLOW_OUT_3.txt"), "");
  EXPECT_FALSE(k.exists("Orvan.OUT/single_obj_beh/single_obj_beh_goal.txt"));
}

TEST(ScorerFailures, WhatAStopLeavesBehindMultiObjective) {
  // A block missing in run 2: the weight tables hold their header and run 1; the plain goal
  // table run 1 and the start of run 2; no best files, no kept goal table.
  const std::string header =
      "sim_no   goal_mmse    goal_smse    goal_r2    goal_chi2    goal_ns    goal_br2    goal_ssqr    goal_pbias    "
      "goal_kge    goal_rsr    goal_mns\n";
  for (const std::string& program : kMany) {
    Project p;
    every_run_behavioural(p);
    p.write("Orvan.OUT/FLOW_OUT_3.txt", block(1, {2, 5, 6, 9}) + block(3, {3, 3, 7, 9}));
    std::string console;
    ASSERT_EQ(p.run(program, console), 1);
    // The kept scorer's folder is Multi_Obj_Beh, but its weight table is named in lower case,
    // multi_obj_OF_weights.txt; each name is picked per program exactly as the scorer writes it.
    const bool kept = program == "score_many_kept";
    const std::string folder = kept ? "Orvan.OUT/Multi_Obj_Beh/" : "Orvan.OUT/Multi_Obj/";
    const std::string weights = p.read(folder + (kept ? "multi_obj_OF_weights.txt" : "Multi_Obj_OF_weights.txt"));
    // A wrong header ends the whole test, the other program included, since ASSERT returns from
    // the test body and the row checks below depend on the header's length.
    ASSERT_EQ(weights.substr(0, header.size()), header) << program;
    const std::string rows = weights.substr(header.size());
    // rfind with position 0 tests for a prefix: the one row left starts with run number 1, and a
    // single newline after the header means run 2 added nothing to this table.
    EXPECT_EQ(rows.rfind("1     ", 0), 0u) << program;
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 1) << program;
    EXPECT_FALSE(p.exists(folder + (kept ? "Multi_Obj_Beh_best_sim.txt" : "Multi_Obj_best_sim.txt"))) << program;
    EXPECT_FALSE(p.exists(folder + (kept ? "Multi_Obj_Beh_best_par.txt" : "Multi_Obj_best_par.txt"))) << program;
    if (kept) {
      EXPECT_FALSE(p.exists(folder + "Multi_Obj_Beh_goal.txt"));
      EXPECT_EQ(p.read("Orvan.OUT/beh_FLOW_OUT_3.txt"), "");  // the blocks of the failed pass taken back
    } else {
      const std::string goal = p.read(folder + "Multi_Obj_goal.txt");
      // Searching for "\n11 " anchors the match at the start of a line, and +1 drops that newline,
      // so the compared text begins at run 1's row, which holds the goal -0.125000.
      EXPECT_EQ(goal.substr(goal.find("\n11 ") + 1), "11    -10.0000   0.2500  -0.125000\n12      0.0000   0.5000 ");
    }
  }
}

TEST(ScorerFailures, TestedLimitsAreAccepted) {
  // 1000 parameters and 10000 observations of a variable are scored.
  Project p;
  // Two simulations of 1000 parameters, each ranging from 0 to 1, with display names n0 to n999;
  // both parameter sets hold 0.5 for every parameter.
  std::string settings = "1000  : parameters\n2  : simulations\n";
  std::string names, sets;
  for (int i = 0; i < 1000; ++i) {
    settings += "p" + std::to_string(i) + " 0 1\n";
    names += "n" + std::to_string(i) + "\n";
  }
  for (int r = 1; r <= 2; ++r) {
    sets += std::to_string(r);
    for (int i = 0; i < 1000; ++i) sets += " 0.5";
    sets += "\n";
  }
  p.write("Orvan.IN/par_inf.txt", settings);
  p.write("Par_Name.out", names);
  p.write("Orvan.IN/par_val.txt", sets);
  std::string rows, series;
  // Observed values cycle from 0 to 6 as i % 7; run r simulates i % 7 + r - 1, so run 1 equals the
  // observations exactly and run 2 is 1 above them at every step.
  for (int i = 1; i <= 10000; ++i) rows += std::to_string(i) + " d " + std::to_string(i % 7) + "\n";
  // One variable with 10000 observations, one below the 10001 that is refused above.
  p.write("Orvan.IN/observed.txt",
          "1\n5\n0\n0.5\n1\nFLOW\n1\n0\n1\n1\n10\n10000\nheader\n" + rows);
  p.write("Orvan.IN/var_file_name.txt", "FLOW.txt\n");
  for (int r = 1; r <= 2; ++r) {
    // The run-number line uses the same "   N " form that block() writes.
    series += "   " + std::to_string(r) + " \n";
    for (int i = 1; i <= 10000; ++i) series += std::to_string(i) + "  " + std::to_string(i % 7 + r - 1) + "\n";
  }
  p.write("Orvan.OUT/FLOW.txt", series);
  std::string console;
  // Success prints exactly one "done" line, and run 1, whose series equals the observations, is
  // reported best with the goal 1.000000.
  EXPECT_EQ(p.run("score_one_plain", console), 0) << console;
  EXPECT_EQ(console, "score_one_plain      ......done\n");
  EXPECT_NE(p.read("Orvan.OUT/single_obj/single_obj_best_par.txt").find("Best_sim_no= 1    Best_goal = 1.000000"),
            std::string::npos);
}

}  // namespace
