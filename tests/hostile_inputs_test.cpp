// Hostile values in hand-edited inputs: integers beyond int, counts beyond their file, year
// ranges whose step numbers would overflow. One table, each row over a small whole-program case.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// One refusal case: a fresh project copied from a case's given/ folder, one breakage applied to
// it, then a program run that must exit with status 1, print exactly `console`, and leave the
// `unchanged` files as they were.
struct HostileRow {
  const char* what;
  const char* project;  // whole-program case whose given/ folder is the project
  const char* program;
  std::function<void(TempFolder&)> breaks;
  const char* console;  // the whole console of the program
  // Read before and after the run; a file that is absent at either point is compared as empty
  // text.
  std::vector<const char*> unchanged;  // files that must be as they were
};

// Line `line` of `name` (from 1) becomes `text`.
std::function<void(TempFolder&)> line_becomes(const char* name, int line, std::string text) {
  // The name pointer, line number and text are captured by value, so the returned breakage can be
  // applied after this call returns.
  return [name, line, text](TempFolder& p) { p.set_lines(name, {{line, text}}); };
}

constexpr const char* kSilt = "extraction/tests/cases/sediment_yearly";
constexpr const char* kRunValues = "sampling/tests/cases/run_values_second_row";
constexpr const char* kLoop = "sampling/tests/cases/loop_three_runs";
constexpr const char* kScore = "scoring/tests/cases/plain_ns";

TEST(HostileInputs, RefusedWithTheirMessage) {
  const std::vector<HostileRow> rows = {
      {"last year 2147483647", kSilt, "silt_values_stacked",
       line_becomes("silt_values_stacked.def", 10, "2147483647   | last year"),
       "silt_values_stacked.def: years 2001 to 2147483647 are not possible\n",
       {"Orvan.OUT/SED_IN_1.txt"}},
      {"the last two years of int", kSilt, "silt_values_stacked",
       [](TempFolder& p) {
         // Both year lines are rewritten in the same project, first year first, so that one row
         // carries both edits.
         line_becomes("silt_values_stacked.def", 9, "2147483646   | first year")(p);
         line_becomes("silt_values_stacked.def", 10, "2147483647   | last year")(p);
         // a table that ends within the first year
         p.write("output.sed", "header\nREACH    1        1     1  0.3975E+02  0.1000E+01  0.2000E+01\n");
       },
       "variable # 1\nvariable # 2\nERROR!! model table output.sed ends before line 3\n", {}},
      {"variables 99999999", kSilt, "silt_values_stacked",
       line_becomes("silt_values_stacked.def", 2, "99999999   | number of variables"),
       "silt_values_stacked.def: number of variables 99999999 is not possible\n", {"Orvan.OUT/SED_IN_1.txt"}},
      {"variables 2147483648", kSilt, "silt_values_stacked",
       line_becomes("silt_values_stacked.def", 2, "2147483648   | number of variables"),
       "ERROR!! number 2147483648 in silt_values_stacked.def (line 2) is too large: integers lie within "
       "-2147483648 to 2147483647\n",
       {"Orvan.OUT/SED_IN_1.txt"}},
      {"parameters 99999999", kRunValues, "set_run_values",
       line_becomes("Orvan.IN/par_inf.txt", 1, "99999999  : number of parameters"),
       "working....\nOrvan.IN/par_inf.txt: number of parameters 99999999 is not possible\n", {"model.in"}},
      {"first run 2147483648", kLoop, "loop_model_runs", line_becomes("Orvan_Tovrin.def", 1, "2147483648   first run"),
       "ERROR!! number 2147483648 in Orvan_Tovrin.def (line 1) is too large: integers lie within "
       "-2147483648 to 2147483647\n",
       {"Orvan.IN/trk.txt"}},
      {"observed variables 99999999", kScore, "score_one_plain",
       [](TempFolder& p) {
         // The file's current text is read first so that only its leading count is swapped and the
         // rest stays as the case gave it.
         std::string model = p.read("Orvan.IN/observed.txt");
         // The text up to the first space or tab is replaced by the new count; for example "2
         // rest" becomes "99999999  rest".
         p.write("Orvan.IN/observed.txt", "99999999" + model.substr(model.find_first_of(" \t")));
       },
       "Orvan.IN/observed.txt: number of variables 99999999 is not possible\n", {}},
      {"empty series list", kScore, "score_one_plain", [](TempFolder& p) { p.write("Orvan.IN/var_file_name.txt", ""); },
       "Orvan.IN/var_file_name.txt: series name 1 of 2 is missing\n", {}},
  };
  // Each row gets its own TempFolder, so one row's breakage never reaches another row's project.
  for (const HostileRow& row : rows) {
    // Any failure inside this iteration is labelled with the row and the program it runs.
    SCOPED_TRACE(std::string(row.what) + ", " + row.program);
    TempFolder project;
    project.copy_from(fs::path(SOURCE_DIR) / row.project / "given");
    row.breaks(project);
    std::vector<std::string> before;
    // Taken after the breakage and before the run, so only what the program itself writes is
    // compared.
    for (const char* name : row.unchanged) before.push_back(fs::exists(project.root / name) ? project.read(name) : "");
    std::string console;
    // Status 1 is the refusal; 0 or any other status fails the row even when the console matches.
    EXPECT_EQ(project.run_program(std::string(BIN_DIR) + "/" + row.program, console), 1);
    EXPECT_EQ(console, row.console);
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(fs::exists(project.root / row.unchanged[i]) ? project.read(row.unchanged[i]) : "", before[i])
          << row.unchanged[i];
  }
}

}  // namespace
