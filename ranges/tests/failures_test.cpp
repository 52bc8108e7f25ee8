// The refit programs on the small project of the four_tables case, each case breaking one
// input: whole console, exit status, and no new-range file left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/tests/test_files.h"
#include "ranges/refit_family.h"

namespace fs = std::filesystem;

namespace ranges {
namespace {

const RefitMember* const kAll[] = {&kRangeRefitOneKept, &kRangeRefitManyKept, &kRangeRefitOnePlain,
                                   &kRangeRefitManyPlain};

struct Project : TempFolder {
  Project() {
    fs::copy(fs::path(RANGES_CASES_DIR) / "four_tables" / "given", root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().filename() == ".keep") fs::remove(entry.path());
  }
  int run(const RefitMember& m, std::string& console) const {
    std::string command = std::string(RANGES_BIN_DIR) + "/" + m.program + " > console.out 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    console = read("console.out");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void remove(const std::string& name) const { fs::remove_all(root / name); }
  // Replaces the first occurrence of `from` in a file.
  void edit(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = read(name);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << name << ": " << from;
    write(name, text.replace(at, from.size(), to));
  }
};

// A goal table of `runs` rows of `pars` parameters in the all-runs layout.
std::string all_runs_table(int pars, int runs) {
  std::string text = "no_pars=  " + std::to_string(pars) + "\nno_Sims=  " + std::to_string(runs) +
                     "\ntype_of_goal_fn= R2\nSim_No.   ";
  for (int i = 1; i <= pars; ++i) text += "  p" + std::to_string(i) + " ";
  text += "goal_value\n";
  for (int k = 1; k <= runs; ++k) {
    text += std::to_string(k) + "     ";
    for (int i = 1; i <= pars; ++i) text += std::to_string((k * 37 + i * 11) % 101 / 100.0) + " ";
    text += " " + std::to_string((k * 53) % 97 / 97.0) + "\n";
  }
  return text;
}

struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  std::vector<const RefitMember*> programs;
  std::vector<std::string> consoles;  // whole console of each program
};

const std::string kOneKeptGoal = "Orvan.OUT/single_obj_beh/single_obj_beh_goal.txt";
const std::string kManyKeptGoal = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt";
const std::string kOnePlainGoal = "Orvan.OUT/single_obj/single_obj_goal.txt";

TEST(RefitFailures, MessagesAndStatus) {
  const std::string singular = "!!!!    Singular matrix in routine LUDCMP    !!!!";
  const std::vector<FailureCase> cases = {
      {"best-run series missing",
       [](Project& p) {
         p.remove("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt");
         p.remove("Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt");
       },
       {&kRangeRefitOneKept, &kRangeRefitManyKept},
       {"Cannot open input file    .. Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt",
        "Cannot open input file    .. Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt"}},
      {"no behavioural run, ending before the settings are opened",
       [](Project& p) {
         p.edit("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt", "beh_sims= 4", "beh_sims= 0");
         p.edit("Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt", "beh_sims= 4", "beh_sims= 0");
         p.remove("Orvan.IN/par_inf.txt");
       },
       {&kRangeRefitOneKept, &kRangeRefitManyKept},
       {"No behavioral solution was found!\nAdjust behavioral threshold and run post processing again.\n",
        "No behavioral solution was found!\nAdjust behavioral threshold and run post processing again.\n"}},
      {"parameter settings missing (read last by the all-runs programs)", [](Project& p) { p.remove("Orvan.IN/par_inf.txt"); },
       {&kRangeRefitOneKept, &kRangeRefitOnePlain, &kRangeRefitManyPlain},
       {"Cannot open input file    .. Orvan.IN/par_inf", "Cannot open input file    .. Orvan.IN/par_inf",
        "Cannot open input file    .. Orvan.IN/par_inf"}},
      {"observation model missing", [](Project& p) { p.remove("Orvan.IN/observed.txt"); },
       {kAll[0], kAll[1], kAll[2], kAll[3]},
       std::vector<std::string>(4, "Cannot open input file    .. Orvan.IN/observed.txt")},
      {"goal table missing",
       [](Project& p) {
         p.remove(kOneKeptGoal);
         p.remove(kManyKeptGoal);
         p.remove(kOnePlainGoal);
         p.remove("Orvan.OUT/Multi_Obj/Multi_Obj_goal.txt");
       },
       {kAll[0], kAll[1], kAll[2], kAll[3]},
       {"Cannot open input file    .. Orvan.OUT/Single_Obj_Beh/Single_Obj_Beh_goal.txt",
        "Cannot open input file    .. Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt",
        "Cannot open input file    .. Orvan.OUT/single_obj/single_obj_goal.txt",
        "Cannot open input file    .. Orvan.OUT/multi_obj/multi_obj_goal.txt"}},
      {"best parameters missing",
       [](Project& p) {
         for (const char* path : {"Orvan.OUT/single_obj_beh/single_obj_beh_best_par.txt",
                                  "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_par.txt",
                                  "Orvan.OUT/single_obj/single_obj_best_par.txt", "Orvan.OUT/Multi_Obj/Multi_Obj_best_par.txt"})
           p.remove(path);
       },
       {kAll[0], kAll[1], kAll[2], kAll[3]},
       {"Cannot open input file    .. Orvan.OUT/single_obj_beh/single_obj_beh_best_par.txt",
        "Cannot open input file    .. Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_par.txt",
        "Cannot open input file    .. Orvan.OUT/single_obj/single_obj_best_par.txt",
        "Cannot open input file    .. Orvan.OUT/multi_obj/multi_obj_best_par.txt"}},
      {"1001 parameters", [](Project& p) { p.edit(kOnePlainGoal, "no_pars=  3", "no_pars=  1001"); },
       {&kRangeRefitOnePlain}, {"!! Number of parameters exceed allowable 1000 !!\n"}},
      {"1001 runs", [](Project& p) { p.edit(kOnePlainGoal, "no_Sims=  6", "no_Sims=  1001"); },
       {&kRangeRefitOnePlain}, {"!! Number of simulations exceed allowable 1000 !!\n"}},
      {"1001 of both: parameters tested first",
       [](Project& p) {
         p.edit(kOnePlainGoal, "no_pars=  3", "no_pars=  1001");
         p.edit(kOnePlainGoal, "no_Sims=  6", "no_Sims=  1001");
       },
       {&kRangeRefitOnePlain}, {"!! Number of parameters exceed allowable 1000 !!\n"}},
      {"1000 parameters pass the limit (the rows then run short)",
       [](Project& p) { p.edit(kOnePlainGoal, "no_pars=  3", "no_pars=  1000"); },
       {&kRangeRefitOnePlain}, {"simulation no  1  is missing from the single_obj_goal.txt file"}},
      {"all-runs goal table short of its last rows",
       [](Project& p) {
         std::string table = p.read(kOnePlainGoal);
         p.write(kOnePlainGoal, table.substr(0, table.find("5       0.1750")));
       },
       {&kRangeRefitOnePlain}, {"simulation no  5  is missing from the single_obj_goal.txt file"}},
      {"all-runs row cut short by a stopped scorer",
       [](Project& p) {
         std::string table = p.read(kOnePlainGoal);
         p.write(kOnePlainGoal, table.substr(0, table.rfind("0.300450")));
       },
       {&kRangeRefitOnePlain}, {"simulation no  6  is missing from the single_obj_goal.txt file"}},
      {"behavioural goal table with fewer rows than the count",
       [](Project& p) {
         std::string table = p.read(kOneKeptGoal);
         p.write(kOneKeptGoal, table.substr(0, table.find("\n4 ") + 1));
         table = p.read(kManyKeptGoal);
         p.write(kManyKeptGoal, table.substr(0, table.find("\n4 ") + 1));
       },
       {&kRangeRefitOneKept, &kRangeRefitManyKept},
       {"simulation no  4  is missing from the single_obj_beh_goal.txt file",
        "simulation no  4  is missing from the multi_obj_beh_goal.txt file"}},
      {"rows numbered out of place",
       [](Project& p) {
         p.edit(kOneKeptGoal, "3         -0.0500", "4         -0.0500");
         p.edit(kManyKeptGoal, "3         -0.0500", "4         -0.0500");
         p.edit(kOnePlainGoal, "2       0.0500", "3       0.0500");
       },
       {&kRangeRefitOneKept, &kRangeRefitManyKept, &kRangeRefitOnePlain},
       {"simulation no  3  is missing from the single_obj_beh_goal.txt file",
        "simulation no  3  is missing from the multi_obj_beh_goal.txt file",
        "simulation no  2  is missing from the single_obj_goal.txt file"}},
      {"all goals equal: J'J has zero rows",
       [](Project& p) {
         std::string table = p.read(kOnePlainGoal);
         for (const char* goal : {"0.512345", "0.734512", "0.401230", "0.655000", "0.820100", "0.300450"})
           table.replace(table.find(goal), 8, "0.600000");
         p.write(kOnePlainGoal, table);
       },
       {&kRangeRefitOnePlain}, {singular}},
      {"one run: no Jacobian rows",
       [](Project& p) {
         p.edit("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt", "beh_sims= 4", "beh_sims= 1");
       },
       {&kRangeRefitOneKept}, {singular}},
      {"two runs: a rank-one J'J gives negative variances",
       [](Project& p) {
         p.edit("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt", "beh_sims= 4", "beh_sims= 2");
       },
       {&kRangeRefitOneKept},
       {"!! parameter 1 r__CN2.mgt: its variance in the covariance matrix (-2.612926e+05) is negative, so its "
        "confidence limit is not a finite number\n"
        "!! parameter 2 v__ALPHA_BF.gw: its variance in the covariance matrix (-5.288439e+06) is negative, so its "
        "confidence limit is not a finite number\n"
        "!! Too few runs for the number of parameters, or a degenerate goal table: no new parameter ranges were "
        "written\n"}},
      {"log folder missing", [](Project& p) { p.remove("ECHO"); }, {&kRangeRefitOnePlain, &kRangeRefitOneKept},
       {"Cannot open output file ECHO/ECHO_range_refit_one_plain.txt\n",
        "Cannot open output file ECHO/ECHO_range_refit_one_kept.txt\n"}},
  };
  for (const FailureCase& c : cases) {
    ASSERT_EQ(c.programs.size(), c.consoles.size()) << c.what;
    for (size_t i = 0; i < c.programs.size(); ++i) {
      Project project;
      c.breaks(project);
      std::string console;
      EXPECT_EQ(project.run(*c.programs[i], console), 1) << c.what << ", " << c.programs[i]->program;
      EXPECT_EQ(console, c.consoles[i]) << c.what << ", " << c.programs[i]->program;
      EXPECT_FALSE(fs::exists(base::resolve_path(c.programs[i]->new_pars_path))) << c.what;
    }
  }
}

TEST(RefitFailures, ThousandRunsAccepted) {
  Project p;
  p.write(kOnePlainGoal, all_runs_table(1, 1000));
  p.write("Orvan.OUT/single_obj/single_obj_best_par.txt",
          "Goal_type= R2    No_sims= 1000     Best_sim_no= 7    Best_goal = 0.9\n\n"
          " Parameter_Name           Fitted_Value     Min_value      Max_value\n"
          "p1                      0.500000        0.000000       1.000000    \n");
  std::string console;
  EXPECT_EQ(p.run(kRangeRefitOnePlain, console), 0);
  EXPECT_EQ(console, "range_refit_one_plain       ......done\n");
  const std::string log = p.read("ECHO/ECHO_range_refit_one_plain.txt");
  EXPECT_NE(log.find("count = 499500  jrow= 499500\n"), std::string::npos);
  // The new-range file names the parameter as the settings do, not as the goal table.
  const std::string ranges = p.read("Orvan.OUT/single_obj/single_obj_new_pars.txt");
  EXPECT_NE(ranges.find("\n          r__CN2.mgt    "), std::string::npos) << ranges;
  EXPECT_EQ(ranges.find("p1"), std::string::npos) << ranges;
}

TEST(RefitFailures, NamesBeyondTheSettingsAreEmpty) {
  Project p;
  p.write(kOnePlainGoal, all_runs_table(4, 12));
  std::string best = "Goal_type= R2    No_sims= 12     Best_sim_no= 7    Best_goal = 0.9\n\n"
                     " Parameter_Name           Fitted_Value     Min_value      Max_value\n";
  for (int i = 1; i <= 4; ++i) best += "p" + std::to_string(i) + "                      0.500000        0.000000       1.000000    \n";
  p.write("Orvan.OUT/single_obj/single_obj_best_par.txt", best);
  std::string console;
  ASSERT_EQ(p.run(kRangeRefitOnePlain, console), 0) << console;
  const std::string ranges = p.read("Orvan.OUT/single_obj/single_obj_new_pars.txt");
  const size_t row4 = ranges.rfind('\n', ranges.size() - 2) + 1;
  EXPECT_EQ(ranges.substr(row4, 24), std::string(24, ' '));
  EXPECT_NE(ranges.find("\n      v__GW_DELAY.gw    "), std::string::npos) << ranges;
}

}  // namespace
}  // namespace ranges
