// The six extraction programs without observations: every step of the listed units of one
// model table into a numbered block per series, and a band definition file naming them.
#pragma once
#include <string_view>

#include "extraction/table_line.h"

namespace extraction {

/// How the value of a step row is written: "%i  %e\n" or "%i  %f\n".
enum class StepValue { exponent, fixed };

/// One member of the family: how it reads its table, what it writes, and its texts.
struct EveryMember {
  const char* program;          ///< the program's name; its definition file is <name>.def
  // The model table.
  int header_lines;             ///< H: lines before the first step
  LinePrefix prefix;            ///< read and dropped before the tokens of a unit's line
  int K;                        ///< column K is the first token after the prefix
  bool daily_only;              ///< a monthly time step is refused ("time_step has to be 1")
  bool leap_message;            ///< CALL_Determine_Leap prints the leap-year message
  // What it writes.
  StepValue step_value;
  const char* band_definition;  ///< path of the band definition file, whatever the procedure
  const char* unit_noun;        ///< the table's unit in the refusals of unit lists
  // Names of the tables in allocation messages (nullptr: the table has no name of its own).
  const char* count_table;
  // Log file and banner.
  const char* log_file;
  const char* log_heading;
  const char* variables_line;   ///< banner line of V (one %i)
  const char* units_line;       ///< banner line of W (one %i)
  int max_variables, max_units; ///< V and W, printed only
  const char* definition_missing;
  // Log lines of the definition file (nullptr: not written).
  const char* section_head;
  const char* procedure_line;
  const char* table_line;
  const char* variables_count;
  const char* columns_head;
  const char* names_head;
  const char* subbasins_total;  ///< a unit total read and only logged, before the one used
  const char* units_total;
  const char* unit_count;       ///< (variable, count)
  const char* list_head;
  const char* all_units;        ///< (U)
  const char* series_total;
  const char* first_year;
  const char* last_year;
  // Log lines of the set-up of the series files.
  const char* setup_units;
  const char* series_line;      ///< (variable, path)
  const char* all_units_series; ///< written before series_line for a variable of all units
  const char* setup_done;
};

/// The members of the family, in the order of their rows.
enum EveryProgram {
  kRiverValuesEvery,
  kSiltValuesEvery,
  kBasinValuesEvery,
  kPatchValuesEvery,
  kSoilValuesEvery,
  kLakeValuesEvery,
  kEveryProgramCount
};

/// The row of a program.
const EveryMember& every_member(EveryProgram program);

/// Position after a line prefix read as the C conversions read it: an integer or number that
/// finds none consumes nothing and ends the prefix there (the column count goes on from that
/// point); kNoPosition when a fixed run of characters or a word is not there.
size_t skip_prefix_as_scanf(std::string_view line, const LinePrefix& prefix);

/// The value of a unit's line: the prefix as above, `skip` tokens, then a number as strtof
/// reads it. False, value unchanged, when the line holds none there.
bool every_line_value(std::string_view line, const LinePrefix& prefix, long skip, float& value);

/// Runs one program: definition file, series set-up, one pass over the model table, band
/// definition file. Returns the exit status (0); every failure ends the program with status 1.
int run_every(EveryProgram program);

}  // namespace extraction
