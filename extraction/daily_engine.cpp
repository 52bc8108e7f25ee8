// The engine of the daily programs: definition file, series files, observed steps, then one
// pass over the model table per variable.
#include <cstdio>
#include <new>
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

// The table being sized, for the message when memory runs out.
const char* sizing = "column_no";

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
  return first + years - 1;
}

Definition read_definition(const DailyMember& m, int cio_last_year, base::Log& ECHO) {
  const std::string name = std::string(m.table.program) + ".def";
  base::TextReader in;
  if (!in.open(name)) base::fail("Cannot open input file    %s", name.c_str());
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
  sizing = "column_no";
  read_list(in, d.NV, d.column_no, ECHO);
  in.skip_line();
  ECHO.put("\n");
  in.read_int(d.total_units);
  in.skip_line();
  ECHO.printf(words.total, d.total_units);

  sizing = m.table.units_table;
  d.no_reaches.assign(static_cast<size_t>(d.NV), 0);
  sizing = m.table.list_table;
  d.reach_no.resize(static_cast<size_t>(d.NV));
  for (int j = 1; j <= d.NV; ++j) {
    int& count = d.no_reaches[j - 1];
    in.read_int(count);
    in.skip_line();
    ECHO.printf(words.count, j, count);
    ECHO.printf(words.list, j);
    read_list(in, count, d.reach_no[j - 1], ECHO);
    in.skip_line();
    ECHO.put("\n");
    if (count > 0) d.series += count;
  }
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
/// is parsed only up to its value.
class ModelTable {
 public:
  ModelTable(const std::string& path, const DailyTable& table) : path_(path), table_(table) {
    if (!in_.open(path)) base::fail("Cannot open input file    %s\n", path.c_str());
  }
  void restart() {
    in_.rewind();
    in_.skip_lines(table_.header_lines);
  }
  void skip(long lines) {
    if (lines > 0) in_.skip_lines(lines);
  }
  /// The value `tokens` tokens after the prefix of the unit's line `gap` lines on; the line is consumed.
  float value(long gap, long tokens) {
    long wanted = in_.line_number() + (gap > 0 ? gap : 0);
    skip(gap);
    std::string_view line = in_.peek_line();
    if (line.empty() && in_.at_end()) base::fail("ERROR!! model table %s ends before line %ld\n", path_.c_str(), wanted);
    float v = 0.0f;
    if (!parse_line_value(line, table_.prefix, tokens, v))
      base::fail("ERROR!! no value in model table %s at line %ld\n", path_.c_str(), in_.line_number());
    in_.advance(line.size());
    in_.skip_line();
    return v;
  }

 private:
  base::TextReader in_;
  std::string path_;
  const DailyTable& table_;
};

void extract(const DailyMember& m, const Definition& d, const TimeArray& Time_Array,
             std::vector<base::OutFile>& SIM_FILES, base::Log& ECHO) {
  ModelTable table(d.table_path, m.table);
  int before = 0;  // series of the earlier variables
  char line[128];  // a log line: three numbers and a series number fit many times over
  for (int j = 1; j <= d.NV; ++j) {
    table.restart();
    base::say("variable # %i\n", j);
    ECHO.put("\n\n");
    ECHO.printf("variable no:    %i ----------------------   \n", j);
    ECHO.printf("variable= %i  pfile_no=%i\n", j, before);

    const std::vector<int>& units = d.reach_no[j - 1];
    const size_t NU = units.size();
    const long skip = d.column_no[j - 1] - m.table.K;
    std::vector<long> gap(NU);
    std::vector<std::string> file_no(NU);  // the end of each unit's log line
    for (size_t k = 0; k < NU; ++k) {
      gap[k] = k == 0 ? units[0] - 1 : units[k] - units[k - 1] - 1;
      file_no[k] = base::format("file_no=%i\n", before + static_cast<int>(k) + 1);
    }
    const long tail = NU > 0 ? d.total_units - units[NU - 1] : 0;
    sizing = "time_cntr";
    std::vector<size_t> time_cntr(NU, 0);

    int step = 0;
    for (int y = d.first_year; y <= d.last_year; ++y) {
      const int n = CALL_Determine_Leap(d.time_step, y, ECHO, m.table.leap_message);
      for (int day = 1; day <= n; ++day) {
        ++step;
        const int head = std::snprintf(line, sizeof line, "variable= %i  year= %i  d= %i  ", j, y, day);
        for (size_t k = 0; k < NU; ++k) {
          // "variable= %i  year= %i  d= %i  file_no=%i\n", its two parts printed once each
          file_no[k].copy(line + head, file_no[k].size());
          std::fwrite(line, 1, head + file_no[k].size(), ECHO.handle());
          const float value = table.value(gap[k], skip);
          const std::vector<int>& observed = Time_Array[before + k];
          if (time_cntr[k] < observed.size() && observed[time_cntr[k]] == step) {
            write_step_row(SIM_FILES[before + k], step, value);
            ++time_cntr[k];
          }
        }
        table.skip(tail);
      }
      if (d.time_step == kMonthly) table.skip(d.total_units);
    }
    before += static_cast<int>(NU);
  }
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

  std::vector<base::OutFile> SIM_FILES;
  CALL_Increment_Sim_Files(d.series, m.files, ECHO, SIM_FILES);
  TimeArray Time_Array;
  sizing = "Time_Array";
  CALL_Observed(d.series, m.observed, ECHO, Time_Array);

  extract(m, d, Time_Array, SIM_FILES, ECHO);
  for (auto& file : SIM_FILES) file.close();
  return 0;
}

}  // namespace

int run_daily(DailyProgram program) {
  base::start_program();
  try {
    return run(daily_member(program));
  } catch (const std::bad_alloc&) {
    base::fail("memory allocation for %s failed!", sizing);
  }
}

}  // namespace extraction
