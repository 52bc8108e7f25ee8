// The searches and recheck programs run on small project folders: broken inputs (console
// text, exit status, files left behind), seeding from the previous best, no iterations.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// A copy of a case's project folder.
struct Project : TempFolder {
  explicit Project(const char* case_name) {
    // Each test gets a fresh copy of the case's given folder. The ".keep" placeholders, which only
    // hold otherwise empty folders in place, are removed so the programs see those folders empty.
    fs::copy(fs::path(SWARM_CASES_DIR) / case_name / "given", root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().filename() == ".keep") fs::remove(entry.path());
  }
  // Runs a program; the console without its begin and end time lines.
  int run(const std::string& program, std::string& console) const {
    // SWARM_BIN_DIR goes first on PATH, so the programs and the commands they start by name are
    // found there. Stdin is /dev/null so nothing waits for input, and both output streams go to
    // console.out.
    std::string command = "PATH=" + std::string(SWARM_BIN_DIR) + ":$PATH " + program + " > console.out 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    std::istringstream lines(read("console.out"));
    console.clear();
    bool skip_empty = false;
    for (std::string line; std::getline(lines, line);) {
      // Time lines change from run to run, so they are dropped along with one blank line after
      // each.
      if (line.rfind("begin time: ", 0) == 0 || line.rfind("end time: ", 0) == 0) {
        skip_empty = true;
        continue;
      }
      // A line break is kept only where the file had one, so a console ending without a line break
      // compares as such.
      if (!(skip_empty && line.empty())) console += line + (lines.eof() ? "" : "\n");
      skip_empty = false;
    }
    // A program ended by a signal reports -1 instead of an exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Removes single files or whole folders, so a case can take away a log or objective folder.
  void remove(const std::string& name) const { fs::remove_all(root / name); }
  void replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = read(name);
    size_t at = text.find(from);
    // An absent `from` fails the test and stops this helper, since the case would otherwise change
    // nothing.
    ASSERT_NE(at, std::string::npos) << from;
    write(name, text.replace(at, from.size(), to));
  }
  // Makes `name` an executable script holding `text`.
  void script(const std::string& name, const std::string& text) const {
    write(name, text);
    // Owner read, write and execute are added to the permissions the file was written with.
    fs::permissions(root / name, fs::perms::owner_all, fs::perm_options::add);
  }
  void prepend(const std::string& name, const std::string& text) const { write(name, text + read(name)); }
  // Every file but the console and the logs, with its content.
  std::map<std::string, std::string> files() const { return snapshot("", {"console.out", "ECHO/"}); }
  // Every file under the case's expect/ folder is as the program left it here.
  void expect_case_files(const char* case_name, const std::string& what) const {
    const fs::path expect = fs::path(SWARM_CASES_DIR) / case_name / "expect";
    for (const auto& entry : fs::recursive_directory_iterator(expect)) {
      // Only files under expect/ are compared; files the program wrote beyond them are not
      // checked.
      if (!entry.is_regular_file() || entry.path().filename() == ".keep") continue;
      const std::string name = fs::relative(entry.path(), expect).string();
      std::ifstream in(entry.path(), std::ios::binary);
      // Files are read in binary and compared byte for byte, so line ends count.
      EXPECT_EQ(read(name), std::string(std::istreambuf_iterator<char>(in), {})) << what << ": " << name;
    }
  }
  // The first `count` lines of the case's expected file `name`.
  static std::string expected_lines(const char* case_name, const std::string& name, int count) {
    std::ifstream in(fs::path(SWARM_CASES_DIR) / case_name / "expect" / name, std::ios::binary);
    std::string text, line;
    // Each line read gets its line break back, so the text matches a file's leading lines; a file
    // with fewer lines gives all it has.
    for (int i = 0; i < count && std::getline(in, line); ++i) text += line + "\n";
    return text;
  }
  std::string line(const std::string& name, int n) const {
    std::istringstream lines(read(name));
    std::string text;
    // Line n counts from 1, as the goal-table checks below use it.
    for (int i = 0; i < n; ++i) std::getline(lines, text);
    return text;
  }
};

// Console lines of the first n runs of a swarm of three.
std::string runs(int n) {
  std::string text;
  // Run r of a swarm of three is particle (r-1)%3+1 of iteration (r-1)/3+1, so run 4 is iteration
  // 2, sim 1.
  for (int r = 1; r <= n; ++r)
    text += "sim_no=" + std::to_string(r) + "  iter=" + std::to_string((r - 1) / 3 + 1) + "  sim=" +
            std::to_string((r - 1) % 3 + 1) + "\nrunning Marlo_goal_fn\n";
  return text;
}

std::string observations(int count) {
  std::string rows;
  for (int i = 1; i <= count; ++i) rows += std::to_string(i) + " d 1.5\n";
  // Builds one variable of objective type 5, named FLOW_A, with its five per-variable values, its
  // count and a header line before `count` rows of "index d 1.5". A count of 10001 trips the
  // observation limit before any row is read.
  return "1\n5\n1 1 1 1 1 1 1 1 1 1 1\n0.5\n1\nFLOW_A\n1\n-1\n1\n1\n10\n" + std::to_string(count) + "\nheader\n" + rows;
}

struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  const char* console;
  const char* program = "flock_search_one";
  const char* case_name = "one_scripted_goals";
  bool before_outputs = false;  // refused before any output: every file stays as it was
};

// What an earlier search left, which a refused start must leave as it was.
void earlier_results(Project& p) {
  // Plants a run counter, best-parameter file, behavioural series and parameter-name file, as a
  // finished search might leave them, so the test can show that a refusal keeps them.
  p.write("Marlo.IN/trk.txt", "   41\n");
  p.write("Marlo.OUT/Single_Obj/Single_Obj_best_par.txt", "earlier best\n");
  // A case that already has behavioural sets keeps its own, so recheck cases still read their
  // prepared sets.
  if (!p.exists("Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt")) {
    p.write("Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt", "1  0.5  50.0 \n");
    p.write("Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt", "no_behav_sims=    1\n");
  }
  p.write("Marlo.OUT/beh_A.txt", "  1\n1   0.5\n2   0.25\n3   0.125\n");
  p.write("Par_Name.txt", "1:EARLIER\n");
}

TEST(SwarmFailures, MessagesAndStatus) {
  // Each case breaks one input or step, then expects exit status 1 and its console text.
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
       [](Project& p) { p.write("flock_score_one", p.read("flock_score_one") + "[ \"$n\" != 4 ] || rm Marlo.IN/trk.txt\n"); },
       "Cannot open input file  Marlo.IN/trk.txt\n"},
      {"run counter at the largest number",
       [](Project& p) {
         // In run 2 the scorer writes INT_MAX to the counter, so the next step of the counter is
         // refused during the search.
         p.write("flock_score_one", p.read("flock_score_one") + "[ \"$n\" != 2 ] || echo 2147483647 > Marlo.IN/trk.txt\n");
       },
       "Marlo.IN/trk.txt: run number 2147483647 is the largest a counter can hold; it cannot be stepped\n"},
      {"a weight that is not a number",
       [](Project& p) { p.replace("Marlo.IN/par_inf.txt", "0.9    : initial", "0.9O   : initial"); },
       "Marlo.IN/par_inf.txt line 3: '0.9O' is not a number\n", "flock_search_one", "one_scripted_goals", true},
      {"a minimum that is not a number",
       [](Project& p) { p.replace("Marlo.IN/par_inf.txt", "0.1   0.6", "0,1   0.6"); },
       "Marlo.IN/par_inf.txt line 6: '0,1' is not a number\n", "flock_search_one", "one_scripted_goals", true},
      {"a name with a blank",
       [](Project& p) { p.replace("Marlo.IN/par_inf.txt", "STORAGE_MM", "STORAGE MM"); },
       "Marlo.IN/par_inf.txt line 7: 'MM' is not a number\n", "flock_search_one", "one_scripted_goals", true},
      {"settings that end before a maximum",
       [](Project& p) { p.replace("Marlo.IN/par_inf.txt", "10    150", "10"); },
       "Marlo.IN/par_inf.txt line 8: the file ends where a number is due\n", "flock_search_one", "one_scripted_goals",
       true},
      {"a count that is a word",
       [](Project& p) { p.replace("Marlo.IN/par_inf.txt", "3      : iterations", "three  : iterations"); },
       "Marlo.IN/par_inf.txt line 2: 'three' is not a count\n", "flock_search_one", "one_scripted_goals", true},
      {"empty settings", [](Project& p) { p.write("Marlo.IN/par_inf.txt", "\n"); },
       "Marlo.IN/par_inf.txt: the file is empty\n", "flock_search_one", "one_scripted_goals", true},
      {"empty observation model", [](Project& p) { p.write("Marlo.IN/observed.txt", ""); },
       "Marlo.IN/observed.txt: the file is empty\n", "flock_search_one", "one_scripted_goals", true},
      {"observations short of their count",
       [](Project& p) { p.replace("Marlo.IN/observed.txt", "20 d20 -7\n", ""); },
       "Marlo.IN/observed.txt: number of observations 2 is not possible\n", "flock_search_one", "one_scripted_goals",
       true},
      {"a series name that climbs out of the output folder",
       [](Project& p) { p.write("Marlo.IN/var_file_name.txt", "A.txt\n../../B.txt\n"); },
       "Marlo.IN/var_file_name.txt line 2: series name '../../B.txt' leaves the output folder\n", "flock_search_one",
       "one_scripted_goals", true},
      {"a series list short of a name", [](Project& p) { p.write("Marlo.IN/var_file_name.txt", "A.txt\n"); },
       "Marlo.IN/var_file_name.txt: number of series names 2 is not possible\n", "flock_search_one",
       "one_scripted_goals", true},
      {"previous best that is not a number",
       [](Project& p) {
         // Changing the 0 on the line before the parameter count to 1 makes the search seed from
         // Marlo.IN/pre_best.txt, as the PreBest test shows.
         p.replace("Marlo.IN/par_inf.txt", "0\n2      : parameters", "1\n2      : parameters");
         // The letters O in "99.5OO" make the second value unreadable.
         p.write("Marlo.IN/pre_best.txt", "  0.250000  99.5OO\n");
       },
       "Marlo.IN/pre_best.txt line 1: '99.5OO' is not a number\n", "flock_search_one", "one_scripted_goals", true},
      {"previous best of more parameters",
       [](Project& p) {
         p.replace("Marlo.IN/par_inf.txt", "0\n2      : parameters", "1\n2      : parameters");
         // Three values where the settings declare two parameters.
         p.write("Marlo.IN/pre_best.txt", "  0.250000  99.500000  1.000000\n");
       },
       "Marlo.IN/pre_best.txt line 1: 3 values where 2 parameters are due\n", "flock_search_one", "one_scripted_goals",
       true},
      {"previous best over two lines",
       [](Project& p) {
         p.replace("Marlo.IN/par_inf.txt", "0\n2      : parameters", "1\n2      : parameters");
         // The two values are split over two lines where one line is due.
         p.write("Marlo.IN/pre_best.txt", "  0.250000\n  99.500000\n");
       },
       "Marlo.IN/pre_best.txt line 2: the best parameters are due on one line\n", "flock_search_one",
       "one_scripted_goals", true},
      {"an empty series of the best run",
       [](Project& p) { p.replace("programbatch.bat", "printf '10  %s.0\\n20  -%s.0\\n' \"$n\" \"$n\"", "printf ''"); },
       "Marlo.OUT/B.txt: the file is empty\n"},
      {"a series short of a row",
       [](Project& p) {
         // The batch now writes one row where the model has two observations.
         p.replace("programbatch.bat", "printf '10  %s.0\\n20  -%s.0\\n' \"$n\" \"$n\"", "printf '10  %s.0\\n' \"$n\"");
       },
       "Marlo.OUT/B.txt: number of observations 2 is not possible\n"},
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
       "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt: number of behavioural sets 4 is not possible\n",
       "flock_recheck_one", "recheck_first_sets", true},
      {"recheck: a set short of a value",
       [](Project& p) { p.write("Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt", "3 0.25 20\n7 0.5\n"); },
       "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt line 2: set 2 holds 2 items where its number and 2 values are "
       "due\n",
       "flock_recheck_one", "recheck_first_sets", true},
      {"recheck: a set split over two lines",
       [](Project& p) { p.write("Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt", "3 0.25\n20\n7 0.5 40\n"); },
       "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt line 1: set 1 holds 2 items where its number and 2 values are "
       "due\n",
       "flock_recheck_one", "recheck_first_sets", true},
      {"recheck: a set of one value too many (the second re-run fails)",
       [](Project& p) { p.write("Marlo.OUT/Multi_Obj/Multi_Obj_no_beh_sims.txt", "no_behav_sims=    2\n");
                        // Two sets for a count of 2, the second with one value too many; the
                        // refusal comes before any file changes.
                        p.write("Marlo.OUT/Multi_Obj/Multi_Obj_beh_pars.txt", "1  0.5  20.0 \n2  0.25  30.0  9.0 \n"); },
       "Marlo.OUT/Multi_Obj/Multi_Obj_beh_pars.txt line 2: set 2 holds 4 items where its number and 2 values are due\n",
       "flock_recheck_many", "recheck_many_counter", true},
      {"recheck: a value that is not a number",
       [](Project& p) { p.write("Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt", "3 0.25 20\n7 0.5 4O\n"); },
       "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt line 2: '4O' is not a number\n", "flock_recheck_one",
       "recheck_first_sets", true},
      {"recheck: a set number that is not a whole number",
       [](Project& p) { p.write("Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt", "3 0.25 20\n7.5 0.5 40\n"); },
       "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt line 2: '7.5' is not a set number\n", "flock_recheck_one",
       "recheck_first_sets", true},
      {"recheck: a maximum that is not a number",
       [](Project& p) { p.write("Marlo.IN/par_inf.txt", p.read("Marlo.IN/par_inf.txt") + "EXTRA 1 x\n");
                        p.replace("Marlo.IN/par_inf.txt", "2      : parameters", "3      : parameters"); },
       "Marlo.IN/par_inf.txt line 8: 'x' is not a number\n", "flock_recheck_one", "recheck_first_sets", true},
      {"recheck: empty observation model", [](Project& p) { p.write("Marlo.IN/observed.txt", "  \n"); },
       "Marlo.IN/observed.txt: the file is empty\n", "flock_recheck_many", "recheck_many_counter", true},
      {"counter without a number", [](Project& p) { p.write("Marlo.IN/trk.txt", "none\n"); },
       "ERROR! no run number in Marlo.IN/trk.txt\n", "step_run_counter", "counter_steps"},
  };
  // Each case starts from a fresh copy and is broken. For refusals before any output, earlier
  // results are planted after the break so the snapshot covers them.
  for (const FailureCase& c : cases) {
    Project project(c.case_name);
    c.breaks(project);
    if (c.before_outputs) earlier_results(project);
    const std::map<std::string, std::string> before = project.files();
    std::string console;
    EXPECT_EQ(project.run(c.program, console), 1) << c.what;
    if (c.before_outputs) {
      // A refused start must leave every file, earlier results included, exactly as it found them.
      EXPECT_EQ(project.files(), before) << c.what;
    }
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
  // runs(3) includes run 3's progress lines, printed before its goal was found missing.
  EXPECT_EQ(console, runs(3) + "ERROR! flock_score_one left no goal in model.out for sim_no=3\n");
  // Starting at run 1's row skips the table's header lines; runs 1 and 2 are the only rows.
  const std::string goal = p.read("Marlo.OUT/Single_Obj/Single_Obj_goal.txt");
  EXPECT_EQ(goal.substr(goal.find(" 1    1")),
            " 1    1        1       0.100626    37.062592     0.300000  \n"
            " 2    1        2       0.392505    59.040806     0.600000  \n");
  // The run log keeps its header and runs 1 and 2, with their goals 0.3 and 0.6.
  EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_cum_res.txt"),
            "iter  sim    no_sim     obj_fn\n1       1       1        0.300000\n2       1       2        0.600000\n");
  // The behavioural set and series that the failed search appended are taken back.
  EXPECT_FALSE(fs::exists(p.root / "Marlo.OUT/Single_Obj/Single_Obj_beh_pars.txt"));
  EXPECT_FALSE(fs::exists(p.root / "Marlo.OUT/beh_B.txt"));
  EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt"), "no_behav_sims=    1\n");
  // The counter holds 3, the run whose goal was missing.
  EXPECT_EQ(p.read("Marlo.IN/trk.txt"), "    3\n");
  // No best-parameter file is written for a search that ended early.
  EXPECT_FALSE(fs::exists(p.root / "Marlo.OUT/Single_Obj/Single_Obj_best_par.txt"));
}

// The run number of the counter, in the project's scripts.
constexpr const char* kRunOfCounter = "$(awk '{ print $1; exit }' Marlo.IN/trk.txt)";

// A step of the runs that cannot be started, ends non-zero or is killed stops them at once; a
// batch with CR LF line ends and a script without "#!" run.
struct StepCase {
  const char* what;
  std::function<void(Project&)> breaks;
  int status;
  std::string console;  // whole console, time lines left out
  int runs_kept;  // a search that stopped: runs whose rows stay; -1: every file as the case expects; -2: none changed
};

void check_steps(const char* program, const char* case_name, const std::vector<StepCase>& cases) {
  for (const StepCase& c : cases) {
    Project p(case_name);
    c.breaks(p);
    // The snapshot taken before the run serves the cases that must change nothing (-2).
    const std::map<std::string, std::string> before = p.files();
    std::string console;
    EXPECT_EQ(p.run(program, console), c.status) << c.what;
    // The shell's own line for a program it cannot find is left out.
    std::istringstream lines(console);
    std::string own;
    // Only the program's own lines are compared, each with a line break, so a last line without
    // one still matches.
    for (std::string line; std::getline(lines, line);)
      if (line.find(": not found") == std::string::npos) own += line + "\n";
    EXPECT_EQ(own, c.console) << c.what;
    // Recheck cases with runs_kept 0 get only the status and console checks.
    if (c.runs_kept == -2) {
      EXPECT_EQ(p.files(), before) << c.what;
    } else if (c.runs_kept < 0) {
      p.expect_case_files(case_name, c.what);
    } else if (c.runs_kept > 0 || std::string(program).rfind("flock_search", 0) == 0) {
      // The goal table and run log are those of a search stopped before the failed run.
      const std::string goal = "Marlo.OUT/Single_Obj/Single_Obj_goal.txt";
      const std::string run_log = "Marlo.OUT/Single_Obj/Single_Obj_cum_res.txt";
      // The goal table has four lines before its run rows and the run log has one, so each keeps
      // its header plus one row per kept run.
      EXPECT_EQ(p.read(goal), Project::expected_lines(case_name, goal, 4 + c.runs_kept)) << c.what;
      EXPECT_EQ(p.read(run_log), Project::expected_lines(case_name, run_log, 1 + c.runs_kept)) << c.what;
      EXPECT_FALSE(fs::exists(p.root / "Marlo.OUT/Single_Obj/Single_Obj_best_par.txt")) << c.what;
    }
  }
}

TEST(FailedSteps, StopTheSearch) {
  // The prefix runs what follows only when the counter's first number is 4; otherwise the test
  // succeeds and || skips the command.
  const std::string at4 = std::string("[ \"") + kRunOfCounter + "\" != 4 ] || ";
  const std::string stopped4 = runs(3) + "sim_no=4  iter=2  sim=1\n";
  // Status 127 is the shell's status for a command it cannot find; nine runs are three iterations
  // of three particles.
  check_steps("flock_search_one", "one_scripted_goals", {
      {"missing batch", [](Project& p) { p.remove("programbatch.bat"); }, 1,
       "Cannot run programbatch.bat: it is neither in the project folder nor on PATH\n", -2},

      {"missing swat", [](Project& p) { p.prepend("programbatch.bat", "./swat\n"); }, 1,
       "sim_no=1  iter=1  sim=1\nprogrambatch.bat failed (status 127) in run 1: runs stopped\n", 0},
      {"swat exits 1 in run 4",
       [&](Project& p) {
         // A swat script that exits 1 only in run 4; the batch calls it first.
         p.script("swat", "#!/bin/sh\n" + at4 + "exit 1\n");
         p.prepend("programbatch.bat", "./swat\n");
       },
       1, stopped4 + "programbatch.bat failed (status 1) in run 4: runs stopped\n", 3},
      {"batch killed in run 4", [&](Project& p) { p.prepend("programbatch.bat", at4 + "kill -9 $$\n"); }, 1,
       stopped4 + "programbatch.bat was killed by signal 9 in run 4: runs stopped\n", 3},
      {"scorer fails in run 4 after writing a goal",
       [&](Project& p) { p.write("flock_score_one", p.read("flock_score_one") + at4 + "exit 1\n"); }, 1,
       stopped4 + "running Marlo_goal_fn\nflock_score_one failed (status 1) in run 4: runs stopped\n", 3},
      {"batch with CR LF line ends",
       [](Project& p) {
         std::string text = p.read("programbatch.bat"), crlf;
         // Every LF becomes CR LF, so each line of the batch ends in a carriage return, and the
         // runs must still complete.
         for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
         p.write("programbatch.bat", crlf);
       },
       0, runs(9), -1},
      {"scorer without #!",
       [](Project& p) {
         const std::string text = p.read("flock_score_one");
         // Drops the first line, the #! line, leaving a script the runs still start.
         p.script("flock_score_one", text.substr(text.find('\n') + 1));
       },
       0, runs(9), -1},
      {"swat without #!",
       [](Project& p) {
         // A swat script of one command with no #! line, called first by the batch.
         p.script("swat", "true\n");
         p.prepend("programbatch.bat", "./swat\n");
       },
       0, runs(9), -1},
      {"settings and observations with a byte-order mark",
       [](Project& p) {
         // The three bytes of a UTF-8 byte-order mark start each input; the full nine runs show
         // the readers accept them.
         p.prepend("Marlo.IN/par_inf.txt", "\xEF\xBB\xBF");
         p.prepend("Marlo.IN/observed.txt", "\xEF\xBB\xBF");
       },
       0, runs(9), -1},
  });
}

TEST(FailedSteps, StopTheMultiObjectiveSearch) {
  Project p("many_combined_goal");
  // The scorer always ends with status 3, so the search stops in run 1 and the run log keeps only
  // its header.
  p.write("flock_score_many", p.read("flock_score_many") + "exit 3\n");
  std::string console;
  EXPECT_EQ(p.run("flock_search_many", console), 1);
  EXPECT_EQ(console,
            "sim_no=1  iter=1  sim=1\nrunning Marlo_goal_fn\nflock_score_many failed (status 3) in run 1: runs stopped\n");
  EXPECT_EQ(p.read("Marlo.OUT/Multi_Obj/Multi_Obj_cum_res.txt"), "iter  sim    no_sim     obj_fn\n");
}

TEST(FailedSteps, StopTheRecheck) {
  // Prepended and closed with "fi", this makes a command run only from the script's second call,
  // once ran_once exists; that call is for the recheck's second set, number 7.
  const char* second = "if [ -e ran_once ]; then ";
  check_steps("flock_recheck_one", "recheck_first_sets", {
      {"missing batch", [](Project& p) { p.remove("programbatch.bat"); }, 1,
       "Cannot run programbatch.bat: it is neither in the project folder nor on PATH\n", -2},
      {"missing swat", [](Project& p) { p.prepend("programbatch.bat", "./swat\n"); }, 1,
       "sim= 3\nprogrambatch.bat failed (status 127) in run 3: runs stopped\n", 0},
      {"swat exits 1 for the second set",
       [&](Project& p) {
         // The first call creates ran_once; the second call exits 1.
         p.script("swat", std::string("#!/bin/sh\n") + second + "exit 1; fi\ntouch ran_once\n");
         p.prepend("programbatch.bat", "./swat\n");
       },
       1, "sim= 3\nsim= 7\nprogrambatch.bat failed (status 1) in run 7: runs stopped\n", 0},
      {"batch killed for the second set",
       [&](Project& p) { p.prepend("programbatch.bat", std::string(second) + "kill -9 $$; fi\ntouch ran_once\n"); }, 1,
       "sim= 3\nsim= 7\nprogrambatch.bat was killed by signal 9 in run 7: runs stopped\n", 0},
      {"batch with CR LF line ends",
       [](Project& p) {
         std::string text = p.read("programbatch.bat"), crlf;
         // The same CR LF conversion, applied to the recheck's batch.
         for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
         p.write("programbatch.bat", crlf);
       },
       0, "sim= 3\nsim= 7\n", -1},
      {"swat without #!",
       [](Project& p) {
         p.script("swat", "true\n");
         p.prepend("programbatch.bat", "./swat\n");
       },
       0, "sim= 3\nsim= 7\n", -1},
  });
}

TEST(StepRunCounter, RefusesTheLargestNumber) {
  Project p("counter_steps");
  // The counter is written without a line break, and the refusal must leave it unchanged byte for
  // byte.
  p.write("Marlo.IN/trk.txt", " 2147483647");
  std::string console;
  EXPECT_EQ(p.run("step_run_counter", console), 1);
  EXPECT_EQ(console, "Marlo.IN/trk.txt: run number 2147483647 is the largest a counter can hold; it cannot be stepped\n");
  EXPECT_EQ(p.read("Marlo.IN/trk.txt"), " 2147483647");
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
  // With one number, only parameter 1 is seeded: run 4 keeps its moved second value, and run 7's
  // second column is not checked.
  const std::vector<Case> cases = {
      {"full", "  0.250000  99.500000\n", "0.250000    99.500000", "0.250000    99.500000"},
      {"one number of two", "  0.250000\n", "0.250000    -4.452751", "0.250000    "},
      {"absent", nullptr, "-0.002698    -4.452751", "-0.061249    -27.978111"},
  };
  for (const Case& c : cases) {
    Project p("one_scripted_goals");
    // Setting the line before the parameter count to 1 turns on seeding from pre_best.txt.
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
  // A zero or negative iteration count still runs one iteration of the three particles.
  for (const char* iterations : {"0", "-3"}) {
    Project p("one_scripted_goals");
    p.replace("Marlo.IN/par_inf.txt", "3      : iterations", iterations);
    std::string console;
    ASSERT_EQ(p.run("flock_search_one", console), 0) << iterations;
    EXPECT_EQ(console, runs(3));
    // The table echoes the count as given, not the one iteration that was run.
    EXPECT_EQ(p.line("Marlo.OUT/Single_Obj/Single_Obj_goal.txt", 2), std::string("no_sims= 3   no_iters= ") + iterations);
    EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_echain.txt"), "1  0.300000\n");
    // Objective 5 is NS, which is maximised, so run 2's 0.6 beats run 1's 0.3.
    EXPECT_EQ(p.read("Marlo.OUT/Single_Obj/Single_Obj_best_par.txt").substr(0, 71),
              "obj_fn= NS   best_sim_no= 2  best_iter_no= 1  best_goal_value= 0.600000");
  }
}

TEST(ObjectiveOutsideTheTypes, FirstRunStaysBestNothingBehavioural) {
  Project p("one_scripted_goals");
  // Type 12 is outside 1..11, so its name is "none" and no goal ever counts as better. Run 1
  // therefore stays best, and its goal repeats in each iteration's row.
  p.replace("Marlo.IN/observed.txt", "5     : objective type", "12    : objective type");
  std::string console;
  ASSERT_EQ(p.run("flock_search_one", console), 0);
  EXPECT_EQ(p.line("Marlo.OUT/Single_Obj/Single_Obj_best_par.txt", 1),
            "obj_fn= none   best_sim_no= 1  best_iter_no= 1  best_goal_value= 0.300000");
  // No run is behavioural either, so the count is 0 and no sets file exists.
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
    // Only the part from the dashes on is compared.
    const std::string tail = table.substr(table.find("---"));
    if (variant == 0) {
      EXPECT_EQ(tail,
                "---------------------------------------\navg:  " + [] {
                  // Eleven zero averages, followed by eleven zero weights printed to three
                  // decimals.
                  std::string zeros;
                  for (int c = 0; c < 11; ++c) zeros += "0.000000    ";
                  return zeros;
                }() + "\n1/avg:  " + [] {
                  std::string zeros;
                  for (int c = 0; c < 11; ++c) zeros += "0.000           ";
                  return zeros;
                }());
    } else {
      // Only run 2's row is in the table, so the averages equal its values, and no row numbered 3
      // is written.
      EXPECT_NE(table.find("\n2    0.000000    -2.000000    3.000000"), std::string::npos);
      EXPECT_EQ(table.find("\n3 "), std::string::npos);
      EXPECT_NE(tail.find("avg:  0.000000    -2.000000    3.000000    1.500000"), std::string::npos) << tail;
    }
  }
}

}  // namespace
