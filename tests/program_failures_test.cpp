// Every program family on a full device and with a count beyond its file: one table of
// broken inputs, each over a small project folder of a whole-program case.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

struct FailureRow {
  const char* what;
  const char* project;                 // whole-program case whose given/ folder is the project
  std::vector<const char*> first;      // programs run before, to make their outputs
  const char* program;
  std::function<void(TempFolder&)> breaks;
  const char* console;                 // the whole console of the program
};

// The output `name` goes to the full device.
std::function<void(TempFolder&)> on_full_device(const char* name) {
  return [name](TempFolder& p) {
    p.remove(name);
    fs::create_symlink("/dev/full", p.root / name);
  };
}

// The first value of line `line` of `name` becomes 2000000000.
std::function<void(TempFolder&)> huge_count(const char* name, int line) {
  return [name, line](TempFolder& p) {
    std::string text = p.read(name);
    size_t start = 0;
    for (int l = 1; l < line; ++l) start = text.find('\n', start) + 1;
    const size_t value = text.find_first_not_of(" \t", start);
    text.replace(value, text.find_first_of(" \t\r\n", value) - value, "2000000000");
    p.write(name, text);
  };
}

// Runs every row: the program must end with status 1 and exactly the console of its row.
void run_rows(const std::vector<FailureRow>& rows, const std::string& shell_prefix) {
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(std::string(row.what) + ", " + row.program);
    TempFolder project;
    project.copy_from(fs::path(SOURCE_DIR) / row.project / "given");
    std::string console;
    for (const char* program : row.first)
      ASSERT_EQ(project.run_program(std::string(BIN_DIR) + "/" + program, console), 0) << console;
    row.breaks(project);
    EXPECT_EQ(project.run_program(std::string(BIN_DIR) + "/" + row.program, console, shell_prefix), 1);
    EXPECT_EQ(console, row.console);
  }
}

// A series file, a goal table or a log on a full device is reported and the program fails.
TEST(ProgramFailures, OutputOnAFullDevice) {
  run_rows({
      {.what = "daily series file, Orvan form", .project = "extraction/tests/cases/sediment_yearly",
       .first = {"swat"}, .program = "silt_values_stacked",
       .breaks = on_full_device("Orvan.OUT/SED_IN_1.txt"),
       .console = "variable # 1\nvariable # 2\nCannot write output file Orvan.OUT/SED_IN_1.txt\n"},
      {.what = "daily series file, Marlo form", .project = "extraction/tests/cases/sediment_yearly",
       .first = {"swat"}, .program = "silt_values_latest",
       .breaks = on_full_device("Marlo.OUT/SED_IN_1.txt"),
       .console = "variable # 1\nvariable # 2\nCannot write output file Marlo.OUT/SED_IN_1.txt\n"},
      {.what = "daily extraction log", .project = "extraction/tests/cases/sediment_yearly", .first = {"swat"},
       .program = "silt_values_stacked",
       .breaks = on_full_device("ECHO/ECHO_extract_sed.txt"),
       .console = "variable # 1\nvariable # 2\nCannot write output file ECHO/ECHO_extract_sed.txt\n"},
      {.what = "parameter sets", .project = "sampling/tests/cases/draw_basic", .first = {},
       .program = "stratified_draw",
       .breaks = on_full_device("Orvan.IN/par_val.txt"),
       .console = "Cannot write output file Orvan.IN/par_val.txt\n"},
      {.what = "sampling log", .project = "sampling/tests/cases/draw_basic", .first = {},
       .program = "stratified_draw",
       .breaks = on_full_device("ECHO/ECHO_LH_sample.txt"),
       .console = "Cannot write output file ECHO/ECHO_LH_sample.txt\n"},
      {.what = "run input", .project = "sampling/tests/cases/run_values_second_row", .first = {},
       .program = "set_run_values", .breaks = on_full_device("model.in"),
       .console = "working....\nCannot write output file model.in\n"},
      {.what = "run input log", .project = "sampling/tests/cases/run_values_second_row", .first = {},
       .program = "set_run_values",
       .breaks = on_full_device("ECHO/ECHO_make_par.txt"),
       .console = "working....\nCannot write output file ECHO/ECHO_make_par.txt\n"},
      {.what = "goal table", .project = "scoring/tests/cases/plain_ns", .first = {}, .program = "score_one_plain",
       .breaks = on_full_device("Orvan.OUT/single_obj/single_obj_goal.txt"),
       .console = "Cannot write output file Orvan.OUT/single_obj/single_obj_goal.txt\n"},
      {.what = "scoring log", .project = "scoring/tests/cases/plain_ns", .first = {}, .program = "score_one_plain",
       .breaks = on_full_device("ECHO/ECHO_score_one_plain.txt"),
       .console = "Cannot write output file ECHO/ECHO_score_one_plain.txt\n"},
  }, "");
}

// A count beyond the items its file holds is refused at the file's end, before anything is sized.
TEST(ProgramFailures, CountBeyondTheFile) {
  run_rows({
      {.what = "daily extraction, variables", .project = "extraction/tests/cases/sediment_yearly", .first = {},
       .program = "silt_values_stacked",
       .breaks = huge_count("silt_values_stacked.def", 2), .console = "silt_values_stacked.def: number of variables 2000000000 is not possible\n"},
      {.what = "run input, parameters", .project = "sampling/tests/cases/run_values_second_row", .first = {},
       .program = "set_run_values",
       .breaks = huge_count("Orvan.IN/par_inf.txt", 1),
       .console = "working....\nOrvan.IN/par_inf.txt: number of parameters 2000000000 is not possible\n"},
      {.what = "scoring, observed variables", .project = "scoring/tests/cases/plain_ns", .first = {},
       .program = "score_one_plain",
       .breaks = huge_count("Orvan.IN/observed.txt", 1), .console = "Orvan.IN/observed.txt: number of variables 2000000000 is not possible\n"},
  }, "");
}

}  // namespace
