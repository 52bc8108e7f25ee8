/*
 * Tests step counting. Code 1 gives 365 or 366 days by the Gregorian leap rule, code 2 gives 12
 * and code 3 gives 1, while any other code, including 0, 4 and -1, gives 0. It also checks totals
 * over a year range, a step's running number counted from the first year, and what
 * CALL_Determine_Leap prints and logs.
 */
#include "extraction/time_steps.h"

#include <gtest/gtest.h>

#include "../../base/tests/test_files.h"

namespace {

using namespace extraction;

struct YearCase { int time_step; int year; int steps; };

TEST(TimeSteps, StepsOfAYearByCode) {
  // 1900 and 2100 are divisible by 100 and are not leap years; 2000 and 2400 are divisible by 400
  // and are.
  const YearCase cases[] = {
      {1, 1999, 365}, {1, 2000, 366}, {1, 1900, 365}, {1, 2100, 365}, {1, 1904, 366}, {1, 2400, 366},
      {1, 2023, 365}, {1, 2024, 366}, {2, 2000, 12},  {2, 1999, 12},  {3, 2000, 1},   {3, 1900, 1},
      {0, 2000, 0},   {4, 2000, 0},   {-1, 2000, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(steps_in_year(c.time_step, c.year), c.steps) << c.time_step << " " << c.year;
}

TEST(TimeSteps, StepNumbersRunOnOverYears) {
  EXPECT_EQ(steps_over_years(kDaily, 1999, 2000), 365 + 366);
  // Neither 1899, 1900 nor 1901 is a leap year, so the total is 3 * 365.
  EXPECT_EQ(steps_over_years(kDaily, 1899, 1901), 3 * 365);
  EXPECT_EQ(steps_over_years(kMonthly, 2001, 2003), 36);
  EXPECT_EQ(steps_over_years(kYearly, 2001, 2003), 3);
  // A range whose first year comes after its last counts nothing.
  EXPECT_EQ(steps_over_years(kDaily, 2002, 2001), 0);
  // 4 February 1991 in a daily run from 1 January 1990; January of the second year, monthly.
  EXPECT_EQ(step_number(kDaily, 1990, 1991, 35), 400);
  // 365 days of 1999 plus day 1 of 2000 gives 366.
  EXPECT_EQ(step_number(kDaily, 1999, 2000, 1), 366);
  EXPECT_EQ(step_number(kMonthly, 2001, 2002, 1), 13);
  // One step each for 2001 and 2002, plus step 1, gives 3.
  EXPECT_EQ(step_number(kYearly, 2001, 2003, 1), 3);
}

struct LeapCase { int time_step; int year; bool message; int steps; const char* console; };

TEST(TimeSteps, DetermineLeapPrintsAndLogs) {
  // The message appears only for a daily leap year with the flag set, so 1900 and the monthly and
  // yearly codes print nothing.
  const LeapCase cases[] = {
      {1, 1904, true, 366, "1904 is a leap year."}, {1, 1900, true, 365, ""},
      {1, 2000, true, 366, "2000 is a leap year."}, {1, 2000, false, 366, ""},
      {2, 2000, true, 12, ""},                      {3, 2004, true, 1, ""},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    {
      base::Log log;
      ASSERT_TRUE(log.open("log.txt"));
      testing::internal::CaptureStdout();
      EXPECT_EQ(CALL_Determine_Leap(c.time_step, c.year, log, c.message), c.steps);
      // The flush pushes any buffered text into the capture before it is read.
      std::fflush(stdout);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
    }
    // The log line and 57 dashes are written on every call, whether or not the message was
    // printed.
    std::string expected = " time_step= " + std::to_string(c.time_step) + "  year= " + std::to_string(c.year) +
                           "   end= " + std::to_string(c.steps) + "\n" + std::string(57, '-') + "\n";
    EXPECT_EQ(dir.read("log.txt"), expected);
  }
}

}  // namespace
