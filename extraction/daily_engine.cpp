// The engine of the daily programs: definition file, series files, observed steps, then one
// pass over the model table for all variables.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "extraction/daily_family.h"
#include "extraction/time_steps.h"

namespace extraction {
namespace {

/// What the definition file holds.
struct Definition {
  std::string table_path;
  int NV = 0;
  std::vector<int> column_no;
  int total_units = 0;
  std::vector<int> no_reaches;              // units per variable as given
  std::vector<std::vector<int>> reach_no;   // the unit numbers read
  int series = 0;                           // sum of the unit counts
  int first_year = 0;
  int last_year = 0;
  int time_step = 0;
};

// Reads up to `count` integers, logging each with "%i  "; stops at the first that cannot be read.
void read_list(base::TextReader& in, int count, std::vector<int>& values, base::Log& ECHO) {
  values.clear();
  int value = 0;
  for (int i = 0; i < count && in.read_int(value); ++i) {
    values.push_back(value);
    ECHO.printf("%i  ", value);
  }
}

int read_last_year_of_cio(const DailyTable& table) {
  base::TextReader cio;
  if (!cio.open("file.cio")) base::fail("%s", table.cio_missing);
  int years = 0, first = 0;
  cio.skip_lines(7);
  cio.read_int(years);
  cio.skip_line();
  cio.read_int(first);
  const long long last = static_cast<long long>(first) + years - 1;
  if (last < INT_MIN || last > INT_MAX)
    base::fail("ERROR!! file.cio: first year %i and number of years %i are not possible\n", first, years);
  return static_cast<int>(last);
}

Definition read_definition(const DailyMember& m, int cio_last_year, base::Log& ECHO) {
  const std::string name = std::string(m.table.program) + ".def";
  base::TextReader in;
  if (!in.open(name)) base::fail("Cannot open input file    %s", name.c_str());
  in.skip_space();
  if (in.at_end()) base::fail("ERROR!! %s is empty\n", name.c_str());
  ECHO.put(m.log.reading_heading);
  const UnitWords& words = *m.log.words;
  Definition d;

  in.read_word(d.table_path);
  in.skip_line();
  ECHO.printf("swat file name=   %s\n", d.table_path.c_str());
  in.read_int(d.NV);
  in.skip_line();
  if (d.NV < 0) d.NV = 0;
  ECHO.printf("number of variables= %i\n", d.NV);
  ECHO.put("column number of variables=  ");
  {
    base::AllocatingTable table("column_no");
    read_list(in, d.NV, d.column_no, ECHO);
  }
  in.skip_line();
  ECHO.put("\n");
  in.read_int(d.total_units);
  in.skip_line();
  ECHO.printf(words.total, d.total_units);

  // The tables grow with the variables the file holds: a count beyond them ends at the file's end.
  long long series = 0;  // a sum of counts as given, which may pass the range of int
  {
    base::AllocatingTable table(m.table.list_table);
    for (int j = 1; j <= d.NV; ++j) {
      in.skip_space();
      if (in.at_end()) base::fail("%s: number of variables %i is not possible\n", name.c_str(), d.NV);
      d.no_reaches.push_back(0);
      d.reach_no.emplace_back();
      int& count = d.no_reaches[j - 1];
      in.read_int(count);
      in.skip_line();
      ECHO.printf(words.count, j, count);
      ECHO.printf(words.list, j);
      read_list(in, count, d.reach_no[j - 1], ECHO);
      in.skip_line();
      ECHO.put("\n");
      if (count > 0) series += count;
    }
  }
  d.series = static_cast<int>(std::min<long long>(series, INT_MAX));
  ECHO.put("\n");
  ECHO.printf(words.series, d.series);

  in.read_int(d.first_year);
  in.skip_line();
  ECHO.printf("beg_sim_year=  %i\n", d.first_year);
  in.read_int(d.last_year);
  in.skip_line();
  if (m.log.end_year != EndYearLines::rch) ECHO.printf("end_sim_year=  %i\n", d.last_year);
  if (m.log.end_year != EndYearLines::plain) {
    ECHO.printf("end_sim_year based on extrcat_rch.txt file=  %i\n", d.last_year);
    ECHO.printf("end_sim_year based on file.cio) = %i\n", cio_last_year);
  }
  in.read_int(d.time_step);
  ECHO.printf("time_step=  %i\n", d.time_step);
  if (m.log.definition_dashes > 0)
    base::write_dashes(ECHO, m.log.definition_dashes);
  else
    ECHO.put("--------------------  end of reading def file --------------\n");
  return d;
}

// Lists that would be read out of place are refused: every column and unit number must be
// there, and the units of a variable must ascend within 1..total.
void check_definition(const DailyMember& m, const Definition& d) {
  const std::string name = std::string(m.table.program) + ".def";
  if (static_cast<int>(d.column_no.size()) < d.NV)
    base::fail("ERROR!! %s holds %i column numbers, not %i\n", name.c_str(), static_cast<int>(d.column_no.size()), d.NV);
  const char* noun = m.table.unit_noun;
  for (int j = 1; j <= d.NV; ++j) {
    const std::vector<int>& units = d.reach_no[j - 1];
    const int count = d.no_reaches[j - 1];
    if (count > 0 && static_cast<int>(units.size()) < count)
      base::fail("ERROR!! the %s list of variable %i holds %i numbers, not %i\n", noun, j,
                 static_cast<int>(units.size()), count);
    for (size_t k = 0; k < units.size(); ++k) {
      if (units[k] < 1 || units[k] > d.total_units)
        base::fail("ERROR!! the %s list of variable %i names %s %i, outside 1 to %i\n", noun, j, noun, units[k],
                   d.total_units);
      if (k > 0 && units[k] == units[k - 1])
        base::fail("ERROR!! the %s list of variable %i names %s %i twice\n", noun, j, noun, units[k]);
      if (k > 0 && units[k] < units[k - 1])
        base::fail("ERROR!! the %s list of variable %i is not ascending: %i after %i\n", noun, j, units[k],
                   units[k - 1]);
    }
  }
  // Step numbers are ints: at most 366 steps a year.
  const long long years = static_cast<long long>(d.last_year) - d.first_year + 1;
  if (years > INT_MAX / 366)
    base::fail("%s: years %i to %i are not possible\n", name.c_str(), d.first_year, d.last_year);
  if (!is_time_step_code(d.time_step))
    base::fail("ERROR!! time_step in %s is %i: 1 (daily), 2 (monthly) or 3 (yearly) expected\n", name.c_str(),
               d.time_step);
}

void write_banner(const DailyLogTexts& log, base::Log& ECHO) {
  ECHO.put(log.heading);
  ECHO.put("Array size:\n");
  ECHO.printf("Max no. variables= %i\n", log.max_variables);
  ECHO.printf(log.unit_line, log.max_units);
  ECHO.printf("Max simulation time= %i\n", log.max_steps);
  base::write_dashes(ECHO, log.banner_dashes);
}

/// The model table, read forward: lines are skipped by their line breaks, and a unit's line
/// is parsed only up to its values.
class ModelTable {
 public:
  static constexpr size_t kTableBuffer = 1 << 18;
  ModelTable(const std::string& path, const DailyTable& table) : path_(path), table_(table) {
    if (!in_.open(path, kTableBuffer)) base::fail("Cannot open input file    %s\n", path.c_str());
    in_.skip_lines(table_.header_lines);
  }
  /// True when nothing follows the header lines.
  bool holds_no_data() { return in_.at_end(); }
  void skip(long lines) {
    if (lines > 0) in_.skip_lines(lines);
  }
  /// The unit line `gap` lines on, not consumed; false when the table ended before it.
  bool line(long gap, std::string_view& text) {
    wanted_line_ = in_.line_number() + (gap > 0 ? gap : 0);
    skip(gap);
    text = in_.peek_line();
    return !(text.empty() && in_.at_end());
  }
  /// Consumes the line that line() gave.
  void next(std::string_view text) {
    in_.advance(text.size());
    in_.skip_line();
  }
  const std::string& path() const { return path_; }
  long wanted_line() const { return wanted_line_; }
  long line_number() const { return in_.line_number(); }

 private:
  base::TextReader in_;
  std::string path_;
  const DailyTable& table_;
  long wanted_line_ = 0;
};

// One variable's share of the pass. The table is read once for all variables; each variable's
// log lines and console lines are kept apart and placed after those of the variables before
// it, so the log and the console read as one pass per variable would write them.
struct VariableSection {
  base::OutFile own_log;  // temporary file, for the variables after the first
  base::Log* log = nullptr;
  std::string console;
};

// A series that wants the value of one unit line.
struct Want {
  int j;       // variable, from 0
  int series;  // series number, from 0
  long skip;   // tokens after the prefix before the value
};

void place_sections(std::vector<VariableSection>& sections, base::Log& ECHO) {
  for (size_t j = 1; j < sections.size(); ++j) {
    base::say("%s", sections[j].console.c_str());
    sections[j].console.clear();
    sections[j].own_log.copy_to(ECHO);
    sections[j].own_log.close();
  }
}

void extract(const DailyMember& m, const Definition& d, const TimeArray& Time_Array, ModelTable& table,
             std::vector<base::OutFile>& SIM_FILES, base::Log& ECHO) {
  base::AllocatingTable tables("time_cntr");  // the per-series bookkeeping of the pass
  const int NV = d.NV;
  std::vector<VariableSection> sections(static_cast<size_t>(NV));
  std::vector<Want> wants;  // every (unit line, series) pair, ordered by unit, then variable
  std::vector<int> want_unit;
  int before = 0;  // series of the earlier variables
  for (int j = 0; j < NV; ++j) {
    VariableSection& section = sections[j];
    if (j == 0) {
      section.log = &ECHO;
    } else {
      if (!section.own_log.open_temporary()) base::fail("Cannot open a temporary file for the log\n");
      section.log = &section.own_log;
    }
    if (j == 0) base::say("variable # %i\n", j + 1);
    else section.console += base::format("variable # %i\n", j + 1);
    section.log->put("\n\n");
    section.log->printf("variable no:    %i ----------------------   \n", j + 1);
    section.log->printf("variable= %i  pfile_no=%i\n", j + 1, before);
    const std::vector<int>& units = d.reach_no[j];
    for (size_t k = 0; k < units.size(); ++k) {
      wants.push_back({j, before + static_cast<int>(k), d.column_no[j] - m.table.K});
      want_unit.push_back(units[k]);
    }
    before += static_cast<int>(units.size());
  }
  std::vector<size_t> order(wants.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return want_unit[a] < want_unit[b]; });

  // The distinct unit lines read per step, the lines skipped before each, and their wants.
  std::vector<long> gap;
  std::vector<size_t> first_want;  // index into `order` of each line's first want
  int previous = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    int unit = want_unit[order[i]];
    if (i == 0 || unit != previous) {
      gap.push_back(unit - previous - 1);
      first_want.push_back(i);
      previous = unit;
    }
  }
  first_want.push_back(order.size());
  const long tail = gap.empty() ? 0 : d.total_units - previous;

  std::vector<std::string> file_no(wants.size());  // the end of each series' log line
  for (const Want& w : wants) file_no[w.series] = base::format("file_no=%i\n", w.series + 1);
  std::vector<size_t> time_cntr(wants.size(), 0);
  std::vector<std::string> head(static_cast<size_t>(NV));  // "variable= %i  year= %i  d= %i  "

  auto fail_at = [&](const char* format, long line) {
    place_sections(sections, ECHO);
    base::fail(format, table.path().c_str(), line);
  };
  int step = 0;
  for (long long year = d.first_year; year <= d.last_year; ++year) {
    const int y = static_cast<int>(year);
    int n = 0;
    for (int j = 0; j < NV; ++j)
      n = CALL_Determine_Leap(d.time_step, y, *sections[j].log, m.table.leap_message,
                              j == 0 ? nullptr : &sections[j].console);
    for (int day = 1; day <= n; ++day) {
      ++step;
      for (int j = 0; j < NV; ++j) {
        char text[80];
        char* end = text;
        auto put = [&end](const char* words) { while (*words) *end++ = *words++; };
        put("variable= ");
        end = base::put_int(end, j + 1);
        put("  year= ");
        end = base::put_int(end, y);
        put("  d= ");
        end = base::put_int(end, day);
        put("  ");
        head[j].assign(text, end);
      }
      for (size_t u = 0; u < gap.size(); ++u) {
        std::string_view line;
        const bool found = table.line(gap[u], line);
        for (size_t i = first_want[u]; i < first_want[u + 1]; ++i) {
          const Want& w = wants[order[i]];
          char text[128];
          head[w.j].copy(text, head[w.j].size());
          file_no[w.series].copy(text + head[w.j].size(), file_no[w.series].size());
          sections[w.j].log->write(text, head[w.j].size() + file_no[w.series].size());
          if (!found) fail_at("ERROR!! model table %s ends before line %ld\n", table.wanted_line());
          float value = 0.0f;
          if (!parse_line_value(line, m.table.prefix, w.skip, value))
            fail_at("ERROR!! no value in model table %s at line %ld\n", table.line_number());
          const std::vector<int>& observed = Time_Array[w.series];
          if (time_cntr[w.series] < observed.size() && observed[time_cntr[w.series]] == step) {
            write_step_row(SIM_FILES[w.series], step, value);
            ++time_cntr[w.series];
          }
        }
        table.next(line);
      }
      table.skip(tail);
    }
    if (d.time_step == kMonthly) table.skip(d.total_units);
  }
  place_sections(sections, ECHO);
}

int run(const DailyMember& m) {
  base::Log ECHO;
  if (!ECHO.open(m.log.file)) base::fail("Cannot open output file %s\n", m.log.file);
  write_banner(m.log, ECHO);

  int cio_last_year = 0;
  if (m.table.year_check) {
    cio_last_year = read_last_year_of_cio(m.table);
    base::say("end_yr_of_sim= %i\n", cio_last_year);
  }
  const Definition d = read_definition(m, cio_last_year, ECHO);
  if (m.table.year_check && d.last_year != cio_last_year)
    base::fail("number of years of simulations don't match. Chech file.cio and extrcat.bat file");
  check_definition(m, d);

  // Every input is read or opened before a series file is touched.
  const SimFilesPlan plan = CALL_Increment_Sim_Files(d.series, m.files, ECHO);
  TimeArray Time_Array;
  {
    base::AllocatingTable table("Time_Array");
    CALL_Observed(d.series, m.observed, ECHO, Time_Array);
  }
  ModelTable table(d.table_path, m.table);
  if (d.series > 0 && d.first_year <= d.last_year && table.holds_no_data())
    base::fail("ERROR!! model table %s holds no data\n", d.table_path.c_str());

  std::vector<base::OutFile> SIM_FILES;
  open_sim_files(m.files, plan, SIM_FILES);
  extract(m, d, Time_Array, table, SIM_FILES, ECHO);
  for (auto& file : SIM_FILES) file.close();
  return 0;
}

}  // namespace

void run_daily(std::string_view program) {
  base::run_program([program] {
    const DailyMember* m = find_daily_member(program);
    if (!m) base::fail("no daily extraction program is named %.*s\n", static_cast<int>(program.size()), program.data());
    return run(*m);
  });
}

}  // namespace extraction
