#include "extraction/band_definition.h"

#include <gtest/gtest.h>

#include <string>

#include "../../base/tests/test_files.h"

namespace {

using extraction::BandDefinition;

// The whole file, byte for byte, in both remark forms; a count of 0 and no names included.
TEST(BandDefinition, WholeFile) {
  struct Case {
    const char* remarks;
    const char* word;
    std::vector<std::string> names;
    long steps;
    const char* expected;
  };
  const Case cases[] = {
      {extraction::kSlashRemarks, "Orvan", {"FLOW_OUT_1.txt", "FLOW_OUT_3.txt"}, 731,
       "Orvan       :name of optimization program Orvan or Marlo\n"
       "2       :number of variables without observation to calculate 95PPU\n\n"
       "FLOW_OUT_1.txt\nFLOW_OUT_3.txt\n"
       "\n\n"
       "731       :number of simulation time steps\n\n\n\n\n"
       "// Remarks\n"},
      {extraction::kColonRemarks, "Marlo", {}, 0,
       "Marlo       :name of optimization program Orvan or Marlo\n"
       "0       :number of variables without observation to calculate 95PPU\n\n"
       "\n\n"
       "0       :number of simulation time steps\n\n\n\n\n"
       ":: Remarks\n"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    {
      BandDefinition band("band.def", c.remarks);
      band.procedure(c.word);
      band.series_count(static_cast<int>(c.names.size()));
      for (const auto& name : c.names) band.series_name(name);
      band.finish(c.steps);
    }
    EXPECT_EQ(folder.read("band.def"), c.expected);
  }
}

// A run that stops early leaves the lines written so far once the file is created, and an
// earlier file untouched before: the lines given until then are held.
TEST(BandDefinition, StoppedEarlyKeepsItsLines) {
  TempFolder folder;
  {
    BandDefinition band("band.def", extraction::kSlashRemarks);
    band.procedure("Orvan");
    band.create();
    band.series_count(3);
    band.series_name("Q_1.txt");
  }
  EXPECT_EQ(folder.read("band.def"),
            "Orvan       :name of optimization program Orvan or Marlo\n"
            "3       :number of variables without observation to calculate 95PPU\n\nQ_1.txt\n");
  folder.write("band.def", "earlier\n");
  {
    BandDefinition band("band.def", extraction::kSlashRemarks);
    band.procedure("Orvan");
    band.series_count(3);
  }
  EXPECT_EQ(folder.read("band.def"), "earlier\n");
}

}  // namespace
