// The sampling programs on small project folders: console text, exit status and the files left
// behind when a run step fails or an input does not read as it must.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// The project of the run_values_second_row case: two parameters, the counter at 2.
struct Project : TempFolder {
  Project() {
    fs::copy(fs::path(SAMPLING_CASES_DIR) / "run_values_second_row" / "given", root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().filename() == ".keep") fs::remove(entry.path());
    write("model.in", "earlier run\n");
  }
  int run(const std::string& program, std::string& console) const {
    // No address-space limit: counts beyond their file are refused before anything is sized.
    std::string command = std::string(SAMPLING_BIN_DIR) + "/" + program +
                          " > console.out 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    console = read("console.out");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST(SamplingFailures, ParameterCountBeyondTheFile) {
  // Refused at the end of the file, before par_name grows to the count.
  Project p;
  p.write("Orvan.IN/par_inf.txt", "2000000000  : parameters\n3  : simulations\n");
  std::string console;
  EXPECT_EQ(p.run("set_run_values", console), 1);
  EXPECT_EQ(console, "working....\nOrvan.IN/par_inf.txt: number of parameters 2000000000 is not possible\n");
  EXPECT_EQ(p.read("model.in"), "earlier run\n");
}

// A project from a case's given/ folder. The programs run with only the system's programs on
// PATH (no stand-in model or editor), so a name the project folder lacks is not found.
struct CaseProject : TempFolder {
  explicit CaseProject(const std::string& name) {
    copy_from(fs::path(SAMPLING_CASES_DIR) / name / "given");
    fs::create_directory(root / "tools");
    for (const char* program : {"stratified_draw", "set_run_values", "loop_model_runs", "score_one_plain"})
      fs::create_symlink(fs::path(SAMPLING_BIN_DIR) / program, root / "tools" / program);
  }
  // Runs the programs in order up to the first that fails; its status (0 when none failed).
  int run(const std::vector<std::string>& programs, std::string& console) const {
    console.clear();
    for (const std::string& program : programs) {
      std::string out;
      const int status = run_program(program, out, "PATH='" + path("tools") + "':/usr/bin:/bin;");
      console += out;
      if (status != 0) return status;
    }
    return 0;
  }
  // Every file under `folder` with its content.
  std::map<std::string, std::string> files(const std::string& folder) const {
    std::map<std::string, std::string> found;
    if (!fs::exists(root / folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file()) found[fs::relative(entry.path(), root).string()] = read(fs::relative(entry.path(), root).string());
    return found;
  }
  // A line put after the first line of a script (its "#!" line).
  void insert_line(const std::string& script, const std::string& line) const {
    const std::string text = read(script);
    const size_t eol = text.find('\n') + 1;
    write(script, text.substr(0, eol) + line + "\n" + text.substr(eol));
  }
};

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The start of a script line that acts in run 2 only.
const std::string kInRun2 = "[ \"$(tr -d ' \\n' < Orvan.IN/trk.txt)\" = 2 ] && ";

struct StepRow {
  const char* what;
  std::function<void(CaseProject&)> breaks;
  const char* console_end;  // the console's last line
  int status;               // 0: all runs made, as without the change
};

TEST(RunLoop, AFailedStepStopsTheRunsWithTheFilesOfTheRunsBefore) {
  // The series of a loop that stopped after run 1, and of all three runs.
  std::map<std::string, std::string> after_run_1, after_all;
  {
    CaseProject reference("loop_series_runs");
    reference.write("Orvan_Tovrin.def", "1   first run\n1   last run\n");
    std::string console;
    ASSERT_EQ(reference.run({"loop_model_runs"}, console), 0) << console;
    after_run_1 = reference.files("Orvan.OUT");
  }
  {
    CaseProject reference("loop_series_runs");
    std::string console;
    ASSERT_EQ(reference.run({"loop_model_runs"}, console), 0) << console;
    after_all = reference.files("Orvan.OUT");
  }
  ASSERT_EQ(after_run_1.size(), 1u);
  const std::vector<StepRow> rows = {
      {"swat missing", [](CaseProject& p) { p.insert_line("Tovrin", kInRun2 + "rm swat"); },
       "swat failed (status 127) in run 2: runs stopped\n", 1},
      {"swat ends with status 1", [](CaseProject& p) { p.insert_line("swat", kInRun2 + "exit 1"); },
       "swat failed (status 1) in run 2: runs stopped\n", 1},
      {"swat killed", [](CaseProject& p) { p.insert_line("swat", kInRun2 + "kill -9 $$"); },
       "swat was killed by signal 9 in run 2: runs stopped\n", 1},
      {"Tovrin ends with status 3", [](CaseProject& p) { p.insert_line("Tovrin", kInRun2 + "exit 3"); },
       "Tovrin failed (status 3) in run 2: runs stopped\n", 1},
      {"batch missing", [](CaseProject& p) { p.insert_line("Tovrin", kInRun2 + "rm Orvan_extract.bat"); },
       "Orvan_extract.bat failed (status 127) in run 2: runs stopped\n", 1},
      {"a step of the batch fails before it appends", [](CaseProject& p) { p.insert_line("Orvan_extract.bat", kInRun2 + "false"); },
       "Orvan_extract.bat failed (status 1) in run 2: runs stopped\n", 1},
      {"run input refused", [](CaseProject& p) { p.replace("Orvan.IN/par_val.txt", "2   0.300000  4.000000", "2   0.300000"); },
       "set_run_values failed (status 1) in run 2: runs stopped\n", 1},
      {"batch with CR LF line ends: runs", [](CaseProject& p) {
         std::string text = p.read("Orvan_extract.bat");
         for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
         p.write("Orvan_extract.bat", text);
       }, "runs finished\n", 0},
      {"swat without a #! line: runs", [](CaseProject& p) { p.write("swat", p.read("swat").substr(p.read("swat").find('\n') + 1)); },
       "runs finished\n", 0},
  };
  for (const StepRow& row : rows) {
    SCOPED_TRACE(row.what);
    CaseProject project("loop_series_runs");
    row.breaks(project);
    std::string console;
    EXPECT_EQ(project.run({"loop_model_runs"}, console), row.status);
    EXPECT_TRUE(ends_with(console, row.console_end)) << console;
    EXPECT_EQ(project.files("Orvan.OUT"), row.status == 0 ? after_all : after_run_1);
  }
}

// A mistake in par_inf.txt, the programs that meet it in turn, and what they give.
struct SettingsRow {
  const char* what;
  std::function<void(CaseProject&)> breaks;
  const char* console_end;  // nullptr: the files of the valid settings
  int status;
  bool sets_written = false;  // the draw ran and wrote its (empty) sets
};

constexpr const char* kSettings = "Orvan.IN/par_inf.txt";

TEST(SettingsReaders, MistakesAreRefusedValidSettingsGiveTheirFiles) {
  // The whole chain on the valid settings: a range below zero and a minimum above the maximum,
  // drawn as the case pins them.
  const std::vector<std::string> chain = {"stratified_draw", "loop_model_runs", "score_one_plain"};
  std::map<std::string, std::string> valid;
  {
    CaseProject reference("draw_loop_score");
    std::string console;
    ASSERT_EQ(reference.run(chain, console), 0) << console;
    valid = reference.files("Orvan.IN");
    for (auto& [name, text] : reference.files("Orvan.OUT")) valid[name] = text;
    for (auto& [name, text] : reference.files("ECHO")) valid[name] = text;
    valid["model.in"] = reference.read("model.in");
  }
  auto edit = [](int line, std::string text) {
    return [line, text](CaseProject& p) { p.set_lines(kSettings, {{line, text}}); };
  };
  const std::vector<SettingsRow> rows = {
      {"a letter O for a zero", edit(3, "RANGE_BELOW_ZERO -10 -2.0O"),
       "Orvan.IN/par_inf.txt line 3: '-2.0O' is not a number\n", 1},
      {"a decimal comma", edit(4, "MIN_ABOVE_MAX 0,9 0.1"), "Orvan.IN/par_inf.txt line 4: '0,9' is not a number\n", 1},
      {"a missing value", edit(3, "RANGE_BELOW_ZERO -10"),
       "Orvan.IN/par_inf.txt line 4: 'MIN_ABOVE_MAX' is not a number\n", 1},
      {"a missing value at the end", edit(4, "MIN_ABOVE_MAX 0.9"),
       "Orvan.IN/par_inf.txt line 5: the file ends where a number is due\n", 1},
      {"a name with a blank", edit(4, "MIN ABOVE_MAX 0.9 0.1"),
       "Orvan.IN/par_inf.txt line 4: 'ABOVE_MAX' is not a number\n", 1},
      {"an entry missing", [](CaseProject& p) { p.cut(kSettings, 3); },
       "Orvan.IN/par_inf.txt: number of parameters 2 is not possible\n", 1},
      {"a word for the number of parameters", edit(1, "two   number of parameters"),
       "Orvan.IN/par_inf.txt line 1: 'two' is not a number\n", 1},
      {"a word for the number of simulations: no sets, no run", edit(2, "three   number of simulations"),
       "set_run_values failed (status 1) in run 1: runs stopped\n", 1, true},
      {"an empty file", [](CaseProject& p) { p.write(kSettings, "\n \n"); }, "Orvan.IN/par_inf.txt: the file is empty\n", 1},
      {"a UTF-8 byte-order mark", [](CaseProject& p) { p.write(kSettings, "\xEF\xBB\xBF" + p.read(kSettings)); }, nullptr, 0},
      {"CR LF line ends", [](CaseProject& p) {
         std::string text;
         for (const std::string& line : p.lines(kSettings)) text += line + "\r\n";
         p.write(kSettings, text);
       }, nullptr, 0},
  };
  for (const SettingsRow& row : rows) {
    SCOPED_TRACE(row.what);
    CaseProject project("draw_loop_score");
    row.breaks(project);
    std::string console;
    EXPECT_EQ(project.run(chain, console), row.status);
    if (!row.console_end) {
      std::map<std::string, std::string> got = project.files("Orvan.IN");
      for (auto& [name, text] : project.files("Orvan.OUT")) got[name] = text;
      for (auto& [name, text] : project.files("ECHO")) got[name] = text;
      got["model.in"] = project.read("model.in");
      got.erase("Orvan.IN/par_inf.txt");
      std::map<std::string, std::string> want = valid;
      want.erase("Orvan.IN/par_inf.txt");
      EXPECT_EQ(got, want);
      continue;
    }
    EXPECT_TRUE(ends_with(console, row.console_end)) << console;
    // Refused before the sets are written: the draw leaves no sets behind.
    EXPECT_EQ(project.exists("Orvan.IN/par_val.txt"), row.sets_written);
    EXPECT_EQ(project.exists("Orvan.IN/str.txt"), row.sets_written);
    if (row.sets_written) {
      EXPECT_EQ(project.read("Orvan.IN/par_val.txt"), "");
    }
    EXPECT_FALSE(project.exists("Orvan.OUT/FLOW_OUT_1.txt"));
  }
  // Each reader of the settings refuses the same mistake in its own run: the run input and the
  // scorer on the sets the valid settings drew.
  for (const char* program : {"set_run_values", "score_one_plain"}) {
    SCOPED_TRACE(program);
    CaseProject project("draw_loop_score");
    std::string console;
    ASSERT_EQ(project.run(chain, console), 0);
    const std::string goal = project.read("Orvan.OUT/single_obj/single_obj_goal.txt");
    project.set_lines(kSettings, {{4, "MIN_ABOVE_MAX 0.9 0.1O"}});
    EXPECT_EQ(project.run({program}, console), 1);
    EXPECT_TRUE(ends_with(console, "Orvan.IN/par_inf.txt line 4: '0.1O' is not a number\n")) << console;
    EXPECT_EQ(project.read("model.in"), valid["model.in"]);
    EXPECT_EQ(project.read("Orvan.OUT/single_obj/single_obj_goal.txt"), goal);
  }
}

// A row of par_val.txt that is not one line of the run number and one value per parameter,
// met by the run input (the counter at 2) and by a scorer.
TEST(ParameterSets, MalformedRowsRefusedByTheRunInputAndTheScorer) {
  struct Row {
    const char* what;
    std::string row_2;        // line 2 of par_val.txt
    const char* console_end;  // nullptr: the row is valid
  };
  const std::vector<Row> rows = {
      {"an extra value", "2   -6.000000  0.500000  0.7", "Orvan.IN/par_val.txt line 2: 3 values where 2 are due\n"},
      {"a value missing", "2   -6.000000", "Orvan.IN/par_val.txt line 2: 1 value where 2 are due\n"},
      {"a row split over two lines", "2   -6.000000\n0.500000", "Orvan.IN/par_val.txt line 2: 1 value where 2 are due\n"},
      {"a value that is not a number", "2   -6.000000  0.5OOOOO", "Orvan.IN/par_val.txt line 2: '0.5OOOOO' is not a number\n"},
      {"a run number that is not one", "2.0   -6.000000  0.500000", "Orvan.IN/par_val.txt line 2: '2.0' is not a run number\n"},
      {"blank lines between rows: valid", "\n  \n2   -6.000000  0.500000  ", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CaseProject project("draw_loop_score");
    std::string console;
    ASSERT_EQ(project.run({"stratified_draw", "loop_model_runs", "score_one_plain"}, console), 0);
    const std::string model_in = project.read("model.in");
    const std::string goal = project.read("Orvan.OUT/single_obj/single_obj_goal.txt");
    project.set_lines("Orvan.IN/par_val.txt", {{2, row.row_2}});
    project.write("Orvan.IN/trk.txt", "   2 \n");
    project.write("model.in", "earlier run\n");
    const int run_input = project.run({"set_run_values"}, console);
    if (!row.console_end) {
      EXPECT_EQ(run_input, 0);
      EXPECT_EQ(project.read("model.in"), "RANGE_BELOW_ZERO     -6.000000\nMIN_ABOVE_MAX     0.500000\n");
      EXPECT_EQ(project.run({"score_one_plain"}, console), 0);
      EXPECT_EQ(project.read("Orvan.OUT/single_obj/single_obj_goal.txt"), goal);
      continue;
    }
    EXPECT_EQ(run_input, 1);
    EXPECT_EQ(console, std::string("working....\n") + row.console_end);
    EXPECT_EQ(project.read("model.in"), "earlier run\n");
    EXPECT_EQ(project.run({"score_one_plain"}, console), 1);
    EXPECT_TRUE(ends_with(console, row.console_end)) << console;
  }
}

}  // namespace
