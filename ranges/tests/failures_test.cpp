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

// Ordered as the cases that name kAll[0] to kAll[3] order their consoles: one kept, many kept, one
// plain, many plain.
const RefitMember* const kAll[] = {&kRangeRefitOneKept, &kRangeRefitManyKept, &kRangeRefitOnePlain,
                                   &kRangeRefitManyPlain};

// A private copy of the four_tables project for one program run; the test loops build a new one
// for every run, so the damage one case does never carries into the next run.
struct Project : TempFolder {
  Project() {
    // The whole given folder is copied recursively into the temporary root, so every run starts
    // from the same tree of input folders.
    fs::copy(fs::path(RANGES_CASES_DIR) / "four_tables" / "given", root, fs::copy_options::recursive);
    // The .keep placeholder files come along with the copy and are deleted again, so none is left
    // among the copied project files.
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().filename() == ".keep") fs::remove(entry.path());
  }
  // Runs the member's binary through the shell and returns its exit status, with its whole console
  // in `console`. Standard input comes from /dev/null, so a program that asks for input meets end
  // of file instead of waiting. Standard output and standard error go to the same file, so the
  // console that is compared holds both streams.
  int run(const RefitMember& m, std::string& console) const {
    std::string command = std::string(RANGES_BIN_DIR) + "/" + m.program + " > console.out 2>&1 < /dev/null";
    // std::system gives a wait status, not the exit code; WEXITSTATUS is read only when the
    // program ended normally, and a program killed by a signal yields -1, which matches neither 0
    // nor 1 in the checks.
    int status = std::system(command.c_str());
    console = read("console.out");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // remove_all takes a folder such as ECHO together with everything in it, and a name that does
  // not exist is no error.
  void remove(const std::string& name) const { fs::remove_all(root / name); }
  // Replaces the first occurrence of `from` in a file.
  void edit(const std::string& name, const std::string& from, const std::string& to) const {
    // If `from` is absent, the assertion fails and returns from edit alone, so the file is left as
    // it was and the calling test goes on with a fatal failure recorded.
    std::string text = read(name);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << name << ": " << from;
    write(name, text.replace(at, from.size(), to));
  }
};

// A goal table of `runs` rows of `pars` parameters in the all-runs layout, the value of
// parameter i in run k and the goal of run k given by `value` and `goal`.
std::string goal_table(int pars, int runs, double (*value)(int k, int i), double (*goal)(int k)) {
  // Header lines come first, then the column line, then one row per run. For pars 2 the column
  // line reads "Sim_No.     p1   p2 goal_value", and row 1 begins "1     " followed by the values
  // as std::to_string writes them, with six decimals each.
  std::string text = "no_pars=  " + std::to_string(pars) + "\nno_Sims=  " + std::to_string(runs) +
                     "\ntype_of_goal_fn= R2\nSim_No.   ";
  for (int i = 1; i <= pars; ++i) text += "  p" + std::to_string(i) + " ";
  text += "goal_value\n";
  for (int k = 1; k <= runs; ++k) {
    text += std::to_string(k) + "     ";
    for (int i = 1; i <= pars; ++i) text += std::to_string(value(k, i)) + " ";
    text += " " + std::to_string(goal(k)) + "\n";
  }
  return text;
}

// Values run from 0 to 1 and goals from 0 to 96/97. For run 1, parameter 1, the value is (37 + 11)
// % 101 / 100 = 0.48 and the goal is 53 / 97, about 0.546.
std::string all_runs_table(int pars, int runs) {
  return goal_table(
      pars, runs, [](int k, int i) { return (k * 37 + i * 11) % 101 / 100.0; }, [](int k) { return (k * 53) % 97 / 97.0; });
}

// programs and consoles pair by index; the loop below asserts that their sizes match before it
// runs anything.
struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  std::vector<const RefitMember*> programs;
  std::vector<std::string> consoles;  // whole console of each program
};

// Goal-table paths used by several cases, both to break the file and to build the expected
// message.
const std::string kOneKeptGoal = "Orvan.OUT/single_obj_beh/single_obj_beh_goal.txt";
const std::string kManyKeptGoal = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt";
const std::string kOnePlainGoal = "Orvan.OUT/single_obj/single_obj_goal.txt";

// The refusal of a goal table with no more runs than the three parameters of the settings.
std::string too_few(int runs, const char* word, const char* names = "!! parameter 1 r__CN2.mgt\n!! parameter 2 "
                                                                    "v__ALPHA_BF.gw\n!! parameter 3 v__GW_DELAY.gw\n") {
  // Expected console for the behavioural programs, whose names come from the settings. too_few(2,
  // "runs") gives "!! 2 runs for 3 parameters: ..." followed by the three named parameters and the
  // closing refusal line; `word` carries the singular when there is one run.
  return "!! " + std::to_string(runs) + " " + word +
         " for 3 parameters: J'J is singular unless the runs are more than the parameters, so no parameter has a "
         "confidence limit:\n" +
         names + "!! Too few runs for the number of parameters, or a degenerate goal table: no new parameter ranges "
                 "were written\n";
}

TEST(RefitFailures, MessagesAndStatus) {
  // The whole console for a goal table whose goals are all equal; unlike the other expected
  // consoles, it has no final line break.
  const std::string singular = "!!!!    Singular matrix in routine LUDCMP    !!!!";
  const std::vector<FailureCase> cases = {
      {"best-run series missing",
       [](Project& p) {
         // Both best-run series are removed, and each program's console names only its own series
         // file.
         p.remove("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt");
         p.remove("Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt");
       },
       {&kRangeRefitOneKept, &kRangeRefitManyKept},
       {"Cannot open input file    .. Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt",
        "Cannot open input file    .. Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt"}},
      {"no behavioural run, ending before the settings are opened",
       [](Project& p) {
         // The count is set to 0 and the settings are removed as well, yet the expected console is
         // the no-behavioural message and not the settings failure: the count is checked before
         // the settings are opened.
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
         // All four goal tables are removed, so each program fails when it opens its own.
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
         // All four best-parameter files are removed while every other input stays, so each
         // console holds only the failure to open that program's own file.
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
         // Both counts exceed 1000, and the message is the parameter one: the parameter capacity
         // is tested before the run capacity.
         p.edit(kOnePlainGoal, "no_pars=  3", "no_pars=  1001");
         p.edit(kOnePlainGoal, "no_Sims=  6", "no_Sims=  1001");
       },
       {&kRangeRefitOnePlain}, {"!! Number of parameters exceed allowable 1000 !!\n"}},
      {"1000 parameters pass the limit (the rows then run short)",
       [](Project& p) { p.edit(kOnePlainGoal, "no_pars=  3", "no_pars=  1000"); },
       {&kRangeRefitOnePlain},
       {"Orvan.OUT/single_obj/single_obj_goal.txt line 5: 1002 values are due (the run number, 1000 parameter values "
        "and the goal); the line holds 5\n"}},
      {"all-runs goal table short of its last rows",
       [](Project& p) {
         // Cutting at the start of the row numbered 5 drops rows 5 and 6 of the six the header
         // announces, so 5 is the first row reported missing.
         std::string table = p.read(kOnePlainGoal);
         p.write(kOnePlainGoal, table.substr(0, table.find("5       0.1750")));
       },
       {&kRangeRefitOnePlain}, {"simulation no  5  is missing from the single_obj_goal.txt file"}},
      {"all-runs row cut short by a stopped scorer",
       [](Project& p) {
         // Cutting just before the last occurrence of 0.300450, run 6's goal, leaves row 6 ending
         // after its parameter values, as a stopped scorer leaves it. The program reports that row
         // as missing rather than as a line short of a value.
         std::string table = p.read(kOnePlainGoal);
         p.write(kOnePlainGoal, table.substr(0, table.rfind("0.300450")));
       },
       {&kRangeRefitOnePlain}, {"simulation no  6  is missing from the single_obj_goal.txt file"}},
      {"behavioural goal table with fewer rows than the count",
       [](Project& p) {
         // Everything after the line break ahead of the row numbered 4 is dropped; the count in
         // the best-run series stays 4, so row 4 is reported missing.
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
         // Each edit renumbers a row to the number of the row after it, so the number due at that
         // place is absent; the message names the number that was due, 3 or 2, not the one found.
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
         // Each of the six goals is eight characters long, so replacing eight characters at each
         // keeps every row's layout while making all the goals 0.600000.
         std::string table = p.read(kOnePlainGoal);
         for (const char* goal : {"0.512345", "0.734512", "0.401230", "0.655000", "0.820100", "0.300450"})
           table.replace(table.find(goal), 8, "0.600000");
         p.write(kOnePlainGoal, table);
       },
       {&kRangeRefitOnePlain}, {singular}},
      {"one run: no Jacobian rows",
       [](Project& p) {
         // One behavioural run, so too_few is given the singular "run".
         p.edit("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt", "beh_sims= 4", "beh_sims= 1");
       },
       {&kRangeRefitOneKept}, {too_few(1, "run")}},
      {"two runs for three parameters: a rank-one J'J",
       [](Project& p) {
         // Two behavioural runs for the three parameters of the settings are refused, because the
         // runs must outnumber the parameters.
         p.edit("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt", "beh_sims= 4", "beh_sims= 2");
       },
       {&kRangeRefitOneKept}, {too_few(2, "runs")}},
      {"a number in the settings that is not one",
       [](Project& p) { p.edit("Orvan.IN/par_inf.txt", "v__ALPHA_BF.gw   0   1", "v__ALPHA_BF.gw   0   1O"); },
       {&kRangeRefitOneKept, &kRangeRefitManyKept, &kRangeRefitOnePlain, &kRangeRefitManyPlain},
       std::vector<std::string>(4, "Orvan.IN/par_inf.txt line 4: '1O' is not a number\n")},
      {"a decimal comma in the settings",
       [](Project& p) { p.edit("Orvan.IN/par_inf.txt", "-0.2   0.2", "-0,2   0.2"); },
       {&kRangeRefitOneKept, &kRangeRefitOnePlain},
       std::vector<std::string>(2, "Orvan.IN/par_inf.txt line 3: '-0,2' is not a number\n")},
      {"settings ending where a maximum is due",
       [](Project& p) { p.edit("Orvan.IN/par_inf.txt", "v__GW_DELAY.gw   30   450", "v__GW_DELAY.gw   30"); },
       {&kRangeRefitOneKept, &kRangeRefitOnePlain},
       std::vector<std::string>(2, "Orvan.IN/par_inf.txt line 6: the file ends where a number is due\n")},
      {"a parameter count beyond the settings",
       [](Project& p) { p.edit("Orvan.IN/par_inf.txt", "3     : number of parameters", "99999999 : number of parameters"); },
       {kAll[0], kAll[1], kAll[2], kAll[3]},
       std::vector<std::string>(4, "Orvan.IN/par_inf.txt: number of parameters 99999999 is not possible\n")},
      {"a behavioural count beyond the goal table",
       [](Project& p) {
         // A count far beyond the four rows of the goal tables is not refused up front; reading
         // stops at the first absent row, number 5.
         p.edit("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt", "beh_sims= 4", "beh_sims= 99999999");
         p.edit("Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt", "beh_sims= 4", "beh_sims= 99999999");
       },
       {&kRangeRefitOneKept, &kRangeRefitManyKept},
       {"simulation no  5  is missing from the single_obj_beh_goal.txt file",
        "simulation no  5  is missing from the multi_obj_beh_goal.txt file"}},
      {"a goal row with a value too many",
       [](Project& p) { p.edit(kOnePlainGoal, "0.0500   0.7500 300.0000", "0.0500   0.7500 300.0000 1.0"); },
       {&kRangeRefitOnePlain},
       {kOnePlainGoal + " line 6: 5 values are due (the run number, 3 parameter values and the goal); the line holds "
                        "more than 5\n"}},
      {"a goal row short of a value",
       [](Project& p) { p.edit(kOneKeptGoal, "0.0500      0.7500", "0.0500"); },
       {&kRangeRefitOneKept},
       {kOneKeptGoal + " line 6: 5 values are due (the run number, 3 parameter values and the goal); the line holds "
                       "4\n"}},
      {"a goal row split over two lines",
       [](Project& p) { p.edit(kManyKeptGoal, "3         -0.0500", "3\n         -0.0500"); },
       {&kRangeRefitManyKept},
       {kManyKeptGoal + " line 7: 5 values are due (the run number, 3 parameter values and the goal); the line holds "
                        "1\n"}},
      {"a goal that is not a number",
       [](Project& p) { p.edit(kOnePlainGoal, "0.734512", "0.73x512"); },
       {&kRangeRefitOnePlain}, {kOnePlainGoal + " line 6: '0.73x512' is not a number\n"}},
      {"empty inputs",
       [](Project& p) {
         // Only the observation model is emptied, and all four programs print the same empty-file
         // message for it.
         for (const char* path : {"Orvan.IN/observed.txt"}) p.write(path, "");
       },
       {kAll[0], kAll[1], kAll[2], kAll[3]},
       std::vector<std::string>(4, "Orvan.IN/observed.txt: the file is empty\n")},
      {"empty settings",
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "\n\n"); },
       {kAll[0], kAll[1], kAll[2], kAll[3]},
       std::vector<std::string>(4, "Orvan.IN/par_inf.txt: the file is empty\n")},
      {"empty goal tables",
       [](Project& p) {
         // Only the tables of the one-kept and one-plain programs are emptied, as only those two
         // programs run in this case.
         p.write(kOneKeptGoal, "");
         p.write(kOnePlainGoal, "");
       },
       {&kRangeRefitOneKept, &kRangeRefitOnePlain}, {kOneKeptGoal + ": the file is empty\n", kOnePlainGoal + ": the file is empty\n"}},
      {"empty best-run series and best parameters",
       [](Project& p) {
         // The best-parameter file holds a blank and a line break and is still reported empty: a
         // file of only white space counts as empty, like the settings file of two line breaks in
         // the case before.
         p.write("Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt", "");
         p.write("Orvan.OUT/Multi_Obj/Multi_Obj_best_par.txt", " \n");
       },
       {&kRangeRefitManyKept, &kRangeRefitManyPlain},
       {"Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt: the file is empty\n",
        "Orvan.OUT/Multi_Obj/Multi_Obj_best_par.txt: the file is empty\n"}},
      {"log folder missing", [](Project& p) { p.remove("ECHO"); }, {&kRangeRefitOnePlain, &kRangeRefitOneKept},
       {"Cannot open output file ECHO/ECHO_range_refit_one_plain.txt\n",
        "Cannot open output file ECHO/ECHO_range_refit_one_kept.txt\n"}},
  };
  // Every program of every case starts from a fresh project; each must end with status 1, print
  // exactly the expected console, and leave no new-range file at its member's path.
  for (const FailureCase& c : cases) {
    // A failure here ends the whole test, not only this case, when a case's two lists differ in
    // length.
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

// Best parameters of `pars` parameters p1, p2, ... for the all-runs programs.
std::string best_parameters(int pars) {
  // The header as the programs read it, then one row per parameter p1, p2, ..., each with a fitted
  // value of 0.5 inside a range from 0 to 1.
  std::string best = "Goal_type= R2    No_sims= 9     Best_sim_no= 2    Best_goal = 0.9\n\n"
                     " Parameter_Name           Fitted_Value     Min_value      Max_value\n";
  for (int i = 1; i <= pars; ++i) best += "p" + std::to_string(i) + "                      0.500000        0.000000       1.000000    \n";
  return best;
}

// A goal table of `runs` rows of `pars` parameters whose sets do not lie on one plane.
std::string spread_table(int pars, int runs) {
  // Built from k*k and i*i terms as well as k*i; for run 1, parameter 1, the value is (7 + 13 + 5)
  // % 97 / 97 = 25/97 and the goal is (29 + 3) % 89 / 89 = 32/89.
  return goal_table(
      pars, runs, [](int k, int i) { return (k * k * 7 + i * i * 13 + k * i * 5) % 97 / 97.0; },
      [](int k) { return (k * k * 29 + k * 3) % 89 / 89.0; });
}

// For each kind, only a run count above the parameter count may pass. Status, written file and
// refusal text are checked at each count.
TEST(RefitRanges, OnlyWithMoreRunsThanParameters) {
  // The all-runs programs: 4 parameters of the goal table, 3, 4 and 5 runs.
  for (const RefitMember* m : {&kRangeRefitOnePlain, &kRangeRefitManyPlain}) {
    const std::string folder = m == &kRangeRefitOnePlain ? "Orvan.OUT/single_obj/single_obj" : "Orvan.OUT/Multi_Obj/Multi_Obj";
    for (int runs : {3, 4, 5}) {
      Project p;
      // The goal table and best parameters are replaced by four-parameter versions while the
      // settings keep three. The refusal names p1 to p4, so the all-runs programs take their names
      // from the goal table.
      p.write(folder + "_goal.txt", spread_table(4, runs));
      p.write(folder + "_best_par.txt", best_parameters(4));
      std::string console;
      const int status = p.run(*m, console);
      const bool written = fs::exists(base::resolve_path(m->new_pars_path));
      // Five runs for four parameters: the program must succeed and write its ranges.
      if (runs > 4) {
        EXPECT_EQ(status, 0) << m->program << " " << console;
        EXPECT_TRUE(written) << m->program;
        continue;
      }
      EXPECT_EQ(status, 1) << m->program << " " << runs;
      EXPECT_FALSE(written) << m->program << " " << runs;
      const std::string refusal =
          "!! " + std::to_string(runs) +
          " runs for 4 parameters: J'J is singular unless the runs are more than the parameters, so no parameter has "
          "a confidence limit:\n!! parameter 1 p1\n!! parameter 2 p2\n!! parameter 3 p3\n!! parameter 4 p4\n"
          "!! Too few runs for the number of parameters, or a degenerate goal table: no new parameter ranges were "
          "written\n";
      EXPECT_EQ(console, refusal) << m->program;
      const std::string log = p.read(m->log_path);
      // The log holds the console's lines except the final refusal line, so the text is matched
      // only up to that line.
      EXPECT_NE(log.find(refusal.substr(0, refusal.rfind("!! Too few"))), std::string::npos) << log;
    }
  }
  // The behavioural programs: the 3 parameters of the settings, 2, 3 and 4 behavioural runs.
  for (const RefitMember* m : {&kRangeRefitOneKept, &kRangeRefitManyKept}) {
    for (int runs : {2, 3, 4}) {
      Project p;
      // Only the behavioural count changes; the names in the refusal are the three from the
      // settings, the default of too_few.
      p.edit(m->best_sim_path, "beh_sims= 4", "beh_sims= " + std::to_string(runs));
      std::string console;
      const int status = p.run(*m, console);
      // Four behavioural runs is the first count above the three parameters, so only that count
      // passes.
      EXPECT_EQ(status, runs > 3 ? 0 : 1) << m->program << " " << runs;
      EXPECT_EQ(fs::exists(base::resolve_path(m->new_pars_path)), runs > 3) << m->program << " " << runs;
      if (runs <= 3) {
        EXPECT_EQ(console, too_few(runs, "runs")) << m->program;
      }
    }
  }
}

TEST(RefitFailures, DegenerateTableWithMoreRunsThanParameters) {
  // Two parameters equal in every run: J'J is singular although the runs are more than the
  // parameters; the variances that come out are named and no ranges are written.
  Project p;
  // Columns a and b receive the same string in every row, so the two parameters never differ,
  // although the six runs outnumber the two parameters.
  std::string table = "no_pars=  2\nno_Sims=  6\ntype_of_goal_fn= R2\nSim_No.     a   b goal_value\n";
  for (int k = 1; k <= 6; ++k) {
    const std::string v = std::to_string((k * 37) % 101 / 100.0);
    table += std::to_string(k) + "     " + v + " " + v + "  " + std::to_string((k * 53) % 97 / 97.0) + "\n";
  }
  p.write(kOnePlainGoal, table);
  p.write("Orvan.OUT/single_obj/single_obj_best_par.txt", best_parameters(2));
  std::string console;
  EXPECT_EQ(p.run(kRangeRefitOnePlain, console), 1);
  // Each parameter is named with its negative variance, and the general refusal line follows.
  EXPECT_EQ(console,
            "!! parameter 1 a: its variance in the covariance matrix (-6.861508e+18) is negative, so its confidence "
            "limit is not a finite number\n"
            "!! parameter 2 b: its variance in the covariance matrix (-6.861508e+18) is negative, so its confidence "
            "limit is not a finite number\n"
            "!! Too few runs for the number of parameters, or a degenerate goal table: no new parameter ranges were "
            "written\n");
  EXPECT_FALSE(fs::exists(base::resolve_path(kRangeRefitOnePlain.new_pars_path)));
}

// 1000 runs sit exactly at the capacity that 1001 runs exceed, so they must be accepted.
TEST(RefitFailures, ThousandRunsAccepted) {
  Project p;
  p.write(kOnePlainGoal, all_runs_table(1, 1000));
  p.write("Orvan.OUT/single_obj/single_obj_best_par.txt",
          "Goal_type= R2    No_sims= 1000     Best_sim_no= 7    Best_goal = 0.9\n\n"
          " Parameter_Name           Fitted_Value     Min_value      Max_value\n"
          "p1                      0.500000        0.000000       1.000000    \n");
  std::string console;
  EXPECT_EQ(p.run(kRangeRefitOnePlain, console), 0);
  // On success, the console holds only the done line.
  EXPECT_EQ(console, "range_refit_one_plain       ......done\n");
  const std::string log = p.read("ECHO/ECHO_range_refit_one_plain.txt");
  EXPECT_NE(log.find("count = 499500  jrow= 499500\n"), std::string::npos);
  // The new-range file names the parameter as the settings do, not as the goal table.
  const std::string ranges = p.read("Orvan.OUT/single_obj/single_obj_new_pars.txt");
  EXPECT_NE(ranges.find("\n          r__CN2.mgt    "), std::string::npos) << ranges;
  EXPECT_EQ(ranges.find("p1"), std::string::npos) << ranges;
}

// The goal table has four parameters but the settings have only three names, so the fourth row of
// the new-range file has no name to show.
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
  // rfind starts at size - 2 to step over the file's final line break, so it finds the break
  // before the last row; adding 1 gives the start of that row.
  const size_t row4 = ranges.rfind('\n', ranges.size() - 2) + 1;
  // The first 24 characters of the last row, where a name would stand, are all blanks.
  EXPECT_EQ(ranges.substr(row4, 24), std::string(24, ' '));
  // The third name still comes from the settings.
  EXPECT_NE(ranges.find("\n      v__GW_DELAY.gw    "), std::string::npos) << ranges;
}

}  // namespace
}  // namespace ranges
