#include "series_block.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "base/out_file.h"
#include "base/paths.h"

namespace scoring {
namespace {

inline bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
inline bool digit(char c) { return c >= '0' && c <= '9'; }

inline size_t skip_blanks(std::string_view line, size_t i) {
  while (i < line.size() && blank(line[i])) ++i;
  return i;
}

inline size_t token_end(std::string_view line, size_t i) {
  while (i < line.size() && !blank(line[i])) ++i;
  return i;
}

// An integer token of at most nine digits, as base::parse_int reads it; false otherwise.
inline bool quick_int(const char* p, const char* end, int& out) {
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (p == end || end - p > 9) return false;
  int v = 0;
  for (; p < end; ++p) {
    if (!digit(*p)) return false;
    v = v * 10 + (*p - '0');
  }
  out = negative ? -v : v;
  return true;
}

}  // namespace

bool parse_number(std::string_view token, float& value) { return base::parse_float_token(token, value); }

namespace {

bool parse_row_general(std::string_view line, int& step, float& value) {
  size_t i = skip_blanks(line, 0);
  size_t end = token_end(line, i);
  int s = 0;
  if (end == i) return false;
  if (!quick_int(line.data() + i, line.data() + end, s) && base::parse_int(line.substr(i, end - i), s) != end - i)
    return false;
  i = skip_blanks(line, end);
  end = token_end(line, i);
  float v = 0.0f;
  if (end == i || !parse_number(line.substr(i, end - i), v)) return false;
  if (skip_blanks(line, end) != line.size()) return false;
  step = s;
  value = v;
  return true;
}

}  // namespace

bool parse_row(std::string_view line, int& step, float& value) {
  // The rows the extraction programs write, "%i  %e": a step of up to nine digits, blanks,
  // and the value running to the end of the line. Anything else takes the general path.
  const char* p = line.data();
  const char* const end = p + line.size();
  const char* q = p;
  int s = 0;
  for (; q < end && q - p < 9 && digit(*q); ++q) s = s * 10 + (*q - '0');
  if (q > p && q < end && *q == ' ') {
    while (q < end && *q == ' ') ++q;
    if (base::parse_float_token(std::string_view(q, static_cast<size_t>(end - q)), value)) {
      step = s;
      return true;
    }
  }
  return parse_row_general(line, step, value);
}

bool SeriesBlockReader::open(const std::string& path) {
  last_ = previous_ = read_ = 0;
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
  previous_ = last_;
  last_ = n;
  ++read_;
  return true;
}

bool SeriesBlockReader::rest_continues() {
  // Only the run-number lines matter here: a line of one integer; rows hold two tokens.
  std::string_view line;
  while (next_line(line)) {
    const size_t i = skip_blanks(line, 0);
    const size_t end = token_end(line, i);
    int n = 0;
    if (skip_blanks(line, end) == line.size() && base::parse_int(line.substr(i, end - i), n) == end - i) {
      previous_ = last_;
      last_ = n;
      ++read_;
      if (n != previous_ + 1) return false;
    }
    reader_.advance(line.size());
    reader_.skip_line();
  }
  return true;
}

std::string numbering_message(const std::string& file, int found, int previous) {
  if (found <= previous)
    return base::format("%s: block %i follows block %i: it holds runs of an earlier iteration; empty the series files "
                        "before a new iteration\n", file.c_str(), found, previous);
  return base::format("%s: block %i follows block %i: the blocks between them are missing\n", file.c_str(), found,
                      previous);
}

bool SeriesBlockReader::read_rows(int count, int* steps, float* values) {
  for (int j = 0; j < count; ++j) {
    std::string_view line = reader_.peek_line();
    while (!parse_row(line, steps[j], values[j])) {
      // Blank lines are passed over; anything else, or the end of the file, cuts the block short.
      if (skip_blanks(line, 0) < line.size() || reader_.at_end()) return false;
      reader_.skip_line();
      line = reader_.peek_line();
    }
    reader_.advance(line.size());
    reader_.skip_space();  // the line break (and any blank lines after it)
  }
  return true;
}

bool SeriesBlockReader::read_block(int expected, int count, int* steps, float* values) {
  int number = 0;
  return read_number(number) && number == expected && read_rows(count, steps, values);
}

}  // namespace scoring
