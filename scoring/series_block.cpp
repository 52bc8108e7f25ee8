#include "series_block.h"

#include "base/paths.h"

namespace scoring {
namespace {

inline bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

inline size_t skip_blanks(std::string_view line, size_t i) {
  while (i < line.size() && blank(line[i])) ++i;
  return i;
}

inline size_t token_end(std::string_view line, size_t i) {
  while (i < line.size() && !blank(line[i])) ++i;
  return i;
}

}  // namespace

bool parse_row(std::string_view line, int& step, float& value) {
  size_t i = skip_blanks(line, 0);
  size_t end = token_end(line, i);
  int s = 0;
  if (end == i || base::parse_int(line.substr(i, end - i), s) != end - i) return false;
  i = skip_blanks(line, end);
  end = token_end(line, i);
  float v = 0.0f;
  if (end == i || base::parse_float(line.substr(i, end - i), v) != end - i) return false;
  if (skip_blanks(line, end) != line.size()) return false;
  step = s;
  value = v;
  return true;
}

bool SeriesBlockReader::open(const std::string& path) {
  if (!base::file_exists(path)) return false;
  return reader_.open(path);
}

bool SeriesBlockReader::next_line(std::string_view& line) {
  for (;;) {
    if (reader_.at_end()) return false;
    line = reader_.peek_line();
    if (skip_blanks(line, 0) < line.size()) return true;
    reader_.skip_line();
  }
}

bool SeriesBlockReader::read_number(int& number) {
  std::string_view line;
  if (!next_line(line)) return false;
  size_t i = skip_blanks(line, 0);
  size_t end = token_end(line, i);
  int n = 0;
  bool ok = base::parse_int(line.substr(i, end - i), n) == end - i && skip_blanks(line, end) == line.size();
  if (!ok) return false;
  reader_.advance(line.size());
  reader_.skip_line();
  number = n;
  return true;
}

bool SeriesBlockReader::read_rows(int count, int* steps, float* values) {
  std::string_view line;
  for (int j = 0; j < count; ++j) {
    if (!next_line(line) || !parse_row(line, steps[j], values[j])) return false;
    reader_.advance(line.size());
    reader_.skip_line();
  }
  return true;
}

bool SeriesBlockReader::read_block(int expected, int count, int* steps, float* values) {
  int number = 0;
  return read_number(number) && number == expected && read_rows(count, steps, values);
}

}  // namespace scoring
