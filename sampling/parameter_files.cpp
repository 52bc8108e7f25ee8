/*
 * Reads and writes the files of a sampling iteration: the settings counts and entries, parameter
 * set rows, the run counter and model.in. The strict readers (read_parameter_entry,
 * check_parameter_row and the two row readers built on it) end the program with a message that
 * names the file and line. scan_parameter_entry and read_run_counter instead report failure to
 * their caller. Row checking works on one peeked line, so a row is never filled from the following
 * line. The row and model.in writers format numbers into a buffer with put_int and put_f and write
 * it in one call.
 */
#include "parameter_files.h"

#include <cstring>
#include <string_view>

#include "base/number_format.h"
#include "base/number_parse.h"
#include "base/program.h"

namespace sampling {

namespace {

// The blanks between name and value of a "%s<blanks>%f\n" format; -1 for any other format.
int name_value_blanks(std::string_view format) {
  // For example, "%s     %f\n" has size 10, so the middle is substr(2, 5), five blanks, and gives
  // 5. "%s%f\n" leaves an empty middle and gives 0.
  if (format.size() < 5 || !format.starts_with("%s") || !format.ends_with("%f\n")) return -1;
  const std::string_view blanks = format.substr(2, format.size() - 5);
  return blanks.find_first_not_of(' ') == std::string_view::npos ? static_cast<int>(blanks.size()) : -1;
}

// Length of the token at the start of `text` (no white space before it).
size_t token_length(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && !base::is_space(static_cast<unsigned char>(text[n]))) ++n;
  return n;
}

}  // namespace

bool read_parameter_entry(base::TextReader& in, ParameterEntry& entry) {
  in.skip_space();
  if (in.at_end())
    base::fail("%s line %ld: the file ends where a parameter name is due\n", in.path().c_str(), in.line_number());
  in.read_word(entry.name);
  in.need_float(entry.minimum);
  in.need_float(entry.maximum);
  return true;
}

bool scan_parameter_entry(base::TextReader& in, ParameterEntry& entry) {
  bool ok = in.read_word(entry.name);
  ok = in.read_float(entry.minimum) && ok;
  ok = in.read_float(entry.maximum) && ok;
  return ok;
}

void read_settings_counts(base::TextReader& in, int& no_pars, int& no_simulations, base::Log& log) {
  in.skip_space();
  if (in.at_end()) base::fail("%s: the file is empty\n", in.path().c_str());
  // The line number and the shown token are taken before the count is read, so the message can
  // quote the token as it stood in the file.
  const long line = in.line_number();
  const std::string_view rest = in.peek_line();
  const std::string token = base::shown_token(rest.substr(0, token_length(rest)));
  if (!in.read_count_ws(no_pars)) base::fail("%s line %ld: '%s' is not a number\n", in.path().c_str(), line, token.c_str());
  log.printf("number of parameters=   %i\n", no_pars);
  // The result is ignored, so a simulation count that cannot be read keeps the value the caller
  // passed in.
  in.read_count_ws(no_simulations);
  log.printf("number of simulation=   %i\n", no_simulations);
}

void check_parameter_row(std::string_view line, const std::string& file, long line_number, int& run_number,
                         std::vector<float>& values) {
  size_t at = 0;
  // Skips white space, then takes the next token; it returns false once the line holds no more
  // tokens.
  auto next_token = [&](std::string_view& token) {
    while (at < line.size() && base::is_space(static_cast<unsigned char>(line[at]))) ++at;
    const size_t length = token_length(line.substr(at));
    token = line.substr(at, length);
    at += length;
    return length > 0;
  };
  std::string_view token;
  int number = 0;
  // parse_int must use the whole token; "1.5" parses only "1", which is 1 of 3 characters, so it
  // is refused as a run number.
  if (!next_token(token) || base::parse_int(token, number) != token.size())
    base::fail("%s line %ld: '%s' is not a run number\n", file.c_str(), line_number, base::shown_token(token).c_str());
  // Every value is converted as it comes; the count is told before a token that is no number.
  const size_t due = values.size();
  size_t found = 0;
  std::string_view not_a_number;
  while (next_token(token)) {
    // Only the first due values are converted, and only the first token that is not a number is
    // kept. Extra tokens are counted but not parsed.
    if (found < due && !base::parse_float_token(token, values[found]) && not_a_number.empty()) not_a_number = token;
    ++found;
  }
  // The count is checked before the bad token, so a row with both faults reports the count.
  if (found != due)
    base::fail("%s line %ld: %zu value%s where %zu %s due\n", file.c_str(), line_number, found, found == 1 ? "" : "s",
               due, due == 1 ? "is" : "are");
  if (!not_a_number.empty())
    base::fail("%s line %ld: '%s' is not a number\n", file.c_str(), line_number, base::shown_token(not_a_number).c_str());
  // run_number is set only after every check passes, so the caller's variable is untouched until
  // the row is whole.
  run_number = number;
}

bool ParameterSetReader::read_row(int& run_number, std::vector<float>& values) {
  reader_.skip_space();
  if (reader_.at_end()) return false;
  const long line = reader_.line_number();
  // The row is checked on the peeked line and the line is skipped only afterwards, so one row is
  // always exactly one line.
  check_parameter_row(reader_.peek_line(), reader_.path(), line, run_number, values);
  reader_.skip_line();
  return true;
}

bool write_run_counter(const std::string& path, const char* format, int run) {
  base::OutFile out;
  if (!out.open(path)) return false;
  out.printf(format, run);
  return true;
}

CounterRead read_run_counter(const std::string& path, int& run) {
  base::TextReader in;
  if (!in.open(path)) return CounterRead::missing;
  return in.read_int(run) ? CounterRead::ok : CounterRead::unreadable;
}

void write_parameter_row(base::OutFile& out, int run, const std::vector<float>& values) {
  // 24 bytes hold the run number and its three blanks, and kFloatRoom + 2 bytes per value hold the
  // number and its two blanks.
  std::vector<char> row(24 + values.size() * (base::kFloatRoom + 2));
  char* end = base::put_int(row.data(), run);
  std::memcpy(end, "   ", 3);
  end += 3;
  for (float v : values) {
    end = base::put_f(end, v);
    *end++ = ' ';
    *end++ = ' ';
  }
  *end++ = '\n';
  out.write(row.data(), static_cast<size_t>(end - row.data()));
}

RowRead read_parameter_row(base::TextReader& in, int rows_before, int no_pars, std::vector<float>& values) {
  for (int r = 0; r < rows_before; ++r) {
    in.skip_space();  // at a row's first character: lines of white space only are passed here
    // A file that runs out while rows are being skipped gives past_end, and no values are read.
    if (!in.skip_line()) return RowRead::past_end;
  }
  in.skip_space();
  if (in.at_end()) return RowRead::past_end;
  // A negative no_pars gives an empty row, so only a run number is expected.
  values.assign(static_cast<size_t>(no_pars > 0 ? no_pars : 0), 0.0f);
  int number = 0;
  const long line = in.line_number();
  check_parameter_row(in.peek_line(), in.path(), line, number, values);
  return RowRead::ok;
}

bool write_model_input(const std::string& path, const std::vector<std::string>& names,
                       const std::vector<float>& values, const char* format) {
  base::OutFile out;
  if (!out.open(path)) return false;
  const int blanks = name_value_blanks(format);
  // Only the blank count is used; for a format that is not "%s<blanks>%f\n", blanks is -1 and the
  // gap stays empty.
  const std::string gap(blanks > 0 ? static_cast<size_t>(blanks) : 0, ' ');
  for (size_t p = 0; p < names.size() && p < values.size(); ++p) {
    // Any other format is passed to printf unchanged, with the name and the value as its two
    // arguments.
    if (blanks < 0) {
      out.printf(format, names[p].c_str(), values[p]);
      continue;
    }
    char value[base::kFloatRoom + 1];
    char* end = base::put_f(value, values[p]);
    *end++ = '\n';
    out.put(names[p].c_str());  // as %s writes it: up to a NUL
    out.write(gap.data(), gap.size());
    out.write(value, static_cast<size_t>(end - value));
  }
  return true;
}

}  // namespace sampling
