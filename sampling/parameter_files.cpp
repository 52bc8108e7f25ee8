#include "parameter_files.h"

#include <cstring>
#include <string_view>

#include "base/number_format.h"

namespace sampling {

namespace {

// The blanks between name and value of a "%s<blanks>%f\n" format; -1 for any other format.
int name_value_blanks(std::string_view format) {
  if (format.size() < 5 || !format.starts_with("%s") || !format.ends_with("%f\n")) return -1;
  const std::string_view blanks = format.substr(2, format.size() - 5);
  return blanks.find_first_not_of(' ') == std::string_view::npos ? static_cast<int>(blanks.size()) : -1;
}

}  // namespace

bool read_parameter_entry(base::TextReader& in, ParameterEntry& entry) {
  bool ok = in.read_word(entry.name);
  ok = in.read_float(entry.minimum) && ok;
  ok = in.read_float(entry.maximum) && ok;
  return ok;
}

void read_settings_counts(base::TextReader& in, int& no_pars, int& no_simulations, base::Log& log) {
  in.read_count_ws(no_pars);
  log.printf("number of parameters=   %i\n", no_pars);
  in.read_count_ws(no_simulations);
  log.printf("number of simulation=   %i\n", no_simulations);
}

bool ParameterSetReader::read_row(int& run_number, std::vector<float>& values) {
  int number = 0;
  std::vector<float> row(values.size());
  if (!reader_.read_int(number)) return false;
  for (float& value : row)
    if (!reader_.read_float(value)) return false;
  run_number = number;
  values.swap(row);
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
  if (rows_before > 0 && !in.skip_lines(rows_before)) return RowRead::past_end;
  in.skip_space();
  if (in.at_end()) return RowRead::past_end;
  if (!in.skip_tokens(1)) return RowRead::past_end;
  values.assign(static_cast<size_t>(no_pars > 0 ? no_pars : 0), 0.0f);
  for (float& v : values) {
    in.skip_space();
    if (in.at_end()) return RowRead::past_end;
    if (!in.read_float(v)) return RowRead::unreadable;
  }
  return RowRead::ok;
}

bool write_model_input(const std::string& path, const std::vector<std::string>& names,
                       const std::vector<float>& values, const char* format) {
  base::OutFile out;
  if (!out.open(path)) return false;
  const int blanks = name_value_blanks(format);
  const std::string gap(blanks > 0 ? static_cast<size_t>(blanks) : 0, ' ');
  for (size_t p = 0; p < names.size() && p < values.size(); ++p) {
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
