#include "fortran_format.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace swat {
namespace {

constexpr int kMaxPow = 300;

// 10^k for |k| <= kMaxPow, each the double nearest to it.
struct PowersOfTen {
  std::array<double, 2 * kMaxPow + 1> value{};
  PowersOfTen() {
    char text[16];
    for (int k = -kMaxPow; k <= kMaxPow; ++k) {
      std::snprintf(text, sizeof text, "1e%d", k);
      value[k + kMaxPow] = std::strtod(text, nullptr);
    }
  }
  double operator[](int k) const { return value[k + kMaxPow]; }
};
const PowersOfTen& pow10() {
  static const PowersOfTen table;
  return table;
}

void fill(char* out, int w, char c) { std::memset(out, c, static_cast<size_t>(w)); }

// Writes `body` (n characters) right-justified in w characters.
void right(char* out, int w, const char* body, int n) {
  fill(out, w - n, ' ');
  std::memcpy(out + (w - n), body, static_cast<size_t>(n));
}

// Rounds s >= 0 to the nearest integer, halves to even, as long as the binary error of s
// cannot change the result; false when s lies too near a half to decide here.
bool round_clear(double s, double& rounded) {
  double whole = std::floor(s);
  double frac = s - whole;
  if (std::fabs(frac - 0.5) <= 1e-7 + s * 1e-15) return false;
  rounded = frac > 0.5 ? whole + 1 : whole;
  return true;
}

// The d significant digits (without the point) and the exponent E of a > 0 in the form
// 0.digits x 10^E, correctly rounded.
void mantissa(double a, int d, char* digits, int& exponent) {
  const PowersOfTen& p = pow10();
  if (a > 1e-280 && a < 1e280 && d <= 15) {
    int e = static_cast<int>(std::floor(std::log10(a))) + 1;
    auto scaled = [&](int ex) { int k = d - ex; return k >= 0 ? a * p[k] : a / p[-k]; };
    double s = scaled(e);
    if (s < p[d - 1]) s = scaled(--e);
    else if (s >= p[d]) s = scaled(++e);
    double r;
    if (round_clear(s, r)) {
      if (r >= p[d]) { r = p[d - 1]; ++e; }
      long long m = static_cast<long long>(r);
      for (int i = d - 1; i >= 0; --i) { digits[i] = static_cast<char>('0' + m % 10); m /= 10; }
      exponent = e;
      return;
    }
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", d - 1, a);  // "d.ddde+xx"
  digits[0] = text[0];
  std::memcpy(digits + 1, text + 2, static_cast<size_t>(d - 1));
  exponent = std::atoi(text + d + 2) + 1;
}

}  // namespace

void put_i(char* out, long value, int w) {
  char body[24];
  int n = 0;
  unsigned long a = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  char rev[24];
  int k = 0;
  do { rev[k++] = static_cast<char>('0' + a % 10); a /= 10; } while (a);
  if (value < 0) body[n++] = '-';
  while (k) body[n++] = rev[--k];
  if (n > w) fill(out, w, '*');
  else right(out, w, body, n);
}

void put_f(char* out, double value, int w, int d) {
  if (!std::isfinite(value)) { fill(out, w, '*'); return; }
  bool negative = value < 0;
  double a = std::fabs(value);
  char digits[400];  // integer digits then d decimals, without the point
  int n = 0;
  double r;
  if (d <= 15 && a * pow10()[d] < 1e15 && round_clear(a * pow10()[d], r)) {
    long long m = static_cast<long long>(r);
    char rev[32];
    int k = 0;
    do { rev[k++] = static_cast<char>('0' + m % 10); m /= 10; } while (m);
    while (k <= d) rev[k++] = '0';  // at least one integer digit
    while (k) digits[n++] = rev[--k];
  } else {
    char text[400];
    int len = std::snprintf(text, sizeof text, "%.*f", d, a);
    for (int i = 0; i < len; ++i)
      if (text[i] != '.') digits[n++] = text[i];
  }
  int int_digits = n - d;
  char body[420];
  int b = 0;
  if (negative) body[b++] = '-';
  bool zero_int = int_digits == 1 && digits[0] == '0';
  int length = (negative ? 1 : 0) + n + (d > 0 ? 1 : 0);
  int skip = (zero_int && length > w) ? 1 : 0;  // ".500" when "0.500" does not fit
  for (int i = skip; i < int_digits; ++i) body[b++] = digits[i];
  if (d > 0) body[b++] = '.';
  for (int i = int_digits; i < n; ++i) body[b++] = digits[i];
  if (b > w) fill(out, w, '*');
  else right(out, w, body, b);
}

void put_e(char* out, double value, int w, int d) {
  if (!std::isfinite(value)) { fill(out, w, '*'); return; }
  bool negative = value < 0;
  double a = std::fabs(value);
  char digits[32];
  int exponent = 0;
  if (a == 0) std::memset(digits, '0', static_cast<size_t>(d));
  else mantissa(a, d, digits, exponent);
  int bare = (negative ? 1 : 0) + 1 + d + 4;  // sign, point, digits, exponent
  if (bare > w) { fill(out, w, '*'); return; }
  char body[48];
  int b = 0;
  if (negative) body[b++] = '-';
  if (bare < w) body[b++] = '0';
  body[b++] = '.';
  std::memcpy(body + b, digits, static_cast<size_t>(d));
  b += d;
  int ex = exponent < 0 ? -exponent : exponent;
  if (ex <= 99) body[b++] = 'E';
  body[b++] = exponent < 0 ? '-' : '+';
  if (ex > 99) body[b++] = static_cast<char>('0' + ex / 100);
  body[b++] = static_cast<char>('0' + ex / 10 % 10);
  body[b++] = static_cast<char>('0' + ex % 10);
  right(out, w, body, b);
}

bool FieldBuffer::flush_to(std::FILE* file, bool force) {
  if (!force && text_.size() < flush_at_) return true;
  bool ok = true;
  if (!text_.empty() && file) ok = std::fwrite(text_.data(), 1, text_.size(), file) == text_.size();
  text_.clear();
  return ok;
}

}  // namespace swat
