#include "number_format.h"

#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <type_traits>

// A float is m * 2^q with m below 2^24 and q in [-149, 104]. Its "%f" and "%e" digits are the
// exact value scaled by a power of ten and rounded half to even, as the C library rounds; the
// scaled value fits 128 bits once the power of ten is split into its fives (a multiply) and its
// twos (a shift), so no step needs more than one 128-bit multiply, shift or division.

namespace base {
namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr char kPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

template <int N>
constexpr std::array<u128, N> powers(u128 base) {
  std::array<u128, N> table{};
  u128 p = 1;
  for (int i = 0; i < N; ++i, p *= base) table[static_cast<size_t>(i)] = p;
  return table;
}
constexpr auto kPow5 = powers<52>(5);    // up to 5^51 (the smallest subnormal's "%e")
constexpr auto kPow10 = powers<39>(10);  // up to 10^38 (the largest float)

// Six digits of f < 10^6, leading zeros included.
char* put_six(char* out, std::uint32_t f) {
  const std::uint32_t high = f / 10000, rest = f % 10000;
  std::memcpy(out, kPairs + 2 * high, 2);
  std::memcpy(out + 2, kPairs + 2 * (rest / 100), 2);
  std::memcpy(out + 4, kPairs + 2 * (rest % 100), 2);
  return out + 6;
}

// The decimal digits of v, no leading zeros.
char* put_u128(char* out, u128 v) {
  if (v <= UINT64_MAX) return std::to_chars(out, out + 24, static_cast<u64>(v)).ptr;
  constexpr u64 k19 = 10000000000000000000ull;
  out = put_u128(out, v / k19);
  char low[24];
  char* end = std::to_chars(low, low + 24, static_cast<u64>(v % k19)).ptr;
  const size_t length = static_cast<size_t>(end - low);
  std::memset(out, '0', 19 - length);
  std::memcpy(out + 19 - length, low, length);
  return out + 19;
}

// Rounds the quotient n of a division whose remainder is `rem` and half divisor `half`.
template <class T>
T round_even(T n, T rem, T half) {
  return (rem > half || (rem == half && (n & 1))) ? n + 1 : n;
}

struct Binary {
  std::uint32_t m;  // significand
  int q;            // exponent of two
};

// Sign written; false (nothing written) for nan and inf.
bool split(float value, char*& out, Binary& b) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const std::uint32_t biased = (bits >> 23) & 0xffu;
  if (biased == 0xffu) return false;
  if (bits >> 31) *out++ = '-';
  b.m = bits & 0x7fffffu;
  b.q = -149;
  if (biased != 0) {
    b.m |= 0x800000u;
    b.q = static_cast<int>(biased) - 150;
  }
  return true;
}

}  // namespace

char* put_f(char* out, float value) {
  Binary b;
  if (!split(value, out, b)) return out + std::snprintf(out, kFloatRoom, "%f", static_cast<double>(value));
  if (b.q >= 0) {
    out = put_u128(out, static_cast<u128>(b.m) << b.q);
    std::memcpy(out, ".000000", 7);
    return out + 7;
  }
  const int k = -b.q;
  u64 n = 0;  // the value times 10^6, rounded; below 2^44 / 2^k
  if (k < 64) {
    const u64 scaled = static_cast<u64>(b.m) * 1000000u;
    n = round_even(scaled >> k, scaled & ((u64{1} << k) - 1), u64{1} << (k - 1));
  }  // else the value times 10^6 is below 2^44, under half of 2^k: it rounds to 0
  out = std::to_chars(out, out + 24, n / 1000000u).ptr;
  *out++ = '.';
  return put_six(out, static_cast<std::uint32_t>(n % 1000000u));
}

char* put_e(char* out, float value) {
  Binary b;
  if (!split(value, out, b)) return out + std::snprintf(out, 16, "%e", static_cast<double>(value));
  u64 d = 0;  // seven significant digits
  int x = 0;  // decimal exponent
  if (b.m == 0) {
  } else if (b.q >= 0) {
    // An integer of 7 to 39 digits: divided by 10^(digits - 7).
    const u128 v = static_cast<u128>(b.m) << b.q;
    int digits = 7;
    while (digits < 39 && v >= kPow10[static_cast<size_t>(digits)]) ++digits;
    x = digits - 1;
    const u128 p = kPow10[static_cast<size_t>(digits - 7)];
    d = digits == 7 ? static_cast<u64>(v) : static_cast<u64>(round_even(v / p, v % p, p / 2));
  } else {
    // value * 10^s = m * 5^s / 2^(k - s) with s = 6 - x; x is floor(log10) of the value,
    // which the binary exponent gives to within one.
    const int k = -b.q;
    const int log2 = 31 - std::countl_zero(b.m) - k;
    const int estimate = (log2 * 78913) >> 18;  // floor(log2 * log10(2))
    u128 n = 0, rem = 0, half = 0;
    auto scale = [&](int s) {
      const int shift = k - s;  // at least 1 for every float
      if (s <= 12) {            // m * 5^s below 2^52, the shift below 64: the usual values
        const u64 p = b.m * static_cast<u64>(kPow5[static_cast<size_t>(s)]);
        n = p >> shift;
        rem = p & ((u64{1} << shift) - 1);
        half = u64{1} << (shift - 1);
        return;
      }
      const u128 p = b.m * kPow5[static_cast<size_t>(s)];
      n = p >> shift;
      rem = p & ((u128{1} << shift) - 1);
      half = u128{1} << (shift - 1);
    };
    x = estimate < 6 ? estimate + 1 : estimate;
    scale(6 - x);
    if (n < 1000000u) scale(6 - --x);
    d = static_cast<u64>(round_even(n, rem, half));
  }
  if (d == 10000000u) {  // rounded up to the next power of ten (0.01f is just below 0.01)
    d = 1000000u;
    ++x;
  }
  *out++ = static_cast<char>('0' + d / 1000000u);
  *out++ = '.';
  out = put_six(out, static_cast<std::uint32_t>(d % 1000000u));
  *out++ = 'e';
  *out++ = x < 0 ? '-' : '+';
  std::memcpy(out, kPairs + 2 * (x < 0 ? -x : x), 2);  // a float's exponent has two digits
  return out + 2;
}

// The printf formatter: the format's literal text and the common conversions are written here,
// the rest by the C library, so that the bytes are always vsnprintf's.
namespace {

enum class Length { none, hh, h, l, ll, z, j, t, L };

struct Spec {
  bool minus = false, plus = false, space = false, hash = false, zero = false;
  int width = 0;
  int precision = -1;  // none given
  Length length = Length::none;
  char conversion = 0;
};

// The argument list as one object, so that every helper takes its arguments from it in turn.
struct Args {
  std::va_list list;
};

// Reads the decimal digits at `at` into `value`; false beyond nine digits (a field no output has).
bool read_count(const char*& at, int& value) {
  int digits = 0;
  value = 0;
  for (; *at >= '0' && *at <= '9'; ++at) {
    if (++digits > 9) return false;
    value = value * 10 + (*at - '0');
  }
  return true;
}

// The spec again, '*' replaced by the numbers taken, with the length modifier `length`.
void rebuild(const Spec& s, const char* length, char* out) {
  *out++ = '%';
  if (s.minus) *out++ = '-';
  if (s.plus) *out++ = '+';
  if (s.space) *out++ = ' ';
  if (s.hash) *out++ = '#';
  if (s.zero) *out++ = '0';
  if (s.width > 0) out = std::to_chars(out, out + 12, s.width).ptr;
  if (s.precision >= 0) {
    *out++ = '.';
    out = std::to_chars(out, out + 12, s.precision).ptr;
  }
  while (*length) *out++ = *length++;
  *out++ = s.conversion;
  *out = '\0';
}

// One conversion made by snprintf; false when it fails (the whole format then goes to vsnprintf).
template <class T>
bool by_snprintf(std::string& out, const Spec& s, const char* length, T value) {
  char spec[48];
  rebuild(s, length, spec);
  char small[256];
  const int n = std::snprintf(small, sizeof small, spec, value);
  if (n < 0) return false;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return true;
  }
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(n) + 1);
  std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, spec, value);
  out.resize(at + static_cast<size_t>(n));
  return true;
}

// Writes the sign, `zeros` zeros and the body, filled out to the width: spaces before, or after
// with '-', or zeros after the sign when `zero_fill`.
void put_field(std::string& out, const Spec& s, char sign, size_t zeros, const char* body, size_t length, bool zero_fill) {
  const size_t used = (sign ? 1 : 0) + zeros + length;
  const size_t fill = static_cast<size_t>(s.width) > used ? static_cast<size_t>(s.width) - used : 0;
  if (fill && !s.minus && !zero_fill) out.append(fill, ' ');
  if (sign) out.push_back(sign);
  if (fill && !s.minus && zero_fill) zeros += fill;
  out.append(zeros, '0');
  out.append(body, length);
  if (fill && s.minus) out.append(fill, ' ');
}

void put_integer(std::string& out, const Spec& s, bool negative, unsigned long long magnitude, bool is_signed) {
  char digits[24];
  size_t n = 0;
  if (s.precision != 0 || magnitude != 0) n = static_cast<size_t>(std::to_chars(digits, digits + 24, magnitude).ptr - digits);
  const char sign = !is_signed ? 0 : negative ? '-' : s.plus ? '+' : s.space ? ' ' : 0;
  const size_t zeros = s.precision > 0 && static_cast<size_t>(s.precision) > n ? static_cast<size_t>(s.precision) - n : 0;
  put_field(out, s, sign, zeros, digits, n, s.zero && !s.minus && s.precision < 0);
}

long long signed_argument(Length length, Args& a) {
  switch (length) {
    case Length::hh: return static_cast<signed char>(va_arg(a.list, int));
    case Length::h: return static_cast<short>(va_arg(a.list, int));
    case Length::l: return va_arg(a.list, long);
    case Length::ll:
    case Length::L: return va_arg(a.list, long long);
    case Length::z: return va_arg(a.list, std::make_signed_t<size_t>);
    case Length::j: return va_arg(a.list, std::intmax_t);
    case Length::t: return va_arg(a.list, std::ptrdiff_t);
    case Length::none: break;
  }
  return va_arg(a.list, int);
}

unsigned long long unsigned_argument(Length length, Args& a) {
  switch (length) {
    case Length::hh: return static_cast<unsigned char>(va_arg(a.list, unsigned));
    case Length::h: return static_cast<unsigned short>(va_arg(a.list, unsigned));
    case Length::l: return va_arg(a.list, unsigned long);
    case Length::ll:
    case Length::L: return va_arg(a.list, unsigned long long);
    case Length::z: return va_arg(a.list, size_t);
    case Length::j: return va_arg(a.list, std::uintmax_t);
    case Length::t: return va_arg(a.list, std::make_unsigned_t<std::ptrdiff_t>);
    case Length::none: break;
  }
  return va_arg(a.list, unsigned);
}

// The largest precision of "%f" and "%e" made here (a double's exact digits end before 1075).
constexpr int kOwnPrecision = 400;

// "%f" or "%e" of a finite double by to_chars; false for inf and nan, and beyond kOwnPrecision.
bool put_double(std::string& out, const Spec& s, double value) {
  const int precision = s.precision < 0 ? 6 : s.precision;
  if (!std::isfinite(value) || precision > kOwnPrecision) return false;
  const bool exponent = s.conversion == 'e' || s.conversion == 'E';
  char text[kOwnPrecision + 330];  // sign, 309 integer digits, point, exponent, '#'
  char* end = std::to_chars(text, text + sizeof text - 1, value, exponent ? std::chars_format::scientific : std::chars_format::fixed, precision).ptr;
  char* body = text;
  char sign = s.plus ? '+' : s.space ? ' ' : 0;
  if (*body == '-') {
    sign = '-';
    ++body;
  }
  if (exponent) {
    char* e = static_cast<char*>(std::memchr(body, 'e', static_cast<size_t>(end - body)));
    if (s.hash && precision == 0) {  // "1.e+00"
      std::memmove(e + 1, e, static_cast<size_t>(end - e));
      *e++ = '.';
      ++end;
    }
    if (s.conversion == 'E') *e = 'E';
  } else if (s.hash && precision == 0) {
    *end++ = '.';
  }
  put_field(out, s, sign, 0, body, static_cast<size_t>(end - body), s.zero && !s.minus);
  return true;
}

// Makes the conversion of `s`; false when the whole format is to go to vsnprintf.
bool convert(std::string& out, const Spec& s, Args& a) {
  switch (s.conversion) {
    case 'd':
    case 'i': {
      const long long v = signed_argument(s.length, a);
      put_integer(out, s, v < 0, v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v), true);
      return true;
    }
    case 'u':
      put_integer(out, s, false, unsigned_argument(s.length, a), false);
      return true;
    case 'o':
    case 'x':
    case 'X':
      return by_snprintf(out, s, "ll", unsigned_argument(s.length, a));
    case 'c':
      if (s.length == Length::l) return by_snprintf(out, s, "l", va_arg(a.list, std::wint_t));
      if (s.length != Length::none) return false;
      {
        const int c = va_arg(a.list, int);
        if (s.zero) return by_snprintf(out, s, "", c);
        const char ch = static_cast<char>(c);
        put_field(out, s, 0, 0, &ch, 1, false);
      }
      return true;
    case 's':
      if (s.length == Length::l) return by_snprintf(out, s, "l", va_arg(a.list, const wchar_t*));
      if (s.length != Length::none) return false;
      {
        const char* text = va_arg(a.list, const char*);
        if (!text || s.zero) return by_snprintf(out, s, "", text);
        const size_t n = s.precision >= 0 ? strnlen(text, static_cast<size_t>(s.precision)) : std::strlen(text);
        put_field(out, s, 0, 0, text, n, false);
      }
      return true;
    case 'p':
      if (s.length != Length::none) return false;
      return by_snprintf(out, s, "", va_arg(a.list, void*));
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (s.length == Length::L) return by_snprintf(out, s, "L", va_arg(a.list, long double));
      if (s.length != Length::none && s.length != Length::l) return false;
      {
        const double v = va_arg(a.list, double);
        const bool own = s.conversion == 'f' || s.conversion == 'F' || s.conversion == 'e' || s.conversion == 'E';
        return (own && put_double(out, s, v)) || by_snprintf(out, s, "", v);
      }
    case '%':
      if (s.minus || s.plus || s.space || s.hash || s.zero || s.width || s.precision >= 0 || s.length != Length::none) return false;
      out.push_back('%');
      return true;
    default:
      return false;  // %n, %m, positional arguments and what no C library takes
  }
}

// The format written by parts; false (part of it written) when it is for vsnprintf whole.
bool format_parts(std::string& out, const char* f, Args& a) {
  for (;;) {
    const char* percent = std::strchr(f, '%');
    if (!percent) {
      out.append(f);
      return true;
    }
    out.append(f, static_cast<size_t>(percent - f));
    f = percent + 1;
    Spec s;
    for (bool flag = true; flag; ) {
      switch (*f) {
        case '-': s.minus = true; break;
        case '+': s.plus = true; break;
        case ' ': s.space = true; break;
        case '#': s.hash = true; break;
        case '0': s.zero = true; break;
        default: flag = false; continue;
      }
      ++f;
    }
    if (*f == '*') {
      ++f;
      const int width = va_arg(a.list, int);
      if (width == INT_MIN) return false;
      if (width < 0) s.minus = true;
      s.width = width < 0 ? -width : width;
    } else if (!read_count(f, s.width)) {
      return false;
    }
    if (*f == '.') {
      ++f;
      if (*f == '*') {
        ++f;
        const int precision = va_arg(a.list, int);
        s.precision = precision < 0 ? -1 : precision;
      } else if (!read_count(f, s.precision)) {
        return false;
      }
    }
    switch (*f) {
      case 'h':
        s.length = f[1] == 'h' ? Length::hh : Length::h;
        f += f[1] == 'h' ? 2 : 1;
        break;
      case 'l':
        s.length = f[1] == 'l' ? Length::ll : Length::l;
        f += f[1] == 'l' ? 2 : 1;
        break;
      case 'z': s.length = Length::z; ++f; break;
      case 'j': s.length = Length::j; ++f; break;
      case 't': s.length = Length::t; ++f; break;
      case 'L': s.length = Length::L; ++f; break;
      default: break;
    }
    s.conversion = *f;
    if (!s.conversion || !convert(out, s, a)) return false;
    ++f;
  }
}

// The format by vsnprintf.
void append_whole(std::string& out, const char* format, std::va_list args) {
  std::va_list copy;
  va_copy(copy, args);
  char small[512];
  const int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n <= 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(n) + 1);
  va_copy(copy, args);
  std::vsnprintf(out.data() + at, static_cast<size_t>(n) + 1, format, copy);
  va_end(copy);
  out.resize(at + static_cast<size_t>(n));
}

}  // namespace

void append_vformat(std::string& out, const char* format, std::va_list args) {
  const size_t start = out.size();
  Args a;
  va_copy(a.list, args);
  const bool made = format_parts(out, format, a);
  va_end(a.list);
  if (made) return;
  out.resize(start);
  append_whole(out, format, args);
}

void write_vformat(std::FILE* file, const char* format, std::va_list args) {
  // One buffer for every line; a very long one is not kept.
  thread_local std::string text;
  text.clear();
  append_vformat(text, format, args);
  fwrite_unlocked(text.data(), 1, text.size(), file);
  if (text.capacity() > (size_t{1} << 20)) std::string().swap(text);
}

}  // namespace base
