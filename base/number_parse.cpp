#include "number_parse.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace base {
namespace {

inline bool digit(char c) { return c >= '0' && c <= '9'; }

bool is_hex_prefix(std::string_view t) {
  return t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
}

constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A decimal number token converted exactly as strtof converts it, for the common case: at
// most 15 significant digits and a decimal scale within 10^+-22, so that one correctly
// rounded double operation gives the value, and that value is not halfway between two
// floats (where rounding twice could differ). False sends the token to the general conversion.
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

size_t int_length(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t digits_start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i == digits_start ? 0 : i;
}

size_t parse_int(std::string_view text, int& value) {
  const size_t taken = int_length(text);
  if (taken == 0) return 0;
  const bool negative = text[0] == '-';
  long long v = 0;
  for (size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0; i < taken; ++i) {
    v = v * 10 + (text[i] - '0');
    if (v > 2147483648LL) return 0;  // beyond int: refused, never wrapped
  }
  if (!negative && v > 2147483647LL) return 0;
  value = static_cast<int>(negative ? -v : v);
  return taken;
}

size_t parse_float(std::string_view text, float& value) {
  // The "%e" form the programs write, then other plain decimals, then everything else.
  const size_t e_form = !text.empty() && text[0] == '-' ? 13 : 12;
  if (text.size() >= e_form && (text.size() == e_form || is_space(static_cast<unsigned char>(text[e_form]))) &&
      printf_e(text.data(), text.data() + e_form, value))
    return e_form;
  size_t token = 0;
  while (token < text.size() && !is_space(static_cast<unsigned char>(text[token]))) ++token;
  if (quick_float(text.data(), text.data() + token, value)) return token;
  size_t sign = 0;
  if (!text.empty() && text[0] == '+') sign = 1;
  std::string_view body = text.substr(sign);
  std::string_view unsigned_body = (!body.empty() && body[0] == '-') ? body.substr(1) : body;
  float v = 0.0f;
  auto result = std::from_chars(body.data(), body.data() + body.size(), v);
  if (result.ec == std::errc::invalid_argument) return 0;
  size_t taken = static_cast<size_t>(result.ptr - body.data());
  if (result.ec == std::errc::result_out_of_range || is_hex_prefix(unsigned_body)) {
    // strtof's own answer for hexadecimal numbers, overflow and underflow.
    std::string copy(text);
    char* end = nullptr;
    v = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str()) return 0;
    value = v;
    return static_cast<size_t>(end - copy.c_str());
  }
  value = v;
  return sign + taken;
}

bool parse_float_token(std::string_view token, float& value) {
  return !token.empty() && parse_float(token, value) == token.size();
}

}  // namespace base
