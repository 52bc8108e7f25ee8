// The three hourly reach extraction programs: one engine, one row per program.
#pragma once

namespace extraction {

/// The rows written per hour: "%i  %e\n" at the observed hours, or " %e\n" at every hour.
enum class HourRows { observed, every };

/// Everything one member changes in the engine.
struct HourlyMember {
  const char* program;             ///< the program's name; its definition file is <name>.def
  bool procedure_word;             ///< line 1 of the definition names the procedure (else Orvan)
  HourRows rows;
  const char* definition_missing;
  const char* log_file;
  const char* log_header;
  const char* reading_heading;
  const char* counter_missing;
  const char* observed_missing;    ///< observed rows only
  const char* name_mismatch;       ///< (name read, name of the definition); observed rows only
};

enum HourlyProgram { kRiverHoursStacked, kRiverHoursNamed, kRiverHoursEvery, kHourlyProgramCount };

/// The row of a program.
const HourlyMember& hourly_member(HourlyProgram program);

/// Runs one hourly program: definition file, series files with this run's number line, the
/// observed hours (observed rows), then one pass per series over its subbasin's hourly file.
/// Returns the exit status (0); every failure ends the program with status 1.
int run_hourly(HourlyProgram program);

}  // namespace extraction
