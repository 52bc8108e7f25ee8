#include "series_block.h"

#include <cstdint>
#include <cstring>
#include <limits>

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

constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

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

// A decimal number token converted exactly as strtof converts it, for the common case: at
// most 15 significant digits and a decimal scale within 10^+-22, so that one correctly
// rounded double operation gives the value, and that value is not halfway between two
// floats (where rounding twice could differ). False sends the token to base::parse_float.
inline bool quick_float(const char* p, const char* end, float& out) {
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  uint64_t m = 0;
  int digits = 0, scale = 0;
  for (; p < end && digit(*p); ++p, ++digits) m = m * 10 + static_cast<uint64_t>(*p - '0');
  if (p < end && *p == '.')
    for (++p; p < end && digit(*p); ++p, ++digits, --scale) m = m * 10 + static_cast<uint64_t>(*p - '0');
  if (digits == 0 || digits > 15) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative_exponent = false;
    if (p < end && (*p == '-' || *p == '+')) negative_exponent = *p++ == '-';
    if (p == end || !digit(*p)) return false;
    int x = 0;
    for (; p < end && digit(*p); ++p)
      if (x < 10000) x = x * 10 + (*p - '0');
    scale += negative_exponent ? -x : x;
  }
  if (p != end || scale < -22 || scale > 22) return false;
  double d = static_cast<double>(m);
  if (m != 0) {
    d = scale >= 0 ? d * kPow10[scale] : d / kPow10[-scale];
    if (!(d >= static_cast<double>(std::numeric_limits<float>::min()) &&
          d <= static_cast<double>(std::numeric_limits<float>::max())))
      return false;
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    if ((bits & 0x1FFFFFFFu) == 0x10000000u) return false;
  }
  const float f = static_cast<float>(d);
  out = negative ? -f : f;
  return true;
}

constexpr double kScale[45] = {1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11,
                               1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
                               1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
                               1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22};

// The "%e" form of printf, [-]D.DDDDDDe(+|-)DD, converted exactly as strtof converts it.
// The seven digits times 10^k in double precision lie within two units of the last place of
// the exact value, far below the half unit of single precision, so rounding that double to
// float gives the correctly rounded result unless it lies next to a point halfway between two
// floats; those few, and every other form, go to the general conversions (false).
inline bool printf_e(const char* p, const char* end, float& out) {
  const bool negative = p < end && *p == '-';
  p += negative;
  if (end - p != 12 || p[1] != '.' || (p[8] != 'e' && p[8] != 'E') || (p[9] != '+' && p[9] != '-')) return false;
  const unsigned c0 = static_cast<unsigned char>(p[0]) - '0', c1 = static_cast<unsigned char>(p[2]) - '0',
                 c2 = static_cast<unsigned char>(p[3]) - '0', c3 = static_cast<unsigned char>(p[4]) - '0',
                 c4 = static_cast<unsigned char>(p[5]) - '0', c5 = static_cast<unsigned char>(p[6]) - '0',
                 c6 = static_cast<unsigned char>(p[7]) - '0', e0 = static_cast<unsigned char>(p[10]) - '0',
                 e1 = static_cast<unsigned char>(p[11]) - '0';
  if (c0 > 9 || c1 > 9 || c2 > 9 || c3 > 9 || c4 > 9 || c5 > 9 || c6 > 9 || e0 > 9 || e1 > 9) return false;
  const unsigned m = c0 * 1000000 + c1 * 100000 + c2 * 10000 + c3 * 1000 + c4 * 100 + c5 * 10 + c6;
  const int x = static_cast<int>(e0 * 10 + e1);
  const int scale = (p[9] == '-' ? -x : x) - 6;
  if (scale < -22 || scale > 22) return false;
  const double d = static_cast<double>(m) * kScale[scale + 22];
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  // The 29 bits below single precision; 0x10000000 is the halfway point.
  const uint64_t below = bits & 0x1FFFFFFFu;
  if (below - (0x10000000u - 16) <= 32) return false;
  const float f = static_cast<float>(d);
  out = negative ? -f : f;
  return true;
}

}  // namespace

bool parse_number(std::string_view token, float& value) {
  if (printf_e(token.data(), token.data() + token.size(), value)) return true;
  if (quick_float(token.data(), token.data() + token.size(), value)) return true;
  return !token.empty() && base::parse_float(token, value) == token.size();
}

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
    if (printf_e(q, end, value)) {
      step = s;
      return true;
    }
  }
  return parse_row_general(line, step, value);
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
