// The crop-yield programs run on a small project folder: each failure case breaks one input and
// checks the console, the exit status and what the series files hold afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// The project of the grain_stacked_years case, with the inputs of all six programs.
struct Project : TempFolder {
  Project() {
    fs::copy(fs::path(EXTRACTION_CASES_DIR) / "grain_stacked_years" / "given", root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.path().filename() == ".keep") fs::remove(entry.path());
    // The copied HHK_CORN_1.txt is dropped, so ProcedureWordNamesFolderAndCounter can check that
    // its run left none in Orvan.OUT.
    fs::remove(root / "Orvan.OUT" / "HHK_CORN_1.txt");
    // The bare programs read Marlo definitions and write Marlo series, so Marlo's input and output
    // folders must exist before any of them runs.
    fs::create_directories(root / "Marlo.IN");
    fs::create_directories(root / "Marlo.OUT");
    // The stacked definition is the model for the other four definitions, which the given folder
    // does not hold.
    const std::string definition = read("grain_both_stacked.def");
    std::string marlo = definition;
    // Overwrites the first five characters, where the definition names its procedure, so 'Orvan'
    // becomes 'Marlo' and the bare pair read and write the Marlo folders.
    marlo.replace(0, 5, "Marlo");
    write("grain_both_bare.def", marlo);
    write("grain_final_bare.def", marlo);
    // The every programs take the stacked definition as it is, Orvan folders included.
    write("grain_both_every.def", definition);
    write("grain_final_every.def", definition);
    // Marlo gets copies of both observed-years files and a counter of its own; that 3 comes back
    // as the '   3 ' head line in ProcedureWordNamesFolderAndCounter.
    write("Marlo.IN/observed_mgt_subavg_HHK.txt", read("Orvan.IN/observed_mgt_subavg_HHK.txt"));
    write("Marlo.IN/observed_mgt_subavg_HK.txt", read("Orvan.IN/observed_mgt_subavg_HK.txt"));
    write("Marlo.IN/trk.txt", "3\n");
  }
  // Runs the program through the shell with stdout and stderr joined in console.out and stdin from
  // /dev/null, so a program that waits for input ends at once instead. Returns its exit code, or
  // -1 when the shell did not exit normally, for instance after a signal; std::system gives a wait
  // status here, hence WIFEXITED.
  int run(const std::string& program, std::string& console) const {
    std::string command = std::string(EXTRACTION_BIN_DIR) + "/" + program + " > console.out 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    console = read("console.out");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool exists(const std::string& name) const { return fs::exists(root / name); }
  // remove_all, so a whole folder such as ECHO can be taken away as well as one file; a name that
  // does not exist is no error.
  void remove(const std::string& name) const { fs::remove_all(root / name); }
  // Changes only the first occurrence of from. If from is absent, the ASSERT fails the test and
  // returns at once, leaving the file as it was, so a case never runs against an input it did not
  // break.
  void replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = read(name);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    write(name, text.replace(at, from.size(), to));
  }
};

const std::vector<std::string> kStackedSeries = {"HHK_CORN_1.txt", "HHK_CORN_2.txt", "HHK_CORN_3.txt",
                                                 "HHK_SOYB_1.txt", "HHK_ALFA_2.txt"};

// The console lines of the counted records: a series file that cannot be opened is found once
// the management output has been read.
const std::string kStackedRecords = "2001\n2001\n2001\n2001\n2002\n2002\n2002\n2002\n2003\n2003\n2003\n2003\n";
// The bare programs print crop and year for each of the same twelve records.
const std::string kBareRecords =
    "ALFA   2001\nALFA   2001\nCORN   2001\nCORN   2001\nCORN   2002\nSOYB   2002\nWWHT   2002\nCORN   2002\n"
    "ALFA   2003\nCORN   2003\nCORN   2003\nCORN   2003\n";
// The every programs print each record whole. t-area adds up area per crop, subbasin and year:
// 2001 ALFA in subbasin 2 goes 4 then 8, and in 2003 CORN of subbasin 3 goes 2 then 4 while
// subbasin 1 keeps its own 2.5.
const std::string kEveryRecords =
    "2001 ALFA  sub=2 hru=1 area=4.000000 yield=3000.00 t-area=4.000000\n"
    "2001 ALFA  sub=2 hru=1 area=4.000000 yield=2000.00 t-area=8.000000\n"
    "2001 CORN  sub=1 hru=1 area=2.500000 yield=8000.00 t-area=2.500000\n"
    "2001 CORN  sub=1 hru=2 area=1.500000 yield=6000.00 t-area=4.000000\n"
    "2002 CORN  sub=3 hru=1 area=2.000000 yield=5000.00 t-area=2.000000\n"
    "2002 SOYB  sub=1 hru=1 area=2.500000 yield=2500.00 t-area=2.500000\n"
    "2002 WWHT  sub=2 hru=2 area=3.000000 yield=4100.00 t-area=3.000000\n"
    "2002 CORN  sub=3 hru=1 area=2.000000 yield=1000.00 t-area=4.000000\n"
    "2003 ALFA  sub=2 hru=1 area=4.000000 yield=3500.00 t-area=4.000000\n"
    "2003 CORN  sub=3 hru=1 area=2.000000 yield=1200.00 t-area=2.000000\n"
    "2003 CORN  sub=1 hru=1 area=2.500000 yield=8100.00 t-area=2.500000\n"
    "2003 CORN  sub=3 hru=1 area=2.000000 yield=4800.00 t-area=4.000000\n";

// One failure: the program to run, how its project is broken first, the whole console it must
// print, and an optional check of the files afterwards.
struct FailureCase {
  const char* what;
  std::string program;
  std::function<void(Project&)> breaks;
  std::string console;
  std::function<void(const Project&)> left = nullptr;  // what the failure leaves behind
};

// Each case runs on a fresh Project and must end with status 1 and exactly its console; a case
// with a left check then inspects what the failed run left behind.
TEST(GrainFailures, MessagesStatusAndWhatIsLeft) {
  // Builds a check that none of three series exists under folder with prefix, so the program
  // stopped before creating any of them.
  auto untouched = [](const char* folder, const char* prefix) {
    return [=](const Project& p) {
      for (const char* name : {"CORN_1.txt", "SOYB_1.txt", "ALFA_2.txt"})
        EXPECT_FALSE(p.exists(std::string(folder) + prefix + name)) << name;
    };
  };
  // Builds a check that all five series hold exactly line; given stale, it proves that no series
  // was rewritten.
  auto run_lines_only = [](const char* folder, const char* prefix, const char* line) {
    return [=](const Project& p) {
      for (const char* name : {"CORN_1.txt", "CORN_2.txt", "CORN_3.txt", "SOYB_1.txt", "ALFA_2.txt"})
        EXPECT_EQ(p.read(std::string(folder) + prefix + name), line) << name;
    };
  };
  // Text planted in the Marlo series before a run, so a rewrite by the failed program would show.
  const std::string stale = "1  99.000000\n";
  // stale is captured by reference; the cases vector and its loop live in this same scope, so the
  // reference outlives every use.
  auto stale_series = [&](Project& p) {
    for (const char* name : {"CORN_1.txt", "CORN_2.txt", "CORN_3.txt", "SOYB_1.txt", "ALFA_2.txt"})
      p.write(std::string("Marlo.OUT/") + name, stale);
  };
  // Compares the whole band definition that grain_both_every writes with text.
  auto band_lines = [](const std::string& text) {
    return [=](const Project& p) { EXPECT_EQ(p.read("grain_both_band_unmeasured.def"), text); };
  };
  // The expected opening of that band definition: the procedure word line, the count of 5
  // variables and one blank line, before the series names.
  const std::string band_head =
      "Orvan       :name of optimization program Orvan or Marlo\n"
      "5       :number of variables without observation to calculate 95PPU\n\n";

  const std::vector<FailureCase> cases = {
      {"definition missing", "grain_both_stacked", [](Project& p) { p.remove("grain_both_stacked.def"); },
       "Cannot open input file  grain_both_stacked.def\n",
       [](const Project& p) {
         // The echo log already holds its title and array-size header, even though the definition
         // could not be opened.
         EXPECT_EQ(p.read("ECHO/ECHO_extract_mgt_subavg_HHK_CropYield.txt"),
                   "ECHO of grain_both_stacked\nArray size:\nMax no. variables= 10\nMax no. subbasins= 5000\n"
                   "Max no. years= 30\nMax simulation time= 5000\n----------------------------\n");
       }},
      {"definition missing", "grain_final_stacked", [](Project& p) { p.remove("grain_final_stacked.def"); },
       "Cannot open input file  grain_final_stacked.def\n"},
      {"definition missing", "grain_both_bare", [](Project& p) { p.remove("grain_both_bare.def"); },
       "Cannot open input file  grain_both_bare.def\n"},
      {"definition missing", "grain_final_bare", [](Project& p) { p.remove("grain_final_bare.def"); },
       "Cannot open input file  grain_final_bare.def\n"},
      {"definition missing", "grain_both_every", [](Project& p) { p.remove("grain_both_every.def"); },
       "Cannot open input file  grain_both_every.def\n", band_lines("")},
      {"definition missing", "grain_final_every", [](Project& p) { p.remove("grain_final_every.def"); },
       "Cannot open input file  grain_final_every.def\n",
       [](const Project& p) {
         // grain_final_every leaves an empty band definition and an echo log with its title line
         // only.
         EXPECT_EQ(p.read("grain_final_band_unmeasured.def"), "");
         EXPECT_EQ(p.read("ECHO/echo_grain_final_every.txt"),
                   "Echo of grain_final_every.exe\n----------------------------\n");
       }},
      {"log folder missing", "grain_both_bare", [](Project& p) { p.remove("ECHO"); },
       "Cannot open output file ECHO/ECHO_extract_mgt_subavg_HHK_CropYield.txt\n"},
      {"counter missing", "grain_both_stacked", [](Project& p) { p.remove("Orvan.IN/trk.txt"); },
       "Cannot open file Orvan.IN/trk.txt\n", untouched("Orvan.OUT/", "HHK_")},
      {"counter missing", "grain_both_every", [](Project& p) { p.remove("Orvan.IN/trk.txt"); },
       "Cannot open file Orvan.IN/trk.txt\n", [](const Project& p) { EXPECT_FALSE(p.exists("grain_both_band_unmeasured.def")); }},
      {"counter without a number", "grain_final_stacked", [](Project& p) { p.write("Orvan.IN/trk.txt", "run\n"); },
       "No run number in Orvan.IN/trk.txt\n", untouched("Orvan.OUT/", "HK_")},
      {"series file cannot be opened", "grain_both_stacked",
       [](Project& p) { fs::create_directory(p.root / "Orvan.OUT" / "HHK_CORN_3.txt"); },
       kStackedRecords + "Cannot open  file Orvan.OUT/HHK_CORN_3.txt to append!\n",
       [](const Project& p) {
         // The series opened before the failing HHK_CORN_3.txt end up empty, and HHK_SOYB_1.txt,
         // which comes after it, is never made.
         EXPECT_EQ(p.read("Orvan.OUT/HHK_CORN_2.txt"), "");
         EXPECT_FALSE(p.exists("Orvan.OUT/HHK_SOYB_1.txt"));
       }},
      {"series file cannot be opened", "grain_both_bare",
       [&](Project& p) {
         stale_series(p);
         // The stale CORN_3.txt file is deleted first, so a folder can take its name and make the
         // open fail.
         fs::remove(p.root / "Marlo.OUT" / "CORN_3.txt");
         fs::create_directory(p.root / "Marlo.OUT" / "CORN_3.txt");
       },
       kBareRecords + "Cannot open  file Marlo.OUT/CORN_3.txt to append!\n",
       [&](const Project& p) {
         // the series opened before it are rewritten only when the program goes through
         EXPECT_EQ(p.read("Marlo.OUT/CORN_2.txt"), stale);
         EXPECT_EQ(p.read("Marlo.OUT/SOYB_1.txt"), stale);
       }},
      {"series file cannot be opened", "grain_both_every",
       [](Project& p) { fs::create_directory(p.root / "Orvan.OUT" / "NO_HHK_CORN_3.txt"); },
       kEveryRecords + "Cannot open  file Orvan.OUT/NO_HHK_CORN_3.txt to append!\n",
       band_lines(band_head + "NO_HHK_CORN_1.txt\nNO_HHK_CORN_2.txt\nNO_HHK_CORN_3.txt\nNO_HHK_SOYB_1.txt\n"
                              "NO_HHK_ALFA_2.txt\n")},
      {"observed years missing", "grain_both_stacked", [](Project& p) { p.remove("Orvan.IN/observed_mgt_subavg_HHK.txt"); },
       "Cannot open file  Orvan.IN/observed_mgt_subavg_HHK.txt", untouched("Orvan.OUT/", "HHK_")},
      // Every input is read before a series file is touched: the earlier run's yields stay whole.
      {"observed years missing", "grain_final_bare",
       [&](Project& p) {
         stale_series(p);
         // Only the HK observed file goes, the one grain_final_bare reports; the five stale series
         // must come through as they were.
         p.remove("Marlo.IN/observed_mgt_subavg_HK.txt");
       },
       "Cannot open file  Marlo.IN/observed_mgt_subavg_HK.txt", run_lines_only("Marlo.OUT/", "", stale.c_str())},
      {"observed series count differs", "grain_final_stacked",
       [](Project& p) { p.replace("Orvan.IN/observed_mgt_subavg_HK.txt", "5     : number", "4     : number"); },
       "ERROR!! no. variables in observed_mgt.txt is 4  but in the extract_mgt.def it is 5\n",
       untouched("Orvan.OUT/", "HK_")},
      {"observed years cut short", "grain_both_bare",
       [](Project& p) {
         std::string text = p.read("Marlo.IN/observed_mgt_subavg_HHK.txt");
         p.write("Marlo.IN/observed_mgt_subavg_HHK.txt", text.substr(0, text.rfind("3  2003  3600")));
       },
       "ERROR!! Marlo.IN/observed_mgt_subavg_HHK.txt ends early at line 29\n"},
      {"observed year that is not a number", "grain_both_stacked",
       [](Project& p) { p.replace("Orvan.IN/observed_mgt_subavg_HHK.txt", "2  2002  2400", "two  2002  2400"); },
       "ERROR!! unreadable observation in Orvan.IN/observed_mgt_subavg_HHK.txt at line 24\n"},
      {"management output missing", "grain_both_stacked", [](Project& p) { p.remove("output.mgt"); },
       "Cannot open input file    output.mgt\n", untouched("Orvan.OUT/", "HHK_")},
      {"management output missing", "grain_final_every", [](Project& p) { p.remove("output.mgt"); },
       "Cannot open input file    output.mgt\n",
       [](const Project& p) {
         // With output.mgt missing, grain_final_every makes neither this series nor a band
         // definition.
         EXPECT_FALSE(p.exists("Orvan.OUT/NO_HK_ALFA_2.txt"));
         EXPECT_FALSE(p.exists("grain_final_band_unmeasured.def"));
       }},
      {"harvest with an unreadable yield", "grain_final_bare",
       [](Project& p) { p.replace("output.mgt", "   8000.00", "  8000.0.0"); },
       "ERROR!! no value in model table output.mgt at line 14\n"},
      {"harvest line cut short", "grain_both_stacked",
       [](Project& p) { p.replace("output.mgt", "   3500.00      0.00     12.50", ""); },
       "2001\n2001\n2001\n2001\n2002\n2002\n2002\n2002\nERROR!! no value in model table output.mgt at line 21\n"},
      {"subbasin outside the project", "grain_both_every",
       [](Project& p) { p.replace("grain_both_every.def", "1           : its subbasin", "4"); },
       "ERROR!! the subbasin list of crop 2 names subbasin 4, outside 1 to 3\n",
       [](const Project& p) { EXPECT_FALSE(p.exists("grain_both_band_unmeasured.def")); }},
      {"subbasin list short", "grain_both_stacked",
       [](Project& p) { p.replace("grain_both_stacked.def", "1           : SOYB\n1 ", "2           : SOYB\n1 x"); },
       "ERROR!! the subbasin list of crop 2 holds 1 numbers, not 2\n", untouched("Orvan.OUT/", "HHK_")},
      {"sum tables beyond the program's capacity", "grain_both_every",
       [](Project& p) {
         // A whole definition with the one crop CORN whose subbasin count of 2000000000 would size
         // the sum tables beyond what the program accepts; the program must refuse it with its
         // message.
         p.write("grain_both_every.def", "Orvan\noutput.mgt\n1\nCORN\n2000000000\n6\n0\n\n1\n2000000000\n");
       },
       "grain_both_every.def: number of subbasins 2000000000 is not possible\n"},
      {"one series named twice", "grain_both_bare",
       [](Project& p) { p.replace("grain_both_bare.def", "1           : SOYB\n1 ", "2           : SOYB\n1 1"); },
       "ERROR!! grain_both_bare.def names the series of crop SOYB in subbasin 1 twice\n"},
  };
  for (const FailureCase& c : cases) {
    // A fresh Project per case, so one case's breakage never reaches the next.
    Project project;
    c.breaks(project);
    std::string console;
    // Every case expects status 1; the case name and program label any mismatch.
    EXPECT_EQ(project.run(c.program, console), 1) << c.what << ", " << c.program;
    EXPECT_EQ(console, c.console) << c.what << ", " << c.program;
    // Cases without a left check leave it null and skip this; SCOPED_TRACE names the case in any
    // failure inside the check.
    if (c.left) {
      SCOPED_TRACE(std::string(c.what) + ", " + c.program);
      c.left(project);
    }
  }
}

TEST(GrainEdges, ProcedureWordNamesFolderAndCounter) {
  // An Orvan program whose word is Marlo: Marlo's counter and output folder, Orvan's observed years.
  Project p;
  // Only the first 'Orvan' changes, the procedure word at the head of the definition.
  p.replace("grain_both_stacked.def", "Orvan", "Marlo");
  std::string console;
  ASSERT_EQ(p.run("grain_both_stacked", console), 0) << console;
  // The head line is the 3 from Marlo.IN/trk.txt. 7250 is the area-weighted mean of the 2001 CORN
  // records of subbasin 1 in kEveryRecords: (8000×2.5 + 6000×1.5) / 4 = 7250. 2002 has no such
  // record and gives 0, and 2003 has 8100 alone.
  EXPECT_EQ(p.read("Marlo.OUT/HHK_CORN_1.txt"), "   3 \n1  7250.000000\n2  0.000000\n3  8100.000000\n");
  EXPECT_FALSE(p.exists("Orvan.OUT/HHK_CORN_1.txt"));
}

TEST(GrainEdges, FirstYearAfterLastYear) {
  // Every block holds its run-number line only, and the band definition gives 0 steps.
  Project p;
  // The first year becomes 2004, after the definition's last year, so no year is stepped.
  p.replace("grain_both_every.def", "2001        : first year", "2004");
  std::string console;
  ASSERT_EQ(p.run("grain_both_every", console), 0) << console;
  EXPECT_EQ(console, "");
  // Each series holds only its head line, with no year line after it.
  for (const char* name : {"CORN_1", "CORN_2", "CORN_3", "SOYB_1", "ALFA_2"})
    EXPECT_EQ(p.read(std::string("Orvan.OUT/NO_HHK_") + name + ".txt"), "   7 \n") << name;
  const std::string band = p.read("grain_both_band_unmeasured.def");
  // Compares the band definition from the last series name to its end, where the step count 0 is
  // written.
  EXPECT_EQ(band.substr(band.find("NO_HHK_ALFA_2.txt")),
            "NO_HHK_ALFA_2.txt\n\n\n0       :number of simulation time steps\n\n\n\n\n:: Remarks\n");
}

TEST(GrainEdges, CrlfInputsReadAlike) {
  // Inputs written with CR LF line ends give the same series.
  Project p;
  // The definition, the management output and the observed years are rewritten with every '\n'
  // turned into '\r\n'.
  for (const char* name : {"grain_both_stacked.def", "output.mgt", "Orvan.IN/observed_mgt_subavg_HHK.txt"}) {
    std::string text = p.read(name), crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    p.write(name, crlf);
  }
  std::string console;
  ASSERT_EQ(p.run("grain_both_stacked", console), 0) << console;
  // The series must equal, byte for byte, the expected files of the same case; binary reading
  // keeps every line end as it is.
  const fs::path expect = fs::path(EXTRACTION_CASES_DIR) / "grain_stacked_years" / "expect" / "Orvan.OUT";
  for (const std::string name : {"HHK_CORN_3.txt", "HHK_ALFA_2.txt"}) {
    std::ifstream in(expect / name, std::ios::binary);
    EXPECT_EQ(p.read("Orvan.OUT/" + name), std::string(std::istreambuf_iterator<char>(in), {})) << name;
  }
}

}  // namespace
