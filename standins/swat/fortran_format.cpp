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
const PowersOfTen kPow10;

// 10^k as integers, k = 0..18.
constexpr long long kIntPow10[19] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                     1000000000, 10000000000, 100000000000, 1000000000000,
                                     10000000000000, 100000000000000, 1000000000000000,
                                     10000000000000000, 100000000000000000, 1000000000000000000};

void fill(char* out, int w, char c) {
  for (int i = 0; i < w; ++i) out[i] = c;  // short runs: cheaper than a call
}

// Writes `body` (n characters) right-justified in w characters.
void right(char* out, int w, const char* body, int n) {
  fill(out, w - n, ' ');
  for (int i = 0; i < n; ++i) out[w - n + i] = body[i];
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
  const PowersOfTen& p = kPow10;
  if (a > 1e-280 && a < 1e280 && d <= 15) {
    // a = f 2^e2 with f in [0.5, 1): the decimal exponent is this estimate or the next one.
    int e2 = 0;
    std::frexp(a, &e2);
    int e = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120)) + 1;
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
  double r;
  if (d <= 15 && a * kPow10[d] < 1e15 && round_clear(a * kPow10[d], r)) {
    long long m = static_cast<long long>(r);
    long long whole = m / kIntPow10[d];
    int int_digits = 1;
    for (long long t = whole; t >= 10; t /= 10) ++int_digits;
    int length = (negative ? 1 : 0) + int_digits + (d > 0 ? 1 + d : 0);
    bool drop_zero = whole == 0 && length > w;  // ".500" when "0.500" does not fit
    if (drop_zero) --length;
    if (length > w) { fill(out, w, '*'); return; }
    int pos = w;
    for (int i = 0; i < d; ++i) { out[--pos] = static_cast<char>('0' + m % 10); m /= 10; }
    if (d > 0) out[--pos] = '.';
    if (!drop_zero) do { out[--pos] = static_cast<char>('0' + whole % 10); whole /= 10; } while (whole);
    if (negative) out[--pos] = '-';
    fill(out, pos, ' ');
    return;
  }
  char text[400];
  int len = std::snprintf(text, sizeof text, "%s%.*f", negative ? "-" : "", d, a);
  int zero = negative ? 1 : 0;
  if (len > w && text[zero] == '0' && text[zero + 1] == '.') {
    std::memmove(text + zero, text + zero + 1, static_cast<size_t>(len - zero));
    --len;
  }
  if (len > w) fill(out, w, '*');
  else right(out, w, text, len);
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
  if (!force && size_ < flush_at_) return true;
  bool ok = true;
  if (size_ > 0 && file) ok = std::fwrite(data_.data(), 1, size_, file) == size_;
  size_ = 0;
  return ok;
}

}  // namespace swat
