/*
 * Reads file.cio, standin.cfg and standin.par into Control, Layout and Parameters and checks their
 * ranges, throwing RunError with the console message when one fails. file.cio is read at fixed
 * line numbers through int_on_line, which keeps a line counter that only moves forward.
 * standin.cfg gives four counts on its first four lines, then a free list of table names.
 * standin.par holds name and value lines, and a file that is not there leaves the defaults.
 */
#include "standin_inputs.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/out_file.h"
#include "base/text_reader.h"

namespace swat {
namespace {

// Indexed by Table, so the order must match the enum: table_file and read_layout's name matching
// both use the index.
const char* const kTableFiles[kTableCount] = {"output.rch", "output.sub", "output.hru",
                                              "output.sed", "output.rsv", "output.swr", "output.mgt"};

[[noreturn]] void error(const std::string& message) { throw RunError(message); }

// The integer that stands first on the current line; the line is consumed.
bool line_int(base::TextReader& in, int& value) {
  // Leading blanks are skipped before parsing. The whole line is consumed even when no digits are
  // found, which keeps the caller's line count right.
  std::string_view line = in.peek_line();
  size_t start = 0;
  while (start < line.size() && base::is_space(line[start])) ++start;
  size_t taken = base::parse_int(line.substr(start), value);
  in.skip_line();
  // Text after the number, as in "2 | NBYR", is left unread.
  return taken > 0;
}

// Reads the integer first on line `number` (counted from 1); the reader stands at line `at`.
int int_on_line(base::TextReader& in, long& at, long number, const char* file, const char* what) {
  if (!in.skip_lines(number - at)) error(base::format("%s ends before line %ld (%s)", file, number, what));
  int value = 0;
  if (!line_int(in, value)) error(base::format("%s line %ld: no %s", file, number, what));
  at = number + 1;
  return value;
}

}  // namespace

const char* table_file(Table table) { return kTableFiles[table]; }

Control read_control(const std::string& path) {
  base::TextReader in;
  if (!in.open(path)) error("Cannot open input file  " + path);
  Control c;
  long at = 1;
  const char* file = path.c_str();
  c.years = int_on_line(in, at, 8, file, "number of years");
  c.first_year = int_on_line(in, at, 9, file, "first year");
  c.print_code = int_on_line(in, at, 59, file, "print code");
  c.skip_years = int_on_line(in, at, 60, file, "number of years to skip");
  if (c.years < 1) error(base::format("%s line 8: the number of years must be at least 1", file));
  // The sum is taken in long so it cannot overflow int. First year 9990 with 10 years gives 10000
  // and is accepted, so the last simulated year is 9999.
  if (c.first_year < 1 || static_cast<long>(c.first_year) + c.years > 10000)
    error(base::format("%s line 9: first year %d out of range", file, c.first_year));
  if (c.print_code < 0 || c.print_code > 2)
    error(base::format("%s line 59: print code %d is not 0, 1 or 2", file, c.print_code));
  if (c.skip_years < 0) error(base::format("%s line 60: negative number of years to skip", file));
  return c;
}

Layout read_layout(const std::string& path) {
  base::TextReader in;
  if (!in.open(path)) error("Cannot open input file  " + path);
  Layout l;
  const char* file = path.c_str();
  const char* what[4] = {"number of subbasins", "HRUs per subbasin", "number of reservoirs", "number of soil layers"};
  int* target[4] = {&l.subbasins, &l.hrus_per_subbasin, &l.reservoirs, &l.layers};
  for (int i = 0; i < 4; ++i)
    if (in.at_end() || !line_int(in, *target[i])) error(base::format("%s line %d: no %s", file, i + 1, what[i]));
  // Unit numbers must fit their fields (i5 for subbasins and HRUs, 5+4 GIS digits).
  if (l.subbasins < 1 || l.subbasins > 99999) error(base::format("%s line 1: %d subbasins (1 to 99999)", file, l.subbasins));
  // The product is taken in long before the 99999 total is checked. E.g. 100 subbasins of 1000
  // HRUs make 100000 and are refused.
  if (l.hrus_per_subbasin < 1 || l.hrus_per_subbasin > 9999 ||
      static_cast<long>(l.subbasins) * l.hrus_per_subbasin > 99999)
    error(base::format("%s line 2: %d HRUs per subbasin (at most 9999, and 99999 HRUs in all)", file,
                       l.hrus_per_subbasin));
  if (l.reservoirs < 0 || l.reservoirs > l.subbasins)
    error(base::format("%s line 3: %d reservoirs (0 to the number of subbasins)", file, l.reservoirs));
  if (l.layers < 1 || l.layers > 99) error(base::format("%s line 4: %d soil layers (1 to 99)", file, l.layers));
  std::string name;
  // Each remaining line's first word is compared against the table names without regard to letter
  // case. A repeated name just sets its flag again.
  while (in.read_word(name)) {
    for (int t = 0; t < kTableCount; ++t)
      if (strcasecmp(name.c_str(), kTableFiles[t]) == 0) l.wanted[t] = true;
    if (strcasecmp(name.c_str(), "hourly") == 0) l.hourly = true;
    in.skip_line();  // other tables are not written by this model
  }
  return l;
}

Parameters read_parameters(const std::string& path) {
  Parameters p;
  base::TextReader in;
  // Unlike the other two readers, a file that cannot be opened is not an error here.
  if (!in.open(path)) return p;
  struct Entry { const char* name; double* value; double low, high; };
  const Entry entries[] = {{"RUNOFF_COEF", &p.runoff_coef, 0, 1},
                           {"RECESSION_K", &p.recession_k, 0, 1},
                           {"BASEFLOW_SHARE", &p.baseflow_share, 0, 1},
                           {"STORAGE_MM", &p.storage_mm, 1, 1e6}};
  std::string name, value;
  while (in.read_word(name)) {
    for (const Entry& e : entries) {
      // Names compare with exact case. A later line with the same name overwrites the earlier
      // value.
      if (name != e.name) continue;
      // The value is the next blank-delimited word after the name; any words after it are ignored.
      std::string_view line = in.peek_line();
      size_t start = 0;
      while (start < line.size() && base::is_space(line[start])) ++start;
      size_t stop = start;
      while (stop < line.size() && !base::is_space(line[stop])) ++stop;
      std::string token(line.substr(start, stop - start));
      char* end = nullptr;
      double v = std::strtod(token.c_str(), &end);
      // Only a value with no leading number, or an infinite or NaN one, ends the run. "0.3abc" is
      // taken as 0.3, since strtod stops at the first character it cannot use.
      if (token.empty() || end == token.c_str() || !std::isfinite(v))
        error(base::format("%s: %s has no numeric value", path.c_str(), e.name));
      // Values outside the physical range are held at its ends.
      *e.value = std::clamp(v, e.low, e.high);
    }
    // The rest of the line is dropped whether the name was known or not.
    in.skip_line();
  }
  return p;
}

}  // namespace swat
