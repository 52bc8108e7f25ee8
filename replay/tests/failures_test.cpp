// The replay programs on small project folders, each row breaking one input: the console's
// last line, the exit status and what is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// One case of the failure table. The project is copied from the case's given/ folder and `breaks`
// edits it. The program must then exit with status 1, end its console with `console_end`, leave
// none of `absent`, and create calls.txt exactly when `runs_made` is set.
struct FailureRow {
  const char* what;
  const char* project;  // whole-program case whose given/ folder is the project
  const char* program;
  std::function<void(TempFolder&)> breaks;
  const char* console_end;           // the console's last text
  std::vector<std::string> absent;   // files that must not exist afterwards
  bool runs_made;                    // the model ran before the failure
};

// `text` with every `from` replaced by `to`.
std::string replace(std::string text, const std::string& from, const std::string& to) {
  // The search resumes at at + to.size(), past the inserted text, so a `to` that contains `from`
  // is not replaced again. For example, replacing "a" by "aa" in "aa" gives "aaaa" and then stops.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Each row gets its own TempFolder, so no row sees another row's edits or outputs. SCOPED_TRACE
// tags each failed expectation with the row's `what`.
void run_rows(const std::vector<FailureRow>& rows) {
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(row.what);
    TempFolder project;
    project.copy_from(fs::path(REPLAY_CASES_DIR) / row.project / "given");
    // The edit runs on the fresh copy before the program starts.
    row.breaks(project);
    std::string console;
    // No address-space limit: counts beyond their table are refused before anything is sized.
    const std::string prefix = "PATH='" + std::string(REPLAY_BIN_DIR) + "':\"$PATH\";";
    // The prefix is a shell assignment run ahead of the program: it puts REPLAY_BIN_DIR in front
    // of the inherited PATH. Every row of this table expects exit status 1.
    EXPECT_EQ(project.run_program(std::string(REPLAY_BIN_DIR) + "/" + row.program, console, prefix), 1);
    const std::string end = row.console_end;
    // A suffix test: the console must end with exactly `console_end`, final line break included.
    // The whole console is printed when it does not.
    EXPECT_TRUE(console.size() >= end.size() && console.compare(console.size() - end.size(), end.size(), end) == 0)
        << console;
    // calls.txt must exist when and only when `runs_made` is set.
    EXPECT_EQ(project.exists("calls.txt"), row.runs_made);
    for (const std::string& name : row.absent) EXPECT_FALSE(project.exists(name)) << name;
  }
}

constexpr const char* kOne = "one_plain_renumbered";
constexpr const char* kMany = "many_rsr_sign";
constexpr const char* kOneGoal = "Orvan.OUT/single_obj/single_obj_goal.txt";
// Ends in a slash so that file names can be appended directly.
constexpr const char* kOneResults = "Orvan.OUT/single_obj/Validation/";

TEST(ReplayFailures, MessagesStatusAndFilesLeft) {
  // Files of the scored validation output; the block-numbering row requires that neither is left
  // behind.
  const std::string one_best = std::string(kOneResults) + "Single_Obj_best_sim.txt";
  const std::string one_summary = std::string(kOneResults) + "Single_Obj_summary_stat.txt";
  run_rows({
      {.what = "goal table missing", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.remove(kOneGoal); },
       .console_end = "Cannot open input file Orvan.OUT/Single_Obj/single_obj_goal.txt\n",
       .absent = {"model.in", "Orvan.IN/trk.txt"}, .runs_made = false},
      {.what = "goal table missing, many", .project = kMany, .program = "replay_many_kept",
       .breaks = [](TempFolder& p) { p.remove("Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt"); },
       .console_end = "Cannot open input file Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt\n",
       .absent = {"Orvan.OUT/Multi_Obj_Beh/Validation/Multi_Obj_Beh_goal.txt"}, .runs_made = false},
      {.what = "goal table short of a set: no model run", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.write(kOneGoal, replace(p.read(kOneGoal), "42      12.5000   0.7500  0.100000\n", "42  12.5\n")); },
       .console_end = "!ERROR parameter set 3 in Orvan.OUT/Single_Obj/single_obj_goal.txt is missing or has a problem\n",
       .absent = {"model.in"}, .runs_made = false},
      {.what = "set with a word for a value", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.write(kOneGoal, replace(p.read(kOneGoal), "-10.0000", "n/a")); },
       .console_end = "!ERROR parameter set 1 in Orvan.OUT/Single_Obj/single_obj_goal.txt is missing or has a problem\n",
       .absent = {"model.in"}, .runs_made = false},
      {.what = "validation folder missing, many: before any run", .project = kMany, .program = "replay_many_plain",
       .breaks = [](TempFolder& p) { p.remove("Orvan.OUT/Multi_Obj/Validation"); },
       .console_end = "Cannot open output file Orvan.OUT/Multi_Obj/Validation/Multi_Obj_goal.txt\n",
       .absent = {}, .runs_made = false},
      {.what = "validation folder missing, one: after the runs", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.remove(kOneResults); },
       .console_end = "Validation     working....\nCannot open output file Orvan.OUT/Single_Obj/Validation/single_obj_goal.txt\n",
       .absent = {}, .runs_made = true},
      {.what = "series list missing: before any run", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.remove("Orvan.IN/var_file_name.txt"); },
       .console_end = "Cannot open input file Orvan.IN/var_file_name.txt\n",
       .absent = {std::string(kOneResults) + "single_obj_goal.txt", "model.in", "Orvan.IN/trk.txt"}, .runs_made = false},
      {.what = "series list short of a name", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.write("Orvan.IN/var_file_name.txt", "\n"); },
       .console_end = "Orvan.IN/var_file_name.txt: series name 1 of 1 is missing\n",
       .absent = {"model.in"}, .runs_made = false},
      {.what = "observation model empty, many: before any run", .project = kMany, .program = "replay_many_kept",
       .breaks = [](TempFolder& p) { p.write("Orvan.IN/observed.txt", ""); },
       .console_end = "Orvan.IN/observed.txt: number of variables 0 is not possible\n",
       .absent = {"model.in", "Orvan.OUT/Multi_Obj_Beh/Validation/Multi_Obj_Beh_goal.txt"}, .runs_made = false},
      {.what = "observation model of no variable", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.replace("Orvan.IN/observed.txt", "1     : number of observed", "0     : number of observed"); },
       .console_end = "Orvan.IN/observed.txt: number of variables 0 is not possible\n",
       .absent = {"model.in"}, .runs_made = false},
      {.what = "goal table empty", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.write(kOneGoal, ""); },
       .console_end = "Orvan.OUT/Single_Obj/single_obj_goal.txt holds no parameter sets to replay\n",
       .absent = {"model.in"}, .runs_made = false},
      {.what = "goal table of no set", .project = kMany, .program = "replay_many_plain",
       .breaks = [](TempFolder& p) { p.cut("Orvan.OUT/Multi_Obj/Multi_Obj_goal.txt", 4); p.replace("Orvan.OUT/Multi_Obj/Multi_Obj_goal.txt", "no_Sims=  2", "no_Sims=  0"); },
       .console_end = "Orvan.OUT/Multi_Obj/Multi_Obj_goal.txt holds no parameter sets to replay\n",
       .absent = {"model.in", "Orvan.OUT/Multi_Obj/Validation/Multi_Obj_goal.txt"}, .runs_made = false},
      {.what = "a set count beyond the rows", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.replace(kOneGoal, "no_Sims=  3", "no_Sims=  99999999"); },
       .console_end = "Orvan.OUT/Single_Obj/single_obj_goal.txt: number of parameter sets 99999999 is not possible\n",
       .absent = {"model.in"}, .runs_made = false},
      {.what = "two thousand million sets", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.replace(kOneGoal, "no_Sims=  3", "no_Sims=  2000000000"); },
       .console_end = "Orvan.OUT/Single_Obj/single_obj_goal.txt: number of parameter sets 2000000000 is not possible\n",
       .absent = {"model.in"}, .runs_made = false},
      {.what = "a parameter count beyond the column names", .project = kMany, .program = "replay_many_kept",
       .breaks = [](TempFolder& p) { p.replace("Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt", "no_pars=  2", "no_pars=  99999999"); },
       .console_end = "Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_goal.txt: number of parameters 99999999 is not possible\n",
       .absent = {"model.in"}, .runs_made = false},
      {.what = "series file of an earlier replay: before any run", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) { p.write("Orvan.OUT/FLOW_OUT_1.txt", "   1 \n1  1.0\n2  2.0\n3  3.0\n4  4.0\n"); },
       .console_end = "Orvan.OUT/FLOW_OUT_1.txt: it holds runs of an earlier iteration or replay; empty the series files before a replay\n",
       .absent = {"model.in", std::string(kOneResults) + "single_obj_goal.txt"}, .runs_made = false},
      {.what = "series file of an earlier iteration, many", .project = kMany, .program = "replay_many_plain",
       .breaks = [](TempFolder& p) { p.write("Orvan.OUT/FLOW_OUT_1.txt", "\n   7 \n"); },
       .console_end = "Orvan.OUT/FLOW_OUT_1.txt: it holds runs of an earlier iteration or replay; empty the series files before a replay\n",
       .absent = {"model.in", "Orvan.OUT/Multi_Obj/Validation/Multi_Obj_goal.txt"}, .runs_made = false},
      {.what = "series file named otherwise, many", .project = kMany, .program = "replay_many_kept",
       .breaks = [](TempFolder& p) { p.write("Orvan_extract.bat", replace(p.read("Orvan_extract.bat"), "Orvan.OUT/FLOW_OUT_1.txt", "Orvan.OUT/FLOW.txt")); },
       .console_end = "Cannot open input file Orvan.OUT/FLOW_OUT_1.txt !\n",
       .absent = {"Orvan.OUT/Multi_Obj_Beh/Validation/Multi_Obj_Beh_best_sim.txt"}, .runs_made = true},
      {.what = "blocks numbered 1, 2, 4", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) {
         // Inserted before every printf of the batch: when k is 3 it becomes 4 and block 3 is
         // copied to block 4. The blocks are then numbered 1, 2, 4, and the replay must stop at
         // the missing simulation 3 without writing its scored files.
         p.write("Orvan_extract.bat", replace(p.read("Orvan_extract.bat"), "printf", "[ \"$k\" = 3 ] && k=4; cp blocks/FLOW_OUT_1.3 blocks/FLOW_OUT_1.4; printf"));
       },
       .console_end = "!ERROR simulation number 3 in variable file 1 is missing or has a problem\n",
       .absent = {one_best, one_summary, "Orvan.OUT/tps_FLOW_OUT_1.txt"}, .runs_made = true},
      {.what = "10001 observations", .project = kOne, .program = "replay_one_plain",
       .breaks = [](TempFolder& p) {
         std::string rows;
         // 10001 rows of the form "<day> d 1.5", numbered from 1.
         for (int i = 1; i <= 10001; ++i) rows += std::to_string(i) + " d 1.5\n";
         const std::string model = p.read("Orvan.IN/observed.txt");
         // Keeps the model text up to its "day  date" header and raises the observation count from
         // 4 to 10001. It then appends a fresh header and the new rows, so the observations must
         // be refused before model.in is written.
         p.write("Orvan.IN/observed.txt", replace(model.substr(0, model.find("day  date")), "4     : number of observations", "10001 : number of observations") + "day  date  value\n" + rows);
       },
       .console_end = "ERROR! No. OF OBSERVATIONS > 10001 for variable no. 1\n",
       .absent = {std::string(kOneResults) + "single_obj_goal.txt", "model.in"}, .runs_made = false},
  });
}

// replay_one_plain with only itself on PATH (no stand-in model or editor).
int replay_alone(const TempFolder& project, std::string& console) {
  // tools/ holds only a link to replay_one_plain, and PATH is tools/ plus /usr/bin and /bin, so no
  // other program of REPLAY_BIN_DIR can be found.
  fs::create_directory(project.root / "tools");
  fs::create_symlink(fs::path(REPLAY_BIN_DIR) / "replay_one_plain", project.root / "tools" / "replay_one_plain");
  return project.run_program("replay_one_plain", console, "PATH='" + project.path("tools") + "':/usr/bin:/bin;");
}

// A line put after the first line of a script.
void insert_line(const TempFolder& p, const std::string& script, const std::string& line) {
  const std::string text = p.read(script);
  // When the text has no line break, find gives npos and npos + 1 wraps to 0, so the line goes in
  // front of the whole text.
  const size_t eol = text.find('\n') + 1;
  p.write(script, text.substr(0, eol) + line + "\n" + text.substr(eol));
}

// A model step that fails in run 2 stops the replay with status 1. Orvan.OUT must then hold only
// the calibration's goal table and the series of set 1. Changes that still run (a CR LF batch, a
// swat without a #! line) must give the same Orvan.OUT as an unchanged replay.
TEST(ReplayFailures, AFailedStepStopsTheRunsWithTheSeriesOfTheSetsBefore) {
  // The series of a replay of set 1 alone, and all the files of the whole replay.
  std::map<std::string, std::string> after_set_1, whole;
  {
    TempFolder reference;
    reference.copy_from(fs::path(REPLAY_CASES_DIR) / kOne / "given");
    // The goal table is cut and its count is set to 1, so this reference replays set 1 alone. Its
    // FLOW_OUT_1.txt is what a replay stopped in set 2 should leave.
    reference.cut(kOneGoal, 5);
    reference.replace(kOneGoal, "no_Sims=  3", "no_Sims=  1");
    std::string console;
    ASSERT_EQ(replay_alone(reference, console), 0) << console;
    after_set_1["Orvan.OUT/FLOW_OUT_1.txt"] = reference.read("Orvan.OUT/FLOW_OUT_1.txt");
  }
  {
    TempFolder reference;
    reference.copy_from(fs::path(REPLAY_CASES_DIR) / kOne / "given");
    std::string console;
    ASSERT_EQ(replay_alone(reference, console), 0) << console;
    // Every file of Orvan.OUT after a full replay; rows with status 0 must match it exactly.
    whole = reference.snapshot("Orvan.OUT");
  }
  // The test is true only while the run counter, with blanks and line breaks removed, reads 2. The
  // command after it therefore acts in the second run only.
  const std::string in_set_2 = "[ \"$(tr -d ' \\n' < Orvan.IN/trk.txt)\" = 2 ] && ";
  struct Row {
    const char* what;
    std::function<void(TempFolder&)> breaks;
    const char* console_end;
    int status;  // 0: every set replayed, as without the change
  };
  const std::vector<Row> rows = {
      {"swat missing", [&](TempFolder& p) { insert_line(p, "Tovrin", in_set_2 + "rm swat"); },
       "swat failed (status 127) in run 2: runs stopped\n", 1},
      {"swat ends with status 1", [&](TempFolder& p) { insert_line(p, "swat", in_set_2 + "exit 1"); },
       "swat failed (status 1) in run 2: runs stopped\n", 1},
      {"swat killed", [&](TempFolder& p) { insert_line(p, "swat", in_set_2 + "kill -9 $$"); },
       "swat was killed by signal 9 in run 2: runs stopped\n", 1},
      {"Tovrin missing", [](TempFolder& p) { p.remove("Tovrin"); }, "Tovrin failed (status 127) in run 1: runs stopped\n", 1},
      {"batch missing", [&](TempFolder& p) { insert_line(p, "Tovrin", in_set_2 + "rm Orvan_extract.bat"); },
       "Orvan_extract.bat failed (status 127) in run 2: runs stopped\n", 1},
      {"batch with CR LF line ends: runs", [](TempFolder& p) {
         std::string text = p.read("Orvan_extract.bat");
         // The search resumes at at + 2: the insert moved that '\n' one place to the right, so
         // this skips the new "\r\n" pair.
         for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
         p.write("Orvan_extract.bat", text);
       }, "replay_one_plain        ......done\n", 0},
      {"swat without a #! line: runs", [](TempFolder& p) { p.write("swat", "echo swat >> calls.txt\n"); },
       "replay_one_plain        ......done\n", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TempFolder project;
    project.copy_from(fs::path(REPLAY_CASES_DIR) / kOne / "given");
    row.breaks(project);
    std::string console;
    EXPECT_EQ(replay_alone(project, console), row.status);
    const std::string end = row.console_end;
    EXPECT_TRUE(console.size() >= end.size() && console.compare(console.size() - end.size(), end.size(), end) == 0)
        << console;
    if (row.status == 0) {
      EXPECT_EQ(project.snapshot("Orvan.OUT"), whole);
      continue;
    }
    // Nothing scored: the goal table the calibration wrote and the series of the sets before.
    std::map<std::string, std::string> want = after_set_1;
    // Tovrin is missing from the start, so the replay stops in run 1 and no series file is
    // expected.
    if (std::string(row.what) == "Tovrin missing") want.clear();
    std::ifstream given(fs::path(REPLAY_CASES_DIR) / kOne / "given" / kOneGoal, std::ios::binary);
    // The goal table is read byte for byte from the case's given/ folder, because the replay must
    // leave it unchanged.
    want[kOneGoal] = std::string(std::istreambuf_iterator<char>(given), {});
    // No validation or scored file may appear, only the files collected in `want`.
    EXPECT_EQ(project.snapshot("Orvan.OUT"), want);
  }
}

}  // namespace
