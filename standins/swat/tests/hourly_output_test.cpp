// The hourly reach files: written only when asked for, one per subbasin, 6 header lines and
// 24 lines per printed day in their fixed layout.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "standins/swat/hourly_output.h"
#include "temp_project.h"

namespace {

using namespace swat_test;

std::vector<std::string> lines_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(HourlyOutput, OnlyWhenAsked) {
  TempProject p;
  p.control(1, 2001, 1, 0);
  p.layout(2, 1, 0, 1, "output.rch\n");
  ASSERT_EQ(p.run(), "");
  EXPECT_FALSE(std::filesystem::exists(p.root / swat::hourly_file(1)));
}

// Every day of the printed years (the skipped one left out), hours 0..23, and the fields:
// day i3 after a blank, year i4, hour i2, 18 values e11.5 each with a blank after it, f11.1.
TEST(HourlyOutput, LayoutOfEveryFile) {
  TempProject p;
  p.control(2, 1999, 0, 1);
  p.layout(3, 1, 0, 1, "hourly\n");
  ASSERT_EQ(p.run(), "");
  for (int s = 1; s <= 3; ++s) {
    const std::vector<std::string> lines = lines_of(p.read(swat::hourly_file(s)));
    ASSERT_EQ(lines.size(), 6u + 24u * 366u) << s;
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "");
    for (size_t i = 6; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const int day = static_cast<int>((i - 6) / 24) + 1, hour = static_cast<int>((i - 6) % 24);
      ASSERT_EQ(line.size(), 13u + 18u * 12u + 11u) << line;
      EXPECT_EQ(cols(line, 1, 4), " " + std::string(3 - std::to_string(day).size(), ' ') + std::to_string(day));
      EXPECT_EQ(cols(line, 5, 9), " 2000");
      EXPECT_EQ(std::stoi(cols(line, 11, 12)), hour);
      const std::vector<std::string> t = tokens(line);
      ASSERT_EQ(t.size(), 22u) << line;
      for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(line[static_cast<size_t>(13 + 12 * k + 11)], ' ');
        EXPECT_EQ(t[3 + k].find("E"), 7u) << t[3 + k];
      }
      EXPECT_EQ(t[21][t[21].size() - 2], '.');
    }
  }
}

}  // namespace
