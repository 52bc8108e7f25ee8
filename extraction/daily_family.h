// The twelve daily extraction programs: one engine, one row per program.
#pragma once

#include "extraction/observed_steps.h"
#include "extraction/series_files.h"
#include "extraction/table_line.h"

namespace extraction {

/// The members of the family, in the order of their rows.
enum DailyProgram {
  kRiverValuesStacked,
  kLakeValuesStacked,
  kBasinValuesStacked,
  kSiltValuesStacked,
  kPatchValuesStacked,
  kSoilValuesStacked,
  kRiverValuesLatest,
  kLakeValuesLatest,
  kBasinValuesLatest,
  kSiltValuesLatest,
  kPatchValuesLatest,
  kSoilValuesLatest,
  kDailyProgramCount
};

/// How a program reads its model table.
struct DailyTable {
  const char* program;       ///< the program's name; its definition file is <name>.def
  int header_lines;          ///< H: lines before the first step
  LinePrefix prefix;         ///< what precedes the tokens of a unit's line
  int K;                     ///< column K is the first token after the prefix
  bool year_check;           ///< the last year must agree with file.cio
  const char* cio_missing;   ///< message when file.cio cannot be opened (year check only)
  bool leap_message;         ///< CALL_Determine_Leap prints the leap-year message
  const char* unit_noun;     ///< the table's unit in the refusals of unit lists
  const char* units_table;   ///< names of the unit-count and unit-list tables in allocation messages
  const char* list_table;
};

/// The log lines of the definition part that differ between the unit kinds.
struct UnitWords {
  const char* total;    ///< total number of units (one %i)
  const char* count;    ///< unit count of a variable (variable, count)
  const char* list;     ///< head of a variable's unit list (variable)
  const char* series;   ///< number of series (one %i)
};

enum class EndYearLines { plain, rch, hru };

/// A program's log: file, banner and the texts of its definition part.
struct DailyLogTexts {
  const char* file;             ///< path of the log
  const char* heading;          ///< first banner line
  const char* unit_line;        ///< banner line of the unit capacity (one %i)
  int max_variables, max_units, max_steps;  ///< capacities printed in the banner
  int banner_dashes;            ///< dashes of the banner's last line
  int definition_dashes;        ///< dashes closing the definition part; 0: the end-of-definition line
  const char* reading_heading;  ///< line before the definition items
  const UnitWords* words;
  EndYearLines end_year;
};

/// Everything one member changes in the engine.
struct DailyMember {
  const DailyTable& table;
  const DailyLogTexts& log;
  const SimFilesSetup& files;
  const ObservedTexts& observed;
};

/// The row of a program.
DailyMember daily_member(DailyProgram program);

/// Runs one daily extraction program: reads its definition file, opens its series files,
/// reads the observed steps and writes the value of every series at each observed step.
/// Returns the exit status (0); every failure ends the program with status 1.
int run_daily(DailyProgram program);

}  // namespace extraction
