// The searches and recheck programs run on small project folders: broken inputs (console
// text, exit status, files left behind), seeding from the previous best, no iterations.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// A copy of a case's project folder.
struct Project : TempFolder {
  explicit Project(const char* case_name) {
    fs::copy(fs::path(SWARM_CASES_DIR) / case_name / "given", root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().filename() == ".keep") fs::remove(entry.path());
  }
  // Runs a program; the console without its begin and end time lines.
  int run(const std::string& program, std::string& console) const {
    std::string command = "PATH=" + std::string(SWARM_BIN_DIR) + ":$PATH " + program + " > console.out 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    std::istringstream lines(read("console.out"));
    console.clear();
    bool skip_empty = false;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("begin time: ", 0) == 0 || line.rfind("end time: ", 0) == 0) {
        skip_empty = true;
        continue;
      }
      if (!(skip_empty && line.empty())) console += line + (lines.eof() ? "" : "\n");
      skip_empty = false;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void remove(const std::string& name) const { fs::remove_all(root / name); }
  void replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = read(name);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    write(name, text.replace(at, from.size(), to));
  }
  std::string line(const std::string& name, int n) const {
    std::istringstream lines(read(name));
    std::string text;
    for (int i = 0; i < n; ++i) std::getline(lines, text);
    return text;
  }
};

// Console lines of the first n runs of a swarm of three.
std::string runs(int n) {
  std::string text;
  for (int r = 1; r <= n; ++r)
    text += "sim_no=" + std::to_string(r) + "  iter=" + std::to_string((r - 1) / 3 + 1) + "  sim=" +
            std::to_string((r - 1) % 3 + 1) + "\nrunning Marlo_goal_fn\n";
  return text;
}

std::string observations(int count) {
  std::string rows;
  for (int i = 1; i <= count; ++i) rows += std::to_string(i) + " d 1.5\n";
  return "1\n5\n1 1 1 1 1 1 1 1 1 1 1\n0.5\n1\nFLOW_A\n1\n-1\n1\n1\n10\n" + std::to_string(count) + "\nheader\n" + rows;
}

struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  const char* console;
  const char* program = "flock_search_one";
  const char* case_name = "one_scripted_goals";
};

TEST(SwarmFailures, MessagesAndStatus) {
  const std::vector<FailureCase> cases = {
      {"observation model missing", [](Project& p) { p.remove("Marlo.IN/observed.txt"); },
       "Cannot open input file   observed.txt\n"},
      {"observation model missing (many)", [](Project& p) { p.remove("Marlo.IN/observed.txt"); },
       "Cannot open input file   ..txt.IN/observed.txt\n", "flock_search_many", "many_combined_goal"},
      {"10001 observations", [](Project& p) { p.write("Marlo.IN/observed.txt", observations(10001)); },
       "ERROR! No. OF OBSERVATIONS > 10001 for variable no. 1\n"},
      {"series list missing", [](Project& p) { p.remove("Marlo.IN/var_file_name.txt"); },
       "Cannot open input file Marlo.IN/var_file_name.txt\n"},
      {"series list missing (many)", [](Project& p) { p.remove("Marlo.IN/var_file_name.txt"); },
       "Cannot open input file1 Marlo.IN/var_file_name.txt\n", "flock_search_many", "many_combined_goal"},
      {"no particles", [](Project& p) { p.replace("Marlo.IN/par_inf.txt", "3      : swarm size", "0"); },
       "ERROR! no of simulations=  0: the swarm needs at least one particle\n"},
      {"log folder missing", [](Project& p) { p.remove("ECHO"); },
       "Cannot open output file ECHO/ECHO_flock_search_one.txt\n"},
      {"objective folder missing", [](Project& p) { p.remove("Marlo.OUT/Single_Obj"); },
       "Cannot open output file Marlo.OUT/Single_Obj/Single_Obj_cum_res.txt\n"},
      {"the scorer leaves no goal for run 3",
       [](Project& p) { p.replace("flock_score_one", "printf", "[ \"$n\" = 3 ] || printf"); },
       "ERROR! flock_score_one left no goal in model.out for sim_no=3\n"},
      {"a goal that is not a number",
       [](Project& p) { p.replace("flock_score_one", "set -- 0.3", "set -- n/a"); },
       "ERROR! flock_score_one left no goal in model.out for sim_no=1\n"},
      {"series file of the first best missing",
       [](Project& p) { p.replace("programbatch.bat", "> Marlo.OUT/B.txt", "> /dev/null"); },
       "Cannot open input file Marlo.OUT/B.txt !\n"},
      {"behavioural series file cannot be opened",
       [](Project& p) { fs::create_directory(p.root / "Marlo.OUT" / "beh_B.txt"); },
       "Cannot open input file Marlo.OUT/beh_B.txt !\n"},
      {"run counter removed during the search",
       [](Project& p) { p.write("flock_score_one", p.read("flock_score_one") + "[ \"$n\" = 4 ] && rm Marlo.IN/trk.txt\n"); },
       "Cannot open input file  Marlo.IN/trk.txt\n"},
      {"recheck: count missing", [](Project& p) { p.remove("Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt"); },
       "Cannot open input file  Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt\n", "flock_recheck_one", "recheck_first_sets"},
      {"recheck: settings missing", [](Project& p) { p.remove("Marlo.IN/par_inf.txt"); },
       "Cannot open input file  par_inf.txt\n", "flock_recheck_one", "recheck_first_sets"},
      {"recheck: observation model missing", [](Project& p) { p.remove("Marlo.IN/observed.txt"); },
       "Cannot open input file  Marlo.IN/observed.txt", "flock_recheck_one", "recheck_first_sets"},
      {"recheck: 10001 observations", [](Project& p) { p.write("Marlo.IN/observed.txt", observations(10001)); },
       "ERROR! No. OF OBSERVATIONS > 10001 for variable no. 1\n", "flock_recheck_one", "recheck_first_sets"},
      {"recheck: sets missing", [](Project& p) { p.remove("Marlo.OUT/Multi_Obj/Multi_Obj_beh_pars.txt"); },
       "Cannot open input file  Marlo.OUT/Multi_Obj/Multi_Obj_beh_pars.txt\n", "flock_recheck_many", "recheck_many_counter"},
      {"recheck: series list missing", [](Project& p) { p.remove("Marlo.IN/var_file_name.txt"); },
       "Cannot open input file Marlo.IN/var_file_name.txt !\n", "flock_recheck_one", "recheck_first_sets"},
      {"recheck: series file missing", [](Project& p) { p.replace("programbatch.bat", "> Marlo.OUT/B.txt", "> /dev/null"); },
       "sim= 3\nCannot open input file Marlo.OUT/B.txt !\n", "flock_recheck_one", "recheck_first_sets"},
      {"recheck: behavioural series file cannot be opened",
       [](Project& p) { fs::create_directory(p.root / "Marlo.OUT" / "beh_B.txt"); },
       "sim= 3\nCannot open input file Marlo.OUT/beh_B.txt !\n", "flock_recheck_one", "recheck_first_sets"},
      {"recheck: fewer sets than the count",
       [](Project& p) { p.write("Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt", "no_behav_sims=    4\n"); },
       "sim= 3\nsim= 7\nsim= 9\n!ERROR behavioural set 4 in Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt is missing or has "
       "a problem\n",
       "flock_recheck_one", "recheck_first_sets"},
      {"recheck: a set short of a value",
       [](Project& p) { p.write("Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt", "3 0.25 20\n7 0.5\n"); },
       "sim= 3\nsim= 7\n!ERROR behavioural set 2 in Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt is missing or has a "
       "problem\n",
       "flock_recheck_one", "recheck_first_sets"},
      {"counter without a number", [](Project& p) { p.write("Marlo.IN/trk.txt", "none\n"); },
       "ERROR! no run number in Marlo.IN/trk.txt\n", "step_run_counter", "counter_steps"},
  };
  for (const FailureCase& c : cases) {
    Project project(c.case_name);
    c.breaks(project);
    std::string console;
    EXPECT_EQ(project.run(c.program, console), 1) << c.what;
    const std::string expected = c.console;
    // A failure during the runs follows their progress lines.
    if (console.size() > expected.size() && console.rfind("sim_no=", 0) == 0)
      EXPECT_EQ(console.substr(console.size() - expected.size()), expected) << c.what;
    else
      EXPECT_EQ(console, expected) << c.what;
  }
}

TEST(SwarmFailures, AMissingGoalKeepsTheRunsBefore) {
  Project p("one_scripted_goals");
  p.replace("flock_score_one", "printf", "[ \"$n\" = 3 ] || printf");
  std::string console;
  ASSERT_EQ(p.run("flock_search_one", console), 1);
  EXPECT_EQ(console, runs(3) + "ERROR! flock_score_one left no goal in model.out for sim_no=3\n");
  const std::string goal = p.read("Marlo.OUT/Single_Obj/Single_Obj_goal.txt");
  EXPECT_EQ(goal.substr(goal.find(" 1    1")),
            " 1    1        1       0.100626    37.062592     0.300000  \n"
            " 2    1        2       0.392505    59.040806     0.600000  \n");
  EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_cum_res.txt"),
            "iter  sim    no_sim     obj_fn\n1       1       1        0.300000\n2       1       2        0.600000\n");
  EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt"), "1  0.392505  59.040806 \n");
  EXPECT_EQ(p.read("Marlo.OUT/beh_B.txt"), "  1\n10   2.000000\n20   -2.000000\n");
  EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt"), "no_behav_sims=    1\n");
  EXPECT_EQ(p.read("Marlo.IN/trk.txt"), "    3\n");
  EXPECT_FALSE(fs::exists(p.root / "Marlo.OUT/Single_Obj/Single_Obj_best_par.txt"));
}

TEST(PreBest, FullShortAndAbsentFiles) {
  // Particle 1 of iterations 2 and 3 (runs 4 and 7) takes the numbers of pre_best.txt; the
  // moved positions without seeding are those of the one_scripted_goals case.
  struct Case {
    const char* what;
    const char* pre_best;  // nullptr: absent
    const char* run4;
    const char* run7;
  };
  const std::vector<Case> cases = {
      {"full", "  0.250000  99.500000\n", "0.250000    99.500000", "0.250000    99.500000"},
      {"one number of two", "  0.250000\n", "0.250000    -4.452751", "0.250000    "},
      {"absent", nullptr, "-0.002698    -4.452751", "-0.061249    -27.978111"},
  };
  for (const Case& c : cases) {
    Project p("one_scripted_goals");
    p.replace("Marlo.IN/par_inf.txt", "0\n2      : parameters", "1\n2      : parameters");
    if (c.pre_best) p.write("Marlo.IN/pre_best.txt", c.pre_best);
    std::string console;
    ASSERT_EQ(p.run("flock_search_one", console), 0) << c.what;
    const std::string goal = "Marlo.OUT/Single_Obj/Single_Obj_goal.txt";
    EXPECT_NE(p.line(goal, 8).find(c.run4), std::string::npos) << c.what << ": " << p.line(goal, 8);
    EXPECT_NE(p.line(goal, 11).find(c.run7), std::string::npos) << c.what << ": " << p.line(goal, 11);
    // The other particles and iteration 1 are not seeded.
    EXPECT_EQ(p.line(goal, 9), " 5    2        2       0.267730    5.755764     0.500000  ") << c.what;
  }
}

TEST(NoIterations, OneIterationRuns) {
  for (const char* iterations : {"0", "-3"}) {
    Project p("one_scripted_goals");
    p.replace("Marlo.IN/par_inf.txt", "3      : iterations", iterations);
    std::string console;
    ASSERT_EQ(p.run("flock_search_one", console), 0) << iterations;
    EXPECT_EQ(console, runs(3));
    EXPECT_EQ(p.line("Marlo.OUT/Single_Obj/Single_Obj_goal.txt", 2), std::string("no_sims= 3   no_iters= ") + iterations);
    EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_echain.txt"), "1  0.300000\n");
    EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_best_par.txt").substr(0, 71),
              "obj_fn= NS   best_sim_no= 2  best_iter_no= 1  best_goal_value= 0.600000");
  }
}

TEST(ObjectiveOutsideTheTypes, FirstRunStaysBestNothingBehavioural) {
  Project p("one_scripted_goals");
  p.replace("Marlo.IN/observed.txt", "5     : objective type", "12    : objective type");
  std::string console;
  ASSERT_EQ(p.run("flock_search_one", console), 0);
  EXPECT_EQ(p.line("Marlo.OUT/Single_Obj/Single_Obj_best_par.txt", 1),
            "obj_fn= none   best_sim_no= 1  best_iter_no= 1  best_goal_value= 0.300000");
  EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt"), "no_behav_sims=    0\n");
  EXPECT_FALSE(fs::exists(p.root / "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt"));
  EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_echain.txt"), "1  0.300000\n2  0.300000\n3  0.300000\n");
}

TEST(ObjectiveWeights, WithoutCountFileOrRows) {
  // A search without behavioural runs, and a count above the rows there are.
  for (int variant = 0; variant < 2; ++variant) {
    Project p("many_combined_goal");
    if (variant == 0)
      p.replace("Marlo.IN/observed.txt", "2.5    : behavioural threshold", "10");
    else
      p.replace("flock_score_many", "\"$1\" -ge 2", "\"$n\" = 2");  // one row (run 2) for a count of 2
    std::string console;
    ASSERT_EQ(p.run("flock_search_many", console), 0);
    const std::string table = p.read("Marlo.OUT/Multi_Obj/OF_weights.txt");
    const std::string tail = table.substr(table.find("---"));
    if (variant == 0) {
      EXPECT_EQ(tail,
                "---------------------------------------\navg:  " + [] {
                  std::string zeros;
                  for (int c = 0; c < 11; ++c) zeros += "0.000000    ";
                  return zeros;
                }() + "\n1/avg:  " + [] {
                  std::string zeros;
                  for (int c = 0; c < 11; ++c) zeros += "0.000           ";
                  return zeros;
                }());
    } else {
      EXPECT_NE(table.find("\n2    0.000000    -2.000000    3.000000"), std::string::npos);
      EXPECT_EQ(table.find("\n3 "), std::string::npos);
      EXPECT_NE(tail.find("avg:  0.000000    -2.000000    3.000000    1.500000"), std::string::npos) << tail;
    }
  }
}

}  // namespace
