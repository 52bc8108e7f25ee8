// The family without observations: the rows read the stand-in model's tables column for
// token, and the failures of one small project end with their messages and leave what they
// should.
#include "extraction/every_family.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../../base/tests/test_files.h"
#include "standins/swat/tests/temp_project.h"

namespace fs = std::filesystem;

namespace {

using namespace extraction;

// Splits a line on white space as >> does, giving the reference tokens that each column's value is
// compared with.
std::vector<std::string> tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Every member reads column c as token c of its table's lines (the first column after the
// prefix for a column below K), daily, monthly and yearly lines alike.
TEST(EveryFamily, ColumnIsTokenOnTheStandInTables) {
  // Each case names a member, the table it reads, the token holding its first value column, and
  // how many unit lines of the first block are checked.
  struct Case {
    EveryProgram program;
    const char* table;
    int first_token;  // the first value column
    int units;        // lines of the first block (the average block after it is never read)
  };
  const Case cases[] = {
      {kRiverValuesEvery, "output.rch", 5, 12}, {kSiltValuesEvery, "output.sed", 5, 12},
      {kBasinValuesEvery, "output.sub", 5, 12}, {kPatchValuesEvery, "output.hru", 7, 24},
      {kSoilValuesEvery, "output.swr", 4, 24},  {kLakeValuesEvery, "output.rsv", 4, 2},
  };
  // The project is rebuilt and the model rerun for each print code from 0 to 2, so each case is
  // checked on the tables of all three codes.
  for (int print_code : {0, 1, 2}) {
    swat_test::TempProject project;
    project.control(1, 2000, print_code, 0);
    project.layout(12, 2, 2, 3, "output.rch\noutput.sed\noutput.sub\noutput.hru\noutput.swr\noutput.rsv\n");
    ASSERT_EQ(project.run(), "");
    for (const Case& c : cases) {
      const EveryMember& m = every_member(c.program);
      SCOPED_TRACE(std::string(m.program) + " print code " + std::to_string(print_code));
      std::istringstream table(project.read(c.table));
      std::string line;
      // The member's own header count is skipped, so the test follows the layout the member
      // expects.
      for (int i = 0; i < m.header_lines; ++i) std::getline(table, line);
      for (int n = 0; n < c.units && std::getline(table, line); ++n) {
        const std::vector<std::string> t = tokens(line);
        for (int column = 1; column <= static_cast<int>(t.size()); ++column) {
          // Columns below first_token expect the first value column; e.g. with first_token 5,
          // columns 1 to 5 all expect token 5.
          const int token = std::max(column, c.first_token);
          float value = -1.0f;
          // The skip handed over is column - K, so the small columns give a skip of zero or less.
          ASSERT_TRUE(every_line_value(line, m.prefix, column - m.K, value)) << line << " column " << column;
          EXPECT_EQ(value, std::strtof(t[token - 1].c_str(), nullptr)) << line << " column " << column;
        }
        float value = -1.0f;
        // One column past the line's last token must report no value.
        EXPECT_FALSE(every_line_value(line, m.prefix, static_cast<long>(t.size()) + 1 - m.K, value)) << line;
      }
    }
  }
}

// The integer that finds a point reads nothing: the sediment line and the reach line stop at
// the same place, and an integer of the prefix that finds no digits is not a missing value.
TEST(EveryFamily, IntegerFindingNoDigitsConsumesNothing) {
  const LinePrefix& prefix = every_member(kSiltValuesEvery).prefix;
  const std::string sediment = "REACH    1        1     1  0.3975E+02  0.1000E+01";
  const std::string reach = "REACH     1        1     1  0.3975E+02  0.1074E+01";
  // Both lines, spaced differently after REACH, leave the same remainder starting at the first
  // number's point, so the prefix ends just after that number's leading 0.
  EXPECT_EQ(sediment.substr(skip_prefix_as_scanf(sediment, prefix)), ".3975E+02  0.1000E+01");
  EXPECT_EQ(reach.substr(skip_prefix_as_scanf(reach, prefix)), ".3975E+02  0.1074E+01");
  // A line holding only the word lacks the prefix's integers, so no position is found.
  EXPECT_EQ(skip_prefix_as_scanf("REACH", prefix), kNoPosition);
}

// The test project: the reach case's inputs, its table made by the stand-in model.
struct Project : TempFolder {
  // Each project copies the case's inputs and runs the model once, so output.rch exists before any
  // case breaks something; that run's console text is ignored.
  Project() {
    copy_from(fs::path(EXTRACTION_CASES_DIR) / "every_reach_daily_leap" / "given");
    std::string console;
    run("swat", console);
  }
  // Runs a built program from EXTRACTION_BIN_DIR, returns its exit status and puts its console
  // text in `console`.
  int run(const std::string& program, std::string& console) const {
    return run_program(std::string(EXTRACTION_BIN_DIR) + "/" + program, console);
  }
  // Fails the test when the text to replace is absent, so a case cannot pass without breaking
  // anything.
  void replace(const std::string& name, const std::string& from, const std::string& to) const {
    ASSERT_TRUE(TempFolder::replace(name, from, to)) << from;
  }
  // Counts line breaks, so a last line without one is not counted.
  int lines(const std::string& name) const {
    const std::string text = read(name);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
};

const std::string kBand = "Orvan.OUT/river_band_unmeasured.def";
// The first lines of the band file, with its 5 series.
const std::string kLine1 = "Orvan       :name of optimization program Orvan or Marlo\n";
const std::string kLine2 = "5       :number of variables without observation to calculate 95PPU\n\n";

// The series files of the project untouched: only the one given, with its own block.
void untouched(const Project& p) {
  EXPECT_EQ(p.read("Orvan.OUT/FLOW_OUT_1.txt"), "   6 \n1  1.000000e+00\n");
  EXPECT_FALSE(p.exists("Orvan.OUT/FLOW_OUT_2.txt"));
  EXPECT_FALSE(p.exists("Orvan.OUT/SED_IN_3.txt"));
}

// One failure case: what it breaks, the exact console text, what it must leave, and the program
// run, river_values_every unless another is given.
struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  const char* console;
  std::function<void(const Project&)> leaves;
  const char* program = "river_values_every";
};

TEST(EveryFailures, MessagesAndWhatIsLeft) {
  const char* def = "river_values_every.def";
  const std::vector<FailureCase> cases = {
      {"log folder missing", [](Project& p) { p.remove("ECHO"); },
       "Cannot open output file ECHO/ECHO_river_values_every.txt\n", untouched},
      {"definition file missing", [&](Project& p) { p.remove(def); },
       "Cannot open input file    river_values_every.def\n",
       [](const Project& p) {
         EXPECT_EQ(p.read(kBand), "");
         untouched(p);
       }},
      {"run counter missing", [](Project& p) { p.remove("Orvan.IN/trk.txt"); }, "Cannot open file Orvan.IN/trk.txt\n",
       [](const Project& p) {
         // A missing counter is reported before the band file is made.
         EXPECT_FALSE(p.exists(kBand));
         untouched(p);
       }},
      {"run counter without a number", [](Project& p) { p.write("Orvan.IN/trk.txt", "run\n"); },
       "No run number in Orvan.IN/trk.txt\n", untouched},
      {"a series file that cannot be opened",
       [](Project& p) { fs::create_directory(p.root / "Orvan.OUT" / "FLOW_OUT_2.txt"); },
       "Cannot open  file Orvan.OUT/FLOW_OUT_2.txt to append!\n",
       [](const Project& p) {
         // Failing to open the second series file leaves FLOW_OUT_1 as it was, the band file
         // written through all five names, and no third file.
         EXPECT_EQ(p.read("Orvan.OUT/FLOW_OUT_1.txt"), "   6 \n1  1.000000e+00\n");
         EXPECT_EQ(p.read(kBand), kLine1 + kLine2 + "FLOW_OUT_1.txt\nFLOW_OUT_2.txt\nFLOW_OUT_3.txt\nSED_IN_1.txt\n"
                                  "SED_IN_3.txt\n");
         EXPECT_FALSE(p.exists("Orvan.OUT/FLOW_OUT_3.txt"));
       }},
      {"model table missing", [](Project& p) { p.remove("output.rch"); }, "Cannot open input file    output.rch\n",
       [](const Project& p) {
         // A missing model table is reported before the band file is made.
         EXPECT_FALSE(p.exists(kBand));
         untouched(p);
       }},
      {"model table ending inside step 101", [](Project& p) { p.cut("output.rch", 9 + 300 + 2); },
       "extracting varibale   1\nextracting varibale   2\nextracting varibale   3\n"
       "ERROR!! model table output.rch ends before line 312\n",
       [](const Project& p) {
         // the blocks of the failed pass taken back: the earlier block stays, no file is made
         EXPECT_EQ(p.read("Orvan.OUT/FLOW_OUT_1.txt"), "   6 \n1  1.000000e+00\n");
         // FLOW_OUT_2 held nothing before, so taking back its block leaves no file at all.
         EXPECT_FALSE(p.exists("Orvan.OUT/FLOW_OUT_2.txt"));
         EXPECT_FALSE(p.exists("Orvan.OUT/FLOW_OUT_3.txt"));
         EXPECT_EQ(p.read(kBand).find("time steps"), std::string::npos);
       }},
      {"a value that cannot be read", [](Project& p) { p.replace("output.rch", "  0.1060E+01", "  ***.*E+01"); },
       "extracting varibale   1\nextracting varibale   2\nextracting varibale   3\n"
       "ERROR!! no value in model table output.rch at line 10\n",
       [](const Project& p) { EXPECT_FALSE(p.exists("Orvan.OUT/FLOW_OUT_2.txt")); }},
      {"unit list not ascending", [&](Project& p) { p.replace(def, "\n1 3\n", "\n3 1\n"); },
       "ERROR!! the subbasin list of variable 2 is not ascending: 1 after 3\n", untouched},
      {"unit listed twice", [&](Project& p) { p.replace(def, "\n1 3\n", "\n3 3\n"); },
       "ERROR!! the subbasin list of variable 2 names subbasin 3 twice\n", untouched},
      {"unit outside the project", [&](Project& p) { p.replace(def, "\n1 3\n", "\n1 4\n"); },
       "ERROR!! the subbasin list of variable 2 names subbasin 4, outside 1 to 3\n", untouched},
      {"unit list short of a number", [&](Project& p) { p.replace(def, "\n1 3\n", "\n1 | one\n"); },
       "ERROR!! the subbasin list of variable 2 holds 1 numbers, not 2\n", untouched},
      {"column list short of a number", [&](Project& p) { p.replace(def, "7 6\n50 ", "7 6\n "); },
       "ERROR!! river_values_every.def holds 2 column numbers, not 3\n", untouched},
      {"time-step code 4", [&](Project& p) { p.replace(def, "\n1                 | daily", "\n4"); },
       "ERROR!! time_step in river_values_every.def is 4: 1 (daily), 2 (monthly) or 3 (yearly) expected\n",
       untouched},
      {"soil water at a monthly step",
       [](Project& p) {
         // A soil definition asking for a monthly step, with an empty table, must fail on the step
         // before any series or band file is made.
         p.write("soil_values_every.def",
                 "Orvan\noutput.swr\n1\n4\nSOL1\n3\n3\n\n1999\n2000\n2                 | monthly\n");
         p.write("output.swr", "");
       },
       "time_step has to be 1",
       [](const Project& p) {
         EXPECT_FALSE(p.exists("Orvan.OUT/SOL1_1.txt"));
         EXPECT_FALSE(p.exists("Orvan.OUT/soil_band_unmeasured.def"));
       },
       "soil_values_every"},
  };
  // Each case starts from a fresh project, so one case's damage never reaches the next.
  for (const FailureCase& c : cases) {
    Project project;
    c.breaks(project);
    std::string console;
    // Every failure must end with status 1 and exactly the expected console text.
    EXPECT_EQ(project.run(c.program, console), 1) << c.what;
    EXPECT_EQ(console, c.console) << c.what;
    c.leaves(project);
  }
}

// More series than files may be open at once: the table is read once per group of series,
// and the files are those of a single pass.
TEST(EveryFamily, SeriesBeyondTheOpenFileLimit) {
  // expected[0] comes from an unlimited run and expected[1] from a run with an open-file limit of
  // 64; the two must match byte for byte.
  std::string expected[2];
  for (int limited = 0; limited < 2; ++limited) {
    Project project;
    // A larger configuration is written and the model rerun before the definition is replaced.
    project.write("standin.cfg", "60\n1\n1\n2\noutput.rch\n");
    std::string console;
    project.run("swat", console);
    // Two variables give Q for units 1 to 60 and LAST for units 2 to 60, 119 series files in all.
    // That is more than the 32 that series_files_at_once allows under a limit of 64.
    project.write("river_values_every.def",
                  "Orvan\noutput.rch\n2\n7 51\nQ LAST\n60\n60\n\n59\n" + [] {
                    std::string list;
                    for (int u = 2; u <= 60; ++u) list += std::to_string(u) + " ";
                    return list;
                  }() + "\n1999\n1999\n1\n");
    const std::string program = std::string(EXTRACTION_BIN_DIR) + "/river_values_every";
    // The ulimit applies only to the shell that runs the program. Both runs send their console
    // output to console.out, which is shown when the status is not 0.
    const std::string command =
        limited ? "ulimit -n 64 && " + program + " > console.out 2>&1" : program + " > console.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << project.read("console.out");
    for (int u = 1; u <= 60; ++u) expected[limited] += project.read("Orvan.OUT/Q_" + std::to_string(u) + ".txt");
    for (int u = 2; u <= 60; ++u) expected[limited] += project.read("Orvan.OUT/LAST_" + std::to_string(u) + ".txt");
    expected[limited] += project.read(kBand) + project.read("ECHO/ECHO_river_values_every.txt");
  }
  EXPECT_EQ(expected[1], expected[0]);
  // A row for step 365 must exist, so the comparison cannot pass on two empty outputs.
  EXPECT_NE(expected[0].find("365  "), std::string::npos);
}

}  // namespace
