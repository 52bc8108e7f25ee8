/*
 * Counts model time steps: kDaily gives 365 or 366 by the Gregorian leap rule, kMonthly gives 12,
 * kYearly gives 1, and any other code gives 0. steps_over_years sums those counts over a range of
 * years, and step_number adds a step to the total of the years before it. CALL_Determine_Leap
 * returns a year's count, reports daily leap years on request and logs every call.
 */
#include "extraction/time_steps.h"

#include "base/out_file.h"
#include "base/program.h"

namespace extraction {

bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

bool is_time_step_code(int time_step) { return time_step >= kDaily && time_step <= kYearly; }

int steps_in_year(int time_step, int year) {
  switch (time_step) {
    case kDaily: return is_leap_year(year) ? 366 : 365;
    case kMonthly: return 12;
    case kYearly: return 1;
    default: return 0;
  }
}

long steps_over_years(int time_step, int first_year, int last_year) {
  long total = 0;
  // A long long counter lets the loop end when last_year is INT_MAX; an int counter would overflow
  // on the last increment.
  for (long long y = first_year; y <= last_year; ++y) total += steps_in_year(time_step, static_cast<int>(y));
  return total;
}

long step_number(int time_step, int first_year, int year, int step) {
  if (year <= first_year) return step;  // no earlier year (and year - 1 may not be an int)
  return steps_over_years(time_step, first_year, year - 1) + step;
}

// A non-null console receives the leap message instead of base::say.
int CALL_Determine_Leap(int time_step, int year, base::Log& ECHO, bool leap_message, std::string* console) {
  int end = steps_in_year(time_step, year);
  if (time_step == kDaily && end == 366 && leap_message) {
    if (console) *console += base::format("%d is a leap year.", year);
    else base::say("%d is a leap year.", year);
  }
  ECHO.printf(" time_step= %i  year= %i   end= %i\n", time_step, year, end);
  base::write_dashes(ECHO, 57);
  return end;
}

}  // namespace extraction
