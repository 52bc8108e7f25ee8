// The band programs on the small project of the all_forms case, each case breaking one input:
// console text, exit status and what is left behind.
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

// Copies the all_forms case's given tree into the temporary root, so that each Project starts from
// the same inputs and a file broken by one case never reaches the next. Files named .keep are then
// removed, so the programs see only the case's own files.
struct Project : TempFolder {
  Project() {
    fs::copy(fs::path(BAND_CASES_DIR) / "all_forms" / "given", root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().filename() == ".keep") fs::remove(entry.path());
  }
  // Runs a program from BAND_BIN_DIR with both output streams sent to console.out and standard
  // input from /dev/null, so a program that asks for input reads end of file instead of waiting.
  // The status is the program's exit code, or -1 when it did not exit normally, so a crash never
  // matches an expected 0 or 1.
  int run(const std::string& program, std::string& console) const {
    std::string command = std::string(BAND_BIN_DIR) + "/" + program + " > console.out 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    // The two streams share one file, so the expected strings compare their combined text, and a
    // missing trailing newline is compared too.
    console = read("console.out");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool exists(const std::string& name) const { return fs::exists(root / name); }
  // remove_all deletes folders whole, such as ECHO or Orvan.OUT/single_obj, and a name that is
  // already gone is not an error.
  void remove(const std::string& name) const { fs::remove_all(root / name); }
  // Replaces the first `from` in a file by `to`.
  void edit(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = read(name);
    const size_t at = text.find(from);
    // ASSERT_NE inside a helper returns only from this call. The case then goes on with the file
    // unedited, and its later expectations fail as well.
    ASSERT_NE(at, std::string::npos) << name << ": " << from;
    write(name, text.replace(at, from.size(), to));
  }
};

// One broken input and the programs that must each end with status 1 and print exactly `console`.
struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  std::vector<std::string> programs;
  std::string console;  // whole console output of each program
};

// The four Orvan programs work on Orvan.IN and Orvan.OUT; the four flock programs below work on
// Marlo.IN and Marlo.OUT.
const std::vector<std::string> kOrvanPrograms = {"band_one_plain", "band_many_plain", "band_one_kept", "band_many_kept"};
const std::vector<std::string> kMarloPrograms = {"flock_band_one", "flock_band_many", "flock_band_recheck_one",
                                                 "flock_band_recheck_many"};
// kMarloStart is printed before any failure that follows the observations. kMarloRead adds the
// input and reading console lines printed once beh_FLOW.txt is open, trailing spaces included.
const std::string kMarloStart = "finished reading observation file\n";
const std::string kMarloRead = kMarloStart + "input_file= Marlo.OUT/beh_FLOW.txt \nreading FLOW \n";

TEST(BandFailures, MessagesAndStatus) {
  // Two four-row blocks numbered 1 and 3, with 2 due second. The behavioural copy below has
  // different spacing, so both layouts of the header are checked.
  const std::string second_block_3 = "   1 \n1  1.0\n2  0.0\n3  1.0\n4  -1.0\n   3 \n1  1.0\n2  0.0\n3  2.0\n4  1.0\n";
  const std::string beh_second_block_3 = "  1\n1   1.0\n2   0.0\n3   1.0\n4   -1.0\n  3\n1   1.0\n2   0.0\n3   2.0\n4   1.0\n";
  // The three block-3 cases show the MismatchNumbers forms on one file. band_one_kept names run 2
  // and variable 1, band_many_kept names run 2 only, and the plain programs and flock_band_one
  // name 2 less one, that is 1.
  const std::vector<FailureCase> cases = {
      {"observation model missing (Orvan)", [](Project& p) { p.remove("Orvan.IN/observed.txt"); }, kOrvanPrograms,
       "Cannot open input file  Orvan.IN/observed.txt"},
      {"observation model missing (Marlo)", [](Project& p) { p.remove("Marlo.IN/observed.txt"); }, kMarloPrograms,
       "Cannot open input file Marlo.IN/observed.txt"},
      {"settings missing", [](Project& p) { p.remove("Orvan.IN/par_inf.txt"); }, kOrvanPrograms,
       "Cannot open input file Orvan.IN/par_inf.txt"},
      {"no number of simulations on line 2",
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "2  : parameters\n\n5\nA 0 1\nB 0 1\n"); },
       {"band_one_plain", "band_many_plain"},
       "Cannot read the number of simulations on line 2 of Orvan.IN/par_inf.txt\n"},
      {"behavioural count file missing", [](Project& p) { p.remove("Marlo.OUT/Single_Obj/single_obj_no_beh_sims.txt"); },
       {"flock_band_one", "flock_band_recheck_one"},
       "Cannot open input file Marlo.OUT/Single_Obj/single_obj_no_beh_sims.txt, there are no behavioral solutions"},
      {"series list missing (Marlo)", [](Project& p) { p.remove("Marlo.IN/var_file_name.txt"); }, {"flock_band_one"},
       "finished reading observation file\nCannot open input file Marlo.IN/var_file_name.txt"},
      {"series file missing", [](Project& p) { p.remove("Orvan.OUT/Q2_OUT.txt"); }, {"band_one_plain"},
       "Cannot open input file Orvan.OUT/Q2_OUT.txt !\n"},
      {"behavioural series file missing", [](Project& p) { p.remove("Marlo.OUT/beh_FLOW.txt"); },
       {"flock_band_many"}, "finished reading observation file\nCannot open input file Marlo.OUT/beh_FLOW.txt !\n"},
      {"second block numbered 3", [&](Project& p) { p.write("Orvan.OUT/FLOW.txt", second_block_3); },
       {"band_one_plain", "band_many_plain"}, "Error! simulation 1 has problems\n"},
      {"second behavioural block numbered 3 (single)", [&](Project& p) { p.write("Orvan.OUT/beh_FLOW.txt", beh_second_block_3); },
       {"band_one_kept"}, "Error! simulation 2 for variable 1 has problems\n"},
      {"second behavioural block numbered 3 (multi)", [&](Project& p) { p.write("Orvan.OUT/beh_FLOW.txt", beh_second_block_3); },
       {"band_many_kept"}, "Error! simulation 2 has problems\n"},
      {"second behavioural block numbered 3 (Marlo)", [&](Project& p) { p.write("Marlo.OUT/beh_FLOW.txt", beh_second_block_3); },
       {"flock_band_one"}, kMarloRead + "Error! simulation 1 has problems\n"},
      {"last block cut short", [](Project& p) { p.edit("Orvan.OUT/Q2_OUT.txt", "3  4.500000e+01\n", ""); },
       {"band_one_plain"}, "Error! simulation 4 has problems\n"},
      {"a row holding a word", [](Project& p) { p.edit("Orvan.OUT/Q2_OUT.txt", "1  1.100000e+01", "1  eleven"); },
       {"band_one_plain"}, "Error! simulation 2 has problems\n"},
      {"no behavioural run", [](Project& p) {
         // The count in the header of the best-run file of the single-objective behavioural set is
         // set to 0.
         p.edit("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt", "number_of_beh_sims= 5", "number_of_beh_sims= 0");
       },
       {"band_one_kept"},
       "No behavioral solution was found!\nAdjust behavioral threshold and run post processing again.\n"},
      {"best-run series missing (behavioural)", [](Project& p) { p.remove("Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt"); },
       {"band_many_kept"}, "Cannot open input file    .. Orvan.OUT/Multi_Obj_Beh/Multi_Obj_Beh_best_sim.txt\n"},
      {"best-run series missing (all runs)", [](Project& p) { p.remove("Orvan.OUT/single_obj/single_obj_best_sim.txt"); },
       {"band_one_plain"}, "Cannot open input file  Orvan.OUT/single_obj/single_obj_best_sim.txt"},
      {"best-run series missing (Marlo)", [](Project& p) { p.remove("Marlo.OUT/Multi_Obj/Validation/best_sim.txt"); },
       {"flock_band_recheck_many"}, kMarloStart + "Cannot open input file Marlo.OUT/Multi_Obj/Validation/best_sim.txt"},
      {"best-run series short of a value", [](Project& p) {
         // Dropping 35.0000 from that row leaves value 3 of variable 2 unreadable, and the message
         // names both numbers.
         p.edit("Orvan.OUT/single_obj/single_obj_best_sim.txt", "30.0000       35.0000     \n", "30.0000\n");
       },
       {"band_one_plain"}, "Cannot read the best run's value 3 of variable no. 2 in Orvan.OUT/single_obj/single_obj_best_sim.txt\n"},
      {"best parameters missing", [](Project& p) { p.remove("Orvan.OUT/single_obj/single_obj_best_par.txt"); },
       {"band_one_plain"}, "Cannot open input file Orvan.OUT/single_obj/single_obj_best_par.txt"},
      {"10001 observations", [](Project& p) {
         // Builds 10001 observation rows and sets the header count to 10001, a count the kept
         // programs refuse with the message below.
         std::string rows;
         for (int i = 1; i <= 10001; ++i) rows += std::to_string(i) + " d 1.5\n";
         p.edit("Orvan.IN/observed.txt", "3     : number of observations\nno  date  value\n",
                "10001 : number of observations\nno  date  value\n" + rows);
       },
       {"band_one_kept", "band_many_kept"}, "ERROR! NUMBER OF OBSERVATIONS > 10001 for variable no. 2\n"},
      {"an observation row that is not one", [](Project& p) { p.edit("Orvan.IN/observed.txt", "2  d2  20", "2  d2"); },
       {"band_one_plain"}, "ERROR! cannot read observation 3 of variable no. 2 in Orvan.IN/observed.txt\n"},
      {"log folder missing", [](Project& p) { p.remove("ECHO"); }, {"band_one_plain"},
       "Cannot open output file ECHO/ECHO_band_one_plain.txt\n"},
      {"an empty best-run series", [](Project& p) {
         // The folder is emptied by removing and recreating it, so that only an empty best_sim
         // file is present. best_par is gone as well, yet the empty series is what the program
         // reports.
         p.remove("Orvan.OUT/single_obj");
         fs::create_directory(p.root / "Orvan.OUT" / "single_obj");
         p.write("Orvan.OUT/single_obj/single_obj_best_sim.txt", "");
       },
       {"band_one_plain"}, "Orvan.OUT/single_obj/single_obj_best_sim.txt: the file is empty\n"},
      {"an empty observation model (Orvan)", [](Project& p) { p.write("Orvan.IN/observed.txt", ""); }, kOrvanPrograms,
       "Orvan.IN/observed.txt: the file is empty\n"},
      {"an empty observation model (Marlo)", [](Project& p) { p.write("Marlo.IN/observed.txt", "\n \n"); }, kMarloPrograms,
       "Marlo.IN/observed.txt: the file is empty\n"},
      {"an observation model without variables", [](Project& p) {
         // Only the first "2  " is replaced, which turns the variable count in the header into 0.
         p.edit("Orvan.IN/observed.txt", "2  ", "0  ");
       },
       {"band_one_plain", "band_one_kept"}, "Orvan.IN/observed.txt: number of variables 0 is not possible\n"},
      {"empty settings", [](Project& p) { p.write("Orvan.IN/par_inf.txt", ""); }, kOrvanPrograms,
       "Orvan.IN/par_inf.txt: the file is empty\n"},
      {"an empty count file", [](Project& p) { p.write("Marlo.OUT/Single_Obj/single_obj_no_beh_sims.txt", ""); },
       {"flock_band_one", "flock_band_recheck_one"}, "Marlo.OUT/Single_Obj/single_obj_no_beh_sims.txt: the file is empty\n"},
      {"an empty series list", [](Project& p) { p.write("Orvan.IN/var_file_name.txt", ""); }, kOrvanPrograms,
       "Orvan.IN/var_file_name.txt: the file is empty\n"},
      {"a series list short of a name", [](Project& p) { p.write("Marlo.IN/var_file_name.txt", "FLOW.txt\n"); },
       {"flock_band_many"}, kMarloStart + "Marlo.IN/var_file_name.txt: series name 2 of 2 is missing\n"},
      {"an empty series file", [](Project& p) { p.write("Orvan.OUT/Q2_OUT.txt", ""); }, {"band_one_plain", "band_many_plain"},
       "Orvan.OUT/Q2_OUT.txt: the file is empty\n"},
      {"an empty behavioural series file", [](Project& p) { p.write("Marlo.OUT/beh_Q2_OUT.txt", ""); }, {"flock_band_one"},
       kMarloStart + "Marlo.OUT/beh_Q2_OUT.txt: the file is empty\n"},
      {"empty best parameters", [](Project& p) { p.write("Orvan.OUT/single_obj/single_obj_best_par.txt", ""); },
       {"band_one_plain"}, "Orvan.OUT/single_obj/single_obj_best_par.txt: the file is empty\n"},
      {"temporary file cannot be created", [](Project& p) { fs::create_directory(p.root / "Orvan.OUT" / "tps_Q2_OUT.txt"); },
       {"band_one_plain"}, "Cannot open output file Orvan.OUT/tps_Q2_OUT.txt\n"},
  };
  // A fresh Project for each program, so that logs and temporary files left by one program never
  // change what the next one sees.
  for (const FailureCase& c : cases) {
    for (const std::string& program : c.programs) {
      Project project;
      c.breaks(project);
      std::string console;
      EXPECT_EQ(project.run(program, console), 1) << c.what << ", " << program;
      EXPECT_EQ(console, c.console) << c.what << ", " << program;
    }
  }
}

// Blocks first..last of `rows` rows, values that differ by block and row.
std::string blocks(int first, int last, int rows, double shift = 0.0) {
  // Block j holds the header "  j" and rows "k  v" with v = shift + 0.25 j + k ((7 j + k) mod 5).
  // For example j = 1 and k = 1 give 0.25 + 1 * 3 = 3.25, written "3.250000". A nonzero shift
  // makes the blocks of a second iteration differ from the first.
  std::string text;
  for (int j = first; j <= last; ++j) {
    text += "  " + std::to_string(j) + "\n";
    for (int k = 1; k <= rows; ++k)
      text += std::to_string(k) + "  " + std::to_string(shift + j * 0.25 + k * ((j * 7 + k) % 5)) + "\n";
  }
  return text;
}

// One band program of each form, with the files that give it its run count and series.
struct FormFiles {
  std::string program;
  std::string series_prefix;  // + FLOW.txt, Q2_OUT.txt
  // Writes the run count N where this form reads it: the settings file, the header of the best-run
  // file, or the count file.
  std::function<void(Project&, int)> set_runs;
  // Result files read before and after a refused pass; they must be unchanged byte for byte.
  std::vector<std::string> results;
  std::string console_before;  // what the program prints before it reads FLOW
};

// One program for each source of the run count, all banding the same FLOW and Q2_OUT layout under
// their own prefix.
const std::vector<FormFiles> kForms = {
    {"band_one_plain", "Orvan.OUT/",
     [](Project& p, int n) { p.edit("Orvan.IN/par_inf.txt", "5  : number of simulations", std::to_string(n) + "  : number"); },
     {"Orvan.OUT/single_obj/single_obj_95ppu.txt", "Orvan.OUT/single_obj/single_obj_95ppu_g.txt",
      "Orvan.OUT/single_obj/single_obj_summary_stat.txt"},
     ""},
    {"band_one_kept", "Orvan.OUT/beh_",
     [](Project& p, int n) {
       p.edit("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt", "number_of_beh_sims= 5",
              "number_of_beh_sims= " + std::to_string(n));
     },
     {"Orvan.OUT/single_obj_beh/single_obj_beh_95ppu.txt", "Orvan.OUT/single_obj_beh/single_obj_beh_95ppu_g.txt",
      "Orvan.OUT/single_obj_beh/single_obj_beh_summary_stat.txt"},
     ""},
    {"flock_band_one", "Marlo.OUT/beh_",
     [](Project& p, int n) { p.write("Marlo.OUT/Single_Obj/single_obj_no_beh_sims.txt", "no_behav_sims=   " + std::to_string(n) + "\n"); },
     {"Marlo.OUT/Single_Obj/Single_Obj_95ppu.txt", "Marlo.OUT/Single_Obj/Single_Obj_95ppu_g.txt",
      "Marlo.OUT/Single_Obj/Single_Obj_summary_stat.txt"},
     kMarloRead},
};

// FLOW holds a complete or partial iteration followed by blocks renumbered from 1. The program
// must name the block that breaks the rising numbers and stop before it writes a result or a
// temporary file.
TEST(BandSeries, EarlierIterationRefusedBeforeAnythingIsWritten) {
  struct Layout {
    const char* what;
    std::string flow;  // the FLOW series (4 rows a block); Q2_OUT holds blocks 1..40
    std::string message;
  };
  // The message names the last number before the restart. In the third layout that is block 13,
  // fewer than N = 40, so the restart falls inside the N blocks the program reads.
  const std::vector<Layout> layouts = {
      {"40 old blocks, then 40 new", blocks(1, 40, 4) + blocks(1, 40, 4, 3.0), "block 1 follows block 40"},
      {"100 old blocks, then 40 new", blocks(1, 100, 4) + blocks(1, 40, 4, 3.0), "block 1 follows block 100"},
      {"a loop killed after 13 runs and started again", blocks(1, 13, 4) + blocks(1, 40, 4, 3.0),
       "block 1 follows block 13"},
  };
  for (const FormFiles& form : kForms) {
    for (const Layout& layout : layouts) {
      Project p;
      form.set_runs(p, 40);
      p.write(form.series_prefix + "FLOW.txt", layout.flow);
      // Q2_OUT is kept valid (40 blocks of three rows), so FLOW is the only fault.
      p.write(form.series_prefix + "Q2_OUT.txt", blocks(1, 40, 3));
      std::vector<std::string> before;
      for (const std::string& path : form.results) before.push_back(p.read(path));
      std::string console;
      EXPECT_EQ(p.run(form.program, console), 1) << form.program << ", " << layout.what;
      EXPECT_EQ(console, form.console_before + form.series_prefix + "FLOW.txt: " + layout.message +
                             ": it holds runs of an earlier iteration; empty the series files before a new iteration\n")
          << form.program << ", " << layout.what;
      for (size_t i = 0; i < form.results.size(); ++i)
        EXPECT_EQ(p.read(form.results[i]), before[i]) << form.program << ", " << layout.what << ": " << form.results[i];
      // The temporary files sit in the output folder without the beh_ prefix. For example
      // "Orvan.OUT/beh_" keeps "Orvan.OUT/" and gives "Orvan.OUT/tps_FLOW.txt".
      const std::string tps = form.series_prefix.substr(0, form.series_prefix.find('/') + 1) + "tps_";
      // FLOW's temporary file would be created only after its whole series was read, and Q2_OUT is
      // never reached, so neither file may exist.
      EXPECT_FALSE(p.exists(tps + "FLOW.txt")) << form.program << ", " << layout.what;
      EXPECT_FALSE(p.exists(tps + "Q2_OUT.txt")) << form.program << ", " << layout.what;
    }
  }
}

// results[0] comes from exactly 40 blocks and results[1] from 100 FLOW blocks and 41 Q2_OUT
// blocks. The first 40 blocks are the same in both, so the bands must match.
TEST(BandSeries, FirstRunsOfALongerLoopBandedUnchanged) {
  // Blocks beyond N that go on with the numbering are allowed and do not change the band.
  for (const FormFiles& form : kForms) {
    std::vector<std::string> results[2];
    for (int longer = 0; longer < 2; ++longer) {
      Project p;
      form.set_runs(p, 40);
      p.write(form.series_prefix + "FLOW.txt", blocks(1, longer ? 100 : 40, 4));
      p.write(form.series_prefix + "Q2_OUT.txt", blocks(1, longer ? 41 : 40, 3));
      std::string console;
      // ASSERT ends the whole test on a failed run, since comparing results of a failed pass means
      // nothing.
      ASSERT_EQ(p.run(form.program, console), 0) << form.program << " " << console;
      for (const std::string& path : form.results) results[longer].push_back(p.read(path));
    }
    EXPECT_EQ(results[0], results[1]) << form.program;
  }
}

TEST(BandSeries, CountsBeyondTheSeriesEndAtTheirEnd) {
  // A run count or step count far beyond what a series file can hold is named at the file's end,
  // never sized first; a block missing from a file that could hold it is the block out of place.
  Project p;
  // 99999999 runs are far more than the five-block FLOW file can hold by its size, so the count is
  // named at the file's end instead of the missing block 6.
  p.edit("Orvan.IN/par_inf.txt", "5  : number of simulations", "99999999  : number");
  std::string console;
  EXPECT_EQ(p.run("band_one_plain", console), 1);
  EXPECT_EQ(console, "Orvan.OUT/FLOW.txt: number of runs 99999999 is not possible\n");
  Project q;
  // A count of 2000000000 reaches the same end-of-file message, which shows the table is grown as
  // blocks are read and is not sized from N first.
  q.write("Marlo.OUT/Single_Obj/single_obj_no_beh_sims.txt", "no_behav_sims=   2000000000\n");
  EXPECT_EQ(q.run("flock_band_one", console), 1);
  EXPECT_EQ(console, kMarloRead + "Marlo.OUT/beh_FLOW.txt: number of runs 2000000000 is not possible\n");
  Project r;
  // With N = 6 the file's size could hold a sixth block, so the missing block is treated as out of
  // place. Expected 6 less one gives "simulation 5".
  r.edit("Orvan.IN/par_inf.txt", "5  : number of simulations", "6  : number");
  EXPECT_EQ(r.run("band_one_plain", console), 1);
  EXPECT_EQ(console, "Error! simulation 5 has problems\n");
}

// The same missing series list is reported without a leading slash by band_one_plain and with one
// by band_one_kept. Neither message ends in a newline.
TEST(BandFailures, SeriesListMessagesDifferByForm) {
  Project p;
  p.remove("Orvan.IN/var_file_name.txt");
  std::string console;
  EXPECT_EQ(p.run("band_one_plain", console), 1);
  EXPECT_EQ(console, "Cannot open input file Orvan.IN/var_file_name.txt");
  EXPECT_EQ(p.run("band_one_kept", console), 1);
  EXPECT_EQ(console, "Cannot open input file /Orvan.IN/var_file_name.txt");
}

// A behavioural count of 0 stops band_one_kept before any temporary file is made. The log still
// ends with the two count lines, so it was written up to the counts.
TEST(BandFailures, NoBehaviouralRunWritesNoTemporaryFile) {
  Project p;
  p.edit("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt", "number_of_beh_sims= 5", "number_of_beh_sims= 0");
  std::string console;
  ASSERT_EQ(p.run("band_one_kept", console), 1);
  EXPECT_FALSE(p.exists("Orvan.OUT/tps_FLOW.txt"));
  const std::string log = p.read("ECHO/ECHO_band_one_kept.txt");
  const std::string end = "total_number_of_sims=  9\nnumber_of_beh_sims=  0\n";
  EXPECT_EQ(log.substr(log.size() - end.size()), end);
}

// The first pass succeeds and leaves the reference results, and it must also remove its temporary
// files.
TEST(BandFailures, AStopLeavesTemporaryFilesAndEarlierResults) {
  // A first run writes the results and removes its temporary files.
  Project p;
  std::string console;
  ASSERT_EQ(p.run("band_one_plain", console), 0) << console;
  EXPECT_FALSE(p.exists("Orvan.OUT/tps_FLOW.txt"));
  const std::string band = p.read("Orvan.OUT/single_obj/single_obj_95ppu.txt");
  const std::string flat = p.read("Orvan.OUT/single_obj/single_obj_95ppu_g.txt");
  const std::string summary = p.read("Orvan.OUT/single_obj/single_obj_summary_stat.txt");

  // New series, but the best parameters gone: found before any temporary file is made, and the
  // results are untouched.
  p.edit("Orvan.OUT/FLOW.txt", "3  1.000000e+00", "3  7.000000e+00");
  p.remove("Orvan.OUT/single_obj/single_obj_best_par.txt");
  ASSERT_EQ(p.run("band_one_plain", console), 1);
  EXPECT_FALSE(p.exists("Orvan.OUT/tps_FLOW.txt"));
  EXPECT_FALSE(p.exists("Orvan.OUT/tps_Q2_OUT.txt"));
  EXPECT_EQ(p.read("Orvan.OUT/single_obj/single_obj_95ppu.txt"), band);
  EXPECT_EQ(p.read("Orvan.OUT/single_obj/single_obj_95ppu_g.txt"), flat);
  EXPECT_EQ(p.read("Orvan.OUT/single_obj/single_obj_summary_stat.txt"), summary);

  // A block out of place in the second series: the first one's temporary file stays; the
  // second one, created only once its series is read whole, is not there.
  Project q;
  // Renumbering Q2_OUT's block 2 as 7 stops the program in the second series. FLOW's temporary
  // file, already written, stays behind.
  q.edit("Orvan.OUT/Q2_OUT.txt", "   2 \n", "   7 \n");
  ASSERT_EQ(q.run("band_one_plain", console), 1);
  // Step 1 in step-major form: the header "   1", the five runs' values in six decimals, then an
  // empty line.
  const std::string step1 = "   1\n1.000000\n1.000000\n1.000000\n1.000000\n1.000000\n\n";
  EXPECT_EQ(q.read("Orvan.OUT/tps_FLOW.txt").substr(0, step1.size()), step1);
  EXPECT_FALSE(q.exists("Orvan.OUT/tps_Q2_OUT.txt"));
}

// Settings given as bare counts must give the same N = 5, and the same band, as the given settings
// with their comments; the log line confirms the count that was read.
TEST(BandPrograms, SettingsWithOrWithoutComments) {
  // The counts alone on their lines give the same N as with comments.
  Project p;
  std::string console;
  p.write("Orvan.IN/par_inf.txt", "2\n5\nA 0 1\nB 0 1\n");
  ASSERT_EQ(p.run("band_one_plain", console), 0) << console;
  const std::string bare = p.read("Orvan.OUT/single_obj/single_obj_95ppu.txt");
  Project q;
  ASSERT_EQ(q.run("band_one_plain", console), 0) << console;
  EXPECT_EQ(q.read("Orvan.OUT/single_obj/single_obj_95ppu.txt"), bare);
  EXPECT_NE(p.read("ECHO/ECHO_band_one_plain.txt").find("number of simulation=   5\n"), std::string::npos);
}

// A first successful pass leaves a complete project. After the break, a snapshot of every file,
// taken before and after, must match except for console.out and the program's log, which each run
// rewrites.
TEST(BandPrograms, NoRunsNoBand) {
  // A run count of no runs gives no band: the program says so and fails before it creates,
  // empties or removes a file, so the band of the earlier pass stands byte for byte.
  struct Case {
    const char* what;
    std::vector<std::string> programs;
    std::function<void(Project&)> breaks;
    std::string console;
  };
  // The settings message carries the count as read, so -3 is named as -3.
  const std::string settings_zero = "Orvan.IN/par_inf.txt: number of simulations 0 is not possible\n";
  const std::string no_beh = ": number of behavioural simulations 0: no runs to band\n";
  const std::vector<Case> cases = {
      {"0 simulations", {"band_one_plain", "band_many_plain"},
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "2  : parameters\n0  : simulations\nA 0 1\nB 0 1\n"); },
       settings_zero},
      {"0 simulations, no comments", {"band_one_plain"},
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "2\n0\nA 0 1\nB 0 1\n"); }, settings_zero},
      {"-3 simulations", {"band_many_plain"},
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "2  : parameters\n-3  : simulations\nA 0 1\nB 0 1\n"); },
       "Orvan.IN/par_inf.txt: number of simulations -3 is not possible\n"},
      {"no behavioural set", {"flock_band_one", "flock_band_recheck_one"},
       [](Project& p) { p.write("Marlo.OUT/Single_Obj/single_obj_no_beh_sims.txt", "no_behav_sims=   0\n"); },
       "Marlo.OUT/Single_Obj/single_obj_no_beh_sims.txt" + no_beh},
      {"a count file with no count", {"flock_band_many"},
       [](Project& p) { p.write("Marlo.OUT/Multi_Obj/Multi_Obj_no_beh_sims.txt", "no_behav_sims=\n"); },
       "Marlo.OUT/Multi_Obj/Multi_Obj_no_beh_sims.txt" + no_beh},
      {"no behavioural run (its own message)", {"band_one_kept"},
       [](Project& p) {
         p.edit("Orvan.OUT/single_obj_beh/single_obj_beh_best_sim.txt", "number_of_beh_sims= 5", "number_of_beh_sims= 0");
       },
       "No behavioral solution was found!\nAdjust behavioral threshold and run post processing again.\n"},
  };
  for (const Case& c : cases) {
    for (const std::string& program : c.programs) {
      SCOPED_TRACE(std::string(c.what) + ", " + program);
      Project p;
      std::string console;
      ASSERT_EQ(p.run(program, console), 0) << console;
      c.breaks(p);
      std::map<std::string, std::string> before = p.snapshot();
      const std::string log = "ECHO/ECHO_" + program + ".txt";
      EXPECT_EQ(p.run(program, console), 1);
      EXPECT_EQ(console, c.console);
      std::map<std::string, std::string> after = p.snapshot();
      before.erase("console.out");
      after.erase("console.out");
      // An erase count of 1 shows that the log exists both before and after, while still leaving
      // it out of the comparison.
      EXPECT_EQ(before.erase(log), 1u);
      EXPECT_EQ(after.erase(log), 1u);
      EXPECT_EQ(after, before);
    }
  }
}

// With N = 2, block 3's row "x" is never read as a value; only its number 3 is checked against the
// one before it.
TEST(BandPrograms, ExtraBlocksAndSmallValues) {
  // Blocks after the N-th are not read, only their numbers; values below half a millionth reach
  // the band as 0.
  Project p;
  p.write("Orvan.IN/par_inf.txt", "2  : parameters\n2  : simulations\nA 0 1\nB 0 1\n");
  p.write("Orvan.OUT/FLOW.txt", "   1 \n1  4.0e-07\n2  1\n3  1\n4  1\n   2 \n1  -4.0e-07\n2  3\n3  1\n4  1\n"
                                "   3 \n1  x\n");
  std::string console;
  ASSERT_EQ(p.run("band_one_plain", console), 0) << console;
  const std::string flat = p.read("Orvan.OUT/single_obj/single_obj_95ppu_g.txt");
  // At step 1 both runs hold values of size 4.0e-07, which print as zero in six decimals. The
  // step-1 row therefore shows 0.000000 where the two runs' band values are.
  EXPECT_NE(flat.find("FLOW     1.000000        0.000000        0.000000        1.000000"), std::string::npos) << flat;
  // At step 2 the runs hold 1 and 3, and the row's band values 1.005 and 2.89 lie between them.
  EXPECT_NE(flat.find("FLOW     2.000000        1.005000        2.890000        0.000000"), std::string::npos) << flat;
}

}  // namespace
