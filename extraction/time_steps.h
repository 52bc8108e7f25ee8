// Output steps of simulated years: steps per year by time-step code, and their running count.
#pragma once
#include <string>

#include "base/log.h"

namespace extraction {

/// Time-step codes of the definition files.
inline constexpr int kDaily = 1;
inline constexpr int kMonthly = 2;
inline constexpr int kYearly = 3;

/// Gregorian leap year: divisible by 4, and not by 100 unless by 400.
bool is_leap_year(int year);

/// True for the codes 1 (daily), 2 (monthly) and 3 (yearly).
bool is_time_step_code(int time_step);

/// Output steps of one year: 366 or 365 (daily), 12 (monthly), 1 (yearly); 0 for any other code.
int steps_in_year(int time_step, int year);

/// Output steps of the years first..last together (0 when first is after last).
long steps_over_years(int time_step, int first_year, int last_year);

/// Step number (from 1 at the first step of `first_year`) of step `step` (from 1) of `year`.
long step_number(int time_step, int first_year, int year, int step);

/// Steps of one simulated year for the extraction loops: prints "<year> is a leap year." for a
/// daily leap year when `leap_message` is set (into `console` instead when one is given), and
/// logs the code, the year and the steps.
int CALL_Determine_Leap(int time_step, int year, base::Log& ECHO, bool leap_message = true,
                        std::string* console = nullptr);

}  // namespace extraction
