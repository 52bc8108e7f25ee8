// Hostile counts and years in the definition files of the every-step, crop-yield and hourly
// programs: each row breaks one whole-program case and runs the real program, which must end
// at once with its message, leaving the series files as they were.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/tests/test_files.h"
#include "extraction/time_steps.h"

namespace fs = std::filesystem;

namespace {

struct HostileRow {
  const char* what;
  const char* project;  // case under extraction/tests/cases whose given/ folder is the project
  bool model_first;     // the stand-in model writes the tables before the definition is broken
  const char* program;
  std::function<void(TempFolder&)> breaks;
  int status;
  const char* console;                 // the whole console of the program
  std::vector<const char*> unchanged;  // files that must be as they were
};

// Lines (from 1) of `name` become the texts given.
std::function<void(TempFolder&)> lines_become(const char* name, std::vector<std::pair<int, std::string>> edits) {
  return [name, edits](TempFolder& p) { p.set_lines(name, edits); };
}

// `name` keeps its first `bytes` characters: a file cut inside a line.
std::function<void(TempFolder&)> cut_at(const char* name, size_t bytes) {
  return [name, bytes](TempFolder& p) { p.write(name, p.read(name).substr(0, bytes)); };
}

constexpr const char* kEveryReach = "every_reach_daily_leap";
constexpr const char* kEveryHru = "every_hru_daily_leap";
constexpr const char* kGrain = "grain_stacked_years";
constexpr const char* kGrainEvery = "grain_every_years";
constexpr const char* kHours = "hours_stacked_leap";
constexpr const char* kHoursEvery = "hours_every_leap";
constexpr const char* kReachDef = "river_values_every.def";
constexpr const char* kGrainDef = "grain_both_stacked.def";
constexpr const char* kHoursDef = "river_hours_stacked.def";

TEST(HostileCounts, EndAtOnceWithTheirMessage) {
  const std::vector<HostileRow> rows = {
      // Every step: a variable of all units makes U series that nothing in the file bounds.
      {"all of 99999999 subbasins", kEveryReach, true, "river_values_every",
       lines_become(kReachDef, {{7, "99999999 | subbasins"}, {8, "99999999 | all"}}), 1,
       "river_values_every.def: number of subbasins 99999999 is not possible\n", {"Orvan.OUT/FLOW_OUT_1.txt"}},
      {"all of 99999999 HRUs", kEveryHru, true, "patch_values_every",
       lines_become("patch_values_every.def", {{7, "99999999 | HRUs"}, {10, "99999999 | all"}}), 1,
       "patch_values_every.def: number of HRUs 99999999 is not possible\n", {}},
      {"two counts whose sum passes int", kEveryReach, true, "river_values_every",
       lines_become(kReachDef, {{8, "2000000000 |"}, {10, "2000000000 |"}}), 1,
       "ERROR!! the subbasin list of variable 1 holds 3 numbers, not 2000000000\n", {"Orvan.OUT/FLOW_OUT_1.txt"}},
      {"every step, last year 2147483647", kEveryReach, true, "river_values_every",
       lines_become(kReachDef, {{15, "2147483647 | last year"}}), 1,
       "river_values_every.def: years 1999 to 2147483647 are not possible\n", {"Orvan.OUT/FLOW_OUT_1.txt"}},
      {"every step, first year -2147483648", kEveryReach, true, "river_values_every",
       lines_become(kReachDef, {{14, "-2147483648 | first year"}}), 1,
       "river_values_every.def: years -2147483648 to 2000 are not possible\n", {"Orvan.OUT/FLOW_OUT_1.txt"}},
      {"every step, the last year of int alone", kEveryReach, true, "river_values_every",
       lines_become(kReachDef, {{14, "2147483647 |"}, {15, "2147483647 |"}}), 0,
       "extracting varibale   1\nextracting varibale   2\nextracting varibale   3\n", {}},
      // Crop yields: the names follow in the file; subbasins and years size the sum tables.
      {"crops 99999999", kGrain, false, "grain_both_stacked", lines_become(kGrainDef, {{3, "99999999 : crops"}}), 1,
       "grain_both_stacked.def: number of crops 99999999 is not possible\n", {"Orvan.OUT/HHK_CORN_1.txt"}},
      {"definition cut inside the crop names", kGrain, false, "grain_both_stacked", cut_at(kGrainDef, 100), 1,
       "grain_both_stacked.def: number of crops 4 is not possible\n", {"Orvan.OUT/HHK_CORN_1.txt"}},
      {"subbasins 99999999", kGrain, false, "grain_both_stacked",
       lines_become(kGrainDef, {{6, "99999999 : subbasins"}}), 1,
       "grain_both_stacked.def: number of subbasins 99999999 is not possible\n", {"Orvan.OUT/HHK_CORN_1.txt"}},
      {"subbasins beyond the program's", kGrainEvery, false, "grain_both_every",
       lines_become("grain_both_every.def", {{6, "1001 : subbasins"}}), 1,
       "grain_both_every.def: number of subbasins 1001 is not possible\n", {"Orvan.OUT/NO_HHK_SOYB_1.txt"}},
      {"crop yields, last year 2147483647", kGrain, false, "grain_both_stacked",
       lines_become(kGrainDef, {{17, "2147483647 : last year"}}), 1,
       "grain_both_stacked.def: years 2001 to 2147483647 are not possible for 4 crops in 3 subbasins\n",
       {"Orvan.OUT/HHK_CORN_1.txt"}},
      {"crop yields, years beyond int", kGrain, false, "grain_both_stacked",
       lines_become(kGrainDef, {{16, "-2147483648 :"}, {17, "2147483647 :"}}), 1,
       "grain_both_stacked.def: years -2147483648 to 2147483647 are not possible\n", {"Orvan.OUT/HHK_CORN_1.txt"}},
      {"crop yields, the last year of int alone", kGrainEvery, false, "grain_both_every",
       lines_become("grain_both_every.def", {{16, "2147483647 :"}, {17, "2147483647 :"}}), 0, "", {}},
      // Hourly: the lists follow in the file; hour numbers are ints.
      {"hourly subbasins 99999999", kHours, true, "river_hours_stacked",
       lines_become(kHoursDef, {{1, "99999999 | subbasins"}}), 1,
       "ERROR!! river_hours_stacked.def line 2: a subbasin number expected\n", {}},
      {"hourly, last year 2147483647", kHours, true, "river_hours_stacked",
       lines_become(kHoursDef, {{11, "2147483647 | last year"}}), 1,
       "river_hours_stacked.def: years 1999 to 2147483647 are not possible\n", {}},
      {"hourly, hours beyond int", kHours, true, "river_hours_stacked",
       lines_become(kHoursDef, {{11, "300000 | last year"}}), 1,
       "river_hours_stacked.def: years 1999 to 300000 are not possible\n", {}},
      {"every hour, last year 2147483647", kHoursEvery, true, "river_hours_every",
       lines_become("river_hours_every.def", {{8, "2147483647 | last year"}}), 1,
       "river_hours_every.def: years 2000 to 2147483647 are not possible\n", {"Orvan.OUT/TEMP_2.txt"}},
  };
  for (const HostileRow& row : rows) {
    SCOPED_TRACE(std::string(row.what) + ", " + row.program);
    TempFolder project;
    project.copy_from(fs::path(EXTRACTION_CASES_DIR) / row.project / "given");
    std::string console;
    if (row.model_first) {
      ASSERT_EQ(project.run_program(std::string(EXTRACTION_BIN_DIR) + "/swat", console), 0);
    }
    row.breaks(project);
    std::vector<std::string> before;
    for (const char* name : row.unchanged) before.push_back(project.exists(name) ? project.read(name) : "");
    EXPECT_EQ(project.run_program(std::string(EXTRACTION_BIN_DIR) + "/" + row.program, console), row.status);
    EXPECT_EQ(console, row.console);
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(project.exists(row.unchanged[i]) ? project.read(row.unchanged[i]) : "", before[i]) << row.unchanged[i];
  }
}

// Year loops over the ends of int neither wrap nor stop early.
TEST(HostileCounts, StepsOverTheEndsOfInt) {
  using namespace extraction;
  EXPECT_EQ(steps_over_years(kDaily, INT_MAX - 1, INT_MAX), 2 * 365);
  EXPECT_EQ(steps_over_years(kYearly, INT_MIN, INT_MIN + 1), 2);
  EXPECT_EQ(steps_over_years(kMonthly, INT_MAX, INT_MAX), 12);
  EXPECT_EQ(step_number(kYearly, INT_MIN, INT_MIN, 1), 1);
  EXPECT_EQ(step_number(kDaily, INT_MAX - 1, INT_MAX, 1), 366);
}

}  // namespace
