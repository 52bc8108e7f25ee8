// The engine of the programs without observations: definition file, series set-up, then one
// pass over the model table for all series at once.
#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "base/number_format.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "extraction/band_definition.h"
#include "extraction/every_family.h"
#include "extraction/series_files.h"
#include "extraction/time_steps.h"
#include "sampling/parameter_files.h"

namespace extraction {

size_t skip_prefix_as_scanf(std::string_view line, const LinePrefix& prefix) {
  size_t pos = 0;
  for (int i = 0; i < prefix.count; ++i) {
    const PrefixItem& item = prefix.items[i];
    if (item.kind == PrefixItem::characters) {
      if (line.size() - pos < static_cast<size_t>(item.width)) return kNoPosition;
      pos += static_cast<size_t>(item.width);
      continue;
    }
    while (pos < line.size() && base::is_space(static_cast<unsigned char>(line[pos]))) ++pos;
    size_t taken = 0;
    if (item.kind == PrefixItem::word) {
      while (pos + taken < line.size() && !base::is_space(static_cast<unsigned char>(line[pos + taken])) &&
             (item.width == 0 || taken < static_cast<size_t>(item.width)))
        ++taken;
      if (taken == 0) return kNoPosition;
    } else if (item.kind == PrefixItem::integer) {
      taken = base::int_length(line.substr(pos));
    } else {
      float ignored = 0.0f;
      taken = base::parse_float(line.substr(pos), ignored);
    }
    // A number that finds none ends the conversions there, consuming nothing.
    if (taken == 0) return pos;
    pos += taken;
  }
  return pos;
}

bool every_line_value(std::string_view line, const LinePrefix& prefix, long skip, float& value) {
  size_t pos = skip_prefix_as_scanf(line, prefix);
  if (pos == kNoPosition) return false;
  pos = token_after(line, pos, skip);
  if (pos == kNoPosition) return false;
  return base::parse_float(line.substr(pos), value) > 0;
}

namespace {

/// What the definition file holds.
struct Definition {
  std::string procedure;
  std::string table_path;
  int NV = 0;
  std::vector<int> column_no;
  std::vector<std::string> Var_Names;
  std::vector<long> name_lines;  // the line of each name in the definition file
  int U = 0;
  std::vector<int> no_subs_to_get;          // N(v) as given
  std::vector<std::vector<int>> reach_no;   // the units of each variable (1..U for all units)
  std::vector<bool> all_units;
  int series = 0;
  int first_year = 0;
  int last_year = 0;
  int time_step = 0;
};

/// One series: a variable at a unit, its file and the tokens before its value.
struct Series {
  int v;  // from 1
  int unit;
  long skip;
  std::string path;
};

std::string allocation_message(const char* table) {
  return base::format("memory allocation for %s failed!\n", table);
}

// Reads up to `count` integers, logging each with "%i  "; stops at the first that cannot be read.
void read_list(base::TextReader& in, int count, std::vector<int>& values, base::Log& ECHO) {
  int value = 0;
  for (int i = 0; i < count && in.read_int(value); ++i) {
    values.push_back(value);
    ECHO.printf("%i  ", value);
  }
}

Definition read_definition(const EveryMember& m, base::Log& ECHO, BandDefinition& band) {
  const std::string name = std::string(m.program) + ".def";
  base::TextReader in;
  if (!in.open(name)) base::fail("%s\n", m.definition_missing);
  in.skip_space();
  if (in.at_end()) base::fail("ERROR!! %s is empty\n", name.c_str());
  if (m.section_head) ECHO.put(m.section_head);
  Definition d;

  in.read_word(d.procedure);
  in.skip_line();
  ECHO.printf(m.procedure_line, d.procedure.c_str());
  band.procedure(d.procedure);
  in.read_word(d.table_path);
  in.skip_line();
  ECHO.printf(m.table_line, d.table_path.c_str());
  in.read_int(d.NV);
  in.skip_line();
  ECHO.printf(m.variables_count, d.NV);

  ECHO.put(m.columns_head);
  {
    const std::string message = allocation_message("column_no");
    base::Allocating scope(message.c_str());
    read_list(in, d.NV, d.column_no, ECHO);
  }
  in.skip_line();
  ECHO.put("\n");
  // A short list would shift every item after it: refused before anything else is read.
  if (static_cast<int>(d.column_no.size()) < std::max(d.NV, 0))
    base::fail("ERROR!! %s holds %i column numbers, not %i\n", name.c_str(), static_cast<int>(d.column_no.size()),
               d.NV);
  const int NV = static_cast<int>(d.column_no.size());

  ECHO.put(m.names_head);
  {
    const std::string message = allocation_message("Var_Names");
    base::Allocating scope(message.c_str());
    std::string word;
    for (int v = 0; v < NV && in.read_word(word); ++v) {
      d.Var_Names.push_back(word);
      d.name_lines.push_back(in.line_number());
      ECHO.printf("  %s", word.c_str());
    }
  }
  in.skip_line();
  ECHO.put("\n");
  if (static_cast<int>(d.Var_Names.size()) < NV)
    base::fail("ERROR!! %s holds %i variable names, not %i\n", name.c_str(), static_cast<int>(d.Var_Names.size()), NV);

  if (m.subbasins_total) {
    int subbasins = 0;
    in.read_int(subbasins);
    in.skip_line();
    ECHO.printf(m.subbasins_total, subbasins);
  }
  in.read_int(d.U);
  in.skip_line();
  ECHO.printf(m.units_total, d.U);
  ECHO.put("\n");

  {
    const std::string message = allocation_message(m.count_table ? m.count_table : "reach_no");
    base::Allocating scope(message.c_str());
    d.no_subs_to_get.assign(static_cast<size_t>(NV), 0);
    d.all_units.assign(static_cast<size_t>(NV), false);
  }
  const std::string list_message = allocation_message("reach_no");
  base::Allocating list_scope(list_message.c_str());
  d.reach_no.resize(static_cast<size_t>(NV));
  long long series = 0;  // a sum of counts as given, which may pass the range of int
  for (int v = 1; v <= NV; ++v) {
    int& count = d.no_subs_to_get[v - 1];
    std::vector<int>& units = d.reach_no[v - 1];
    in.read_int(count);
    in.skip_line();
    // A variable of all units makes U series that no list in the file bounds: U is held to the
    // units the program is made for.
    if (count == d.U && d.U > m.max_units)
      base::fail("%s: number of %ss %i is not possible\n", name.c_str(), m.unit_noun, d.U);
    ECHO.printf(m.unit_count, v, count);
    ECHO.put(m.list_head);
    if (count == d.U) {
      in.skip_line();  // unread, whatever it holds
      ECHO.printf(m.all_units, d.U);
      d.all_units[v - 1] = true;
      for (int u = 1; u <= d.U; ++u) units.push_back(u);
    } else {
      read_list(in, count, units, ECHO);
      in.skip_line();
      ECHO.put("\n");
    }
    ECHO.put("\n");
    if (count > 0) series += count;
  }
  d.series = static_cast<int>(std::min<long long>(series, INT_MAX));
  band.series_count(d.series);
  ECHO.printf(m.series_total, d.series);

  in.read_int(d.first_year);
  in.skip_line();
  ECHO.printf(m.first_year, d.first_year);
  in.read_int(d.last_year);
  in.skip_line();
  ECHO.printf(m.last_year, d.last_year);
  in.read_int(d.time_step);
  ECHO.printf("time_step=  %i\n", d.time_step);
  ECHO.put("\n");
  return d;
}

// Lists that would be read out of place are refused before any series file is touched: every
// unit number must be there, and the units of a variable must ascend within 1..U.
void check_definition(const EveryMember& m, const Definition& d) {
  const std::string name = std::string(m.program) + ".def";
  const char* noun = m.unit_noun;
  for (size_t j = 0; j < d.reach_no.size(); ++j) {
    const int v = static_cast<int>(j + 1);
    const int count = d.no_subs_to_get[j];
    const std::vector<int>& units = d.reach_no[j];
    if (count < 0) base::fail("ERROR!! the %s count of variable %i is %i\n", noun, v, count);
    if (static_cast<int>(units.size()) < count)
      base::fail("ERROR!! the %s list of variable %i holds %i numbers, not %i\n", noun, v,
                 static_cast<int>(units.size()), count);
    for (size_t k = 0; k < units.size(); ++k) {
      if (units[k] < 1 || units[k] > d.U)
        base::fail("ERROR!! the %s list of variable %i names %s %i, outside 1 to %i\n", noun, v, noun, units[k], d.U);
      if (k > 0 && units[k] == units[k - 1])
        base::fail("ERROR!! the %s list of variable %i names %s %i twice\n", noun, v, noun, units[k]);
      if (k > 0 && units[k] < units[k - 1])
        base::fail("ERROR!! the %s list of variable %i is not ascending: %i after %i\n", noun, v, units[k],
                   units[k - 1]);
    }
  }
  // Step numbers are ints: at most 366 steps a year.
  const long long years = static_cast<long long>(d.last_year) - d.first_year + 1;
  if (years > INT_MAX / 366)
    base::fail("%s: years %i to %i are not possible\n", name.c_str(), d.first_year, d.last_year);
  if (m.daily_only && d.time_step == kMonthly) base::fail("time_step has to be 1");
  if (!is_time_step_code(d.time_step))
    base::fail("ERROR!! time_step in %s is %i: 1 (daily), 2 (monthly) or 3 (yearly) expected\n", name.c_str(),
               d.time_step);
}

// The series of the run: paths logged, names into the band definition, the run number read.
// No series file is touched: each gets its run-number line when its pass opens it.
std::vector<Series> set_up_series(const EveryMember& m, const Definition& d, base::Log& ECHO, BandDefinition& band,
                                  int& run) {
  ECHO.put("--------------------  Incrementing files --------------\n");
  ECHO.printf("no_vars=  %i\n", static_cast<int>(d.reach_no.size()));
  ECHO.printf(m.setup_units, d.U);
  const std::string counter = d.procedure + ".IN/trk.txt";
  switch (sampling::read_run_counter(counter, run)) {
    case sampling::CounterRead::missing: base::fail("Cannot open file %s\n", counter.c_str());
    case sampling::CounterRead::unreadable: base::fail("No run number in %s\n", counter.c_str());
    case sampling::CounterRead::ok: break;
  }
  const std::string file_message = allocation_message("File_Name");
  const std::string ppu_message = allocation_message("ppu_name");
  std::vector<Series> series;
  for (size_t j = 0; j < d.reach_no.size(); ++j) {
    const int v = static_cast<int>(j + 1);
    for (int unit : d.reach_no[j]) {
      std::string ppu_name;
      {
        base::Allocating scope(ppu_message.c_str());
        ppu_name = d.Var_Names[j] + "_" + std::to_string(unit) + ".txt";
      }
      base::Allocating scope(file_message.c_str());
      series.push_back({v, unit, d.column_no[j] - m.K, d.procedure + ".OUT/" + ppu_name});
      const std::string& path = series.back().path;
      check_series_name(std::string(m.program) + ".def", d.name_lines[j], d.Var_Names[j], path);
      if (d.all_units[j] && m.all_units_series) ECHO.printf(m.all_units_series, v, path.c_str());
      ECHO.printf(m.series_line, v, path.c_str());
      band.series_name(ppu_name);
    }
  }
  if (m.setup_done) ECHO.put(m.setup_done);
  return series;
}

void write_row(base::OutFile& file, StepValue form, int step, float value) {
  if (form == StepValue::exponent) {
    write_step_row(file, step, value);
    return;
  }
  char row[96];  // "%i  %f\n": the largest float takes 39 digits before the point
  char* end = base::put_int(row, step);
  *end++ = ' ';
  *end++ = ' ';
  end = std::to_chars(end, row + sizeof row - 1, static_cast<double>(value), std::chars_format::fixed, 6).ptr;
  *end++ = '\n';
  file.write(row, static_cast<size_t>(end - row));
}

/// A fault of the model table: the message (path, line) and the line.
struct TableFault {
  const char* format = nullptr;
  long line = 0;
};

// One pass over the table for series [begin, end): the rows of every step, in step order.
// `year` is the year being read when the pass stops.
TableFault pass(const EveryMember& m, const Definition& d, const std::vector<Series>& series, size_t begin,
                size_t end, int run, base::TextReader& table, int& year) {
  std::vector<size_t> order;
  for (size_t i = begin; i < end; ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return series[a].unit < series[b].unit; });
  // The unit lines read per step, the lines skipped before each, and the series of each.
  std::vector<long> gap;
  std::vector<size_t> first;  // index into `order` of each line's first series
  int previous = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const int unit = series[order[i]].unit;
    if (i == 0 || unit != previous) {
      gap.push_back(unit - previous - 1);
      first.push_back(i);
      previous = unit;
    }
  }
  first.push_back(order.size());
  const long tail = d.U - previous;

  std::vector<base::OutFile> files(end - begin);
  for (size_t i = begin; i < end; ++i)
    if (!files[i - begin].open(series[i].path, base::OpenMode::append))
      base::fail("Cannot open  file %s to append!\n", series[i].path.c_str());
  for (auto& file : files) write_run_line(file, run);

  table.rewind();
  table.skip_lines(m.header_lines);
  int step = 0;
  for (long long y = d.first_year; y <= d.last_year; ++y) {
    year = static_cast<int>(y);
    const int steps = steps_in_year(d.time_step, year);
    for (int s = 0; s < steps; ++s) {
      ++step;
      for (size_t u = 0; u < gap.size(); ++u) {
        const long wanted = table.line_number() + gap[u];
        if (gap[u] > 0) table.skip_lines(gap[u]);
        const std::string_view line = table.peek_line();
        if (line.empty() && table.at_end()) return {"ERROR!! model table %s ends before line %ld\n", wanted};
        for (size_t i = first[u]; i < first[u + 1]; ++i) {
          const Series& one = series[order[i]];
          float value = 0.0f;
          if (!every_line_value(line, m.prefix, one.skip, value))
            return {"ERROR!! no value in model table %s at line %ld\n", table.line_number()};
          write_row(files[order[i] - begin], m.step_value, step, value);
        }
        table.advance(line.size());
        table.skip_line();
      }
      if (tail > 0) table.skip_lines(tail);
    }
    if (d.time_step == kMonthly) table.skip_lines(d.U);  // the year's summary
  }
  for (auto& file : files) file.close();
  return {};
}

int run(const EveryMember& m) {
  base::Log ECHO;
  if (!ECHO.open(m.log_file)) base::fail("Cannot open output file %s\n", m.log_file);
  BandDefinition band(m.band_definition, kSlashRemarks);  // created once the inputs are checked
  ECHO.put(m.log_heading);
  ECHO.put("Max. size of arrays:\n");
  ECHO.printf(m.variables_line, m.max_variables);
  ECHO.printf(m.units_line, m.max_units);
  base::write_dashes(ECHO, 40);
  ECHO.put("\n");

  const Definition d = read_definition(m, ECHO, band);
  check_definition(m, d);
  int run = 0;
  const std::vector<Series> series = set_up_series(m, d, ECHO, band, run);

  base::TextReader table;
  constexpr size_t kTableBuffer = 1 << 18;
  if (!table.open(d.table_path, kTableBuffer)) base::fail("Cannot open input file    %s\n", d.table_path.c_str());
  table.skip_lines(m.header_lines);
  if (!series.empty() && d.first_year <= d.last_year && table.at_end())
    base::fail("ERROR!! model table %s holds no data\n", d.table_path.c_str());
  band.create();

  // Each variable's console and log lines, as a pass per variable writes them, through `year`.
  const int NV = static_cast<int>(d.reach_no.size());
  auto variable_lines = [&](int through) {
    for (int v = 1; v <= NV; ++v) {
      base::say("extracting varibale   %i\n", v);
      ECHO.put("\n\n");
      for (long long y = d.first_year; y <= through; ++y)
        CALL_Determine_Leap(d.time_step, static_cast<int>(y), ECHO, m.leap_message);
    }
  };
  const size_t per_pass = series_files_at_once();  // more series take further passes
  for (size_t begin = 0; begin < series.size(); begin += per_pass) {
    int year = d.first_year;
    const TableFault fault = pass(m, d, series, begin, std::min(series.size(), begin + per_pass), run, table, year);
    if (begin == 0) variable_lines(fault.format ? year : d.last_year);
    if (fault.format) base::fail(fault.format, d.table_path.c_str(), fault.line);
  }
  if (series.empty()) variable_lines(d.last_year);
  table.close();
  band.finish(NV > 0 ? steps_over_years(d.time_step, d.first_year, d.last_year) : 0);
  return 0;
}

}  // namespace

int run_every(EveryProgram program) { return run(every_member(program)); }

}  // namespace extraction
