/*
 * Tests CALL_Observed, which reads the given number of series from an observed-steps file into a
 * TimeArray of step numbers per series and logs them using an ObservedTexts. The first test shows
 * each row read as three items wherever the line breaks fall: CRLF endings, tabs, two rows on one
 * line, a series with no rows, and "0010" read as 10. The second test shows the log holding 21
 * steps per line.
 */
#include "extraction/observed_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "../../base/tests/test_files.h"

namespace {

using namespace extraction;

// The log expectations below show "count= %i" filled with the series count and "series %i "
// printed before each series. The console and "log %i %i" texts never appear in these logs.
const ObservedTexts kTexts{"observed.txt", "heading\n", "count= %i\n", "console %i %i\n", "log %i %i\n", "series %i \n"};

// Rows are read as three items each, wherever the line breaks fall.
TEST(ObservedSteps, RowsAsItemsAcrossLines) {
  TempFolder dir;
  dir.write("observed.txt",
            "3  : series\r\n"
            "Q_1   name line\r\n"
            "4   : rows\r\n"
            "step date value  (header)\r\n"
            "1 01/01/2001 1.5\r\n"
            "  32\t01/02/2001\t-2.5e+01   \r\n"
            "60 a 1 61 b 2\n"          // two rows on one line
            "Q_2\n0\nheader\n"          // a series without rows
            "Q_3\n2\nheader\n"
            "7\nlabel\n3.0\n"           // a row spread over three lines
            "0010 x .5\n");
  TimeArray steps;
  {
    // The block ends the log's life before log.txt is read.
    base::Log log;
    ASSERT_TRUE(log.open("log.txt"));
    CALL_Observed(3, kTexts, log, steps);
  }
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], (std::vector<int>{1, 32, 60, 61}));
  EXPECT_TRUE(steps[1].empty());
  EXPECT_EQ(steps[2], (std::vector<int>{7, 10}));
  // Each step is printed six characters wide, a series with no rows leaves an empty line, and 37
  // dashes close the log.
  EXPECT_EQ(dir.read("log.txt"),
            "heading\ncount= 3\n****   Time_Array   ***********\n"
            "\nseries 1 \n     1    32    60    61\n"
            "\nseries 2 \n\n"
            "\nseries 3 \n     7    10\n" +
                std::string(37, '-') + "\n\n");
}

TEST(ObservedSteps, TwentyOneStepsToALogLine) {
  TempFolder dir;
  std::string file = "1\nS\n22\nheader\n";
  for (int i = 1; i <= 22; ++i) file += std::to_string(i * 100) + " d 0\n";
  dir.write("observed.txt", file);
  TimeArray steps;
  {
    base::Log log;
    ASSERT_TRUE(log.open("log.txt"));
    CALL_Observed(1, kTexts, log, steps);
  }
  std::string line1, line2;
  // Steps 100 to 2100 fill the first line, and the 22nd step, 2200, starts a new one.
  for (int i = 1; i <= 21; ++i) line1 += base::format("%6i", i * 100);
  line2 = base::format("%6i", 2200);
  EXPECT_EQ(dir.read("log.txt"), "heading\ncount= 1\n****   Time_Array   ***********\n\nseries 1 \n" + line1 + "\n" +
                                     line2 + "\n" + std::string(37, '-') + "\n\n");
}

}  // namespace
