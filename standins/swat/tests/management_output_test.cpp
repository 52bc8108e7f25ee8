// The stand-in's management table: header, the fields of every record line, the words where the
// crop-yield programs find the yield, every simulated year, and the operations of each land use.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "temp_project.h"

namespace swat_test {
namespace {

constexpr int kFirstYear = 1999, kYears = 3;  // 2000 is a leap year

std::vector<std::string> run_management(int hrus_per_subbasin, int skip_years, int print_code = 2) {
  TempProject p;
  p.control(kYears, kFirstYear, print_code, skip_years);
  p.layout(2, hrus_per_subbasin, 0, 1, "output.mgt\n");
  EXPECT_EQ(p.run(), "");
  EXPECT_FALSE(p.exists("output.rch"));
  return p.lines("output.mgt");
}

TEST(ManagementOutput, RecordFields) {
  const std::vector<std::string> lines = run_management(5, 1);
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[4], "");  // 5 header lines, the 5th empty
  for (size_t n = 5; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    SCOPED_TRACE(line);
    ASSERT_GE(line.size(), 70u + 70u);
    EXPECT_EQ((line.size() - 70) % 10, 0u);
    EXPECT_TRUE(cols(line, 1, 5).find_first_not_of("0123456789") == std::string::npos);  // zero-padded Sub
    EXPECT_EQ(line[5], ' ');
    EXPECT_TRUE(cols(line, 7, 10).find_first_not_of("0123456789") == std::string::npos);  // zero-padded Hru
    const int year = std::stoi(cols(line, 11, 16)), month = std::stoi(cols(line, 17, 22)),
              day = std::stoi(cols(line, 23, 28));
    EXPECT_GE(year, kFirstYear);
    EXPECT_LT(year, kFirstYear + kYears);
    EXPECT_EQ(line[28], ' ');
    EXPECT_EQ(cols(line, 30, 30), ".");  // e10.5 area
    EXPECT_EQ(cols(line, 36, 36), "E");
    EXPECT_EQ(line[39], ' ');
    const std::string operation = trim(cols(line, 56, 70));
    const std::vector<std::string> words = tokens(line);
    if (day > swat::days_in_year(year)) {
      // An operation at the end of the year: its year, month 1, the day after its last.
      EXPECT_EQ(month, 1);
      EXPECT_EQ(day, swat::days_in_year(year) + 1);
    }
    if (operation == "HARV/KILL") {
      ASSERT_EQ(words.size(), 18u);
      EXPECT_EQ(words[15], trim(cols(line, 141, 150)));  // the 8th number after the operation
      EXPECT_GT(std::stod(words[15]), 0);
    } else if (operation == "HARVEST ONLY") {
      ASSERT_EQ(words.size(), 19u);
      EXPECT_EQ(words[16], trim(cols(line, 141, 150)));
      EXPECT_GT(std::stod(words[16]), 0);
    } else if (operation == "IRRIGATE") {
      EXPECT_EQ(cols(line, 41, 55), std::string(15, ' '));  // no name
    }
  }
}

TEST(ManagementOutput, OperationsOfEveryYear) {
  // Every simulated year, the skipped ones included; per land use its own operations.
  const std::vector<std::string> lines = run_management(5, 2, 0);
  std::map<std::string, std::set<int>> harvests;  // "crop operation hru" -> years
  std::set<int> years;
  for (size_t n = 5; n < lines.size(); ++n) {
    const std::vector<std::string> w = tokens(lines[n]);
    years.insert(std::stoi(w[2]));
    if (w[7] == "HARV/KILL" || w[7] == "HARVEST") harvests[w[6] + " " + w[7] + " " + w[1]].insert(std::stoi(w[2]));
  }
  EXPECT_EQ(years, (std::set<int>{1999, 2000, 2001}));
  // Row crops in turn by year (HRUs 1 and 5 alike), hay cut every year, wheat from its second year.
  EXPECT_EQ(harvests["CORN HARV/KILL 0001"], (std::set<int>{1999, 2001}));
  EXPECT_EQ(harvests["CORN HARV/KILL 0005"], (std::set<int>{1999, 2001}));
  EXPECT_EQ(harvests["SOYB HARV/KILL 0001"], (std::set<int>{2000}));
  EXPECT_EQ(harvests["SOYB HARV/KILL 0005"], (std::set<int>{2000}));
  EXPECT_EQ(harvests["ALFA HARVEST 0002"], (std::set<int>{1999, 2000, 2001}));
  EXPECT_EQ(harvests["WWHT HARV/KILL 0003"], (std::set<int>{2000, 2001}));
  EXPECT_EQ(harvests.count("CORN HARVEST 0001"), 0u);
  EXPECT_EQ(harvests.size(), 6u);
}

TEST(ManagementOutput, YieldsFollowTheParameters) {
  // More runoff leaves less water in the soil for the crop: the first CORN yield falls.
  auto first_corn = [](const char* parameters) {
    TempProject p;
    p.control(1, 2001, 2, 0);
    p.layout(1, 1, 0, 1, "output.mgt\n");
    p.write("standin.par", parameters);
    EXPECT_EQ(p.run(), "");
    for (const std::string& line : p.lines("output.mgt"))
      if (line.find("HARV/KILL") != std::string::npos) return std::stod(tokens(line)[15]);
    return 0.0;
  };
  EXPECT_GT(first_corn("RUNOFF_COEF 0.1\n"), first_corn("RUNOFF_COEF 0.8\n"));
}

}  // namespace
}  // namespace swat_test
