// The twelve daily extraction programs: one engine, one row per program.
#pragma once
#include <span>
#include <string_view>

#include "extraction/observed_steps.h"
#include "extraction/series_files.h"
#include "extraction/table_line.h"

namespace extraction {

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
  int max_variables;            ///< capacities printed in the banner
  int max_units;
  int max_steps;
  int banner_dashes;            ///< dashes of the banner's last line
  int definition_dashes;        ///< dashes closing the definition part; 0: the end-of-definition line
  const char* reading_heading;  ///< line before the definition items
  const UnitWords* words;
  EndYearLines end_year;
};

/// Everything one member changes in the engine: one row of the family.
struct DailyMember {
  DailyTable table;
  DailyLogTexts log;
  SimFilesSetup files;
  ObservedTexts observed;
};

/// Every row of the family.
std::span<const DailyMember> daily_members();

/// The row of the program named `program`; nullptr when there is none.
const DailyMember* find_daily_member(std::string_view program);

/// Runs the daily extraction program named `program` through the program entry: reads its
/// definition file, opens its series files, reads the observed steps and writes the value of
/// every series at each observed step. Ends with status 0; every failure ends with status 1.
[[noreturn]] void run_daily(std::string_view program);

}  // namespace extraction
