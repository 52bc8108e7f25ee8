// The band programs of unobserved outputs on the small project of the unmeasured_family case:
// the run counts of general_band_unmeasured, and a table of broken inputs with the whole console,
// the exit status and what is left behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// Each Project is a fresh temporary copy of the given folder of the unmeasured_family case, so one
// case's edits and outputs reach no other case; the tests below build one per case or per program
// run.
struct Project : TempFolder {
  Project() { copy_from(fs::path(BAND_CASES_DIR) / "unmeasured_family" / "given"); }
  // Runs the named program from BAND_BIN_DIR in the project; the tests treat the return as its
  // exit status and console as everything it printed, compared whole in the failure tables.
  int run(const std::string& program, std::string& console) const {
    return run_program(std::string(BAND_BIN_DIR) + "/" + program, console);
  }
  // Replaces the first `from` in a file by `to`.
  void edit(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = read(name);
    // Only the first occurrence is found and replaced; a later identical text stays as it is.
    const size_t at = text.find(from);
    // An ASSERT inside a void helper returns from the helper only: when `from` is absent the
    // failure is recorded, nothing is written, and the calling test goes on with the file
    // unchanged.
    ASSERT_NE(at, std::string::npos) << name << ": " << from;
    write(name, text.replace(at, from.size(), to));
  }
  // The definition of general_band_unmeasured: one more line before the names.
  void general_definition(const std::string& word, const std::vector<std::string>& names, int steps) const {
    // Writes the hand-made layout that read_definition consumes in order: the word, the series
    // count, one line it reads as a word and drops, that many names, then the step count. With
    // word "Orvan", names {"Q_1.txt"} and 2 steps, the names part is "names of the
    // series:\nQ_1.txt\n" and the count read after it is 2.
    std::string text = word + "       :name of optimization program\n" + std::to_string(names.size()) +
                       "       :number of variables without observation to calculate 95PPU\n"
                       "names of the series:\n";
    for (const std::string& name : names) text += name + "\n";
    text += "\n\n" + std::to_string(steps) + "       :number of simulation time steps\n\n// Remarks\n";
    // The general program opens this fixed name in the project folder whatever the word, as its
    // missing-definition case shows.
    write("95ppu_No_Obs_hru_hrly.def", text);
  }
};

// Blocks 1..runs of two steps: the run's number, then 0.
std::string numbered_runs(int runs) {
  // Each block is a header holding the run's number followed by two step rows, matching the 2
  // steps the definitions here name; step 1 carries the run number so the band shows which runs
  // were read.
  std::string text;
  for (int j = 1; j <= runs; ++j)
    text += "   " + std::to_string(j) + " \n1  " + std::to_string(j) + ".000000e+00\n2  0.000000e+00\n";
  return text;
}

// `rows` rows of goodpar.out (a number and two values) or modelpara.beh (three words).
std::string rows_of(int rows, bool final_line_break) {
  std::string text;
  // Three words a row fit both readers with 2 parameters: Nim_Bra reads a row number and 2 values,
  // Tessu counts P + 1 = 3 words a row. rows_of(2, false) gives "1  0.5  1.5e+00\n2  0.5
  // 1.5e+00", the last row without a line break.
  for (int i = 1; i <= rows; ++i) text += std::to_string(i) + "  0.5  1.5e+00" + (i < rows || final_line_break ? "\n" : "");
  return text;
}

std::string mean_column(double mean) {
  char text[32];
  // The same layout as put_left15 in the band file, so the expected mean matches the written
  // column character for character: 4.0 becomes "4.000000" followed by 7 spaces.
  std::snprintf(text, sizeof text, "%-15f", mean);
  return text;
}

// One procedure of general_band_unmeasured: the files it reads, the traces it leaves in the
// console and the log, and the run count it should reach.
struct RunCountCase {
  const char* what;
  std::function<void(Project&)> setup;  // the procedure's files; the definition names `word`
  const char* word;
  // Matched anywhere in the echo log, so it can span the output of several log writes.
  const char* log_count;                // the count's log text
  // The console up to the first "reading": the procedure's say() line ends without a line break,
  // so the first reading line of the transposition follows it directly.
  const char* console_start;
  int N;                                // the runs banded
};

TEST(GeneralBandUnmeasured, RunCountOfEachProcedure) {
  const std::vector<RunCountCase> cases = {
      {"Orvan settings", [](Project& p) { p.write("Orvan.IN/par_inf.txt", "2  : pars\n7  : sims\n"); }, "Orvan",
       "number of observations= 2\n\n7-------- Transpose", "Orvan is being used", 7},
      {"Marlo count file", [](Project& p) { p.write("Marlo.OUT/no_sims.out", "no_sims  12\n"); }, "Marlo",
       "number of good simulations=  12\n", "Marlo is being used", 12},
      {"Nim_Bra, 25 rows ending with a line break",
       [](Project& p) {
         p.write("Nim_Bra.IN/NimBra.in", "2  : parameters\n");
         p.write("Nim_Bra.OUT/goodpar.out", rows_of(25, true));
       },
       "Nim_Bra", "good_par= 25   no_goodpar=25\nno of good sims=  25 \n\n", "Nim_Bra is being used", 25},
      {"Nim_Bra, 25 rows, the last without a line break",
       [](Project& p) {
         p.write("Nim_Bra.IN/NimBra.in", "2  : parameters\n");
         p.write("Nim_Bra.OUT/goodpar.out", rows_of(25, false));
       },
       "Nim_Bra", "good_par= 25   no_goodpar=25\nno of good sims=  25 \n\n", "Nim_Bra is being used", 25},
      {"Nim_Bra, a last row cut short is not counted",
       [](Project& p) {
         p.write("Nim_Bra.IN/NimBra.in", "2  : parameters\n");
         p.write("Nim_Bra.OUT/goodpar.out", rows_of(3, true) + "4  0.5");
       },
       "Nim_Bra", "good_par= 4   no_goodpar=4\nno of good sims=  3 \n\n", "Nim_Bra is being used", 3},
      {"Tessu, a header and 40 rows ending with a line break",
       [](Project& p) {
         // The settings give n = 3, the three integers on the second line are skipped, and P = 2
         // is read from the third.
         p.write("Tessu.IN/tessu.inf", "3  : n\n1 2 3\n2  : parameters\n");
         p.write("Tessu.OUT/modelpara.beh", "run  A  B\n" + rows_of(40, true));
       },
       "Tessu", "no of pars in Tessu=  2\nno of good sims in Tessu=  40 \n\n", "Tessu is being used", 40},
      {"Tessu, 40 rows, the last without a line break",
       [](Project& p) {
         p.write("Tessu.IN/tessu.inf", "3  : n\n1 2 3\n2  : parameters\n");
         p.write("Tessu.OUT/modelpara.beh", "run  A  B\n" + rows_of(40, false));
       },
       "Tessu", "no of good sims in Tessu=  40 \n\n", "Tessu is being used", 40},
  };
  for (const RunCountCase& c : cases) {
    Project p;
    c.setup(p);
    p.general_definition(c.word, {"Q_1.txt"}, 2);
    // 50 blocks, more than any case's N, so the count the procedure reaches decides how many runs
    // are banded.
    p.write(std::string(c.word) + ".OUT/Q_1.txt", numbered_runs(50));
    std::string console;
    // ASSERT stops the whole test at the first case that does not run to success, as the checks
    // after it read its outputs.
    ASSERT_EQ(p.run("general_band_unmeasured", console), 0) << c.what << "\n" << console;
    EXPECT_EQ(console.substr(0, console.find("reading")), c.console_start) << c.what;
    EXPECT_NE(p.read("ECHO/echo_95ppu_No_Obs.txt").find(c.log_count), std::string::npos) << c.what;
    // The temporary step-major file is removed once its band is done, so a successful run leaves
    // none behind.
    EXPECT_FALSE(p.exists("tps_Q_1.txt")) << c.what;
    // Step 1 holds the run numbers 1..N: its mean is (N + 1) / 2; step 2 is all zero.
    const std::vector<std::string> band = p.lines(std::string(c.word) + ".OUT/95ppu_No_Obs.txt");
    // One series of 2 steps gives five lines: the series name, the column header, one line per
    // step and the blank line after the series.
    ASSERT_EQ(band.size(), 5u) << c.what;
    // The M95PPU column starts after L and U, each 15 characters wide and followed by two spaces:
    // 15 + 2 + 15 + 2 = 34.
    EXPECT_EQ(band[2].substr(34), mean_column((c.N + 1) / 2.0)) << c.what;
    // An all-zero step gives 0 for all three points; each of the first two columns is 15
    // characters plus two spaces.
    EXPECT_EQ(band[3], "0.000000         0.000000         0.000000       ") << c.what;
  }
}

TEST(UnmeasuredBand, NoRunsNoBand) {
  // A run count of no runs gives no band: the program names the file and the count or the word
  // and fails before it creates, empties or removes a file; the earlier band stands as it was.
  struct Case {
    const char* what;
    const char* program;
    // A std::function so that a null one can be tested; with none, the broken inputs meet a
    // project with no earlier pass.
    std::function<void(Project&)> earlier;  // inputs of a pass that bands; none when null
    std::function<void(Project&)> breaks;
    std::string console;
  };
  // Writes the settings of all four procedures, each giving 3 runs, so only the definition's word
  // decides which are read. The Tessu settings give n = 0: no integers are skipped, the empty
  // second line is passed, and P = 2 is read from the third.
  const auto general = [](const char* word, int steps = 2) {
    return [word, steps](Project& p) {
      p.general_definition(word, {"Q_1.txt"}, steps);
      p.write(std::string(word) + ".OUT/Q_1.txt", numbered_runs(3));
      p.write("Orvan.IN/par_inf.txt", "2  : pars\n3  : sims\n");
      p.write("Marlo.OUT/no_sims.out", "no_sims  3\n");
      p.write("Nim_Bra.IN/NimBra.in", "2  : parameters\n");
      p.write("Nim_Bra.OUT/goodpar.out", rows_of(3, true));
      p.write("Tessu.IN/tessu.inf", "0  : n\n\n2  : parameters\n");
      p.write("Tessu.OUT/modelpara.beh", "run  A  B\n" + rows_of(3, true));
    };
  };
  // say() prints the procedure line without a line break, so the refusal message follows it on the
  // same line.
  const std::string orvan_zero = "Orvan is being usedOrvan.IN/par_inf.txt: number of simulations 0 is not possible\n";
  const std::vector<Case> cases = {
      {"0 simulations", "river_band_unmeasured", [](Project&) {},
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "4  : parameters\n0  : simulations\n"); }, orvan_zero},
      {"a word not recognised", "river_band_unmeasured", [](Project&) {},
       [](Project& p) { p.edit("Orvan.OUT/river_band_unmeasured.def", "Orvan ", "Nim_Bra "); },
       "Orvan.OUT/river_band_unmeasured.def: procedure word 'Nim_Bra' is not Orvan or Marlo: no runs to band\n"},
      {"a word not recognised and 99999999 steps", "silt_band_unmeasured", nullptr,
       [](Project& p) { p.edit("Orvan.OUT/silt_band_unmeasured.def", "\n3 ", "\n99999999 "); },
       "Orvan.OUT/silt_band_unmeasured.def: procedure word 'Nim_Bra' is not Orvan or Marlo: no runs to band\n"},
      {"a swarm of 0", "soil_band_unmeasured", [](Project&) {},
       [](Project& p) { p.edit("Marlo.IN/par_inf.txt", "2      : swarm size", "0      : swarm size"); },
       "Marlo is being usedMarlo.IN/par_inf.txt: swarm size 0 is not possible\n"},
      {"general: 0 simulations (Orvan)", "general_band_unmeasured", general("Orvan"),
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "2  : pars\n0  : sims\n"); }, orvan_zero},
      {"general: 0 simulations (Marlo)", "general_band_unmeasured", general("Marlo"),
       [](Project& p) { p.write("Marlo.OUT/no_sims.out", "no_sims  0\n"); },
       "Marlo is being usedMarlo.OUT/no_sims.out: number of simulations 0 is not possible\n"},
      {"general: no rows of good runs (Nim_Bra)", "general_band_unmeasured", general("Nim_Bra"),
       [](Project& p) { p.write("Nim_Bra.OUT/goodpar.out", ""); },
       "Nim_Bra is being usedNim_Bra.OUT/goodpar.out: no rows of good runs: no runs to band\n"},
      {"general: a header alone (Tessu)", "general_band_unmeasured", general("Tessu"),
       [](Project& p) { p.write("Tessu.OUT/modelpara.beh", "run  A  B\n"); },
       "Tessu is being usedTessu.OUT/modelpara.beh: no rows of good runs after the header: no runs to band\n"},
      {"general: an empty file (Tessu)", "general_band_unmeasured", general("Tessu"),
       [](Project& p) { p.write("Tessu.OUT/modelpara.beh", ""); },
       "Tessu is being usedTessu.OUT/modelpara.beh: no rows of good runs after the header: no runs to band\n"},
      {"general: a word not recognised", "general_band_unmeasured", general("Orvan"),
       [&](Project& p) { general("Keltis", 99999999)(p); },
       "95ppu_No_Obs_hru_hrly.def: procedure word 'Keltis' is not Orvan, Marlo, Nim_Bra or Tessu: no runs to band\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Project p;
    std::string console;
    // The earlier pass must succeed, so that a band and its files exist for the refused run to
    // leave as they were.
    if (c.earlier) {
      c.earlier(p);
      ASSERT_EQ(p.run(c.program, console), 0) << console;
    }
    c.breaks(p);
    // Taken after the inputs are broken, so the comparison covers only what the refused run itself
    // does.
    std::map<std::string, std::string> before = p.snapshot();
    EXPECT_EQ(p.run(c.program, console), 1);
    EXPECT_EQ(console, c.console);
    std::map<std::string, std::string> after = p.snapshot();
    // The log is the one file a refused run may change, as open_log writes the banner before the
    // definition is read; the general program uses a fixed log name, the others one named after
    // the program.
    const std::string log = std::string(c.program) == "general_band_unmeasured"
                                ? "ECHO/echo_95ppu_No_Obs.txt"
                                : "ECHO/ECHO_" + std::string(c.program) + ".txt";
    before.erase(log);
    // The log must exist after the run whether or not it existed before; erasing it from both maps
    // leaves every other file to be compared.
    EXPECT_EQ(after.erase(log), 1u);
    EXPECT_EQ(after, before);
  }
}

TEST(UnmeasuredBand, MarloRunsOneIterationAtLeast) {
  // Swarm size times iterations, an iteration counted when there are 0 or fewer, as the
  // searches run one: 0 and -1 iterations band the first 2 runs, as 1 does.
  std::vector<std::map<std::string, std::string>> bands;
  // The given settings hold a swarm of 2 and 2 iterations; each pass replaces the iterations only.
  // marlo_settings_runs raises 0 and -1 to 1, so all three passes band 2 × 1 = 2 runs.
  for (const char* iterations : {"1", "0", "-1"}) {
    SCOPED_TRACE(iterations);
    Project p;
    p.edit("Marlo.IN/par_inf.txt", "2      : number of iterations", std::string(iterations) + "      : number of iterations");
    std::string console;
    ASSERT_EQ(p.run("soil_band_unmeasured", console), 0) << console;
    // Both the band file and the short table are kept, so equal bands must agree in both outputs.
    bands.push_back({{"band", p.read("Marlo.OUT/No_Observed/soil_band_unmeasured.txt")},
                     {"short", p.read("Marlo.OUT/No_Observed/95ppu_g_No_Obs_swr.txt")}});
    // The band holds at least one written number, so the equality below does not rest on empty
    // files.
    EXPECT_NE(bands.back()["band"].find("0."), std::string::npos);
  }
  EXPECT_EQ(bands[1], bands[0]);
  EXPECT_EQ(bands[2], bands[0]);
  // Two iterations band four runs: another band.
  Project p;
  std::string console;
  // The unedited settings give 2 × 2 = 4 runs, which the test expects to give a band other than
  // that of 2 runs.
  ASSERT_EQ(p.run("soil_band_unmeasured", console), 0) << console;
  EXPECT_NE(p.read("Marlo.OUT/No_Observed/soil_band_unmeasured.txt"), bands[0]["band"]);
}

struct FailureCase {
  const char* what;
  std::function<void(Project&)> breaks;
  std::vector<std::string> programs;
  // Compared whole: several messages end without a line break and are expected that way.
  std::string console;            // whole console output of each program
  std::vector<std::string> kept;  // files left behind
  std::vector<std::string> absent;
};

// The river definition names FLOW_OUT_1.txt then FLOW_OUT_3.txt; a failure in the second series
// comes after both reading lines.
const std::string kRiverRead = "Orvan is being usedreading FLOW_OUT_1.txt \n";
const std::string kRiverReadBoth = kRiverRead + "reading FLOW_OUT_3.txt \n";

TEST(UnmeasuredBandFailures, MessagesAndStatus) {
  // Two 4-step blocks, the second headed 3 where run 2 is expected, so the mismatch names run 2.
  const std::string second_block_3 = "   1 \n1  1.0\n2  0.0\n3  2.0\n4  5.0\n   3 \n1  1.0\n2  0.0\n3  2.0\n4  5.0\n";
  const std::string tessu_settings = "0  : n\n\n2  : parameters\n";
  // Writes only the definition and its series, so the procedure's own settings come from the given
  // folder unless a case writes them.
  const auto general = [](const char* word) {
    return [word](Project& p) {
      p.general_definition(word, {"Q_1.txt"}, 2);
      p.write(std::string(word) + ".OUT/Q_1.txt", numbered_runs(3));
    };
  };
  // The river, soil, silt and basin definitions lie in Orvan.OUT, the lake and grain definitions
  // in the project folder, and the general one under its fixed name, as the missing-definition
  // rows show.
  const std::vector<FailureCase> cases = {
      {"an hourly step count beyond the series", [&](Project& p) {
         general("Orvan")(p);
         // The second definition replaces the first, keeping the series of 3 runs of 2 steps but
         // naming 99999999 steps; the refusal comes after the reading line, and neither a
         // temporary file nor a band file is left.
         p.general_definition("Orvan", {"Q_1.txt"}, 99999999);
       },
       {"general_band_unmeasured"}, "Orvan is being usedreading Q_1.txt \nOrvan.OUT/Q_1.txt: number of steps 99999999 is not possible\n",
       {}, {"tps_Q_1.txt", "Orvan.OUT/95ppu_No_Obs.txt"}},
      {"a series of an earlier iteration", [](Project& p) {
         // Appending the file to itself puts its first block after its last, which the message
         // shows is block 3.
         p.write("Orvan.OUT/FLOW_OUT_3.txt", p.read("Orvan.OUT/FLOW_OUT_3.txt") + p.read("Orvan.OUT/FLOW_OUT_3.txt"));
       },
       {"river_band_unmeasured"},
       kRiverRead + "reading FLOW_OUT_3.txt \nOrvan.OUT/FLOW_OUT_3.txt: block 1 follows block 3: it holds runs of an "
                    "earlier iteration; empty the series files before a new iteration\n",
       {}, {"tps_FLOW_OUT_3.txt", "Orvan.OUT/No_Observed/river_band_unmeasured.txt"}},
      {"an empty series file", [](Project& p) { p.write("Orvan.OUT/FLOW_OUT_3.txt", ""); }, {"river_band_unmeasured"},
       "Orvan is being usedOrvan.OUT/FLOW_OUT_3.txt: the file is empty\n", {}, {"tps_FLOW_OUT_1.txt"}},
      {"definition missing (river)", [](Project& p) { p.remove("Orvan.OUT/river_band_unmeasured.def"); },
       {"river_band_unmeasured"}, "Cannot open input file river_band_unmeasured.def", {}, {}},
      {"definition missing (soil)", [](Project& p) { p.remove("Orvan.OUT/soil_band_unmeasured.def"); },
       {"soil_band_unmeasured"}, "Cannot open input file soil_band_unmeasured.def", {}, {}},
      {"definition missing (silt)", [](Project& p) { p.remove("Orvan.OUT/silt_band_unmeasured.def"); },
       {"silt_band_unmeasured"}, "Cannot open input file silt_band_unmeasured.def", {}, {}},
      {"definition missing (basin)", [](Project& p) { p.remove("Orvan.OUT/basin_band_unmeasured.def"); },
       {"basin_band_unmeasured"}, "Cannot open input file basin_band_unmeasured.def", {}, {}},
      {"definition missing (lake)", [](Project& p) { p.remove("lake_band_unmeasured.def"); },
       {"lake_band_unmeasured"}, "Cannot open input file lake_band_unmeasured.def", {}, {}},
      {"definition missing (grain_both)", [](Project& p) { p.remove("grain_both_band_unmeasured.def"); },
       {"grain_both_band_unmeasured"}, "Cannot open input file grain_both_band_unmeasured.def", {}, {}},
      {"definition missing (grain_final)", [](Project& p) { p.remove("grain_final_band_unmeasured.def"); },
       {"grain_final_band_unmeasured"}, "Cannot open input file grain_final_band_unmeasured.def", {}, {}},
      {"definition missing (general)", [](Project&) {}, {"general_band_unmeasured"},
       "Cannot open input file 95ppu_No_Obs_hru_hrly.def", {}, {}},
      {"log folder missing", [](Project& p) { p.remove("ECHO"); }, {"river_band_unmeasured"},
       "Cannot open output file ECHO/ECHO_river_band_unmeasured.txt\n", {}, {}},
      {"Orvan settings missing", [](Project& p) { p.remove("Orvan.IN/par_inf.txt"); },
       {"river_band_unmeasured", "lake_band_unmeasured"},
       "Orvan is being usedCannot open input file Orvan.IN/par_inf.txt", {}, {}},
      {"Orvan settings without a number of simulations",
       [](Project& p) { p.write("Orvan.IN/par_inf.txt", "2  : number of parameters\n\n"); }, {"river_band_unmeasured"},
       "Orvan is being usedCannot read the number of simulations on line 2 of Orvan.IN/par_inf.txt\n", {}, {}},
      {"Marlo settings missing", [](Project& p) { p.remove("Marlo.IN/par_inf.txt"); },
       {"soil_band_unmeasured", "grain_both_band_unmeasured"},
       "Marlo is being usedCannot open input file Marlo.IN/par_inf.txt", {}, {}},
      {"Marlo settings without a number of iterations",
       [](Project& p) { p.write("Marlo.IN/par_inf.txt", "2  : swarm size\n"); }, {"soil_band_unmeasured"},
       "Marlo is being usedCannot read the swarm size and the number of iterations in Marlo.IN/par_inf.txt\n", {}, {}},
      {"definition left by a failed run: no step count",
       [](Project& p) {
         const std::string text = p.read("Orvan.OUT/river_band_unmeasured.def");
         // "FLOW_OUT_3.txt" is 14 characters plus its line break, so the cut keeps the last name
         // and drops the step count after it.
         p.write("Orvan.OUT/river_band_unmeasured.def", text.substr(0, text.find("FLOW_OUT_3.txt\n") + 15));
       },
       {"river_band_unmeasured"},
       "Cannot read the number of simulation time steps in Orvan.OUT/river_band_unmeasured.def\n", {}, {}},
      {"definition without a number of series",
       [](Project& p) { p.write("lake_band_unmeasured.def", "Orvan       :name\n"); }, {"lake_band_unmeasured"},
       "Cannot read the number of variables in lake_band_unmeasured.def\n", {}, {}},
      {"second series file missing", [](Project& p) { p.remove("Orvan.OUT/FLOW_OUT_3.txt"); },
       {"river_band_unmeasured"}, "Orvan is being usedCannot open input file   Orvan.OUT/FLOW_OUT_3.txt !\n",
       {}, {"tps_FLOW_OUT_1.txt", "Orvan.OUT/No_Observed/river_band_unmeasured.txt"}},
      {"second block numbered 3", [&](Project& p) { p.write("Orvan.OUT/FLOW_OUT_3.txt", second_block_3); },
       {"river_band_unmeasured"}, kRiverReadBoth + "Error! simulation 2 has problems\n", {"tps_FLOW_OUT_1.txt"}, {}},
      {"last block cut short", [](Project& p) { p.edit("Orvan.OUT/FLOW_OUT_3.txt", "4  1.200000e+01\n", ""); },
       {"river_band_unmeasured"}, kRiverReadBoth + "Error! simulation 3 has problems\n", {"tps_FLOW_OUT_1.txt"}, {}},
      {"a series with fewer blocks than runs",
       [](Project& p) { p.edit("Orvan.OUT/FLOW_OUT_1.txt", "   3 \n1  0.000000e+00\n2  0.000000e+00\n3  2.000000e+00\n4  7.000000e+00\n   4 ", "   4 "); },
       {"river_band_unmeasured"}, kRiverRead + "Error! simulation 3 has problems\n", {}, {}},
      {"a row holding a word", [](Project& p) { p.edit("Orvan.OUT/FLOW_OUT_1.txt", "3  2.000000e+00", "3  two"); },
       {"river_band_unmeasured"}, kRiverRead + "Error! simulation 1 has problems\n", {}, {}},
      {"temporary file cannot be created", [](Project& p) { fs::create_directory(p.root / "tps_FLOW_OUT_3.txt"); },
       {"river_band_unmeasured"}, kRiverRead + "reading FLOW_OUT_3.txt \nCannot open output file tps_FLOW_OUT_3.txt\n",
       {"tps_FLOW_OUT_1.txt"}, {}},
      {"band folder missing", [](Project& p) { p.remove("Orvan.OUT/No_Observed"); }, {"lake_band_unmeasured"},
       "Orvan is being usedreading RES_1.txt \n\nRES_1.txt\nRES_1.txt    obs #  1\n\nRES_2.txt    obs #  1\n95ppu failled",
       {}, {"tps_RES_1.txt", "tps_RES_2.txt"}},
      {"short table cannot be opened",
       [](Project& p) { fs::create_directory(p.root / "Marlo.OUT" / "No_Observed" / "95ppu_g_No_Obs_HHK.txt"); },
       {"grain_both_band_unmeasured"},
       "Marlo is being usedreading NO_HHK_CORN_1.txt \n\nNO_HHK_CORN_1.txt\nNO_HHK_CORN_1.txt    obs #  1\n\n"
       "NO_HHK_SOYB_2.txt    obs #  1\n95ppu_No_Obs_HHK failled",
       {"Marlo.OUT/No_Observed/95ppu_No_Obs_HHK.txt"}, {}},
      {"general: a definition in the extraction layout", [](Project& p) {
         // Read in the hand-made layout, which drops one more line before the names, the
         // extraction layout's lines come one place off and the step count cannot be read.
         fs::copy_file(p.root / "lake_band_unmeasured.def", p.root / "95ppu_No_Obs_hru_hrly.def");
       },
       {"general_band_unmeasured"},
       "Cannot read the number of simulation time steps in 95ppu_No_Obs_hru_hrly.def\n", {}, {}},
      {"general: Orvan settings missing", [&](Project& p) { general("Orvan")(p); p.remove("Orvan.IN/par_inf.txt"); },
       {"general_band_unmeasured"}, "Orvan is being usedCannot open input file Orvan.IN/par_inf.txt", {}, {}},
      {"general: Marlo count file missing", general("Marlo"), {"general_band_unmeasured"},
       "Marlo is being usedCannot open input file Marlo.OUT/no_sims.out", {}, {}},
      {"general: Marlo count file empty", [&](Project& p) { general("Marlo")(p); p.write("Marlo.OUT/no_sims.out", ""); },
       {"general_band_unmeasured"},
       "Marlo is being usedCannot read the number of simulations in Marlo.OUT/no_sims.out\n", {}, {}},
      {"general: Nim_Bra settings missing", general("Nim_Bra"), {"general_band_unmeasured"},
       "Nim_Bra is being usedCannot open input file Nim_Bra.IN/NimBra.in", {}, {}},
      {"general: Nim_Bra settings without a count", [&](Project& p) {
         general("Nim_Bra")(p);
         // The line starts with a word, so parameter_count finds no number to read.
         p.write("Nim_Bra.IN/NimBra.in", "parameters\n");
       },
       {"general_band_unmeasured"},
       "Nim_Bra is being usedCannot read the number of parameters in Nim_Bra.IN/NimBra.in\n", {}, {}},
      {"general: Nim_Bra runs missing", [&](Project& p) {
         general("Nim_Bra")(p);
         // A valid count of 2; goodpar.out is not in the given folder, so opening it fails.
         p.write("Nim_Bra.IN/NimBra.in", "2\n");
       },
       {"general_band_unmeasured"}, "Nim_Bra is being usedCannot open input file Nim_Bra.OUT/goodpar.out", {}, {}},
      {"general: Nim_Bra row holding a word", [&](Project& p) {
         general("Nim_Bra")(p);
         p.write("Nim_Bra.IN/NimBra.in", "2\n");
         // Row 2 gives its number and 0.5, then "high" stops the value reads before the end of the
         // file, so the row is refused rather than taken as a last row cut short.
         p.write("Nim_Bra.OUT/goodpar.out", "1  0.5  1.5\n2  0.5  high\n3  0.5  1.5\n");
       },
       {"general_band_unmeasured"}, "Nim_Bra is being usedCannot read row 2 of Nim_Bra.OUT/goodpar.out\n", {}, {}},
      {"general: Tessu settings missing", general("Tessu"), {"general_band_unmeasured"},
       "Tessu is being usedCannot open input file Tessu.IN/tessu.inf", {}, {}},
      {"general: Tessu runs missing", [&](Project& p) {
         general("Tessu")(p);
         // n = 0 and P = 2 are read; modelpara.beh is not in the given folder, so opening it
         // fails.
         p.write("Tessu.IN/tessu.inf", tessu_settings);
       },
       {"general_band_unmeasured"}, "Tessu is being usedCannot open input file Tessu.OUT/modelpara.beh", {}, {}},
  };
  // Each program of a case runs in its own fresh project, so programs sharing a case share only
  // the breakage, not each other's outputs.
  for (const FailureCase& c : cases) {
    for (const std::string& program : c.programs) {
      Project project;
      c.breaks(project);
      std::string console;
      EXPECT_EQ(project.run(program, console), 1) << c.what << ", " << program;
      EXPECT_EQ(console, c.console) << c.what << ", " << program;
      for (const std::string& name : c.kept) EXPECT_TRUE(project.exists(name)) << c.what << ": " << name;
      for (const std::string& name : c.absent) EXPECT_FALSE(project.exists(name)) << c.what << ": " << name;
    }
  }
}

// When only the short table cannot be opened, the band file is left empty.
TEST(UnmeasuredBandFailures, ShortTableRefusedLeavesBandFileEmpty) {
  Project p;
  // A folder at the short table's path makes its opening fail; the band file is opened first, so
  // it exists with nothing written in it.
  fs::create_directory(p.root / "Orvan.OUT" / "No_Observed" / "95ppu_g_No_Obs_rch.txt");
  std::string console;
  ASSERT_EQ(p.run("river_band_unmeasured", console), 1);
  // The message is the last 20 characters of the console and ends without a line break.
  EXPECT_EQ(console.substr(console.size() - 20), "95ppu_No_Obs failled");
  EXPECT_EQ(p.read("Orvan.OUT/No_Observed/river_band_unmeasured.txt"), "");
  // Each series' temporary file is removed as soon as its band is done, before the band files are
  // opened.
  EXPECT_FALSE(p.exists("tps_FLOW_OUT_1.txt"));
}

}  // namespace
