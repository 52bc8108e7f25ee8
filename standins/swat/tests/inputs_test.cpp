// The stand-in's inputs: failures end the run with a message and write no table; the
// parameter file falls back to defaults; the table list ignores letter case and comments.
#include <gtest/gtest.h>

#include <string>

#include "temp_project.h"

namespace swat_test {
namespace {

const char* const kGoodLayout = "2 | subbasins\n1 | hrus\n1 | reservoirs\n2 | layers\noutput.rch\n";

std::string control_text(const std::string& line8, const std::string& line59, int lines = 60) {
  std::string s;
  for (int n = 1; n <= lines; ++n) {
    if (n == 8) s += line8 + "\n";
    else if (n == 9) s += "2001 | IYR\n";
    else if (n == 59) s += line59 + "\n";
    else if (n == 60) s += "0 | NYSKIP\n";
    else s += "x\n";
  }
  return s;
}

struct FailureCase {
  const char* name;
  const char* control;  // nullptr: no file.cio
  const char* layout;   // nullptr: no standin.cfg
  // Empty text means no standin.par is written, so the defaults apply.
  const char* parameters;
  const char* message;
};

TEST(Inputs, FailuresAreReportedAndWriteNothing) {
  const std::string good = control_text("2 | NBYR", "1 | IPRINT");
  const std::string short_file = control_text("2 | NBYR", "1 | IPRINT", 30);
  const std::string bad_code = control_text("2 | NBYR", "3 | IPRINT");
  const std::string no_years = control_text("years | NBYR", "1 | IPRINT");
  const std::string zero_years = control_text("0 | NBYR", "1 | IPRINT");
  const FailureCase cases[] = {
      {"no control file", nullptr, kGoodLayout, "", "Cannot open input file  file.cio"},
      {"no layout file", good.c_str(), nullptr, "", "Cannot open input file  standin.cfg"},
      {"control file too short", short_file.c_str(), kGoodLayout, "", "file.cio ends before line 59 (print code)"},
      {"print code", bad_code.c_str(), kGoodLayout, "", "file.cio line 59: print code 3 is not 0, 1 or 2"},
      {"years not a number", no_years.c_str(), kGoodLayout, "", "file.cio line 8: no number of years"},
      {"no years", zero_years.c_str(), kGoodLayout, "", "file.cio line 8: the number of years must be at least 1"},
      {"layout too short", good.c_str(), "2\n1\n", "", "standin.cfg line 3: no number of reservoirs"},
      {"no subbasins", good.c_str(), "0\n1\n0\n2\noutput.rch\n", "", "standin.cfg line 1: 0 subbasins (1 to 99999)"},
      {"more reservoirs than reaches", good.c_str(), "2\n1\n3\n2\noutput.rch\n", "",
       "standin.cfg line 3: 3 reservoirs (0 to the number of subbasins)"},
      {"no layers", good.c_str(), "2\n1\n0\n0\noutput.rch\n", "", "standin.cfg line 4: 0 soil layers (1 to 99)"},
      {"parameter without a value", good.c_str(), kGoodLayout, "RUNOFF_COEF 0.3\nSTORAGE_MM lots\n",
       "standin.par: STORAGE_MM has no numeric value"},
  };
  for (const FailureCase& c : cases) {
    TempProject p;
    if (c.control) p.write("file.cio", c.control);
    if (c.layout) p.write("standin.cfg", c.layout);
    // An empty parameters string leaves standin.par out.
    if (*c.parameters) p.write("standin.par", c.parameters);
    EXPECT_EQ(p.run(), c.message) << c.name;
    // Every layout used here that reaches the tables lists output.rch, so its absence shows that
    // the run stopped before any table was created.
    EXPECT_FALSE(p.exists("output.rch")) << c.name;
  }
}

TEST(Inputs, TableThatCannotBeOpenedIsReported) {
  TempProject p;
  p.control(1, 2001, 1, 0);
  p.layout(1, 1, 0, 1, "output.rch\noutput.sed\n");
  // A directory with the table's name makes the open fail. output.rch comes first in the fixed
  // order and opens, yet the run ends naming output.sed.
  std::filesystem::create_directory(p.path("output.sed"));  // a folder in the table's place
  EXPECT_EQ(p.run(), "Cannot open output file output.sed");
}

TEST(Inputs, ParametersTakeDefaultsIgnoreUnknownNamesAndStayInRange) {
  swat::Parameters none = swat::read_parameters("/nonexistent/standin.par");
  EXPECT_EQ(none.runoff_coef, 0.3);
  EXPECT_EQ(none.recession_k, 0.2);
  EXPECT_EQ(none.baseflow_share, 0.4);
  EXPECT_EQ(none.storage_mm, 50);
  TempProject p;
  // RECESSION_K takes only the word after its name, so "trailing words" is ignored. UNKNOWN and
  // the blank line change nothing. STORAGE_MM 0 is below its range start of 1.
  p.write("standin.par", "RECESSION_K 0.05  trailing words\nUNKNOWN 7\n\nRUNOFF_COEF 1.7\nSTORAGE_MM 0\nrunoff_coef 0.1\n");
  swat::Parameters read = swat::read_parameters(p.path("standin.par"));
  EXPECT_EQ(read.recession_k, 0.05);
  EXPECT_EQ(read.baseflow_share, 0.4);  // not given
  EXPECT_EQ(read.runoff_coef, 1.0);     // held at the top of its range; names are exact
  EXPECT_EQ(read.storage_mm, 1.0);      // an empty soil store would divide by zero
}

TEST(Inputs, TableListIgnoresCaseCommentsAndOtherTables) {
  TempProject p;
  p.write("standin.cfg", "2 | subbasins\n1\n0\n1\n\nOutput.SED   sediment, please\noutput.wql\n  output.swr\n");
  swat::Layout layout = swat::read_layout(p.path("standin.cfg"));
  EXPECT_EQ(layout.subbasins, 2);
  EXPECT_EQ(layout.hrus_per_subbasin, 1);
  EXPECT_EQ(layout.reservoirs, 0);
  EXPECT_EQ(layout.layers, 1);
  // Only sediment (index 3) and soil water (index 5) are expected. "Output.SED" matches without
  // case, the indented name is read as a word, output.wql is not a table here, and the words after
  // a name are skipped. The seventh entry is left false by the array initialiser.
  const bool expected[swat::kTableCount] = {false, false, false, true, false, true};
  for (int t = 0; t < swat::kTableCount; ++t) EXPECT_EQ(layout.wanted[t], expected[t]) << swat::table_file(static_cast<swat::Table>(t));
}

// Skipping every simulated year leaves the tables with their headers only.
TEST(Inputs, NoPrintedYearLeavesHeadersOnly) {
  // With both years skipped, every print code is tried.
  for (int code : {0, 1, 2}) {
    TempProject p;
    p.control(2, 2001, code, 2);
    p.layout(2, 1, 1, 2, "output.rch\noutput.sed\noutput.rsv\noutput.swr\n");
    ASSERT_EQ(p.run(), "");
    // Each count is the table's header alone: 9 lines for the reach and reservoir tables, 1 for
    // sediment, 3 for soil water.
    EXPECT_EQ(p.lines("output.rch").size(), 9u) << code;
    EXPECT_EQ(p.lines("output.sed").size(), 1u) << code;
    EXPECT_EQ(p.lines("output.rsv").size(), 9u) << code;
    EXPECT_EQ(p.lines("output.swr").size(), 3u) << code;
  }
}

}  // namespace
}  // namespace swat_test
