// The engine of the hourly programs: definition file, series files, observed hours, then one
// pass per series over the hourly file of its subbasin.
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "base/number_format.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "extraction/hourly_family.h"
#include "extraction/series_files.h"
#include "extraction/table_line.h"
#include "extraction/time_steps.h"
#include "sampling/parameter_files.h"

namespace extraction {
namespace {

// Lines skipped at the top of each hourly file before the first hour's row; check_hourly_files and
// extract_series both skip this count, so both agree on where the data starts.
constexpr int kHeaderLines = 6;
// Prefix handed to parse_line_value together with a skip of column - 4, so column 7 gives a skip
// of 3.
constexpr LinePrefix kThreeInts{"int int int"};

/// A subbasin of the definition file: its number (for the log), its hourly file, its series.
struct HourlySubbasin {
  int number = 0;
  std::string file;
  std::vector<int> columns;
  std::vector<std::string> names;
  std::vector<long> name_lines;  // the line of each series name in the definition file
};

// series is the total of every subbasin's column count and must equal the count in the observed
// file; folder_word builds the paths <word>.OUT/<name>.txt, <word>.IN/trk.txt and
// <word>.IN/observed_hrly_rch.txt.
struct HourlyDefinition {
  std::string folder_word = "Orvan";  // Program: the folders and the counter
  std::vector<HourlySubbasin> subs;
  int series = 0;
  int first_year = 0;
  int last_year = 0;
};

// Reports the reader's current line and never returns, so callers may treat a failed read as
// fatal.
[[noreturn]] void missing_item(const std::string& file, const base::TextReader& in, const char* what) {
  base::fail("ERROR!! %s line %ld: %s expected\n", file.c_str(), in.line_number(), what);
}

// Reads in a fixed order: the optional procedure word, the subbasin count, that many numbers on
// one line, that many file names on one line, then per subbasin a count, its columns and its
// names, and finally the first and last years on lines of their own.
HourlyDefinition read_definition(const HourlyMember& m, base::Log& ECHO) {
  const std::string name = std::string(m.program) + ".def";
  base::TextReader in;
  if (!in.open(name)) base::fail("%s\n", m.definition_missing);
  in.skip_space();
  if (in.at_end()) base::fail("ERROR!! %s is empty\n", name.c_str());
  ECHO.put(m.reading_heading);
  HourlyDefinition d;
  if (m.procedure_word) {
    in.read_word(d.folder_word);
    ECHO.printf("program name= %s\n", d.folder_word.c_str());
    in.skip_line();
  }
  int S = 0;
  in.read_int(S);
  in.skip_line();
  ECHO.printf("number of subs to get= %i\n", S);
  for (int s = 0; s < S; ++s) {
    HourlySubbasin sub;
    if (!in.read_int(sub.number)) missing_item(name, in, "a subbasin number");
    d.subs.push_back(sub);
    ECHO.printf("%i  ", sub.number);
  }
  in.skip_line();
  ECHO.put("\n\n");
  for (HourlySubbasin& sub : d.subs) {
    if (!in.read_word(sub.file)) missing_item(name, in, "an hourly file name");
    ECHO.printf("%s  ", sub.file.c_str());
  }
  in.skip_line();
  ECHO.put("\n\n");
  for (HourlySubbasin& sub : d.subs) {
    int V = 0;
    in.read_int(V);
    ECHO.printf("sub=%i  number of hrly variables to get=   %i\n", sub.number, V);
    in.skip_line();
    ECHO.put("column:   ");
    for (int k = 0; k < V; ++k) {
      int column = 0;
      if (!in.read_int(column)) missing_item(name, in, "a column number");
      sub.columns.push_back(column);
      ECHO.printf("%i  ", column);
    }
    in.skip_line();
    ECHO.put("\n");
    for (int k = 0; k < V; ++k) {
      std::string series;
      if (!in.read_word(series)) missing_item(name, in, "a series name");
      sub.names.push_back(series);
      // Kept so check_series_name can point at the definition line a bad name came from.
      sub.name_lines.push_back(in.line_number());
      ECHO.printf("%s  ", series.c_str());
    }
    in.skip_line();
    ECHO.put("\n\n");
    d.series += static_cast<int>(sub.columns.size());
  }
  ECHO.put("\n");
  ECHO.printf("total_variables_toget= %i\n", d.series);
  in.read_int(d.first_year);
  ECHO.printf("beg_sim_year=  %i\n", d.first_year);
  in.skip_line();
  in.read_int(d.last_year);
  ECHO.printf("end_sim_year=  %i\n", d.last_year);
  ECHO.put("--------------------------------------\n");
  ECHO.put("\n");
  // Hour numbers are ints: at most 366 * 24 hours a year.
  const long long years = static_cast<long long>(d.last_year) - d.first_year + 1;
  // With 366 * 24 = 8784 hours a year the bound is INT_MAX / 8784 = 244476 years; the difference
  // is taken in long long so wide years cannot overflow, and a last year before the first gives
  // zero or fewer years, which passes and leaves the hour loops empty.
  if (years > INT_MAX / (366 * 24))
    base::fail("%s: years %i to %i are not possible\n", name.c_str(), d.first_year, d.last_year);
  return d;
}

// Hourly form, the inputs: the series paths, checked and logged, and the run number. No series
// file is touched until every input has been read (open_sim_files).
std::vector<std::string> increment_sim_files(const HourlyMember& m, const HourlyDefinition& d, base::Log& ECHO,
                                             int& run) {
  // Only used to name the definition file in check_series_name's messages.
  const std::string definition = std::string(m.program) + ".def";
  std::vector<std::string> paths;
  for (const HourlySubbasin& sub : d.subs) {
    for (size_t k = 0; k < sub.names.size(); ++k) {
      const std::string& name = sub.names[k];
      // Paths follow subbasins in definition order and names within each, which is the order of
      // the running index i in run and of Time_Array.
      paths.push_back(d.folder_word + ".OUT/" + name + ".txt");
      check_series_name(definition, sub.name_lines[k], name, paths.back());
      ECHO.printf("file name %i= %s\n", static_cast<int>(paths.size()), paths.back().c_str());
    }
  }
  base::say("no_files %i\n", static_cast<int>(paths.size()));
  const std::string counter = d.folder_word + ".IN/trk.txt";
  // base::fail does not return, so the missing and unreadable cases cannot fall through to ok.
  switch (sampling::read_run_counter(counter, run)) {
    case sampling::CounterRead::missing: base::fail("%s", m.counter_missing);
    case sampling::CounterRead::unreadable: base::fail("No run number in %s\n", counter.c_str());
    case sampling::CounterRead::ok: break;
  }
  ECHO.put("\n");
  return paths;
}

// Hourly form, the outputs: every series file opened for appending, this run's number line in each.
void open_sim_files(const std::vector<std::string>& paths, int run, std::vector<base::OutFile>& SIM_FILES) {
  // Every file is opened before any run line is written, so a file that cannot be opened stops the
  // program before any run line is written to the others.
  SIM_FILES.resize(paths.size());
  for (size_t n = 0; n < paths.size(); ++n)
    if (!SIM_FILES[n].open(paths[n], base::OpenMode::append))
      base::fail("Cannot open  file %s to append!\n", paths[n].c_str());
  for (auto& file : SIM_FILES) write_run_line(file, run);
}

// Every hourly file a series reads opens and holds lines after its header.
void check_hourly_files(const HourlyDefinition& d) {
  // Each hourly file is opened here only to check it; a subbasin with no columns, or a year range
  // that is empty, may have no data after its header.
  for (const HourlySubbasin& sub : d.subs) {
    base::TextReader table;
    if (!table.open(sub.file)) base::fail("Cannot open input file    %s\n", sub.file.c_str());
    table.skip_lines(kHeaderLines);
    if (!sub.columns.empty() && d.first_year <= d.last_year && table.at_end())
      base::fail("ERROR!! model table %s holds no data\n", sub.file.c_str());
  }
}

// Hourly form of the observed steps: the series in order, each name as in the definition, the
// hours of each strictly ascending.
void observed_hours(const HourlyMember& m, const HourlyDefinition& d, base::Log& ECHO,
                    std::vector<std::vector<int>>& Time_Array) {
  const std::string path = d.folder_word + ".IN/observed_hrly_rch.txt";
  base::TextReader in;
  if (!in.open(path)) base::fail("%s", m.observed_missing);
  in.skip_space();
  if (d.series > 0 && in.at_end()) base::fail("ERROR!! %s is empty\n", path.c_str());
  // Separates a file that ends too soon from a token that cannot be read, reporting the line in
  // both cases.
  auto cut_short = [&]() {
    if (in.at_end()) base::fail("ERROR!! %s ends early at line %ld\n", path.c_str(), in.line_number());
    base::fail("ERROR!! unreadable observation in %s at line %ld\n", path.c_str(), in.line_number());
  };
  ECHO.put("------- Reading observation file observed_hrly_rch.txt -----\n");
  int count = 0;
  in.read_int(count);
  ECHO.printf("total number of variables=  %i\n", count);
  in.skip_line();
  // The observed file must hold one block per series of the definition, or the index p would fall
  // out of step with the paths.
  if (count != d.series)
    base::fail("ERROR!! no. variables in observed_hrly_rch.txt is %i  but in the river_hours_named.def it is %i\n",
               count, d.series);
  // One vector of hours per series, in the same order as the paths, so Time_Array[p] belongs to
  // the series file at index p.
  Time_Array.assign(static_cast<size_t>(count), {});
  size_t p = 0;
  for (const HourlySubbasin& sub : d.subs) {
    for (const std::string& wanted : sub.names) {
      std::string name;
      if (!in.read_word(name)) cut_short();
      if (name != wanted) base::fail(m.name_mismatch, name.c_str(), wanted.c_str());
      in.skip_line();
      int rows = 0;
      if (!in.read_int(rows)) cut_short();
      in.skip_line();
      // Each block is a name line, a row count line, a header line, then rows of hour, label and
      // value; only the hour is kept.
      in.skip_line();  // the header line
      std::vector<int>& hours = Time_Array[p++];
      for (int j = 0; j < rows; ++j) {
        int hour = 0;
        std::string label;
        float value = 0.0f;
        if (!in.read_int(hour) || !in.read_word(label) || !in.read_float(value)) cut_short();
        // Rows are written by one forward walk over the hours: an hour out of order would
        // silently end the series there.
        if (!hours.empty() && hour <= hours.back())
          base::fail("ERROR!! the observed hours of %s in %s are not ascending: %i after %i\n", name.c_str(),
                     path.c_str(), hour, hours.back());
        hours.push_back(hour);
      }
    }
  }
  ECHO.put("****   Time_Array   ***********\n");
  for (size_t s = 0; s < Time_Array.size(); ++s) {
    ECHO.put("\n");
    ECHO.printf("variable no. = %i \n", static_cast<int>(s + 1));
    const std::vector<int>& hours = Time_Array[s];
    for (size_t j = 0; j < hours.size(); ++j) {
      char text[24];
      // Hours are printed six wide, 21 to a line.
      ECHO.write(text, static_cast<size_t>(base::put_int(text, hours[j], 6) - text));  // "%6i"
      if ((j + 1) % 21 == 0) ECHO.put("\n");
    }
    ECHO.put("\n");
  }
  ECHO.put("-------------------------------------\n");
  ECHO.put("\n");
}

// Rows of the every form: a leading space, then the value in put_e's format.
void write_bare_row(base::OutFile& file, float value) {
  char row[40];
  char* end = row;
  *end++ = ' ';
  end = base::put_e(end, value);
  *end++ = '\n';
  file.write(row, static_cast<size_t>(end - row));
}

// One series: every hour of the period from the subbasin's hourly file.
void extract_series(const HourlyMember& m, const HourlyDefinition& d, base::TextReader& table,
                    const std::string& table_name, int s, int k,
                    int column, const std::vector<int>* observed, base::OutFile& file, base::Log& ECHO) {
  // Each series re-reads its subbasin's hourly file from the top, because there is one full pass
  // per column.
  table.rewind();
  table.skip_lines(kHeaderLines);
  ECHO.put("------ reading SWAT file------------\n");
  ECHO.put("\n");
  ECHO.printf("variable no:    %i -----------   \n", k);
  const long skip = column - 4;
  // h counts hours across the whole period from 1: for example, the first hour of the second day
  // of the first year gives h = 25, which is the numbering observed hours are matched against.
  long h = 0;
  // Index of the next observed hour; since the observed hours ascend, one forward step per match
  // keeps the walk in step with h.
  size_t r = 0;
  for (long long y = d.first_year; y <= d.last_year; ++y) {
    const int days = CALL_Determine_Leap(kDaily, static_cast<int>(y), ECHO);
    for (int day = 0; day < days; ++day) {
      for (int hour = 0; hour < 24; ++hour) {
        ++h;
        // The line is only peeked, so it is parsed before advance and skip_line consume it.
        const std::string_view line = table.peek_line();
        if (line.empty() && table.at_end())
          base::fail("ERROR!! model table %s ends before line %ld\n", table_name.c_str(), table.line_number());
        size_t start = 0;
        while (start < line.size() && base::is_space(static_cast<unsigned char>(line[start]))) ++start;
        int first = 0;
        float value = 0.0f;
        // The row's first integer is only used for the console progress line; the written value
        // comes from parse_line_value at the series' column.
        if (base::parse_int(line.substr(start), first) == 0 || !parse_line_value(line, kThreeInts, skip, value))
          base::fail("ERROR!! no value in model table %s at line %ld\n", table_name.c_str(), table.line_number());
        // Progress on stdout for every hour: the subbasin index, the series index within it, and
        // the row's first integer.
        char progress[48];
        char* end = base::put_int(progress, s);
        *end++ = ' ';
        end = base::put_int(end, k);
        *end++ = ' ';
        *end++ = ' ';
        end = base::put_int(end, first);
        *end++ = '\n';
        std::fwrite(progress, 1, static_cast<size_t>(end - progress), stdout);
        if (m.rows == HourRows::every) {
          write_bare_row(file, value);
        } else if (r < observed->size() && (*observed)[r] == h) {
          write_step_row(file, static_cast<int>(h), value);
          ++r;
        }
        table.advance(line.size());
        table.skip_line();
      }
    }
  }
}

// Every input is read and checked, including the definition, run counter, observed hours and
// hourly files, before open_sim_files appends to any series file.
int run(const HourlyMember& m) {
  std::vector<std::vector<int>> Time_Array;
  base::Log ECHO;
  if (!ECHO.open(m.log_file)) base::fail("Cannot open output file %s\n", m.log_file);
  ECHO.put(m.log_header);
  ECHO.put("------------------------------\n");
  ECHO.put("\n");
  const HourlyDefinition d = read_definition(m, ECHO);

  int run = 0;
  const std::vector<std::string> paths = increment_sim_files(m, d, ECHO, run);
  if (m.rows == HourRows::observed) {
    // The observed hours are read inside a base::Allocating scope that carries the
    // allocation-failure message.
    base::Allocating scope("memory allocation for Time_Array failed!\n");
    observed_hours(m, d, ECHO, Time_Array);
  }
  check_hourly_files(d);
  std::vector<base::OutFile> SIM_FILES;
  open_sim_files(paths, run, SIM_FILES);

  // Running series index across all subbasins, matching the order of paths, SIM_FILES and
  // Time_Array.
  int i = 0;
  for (size_t s = 0; s < d.subs.size(); ++s) {
    const HourlySubbasin& sub = d.subs[s];
    // One reader per subbasin, shared by all its series; each series rewinds it.
    base::TextReader table;
    if (!table.open(sub.file)) base::fail("Cannot open input file    %s\n", sub.file.c_str());
    for (size_t k = 0; k < sub.columns.size(); ++k, ++i) {
      extract_series(m, d, table, sub.file, static_cast<int>(s + 1), static_cast<int>(k + 1), sub.columns[k],
                     m.rows == HourRows::observed ? &Time_Array[i] : nullptr, SIM_FILES[i], ECHO);
    }
  }
  for (auto& file : SIM_FILES) file.close();
  return 0;
}

}  // namespace

int run_hourly(HourlyProgram program) { return run(hourly_member(program)); }

}  // namespace extraction
