// The management-output reader: which lines count as harvests, and where their yields stand.
#include "extraction/management_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/test_files.h"
#include "extraction/grain_family.h"

namespace {

using namespace extraction;

// The five lines here (title, two blanks, columns, blank) precede every body, so each case holds
// only record lines.
const std::string kHeader = "title\n\n\ncolumns\n\n";
// Each record has six words before the crop (subbasin, 0003, 2001, 10, 280, .25000E+01), then the
// crop as word 7, a one-word operation as word 8, these seven values as words 9 to 15, and the
// yield as word 16. "HARVEST ONLY" is two words, which moves the yield to word 17.
const std::string kState = "   1010.00    640.25    122.40   3510.00    812.00     41.30      6.20";

// Crop and operation are right-aligned in 15 columns, and an empty crop becomes blanks. kState
// follows the operation directly, but it begins with blanks, so the words stay apart.
std::string harvest(const char* sub, const char* crop, const char* operation, const char* yield) {
  char line[256];
  std::snprintf(line, sizeof line, "%s 0003  2001    10   280 .25000E+01 %15s%15s%s%10s      0.00\n", sub, crop,
                operation, kState.c_str(), yield);
  return line;
}

struct Read {
  int subbasin, hru, year;
  float area, yield;
  std::string crop;
};

// Writes the header and body into a temporary output.mgt, then collects every record next()
// accepts under the given mode until it returns false. Each crop is copied into a std::string.
std::vector<Read> read_all(const std::string& body, Harvests harvests) {
  TempFolder folder;
  folder.write("output.mgt", kHeader + body);
  ManagementTable table;
  EXPECT_TRUE(table.open("output.mgt"));
  std::vector<Read> out;
  HarvestRecord r;
  // The comparison is exact, so "corn" is not a named crop, as one case checks.
  auto named = [](std::string_view crop) { return crop == "CORN" || crop == "ALFA"; };
  while (table.next(harvests, named, r)) out.push_back({r.subbasin, r.hru, r.year, r.area, r.yield, std::string(r.crop)});
  return out;
}

TEST(ManagementTable, HarvestsTakenByOperationAndCrop) {
  struct Case {
    const char* what;
    std::string body;
    size_t both, final_only;  // records counted
    float yield;               // of the first counted
  };
  const std::vector<Case> cases = {
      {"HARV/KILL: yield is word 16", harvest("00001", "CORN", "HARV/KILL", "8123.50"), 1, 1, 8123.5f},
      {"HARVEST ONLY: yield is word 17", harvest("00001", "ALFA", "HARVEST ONLY", "3000.25"), 1, 0, 3000.25f},
      {"crop not named", harvest("00001", "PAST", "HARV/KILL", "10.00"), 0, 0, 0},
      {"crop compared with its letter case", harvest("00001", "corn", "HARV/KILL", "10.00"), 0, 0, 0},
      {"other operation", harvest("00001", "CORN", "KILL", "10.00"), 0, 0, 0},
      {"blank name before the operation", harvest("00001", "", "IRRIGATE", "10.00"), 0, 0, 0},
      {"empty and short lines", "\n   \n00001 0001  2001\n", 0, 0, 0},
      {"two records, empty line at the end",
       harvest("00001", "CORN", "HARV/KILL", "1.00") + harvest("00002", "CORN", "HARV/KILL", "2.00") + "\n", 2, 2, 1.0f},
  };
  for (const Case& c : cases) {
    // Every body is read under both modes. The counts show that a HARVEST ONLY line is taken under
    // both but not under final_only.
    for (Harvests h : {Harvests::both, Harvests::final_only}) {
      std::vector<Read> got = read_all(c.body, h);
      ASSERT_EQ(got.size(), h == Harvests::both ? c.both : c.final_only) << c.what;
      if (!got.empty()) {
        // The yields are compared exactly, and the values used (8123.5, 3000.25, 1.0) are exactly
        // representable as floats.
        EXPECT_EQ(got[0].yield, c.yield) << c.what;
      }
    }
  }
}

TEST(ManagementTable, RecordLineTakenWhole) {
  // Zero-padded numbers are decimal, and a line that does not begin with a blank keeps its first
  // character: subbasin 12 stays 12.
  std::vector<Read> got =
      read_all(harvest("00012", "CORN", "HARV/KILL", "5.00") + harvest("00008", "CORN", "HARV/KILL", "6.00"),
               Harvests::both);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].subbasin, 12);
  // The hru comes from "0003" and the area from .25000E+01, which is 2.5.
  EXPECT_EQ(got[0].hru, 3);
  EXPECT_EQ(got[0].year, 2001);
  EXPECT_EQ(got[0].area, 2.5f);
  EXPECT_EQ(got[0].crop, "CORN");
  EXPECT_EQ(got[1].subbasin, 8);
  EXPECT_EQ(got[1].yield, 6.0f);
}

// The rows of the family belong to their programs.
TEST(GrainFamily, RowsBelongToTheirProgram) {
  // Each program's fields are derived from its name: "_both_" means Harvests::both with kind
  // "HHK", anything else means final_only with "HK". For example, an every-form HK program must
  // use the prefix "NO_HK_" and grain_final_band_unmeasured.def.
  for (int p = 0; p < kGrainProgramCount; ++p) {
    const GrainMember& m = grain_member(static_cast<GrainProgram>(p));
    const std::string name = m.program;
    SCOPED_TRACE(name);
    const bool both = name.find("_both_") != std::string::npos;
    EXPECT_EQ(m.harvests, both ? Harvests::both : Harvests::final_only);
    EXPECT_EQ(std::string(m.definition_missing), "Cannot open input file  " + name + ".def\n");
    const std::string heading = m.banner.lines[0].text;
    EXPECT_NE(heading.find(" of " + name), std::string::npos);
    const std::string kind = both ? "HHK" : "HK";
    // Every-form programs read no observed file and use a band definition instead, so the observed
    // and log checks below are skipped.
    if (m.form == GrainForm::every) {
      EXPECT_EQ(std::string(m.series_prefix), "NO_" + kind + "_");
      EXPECT_EQ(std::string(m.band_definition), std::string(both ? "grain_both" : "grain_final") + "_band_unmeasured.def");
      EXPECT_EQ(m.observed_path, nullptr);
      continue;
    }
    const std::string in = m.form == GrainForm::orvan ? "Orvan.IN/" : "Marlo.IN/";
    EXPECT_EQ(std::string(m.observed_path), in + "observed_mgt_subavg_" + kind + ".txt");
    EXPECT_NE(std::string(m.observed_heading).find(" observed_mgt_subavg_" + kind + ".txt "), std::string::npos);
    EXPECT_EQ(std::string(m.log_file), "ECHO/ECHO_extract_mgt_subavg_" + kind + "_CropYield.txt");
    // Orvan-form series names start with the kind and an underscore; Marlo-form names have no
    // prefix.
    EXPECT_EQ(std::string(m.series_prefix), m.form == GrainForm::orvan ? kind + "_" : "");
  }
}

}  // namespace
