#include "number_format.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

}  // namespace base
