// Inputs are checked before outputs: a project of a whole-program case after its programs ran
// once, one input broken, the program run again. Each refusal ends with status 1 and its
// message, and leaves every file outside ECHO/ as it was: no series file or band definition
// created, emptied or appended to.
#include <gtest/gtest.h>

#include <algorithm>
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

// The project of a case with the case's programs run once over it.
struct Project : TempFolder {
  explicit Project(const std::string& case_name) {
    const fs::path folder = fs::path(EXTRACTION_CASES_DIR) / case_name;
    copy_from(folder / "given");
    std::ifstream run_list(folder / "run");
    for (std::string line; std::getline(run_list, line);) {
      std::istringstream words(line.substr(0, line.find('#')));
      std::string program;
      if (!(words >> program)) continue;
      std::string console;
      EXPECT_EQ(run(program, console), 0) << case_name << ": " << program << "\n" << console;
    }
  }
  int run(const std::string& program, std::string& console) const {
    return run_program(std::string(EXTRACTION_BIN_DIR) + "/" + program, console);
  }
  // Every file of the project but the logs, with its content.
  std::map<std::string, std::string> files() const { return snapshot("", {"ECHO/"}); }
  void line(const std::string& name, int number, const std::string& text) const { set_lines(name, {{number, text}}); }
  void keep_lines(const std::string& name, int count) const { cut(name, count); }
};

struct CheckCase {
  const char* what;
  const char* case_name;
  const char* program;
  std::function<void(Project&)> breaks;
  std::string console_end;  // the console ends with this
};

const std::string kControl = std::string("SW\x01\x02\x1b[2J_1.txt");

// For each case a fresh project is built and its programs run once, then the break is applied and
// only after that is the snapshot taken. The comparison therefore covers the refused rerun alone,
// not the break itself.
TEST(InputChecks, RefusedBeforeAnyOutputIsTouched) {
  // Each helper returns a breaking step that captures the file name by value. The step outlives
  // the helper call because cases keeps it in a std::function.
  auto empty = [](const char* name) { return [=](Project& p) { p.write(name, ""); }; };
  // The content is only newlines and spaces, so the "is empty" messages expected below require a
  // reader to treat whitespace-only input as empty too.
  auto blank = [](const char* name) { return [=](Project& p) { p.write(name, "\n  \n\n"); }; };
  // The line counts passed below are 5 for output.mgt, 9 for output.rch and 6 for hourly_2.rch, so
  // each table is left with its header and no data rows.
  auto headers_only = [](const char* name, int lines) { return [=](Project& p) { p.keep_lines(name, lines); }; };
  auto missing = [](const char* name) { return [=](Project& p) { p.remove(name); }; };
  // Only the tail of the console is matched, so whatever a program prints first is free. For
  // example, "no_files 3\n" shows the hourly programs report their file count before refusing. The
  // missing-file endings have no trailing newline.
  const std::vector<CheckCase> cases = {
      // Inputs that hold nothing the program needs.
      {"empty management output", "grain_stacked_years", "grain_both_stacked", empty("output.mgt"),
       "ERROR!! model table output.mgt holds no data\n"},
      {"management output of its header only", "grain_stacked_years", "grain_final_stacked",
       headers_only("output.mgt", 5), "ERROR!! model table output.mgt holds no data\n"},
      {"empty management output", "grain_both_bare_years", "grain_both_bare", empty("output.mgt"),
       "ERROR!! model table output.mgt holds no data\n"},
      {"empty management output", "grain_every_years", "grain_final_every", empty("output.mgt"),
       "ERROR!! model table output.mgt holds no data\n"},
      {"empty definition", "grain_stacked_years", "grain_final_stacked", empty("grain_final_stacked.def"),
       "ERROR!! grain_final_stacked.def is empty\n"},
      {"empty definition", "grain_every_years", "grain_both_every", blank("grain_both_every.def"),
       "ERROR!! grain_both_every.def is empty\n"},
      {"empty subbasin table", "subbasin_monthly", "basin_values_latest", empty("output.sub"),
       "ERROR!! model table output.sub holds no data\n"},
      {"reach table of its header only", "reach_latest_century", "river_values_latest",
       headers_only("output.rch", 9), "ERROR!! model table output.rch holds no data\n"},
      {"observed steps of blank lines", "subbasin_monthly", "basin_values_stacked", blank("Orvan.IN/observed_sub.txt"),
       "ERROR!! Orvan.IN/observed_sub.txt is empty\n"},
      {"empty observed steps", "soil_daily_leap", "soil_values_latest", empty("Marlo.IN/observed_swr.txt"),
       "ERROR!! Marlo.IN/observed_swr.txt is empty\n"},
      {"empty observed years", "grain_both_bare_years", "grain_both_bare", empty("Marlo.IN/observed_mgt_subavg_HHK.txt"),
       "ERROR!! Marlo.IN/observed_mgt_subavg_HHK.txt is empty\n"},
      {"empty observed hours", "hours_named_marlo", "river_hours_named", blank("Marlo.IN/observed_hrly_rch.txt"),
       "ERROR!! Marlo.IN/observed_hrly_rch.txt is empty\n"},
      {"empty definition", "soil_daily_leap", "soil_values_stacked", empty("soil_values_stacked.def"),
       "ERROR!! soil_values_stacked.def is empty\n"},
      {"empty definition", "hru_daily_leap", "patch_values_latest", empty("patch_values_latest.def"),
       "ERROR!! patch_values_latest.def is empty\n"},
      {"reach table of its header only", "every_reach_daily_leap", "river_values_every",
       headers_only("output.rch", 9), "ERROR!! model table output.rch holds no data\n"},
      {"empty definition", "every_reach_daily_leap", "river_values_every", empty("river_values_every.def"),
       "ERROR!! river_values_every.def is empty\n"},
      {"empty definition", "hours_every_leap", "river_hours_every", empty("river_hours_every.def"),
       "ERROR!! river_hours_every.def is empty\n"},
      {"hourly file of its header only", "hours_stacked_leap", "river_hours_stacked",
       headers_only("hourly_2.rch", 6), "no_files 3\nERROR!! model table hourly_2.rch holds no data\n"},
      {"empty hourly file", "hours_named_marlo", "river_hours_named", empty("hourly_1.rch"),
       "ERROR!! model table hourly_1.rch holds no data\n"},
      // Series names that name no sound file.
      {"a control byte in a series name", "subbasin_monthly", "basin_values_latest",
       [](Project& p) { p.line("Marlo.IN/var_file_sub.txt", 2, kControl); },
       "ERROR!! Marlo.IN/var_file_sub.txt line 2: the series name holds a control byte\n"},
      {"a control byte in the second series name", "subbasin_monthly", "basin_values_stacked",
       [](Project& p) { p.line("Orvan.IN/var_file_sub.txt", 2, kControl); },
       "ERROR!! Orvan.IN/var_file_sub.txt line 2: the series name holds a control byte\n"},
      {"an escape in a series name", "soil_daily_leap", "soil_values_stacked",
       [](Project& p) { p.line("Orvan.IN/var_file_swr.txt", 1, "\x1b[2JSOL1_1.txt"); },
       "ERROR!! Orvan.IN/var_file_swr.txt line 1: the series name holds a control byte\n"},
      {"a delete byte in a series name", "hru_daily_leap", "patch_values_stacked",
       [](Project& p) { p.line("Orvan.IN/var_file_hru.txt", 3, "AREA\x7f_3.txt"); },
       "ERROR!! Orvan.IN/var_file_hru.txt line 3: the series name holds a control byte\n"},
      {"a series name of 256 characters", "reach_latest_century", "river_values_latest",
       [](Project& p) { p.line("Marlo.IN/var_file_rch.txt", 3, std::string(256, 'q')); },
       "ERROR!! Marlo.IN/var_file_rch.txt line 3: the series name is longer than a path allows\n"},
      {"a series path beyond PATH_MAX", "subbasin_monthly", "basin_values_latest",
       [](Project& p) {
         // Twenty directory names of 250 characters, each with its slash, make 20 * 251 = 5020
         // characters, plus 12 for "PRECIP_2.txt" gives 5032. Every single name stays short, so
         // only the whole-path length can trigger the refusal, unlike the 256-character case
         // above.
         std::string name;
         for (int i = 0; i < 20; ++i) name += std::string(250, 'd') + "/";
         p.line("Marlo.IN/var_file_sub.txt", 1, name + "PRECIP_2.txt");
       },
       "ERROR!! Marlo.IN/var_file_sub.txt line 1: the series name is longer than a path allows\n"},
      {"a control byte in a variable name", "every_reach_daily_leap", "river_values_every",
       [](Project& p) { p.line("river_values_every.def", 6, "FLOW_OUT SED\x01IN LOAD46   | names"); },
       "ERROR!! river_values_every.def line 6: the series name holds a control byte\n"},
      {"a control byte in a series name", "hours_stacked_leap", "river_hours_stacked",
       [](Project& p) { p.line("river_hours_stacked.def", 9, "LAST\x02_2"); },
       "ERROR!! river_hours_stacked.def line 9: the series name holds a control byte\n"},
      {"a control byte in a crop name", "grain_stacked_years", "grain_both_stacked",
       [](Project& p) { p.line("grain_both_stacked.def", 4, "CORN  SO\x1b""YB"); },
       "ERROR!! grain_both_stacked.def line 4: the series name holds a control byte\n"},
      // Inputs opened before the series files.
      {"observed steps missing", "subbasin_monthly", "basin_values_latest", missing("Marlo.IN/observed_sub.txt"),
       "Cannot open file  Marlo.IN/observed_sub.txt"},
      {"observed steps missing", "reach_latest_century", "river_values_latest", missing("Marlo.IN/observed_rch.txt"),
       "Cannot open file  Marlo.IN/observed_rch.txt"},
      {"model table missing", "soil_daily_leap", "soil_values_latest", missing("output.swr"),
       "Cannot open input file    output.swr\n"},
      {"run counter missing, a series not made yet", "hru_daily_leap", "patch_values_stacked",
       [](Project& p) {
         // The first series is pointed at a name no earlier run produced, then trk.txt is removed.
         // The refusal must therefore come from opening the run counter before any new series file
         // is created, which the snapshot check then confirms.
         p.line("Orvan.IN/var_file_hru.txt", 1, "NEW_1.txt");
         p.remove("Orvan.IN/trk.txt");
       },
       "Cannot open  file trk.txt file!"},
      {"observed years missing", "grain_stacked_years", "grain_both_stacked",
       missing("Orvan.IN/observed_mgt_subavg_HHK.txt"), "Cannot open file  Orvan.IN/observed_mgt_subavg_HHK.txt"},
      {"model table missing", "every_reach_daily_leap", "river_values_every", missing("output.rch"),
       "Cannot open input file    output.rch\n"},
      {"hourly file of the second subbasin missing", "hours_stacked_leap", "river_hours_stacked",
       missing("hourly_2.rch"), "no_files 3\nCannot open input file    hourly_2.rch\n"},
  };
  // Several cases share a `what`, so the trace also names the program and the case folder.
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.program + " (" + c.case_name + ")");
    // A new Project per case keeps one case's broken input from reaching the next.
    Project project(c.case_name);
    c.breaks(project);
    const std::map<std::string, std::string> before = project.files();
    std::string console;
    EXPECT_EQ(project.run(c.program, console), 1);
    // The min keeps substr within range when the console is shorter than the expected ending. For
    // example, a console "abc" against a 10-character ending takes a tail of 3, compares "abc"
    // with the full ending, and fails as it should.
    const size_t tail = std::min(console.size(), c.console_end.size());
    // On a mismatch, at most the first 2000 characters of the console are shown.
    EXPECT_EQ(console.substr(console.size() - tail), c.console_end) << console.substr(0, 2000);
    // Map equality compares both names and contents, so a created, removed, emptied or appended
    // file outside ECHO/ all make it fail.
    EXPECT_TRUE(project.files() == before) << "a file outside ECHO/ was created or changed";
  }
}

// The bounds of a series name: bytes from 0x80 up are names' own (UTF-8), and a file name of
// 255 bytes is one a path allows.
TEST(InputChecks, NamesWithinTheBoundsAreKept) {
  Project project("subbasin_monthly");
  // 251 + 4 = 255 bytes is the longest file name accepted; the refused case above uses 256.
  const std::string longest = std::string(251, 'n') + ".txt";
  // The new name carries bytes from 0x80 up, which must not be taken as control bytes.
  project.line("Marlo.IN/var_file_sub.txt", 1, "Pr\xc3\xa9" "cip_2.txt");
  project.line("Marlo.IN/var_file_sub.txt", 3, longest);
  std::string console;
  // ASSERT stops the test here if the run is refused, so the reads below never compare missing
  // files.
  ASSERT_EQ(project.run("basin_values_latest", console), 0) << console;
  // The rerun writes the series under its new name, while PRECIP_2.txt is left from the baseline
  // run. Equal contents show that the rename changed only the file name.
  EXPECT_EQ(project.read("Marlo.OUT/Pr\xc3\xa9" "cip_2.txt"), project.read("Marlo.OUT/PRECIP_2.txt"));
  EXPECT_EQ(project.read("Marlo.OUT/" + longest), project.read("Marlo.OUT/SW_3.txt"));
}

}  // namespace
