// The hourly programs on one small project (two subbasins, three series, 1999 and the leap
// year 2000): the whole console of a run, and each failure with what it leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../../base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

struct Project : TempFolder {
  // Each Project is a fresh copy of the given folder of hours_stacked_leap, on which swat has
  // already run; swat's console and exit status are ignored.
  Project() {
    copy_from(fs::path(EXTRACTION_CASES_DIR) / "hours_stacked_leap" / "given");
    std::string console;
    run("swat", console);
  }
  int run(const std::string& program, std::string& console) const {
    return run_program(std::string(EXTRACTION_BIN_DIR) + "/" + program, console);
  }
  // Fails the test, showing the searched text, when TempFolder::replace reports that it could not
  // make the change.
  void replace(const std::string& name, const std::string& from, const std::string& to) const {
    ASSERT_TRUE(TempFolder::replace(name, from, to)) << from;
  }
  std::string last_line(const std::string& name) const {
    std::string text = read(name);
    if (!text.empty()) text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  }
};

// One progress line per hour and series, the leap-year message once per leap year and series.
TEST(HourlyFamily, WholeConsole) {
  // The expected console is the file count line, then for each of the three series and each year
  // one line per hour of each day. 1999 gives 365 × 24 = 8760 lines and 2000 gives 366 × 24 =
  // 8784, so 52632 progress lines in all.
  Project project;
  std::string expected = "no_files 3\n";
  // The two numbers that open each progress line, one pair per series.
  const int series[3][2] = {{1, 1}, {1, 2}, {2, 1}};
  for (const auto& sk : series)
    for (int year : {1999, 2000}) {
      // The leap message has no line end, so the first hour of 2000 follows it on the same line.
      if (year == 2000) expected += "2000 is a leap year.";
      for (int day = 1; day <= (year == 2000 ? 366 : 365); ++day)
        for (int hour = 0; hour < 24; ++hour)
          expected += std::to_string(sk[0]) + " " + std::to_string(sk[1]) + "  " + std::to_string(day) + "\n";
    }
  std::string console;
  EXPECT_EQ(project.run("river_hours_stacked", console), 0);
  EXPECT_EQ(console, expected);
}

// One failure of an hourly program: how the project is broken, the end of its console, and the
// check of what it leaves. program is river_hours_stacked unless a case names another.
struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  std::string console_end;  // the console ends with this
  std::function<void(const Project&)> leaves;
  const char* program = "river_hours_stacked";
};

// Every input is read before a series file is created.
void untouched(const Project& p) {
  // None of these three series may exist after the failed run.
  for (const char* name : {"VOL_1", "FLOW_1", "LAST_2"})
    EXPECT_FALSE(p.exists(std::string("Orvan.OUT/") + name + ".txt")) << name;
}

TEST(HourlyFailures, MessagesAndWhatIsLeft) {
  // Taken by reference in the cases below, which all run within this test.
  const std::string observed = "Orvan.IN/observed_hrly_rch.txt";
  const std::vector<FailureCase> cases = {
      {"definition file missing", [](Project& p) { p.remove("river_hours_stacked.def"); },
       "Cannot open input file    river_hours_stacked.def\n", [](const Project& p) {
         EXPECT_FALSE(p.exists("Orvan.OUT/VOL_1.txt"));
       }},
      {"a series file that cannot be opened",
       [](Project& p) { fs::create_directory(p.root / "Orvan.OUT" / "FLOW_1.txt"); },
       "Cannot open  file Orvan.OUT/FLOW_1.txt to append!\n",
       [](const Project& p) {
         // VOL_1.txt, opened before the failing FLOW_1.txt, is left empty; LAST_2.txt is never
         // made.
         EXPECT_EQ(p.read("Orvan.OUT/VOL_1.txt"), "");
         EXPECT_FALSE(p.exists("Orvan.OUT/LAST_2.txt"));
       }},
      {"run counter missing", [](Project& p) { p.remove("Orvan.IN/trk.txt"); },
       "no_files 3\nCannot open  file Orvan.IN trk.txt file!", untouched},
      {"run counter missing, procedure named in the definition",
       [](Project& p) {
         // A copy of the definition with a procedure line on top runs as river_hours_named; with
         // the counter gone, its message names trk.txt with no folder before it.
         p.write("river_hours_named.def", "Orvan  | procedure\n" + p.read("river_hours_stacked.def"));
         p.remove("Orvan.IN/trk.txt");
       },
       "no_files 3\nCannot open  file  trk.txt file!", untouched, "river_hours_named"},
      {"observed hours missing", [&](Project& p) { p.remove(observed); },
       "no_files 3\nCannot open file  Orvan.IN/observed_hrly_rch.txt", untouched},
      {"observed hours of two series", [&](Project& p) { p.replace(observed, "3     : number", "2     : number"); },
       "no_files 3\nERROR!! no. variables in observed_hrly_rch.txt is 2  but in the river_hours_named.def it is 3\n",
       untouched},
      {"a series name that differs in letter case", [&](Project& p) { p.replace(observed, "FLOW_1\n", "flow_1\n"); },
       "no_files 3\nvariable names in observed_hrly_rch.txt flow_1 and river_hours_stacked.txt  FLOW_1  don't match\n",
       untouched},
      {"observed hours not ascending", [&](Project& p) { p.replace(observed, "4 h4 0.5\n5 h5", "5 h4 0.5\n4 h5"); },
       "no_files 3\nERROR!! the observed hours of FLOW_1 in Orvan.IN/observed_hrly_rch.txt are not ascending: 4 after "
       "5\n",
       untouched},
      {"an observed hour repeated", [&](Project& p) { p.replace(observed, "4 h4 0.5\n5 h5", "4 h4 0.5\n4 h5"); },
       "no_files 3\nERROR!! the observed hours of FLOW_1 in Orvan.IN/observed_hrly_rch.txt are not ascending: 4 after "
       "4\n",
       untouched},
      {"hourly file of the second subbasin missing", [](Project& p) { p.remove("hourly_2.rch"); },
       "no_files 3\nCannot open input file    hourly_2.rch\n", untouched},
      {"hourly file ending on the second day", [](Project& p) { p.cut("hourly_1.rch", 6 + 30); },
       "1 1  2\nERROR!! model table hourly_1.rch ends before line 37\n",
       untouched},  // the rows of the failed pass taken back
      {"a value that cannot be read", [](Project& p) { p.replace("hourly_1.rch", "0.28629E+04", "***********"); },
       "no_files 3\nERROR!! no value in model table hourly_1.rch at line 7\n", untouched},
  };
  for (const FailureCase& c : cases) {
    // A fresh Project per case: swat runs again each time, so a broken table never reaches the
    // next case.
    Project project;
    c.breaks(project);
    std::string console;
    EXPECT_EQ(project.run(c.program, console), 1) << c.what;
    // Only the end of the console is compared, since some failures come after thousands of
    // progress lines. The ASSERT keeps substr from a size_t underflow that would throw, at the
    // cost of ending the whole test at the first console that is too short.
    ASSERT_GE(console.size(), c.console_end.size()) << c.what << ": " << console;
    EXPECT_EQ(console.substr(console.size() - c.console_end.size()), c.console_end) << c.what;
    // Every case supplies leaves, so it is called without a null check.
    c.leaves(project);
  }
}

}  // namespace
