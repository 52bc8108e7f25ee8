#include "base/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "base/random15.h"

namespace {

std::string with_put_e(double v) {
  char buf[32];
  return std::string(buf, base::put_e(buf, v));
}

std::string with_printf(double v) {
  char buf[64];
  return std::string(buf, std::snprintf(buf, sizeof buf, "%e", v));
}

// The float forms beside printf's conversion of the same float promoted to double.
enum class Form { f, e };

std::string mine(Form form, float v) {
  char buf[base::kFloatRoom];
  return std::string(buf, form == Form::f ? base::put_f(buf, v) : base::put_e(buf, v));
}

std::string printed(Form form, float v) {
  char buf[64];
  return std::string(buf, std::snprintf(buf, sizeof buf, form == Form::f ? "%f" : "%e", static_cast<double>(v)));
}

float from_bits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

std::uint32_t random_mantissa(base::Random15& g) {
  return (static_cast<std::uint32_t>(g.next()) << 15 | static_cast<std::uint32_t>(g.next())) & 0x7fffffu;
}

TEST(NumberFormat, ExponentFormMatchesPrintf) {
  const double cases[] = {0.0, -0.0, 1.0, -1.0, 12.34, 0.1234e-9, 9.9999995, 9.99999949, 1e100, 1e-300,
                          5e-324, std::numeric_limits<double>::max(), 2.5e-7, 123456789.0, 0.5, 1.0000005,
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::nan("")};
  for (double v : cases) EXPECT_EQ(with_put_e(v), with_printf(v)) << v;
}

TEST(NumberFormat, FloatFormsAtTheirEdges) {
  // Ties at the last digit kept go to the even digit, both ways; the limits of the float range,
  // rounding that carries into a new digit, zeros and the values that are not numbers.
  struct Case {
    float value;
    const char* f;
    const char* e;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.0078125f, "0.007812", "7.812500e-03"},         // f tie, kept down to 2
      {0.0234375f, "0.023438", "2.343750e-02"},         // f tie, up to 8
      {-0.0234375f, "-0.023438", "-2.343750e-02"},
      {1.0078125f, "1.007812", "1.007812e+00"},         // e tie down
      {1.0234375f, "1.023438", "1.023438e+00"},         // e tie up
      {10000005.0f, "10000005.000000", "1.000000e+07"},  // e tie of an integer, down
      {10000015.0f, "10000015.000000", "1.000002e+07"},  // up
      {9999999.0f, "9999999.000000", "9.999999e+06"},
      {0.9999999f, "1.000000", "9.999999e-01"},         // f carries into the integer part
      {0.01f, "0.010000", "1.000000e-02"},              // e carries into the next exponent
      {-1e-30f, "-0.000000", "-1.000000e-30"},
      {0.0000004f, "0.000000", "4.000000e-07"},
      {-0.0000004f, "-0.000000", "-4.000000e-07"},
      {0.0f, "0.000000", "0.000000e+00"},
      {-0.0f, "-0.000000", "-0.000000e+00"},
      {std::numeric_limits<float>::denorm_min(), "0.000000", "1.401298e-45"},
      {std::numeric_limits<float>::min(), "0.000000", "1.175494e-38"},
      {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440.000000", "3.402823e+38"},
      {16777216.0f, "16777216.000000", "1.677722e+07"},
      {inf, "inf", "inf"},
      {-inf, "-inf", "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan", "nan"},
      {-std::numeric_limits<float>::quiet_NaN(), "-nan", "-nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mine(Form::f, c.value), c.f) << c.f;
    EXPECT_EQ(mine(Form::e, c.value), c.e) << c.e;
    EXPECT_EQ(printed(Form::f, c.value), c.f) << "the C library differs: " << c.f;
    EXPECT_EQ(printed(Form::e, c.value), c.e) << "the C library differs: " << c.e;
  }
}

TEST(NumberFormat, EveryFloatExponentMatchesPrintf) {
  // Single-precision values are what the programs write: every exponent (nan and inf
  // included) with random mantissas, both signs, both forms, and the double form of %e.
  base::Random15 g;
  for (std::uint32_t exponent = 0; exponent <= 255; ++exponent) {
    for (int i = 0; i < 2000; ++i) {
      const std::uint32_t mantissa = i < 2 ? 0u : random_mantissa(g);
      const float f = from_bits((exponent << 23) | mantissa | (i % 2 ? 0x80000000u : 0u));
      ASSERT_EQ(mine(Form::f, f), printed(Form::f, f)) << exponent << " " << mantissa;
      ASSERT_EQ(mine(Form::e, f), printed(Form::e, f)) << exponent << " " << mantissa;
      if (exponent < 255) {
        ASSERT_EQ(with_put_e(f), with_printf(f)) << exponent << " " << mantissa;
      }
    }
  }
}

TEST(NumberFormat, DyadicFractionsMatchPrintf) {
  // Every tie of either form is an odd number over a power of two (c / 2^7 for %f, c / 2^(s+1)
  // for %e at s decimals below the seventh digit): odd numerators across the significand's
  // range, over every power of two that leaves six decimals or seven digits in play.
  base::Random15 g;
  for (int power = 1; power <= 48; ++power) {
    for (int i = 0; i < 600; ++i) {
      const std::uint32_t odd = (i < 300 ? static_cast<std::uint32_t>(2 * i + 1) : random_mantissa(g) * 2u) | 1u;
      const float f = std::ldexp(static_cast<float>(odd & 0xffffffu), -power);
      ASSERT_EQ(mine(Form::f, f), printed(Form::f, f)) << odd << " / 2^" << power;
      ASSERT_EQ(mine(Form::e, f), printed(Form::e, f)) << odd << " / 2^" << power;
    }
  }
  for (std::uint32_t n = 10000005; n < (1u << 24); n += 9990) {  // integers tied at the eighth digit
    const float f = static_cast<float>(n);
    ASSERT_EQ(mine(Form::e, f), printed(Form::e, f)) << n;
  }
}

TEST(NumberFormat, FloatsAroundEveryPowerOfTenMatchPrintf) {
  // Where the seventh digit carries into a new exponent: the floats nearest each power of ten.
  for (int power = -45; power <= 38; ++power) {
    std::uint32_t bits;
    const float nearest = std::strtof(("1e" + std::to_string(power)).c_str(), nullptr);
    std::memcpy(&bits, &nearest, sizeof bits);
    for (std::uint32_t b = bits > 3 ? bits - 3 : 0; b <= bits + 3 && b < 0x7f800000u; ++b) {
      const float f = from_bits(b);
      ASSERT_EQ(mine(Form::f, f), printed(Form::f, f)) << power;
      ASSERT_EQ(mine(Form::e, f), printed(Form::e, f)) << power;
    }
  }
}

TEST(NumberFormat, SampleOfAllBitPatternsMatchesPrintf) {
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 65521) {
    const float f = from_bits(static_cast<std::uint32_t>(bits));
    ASSERT_EQ(mine(Form::f, f), printed(Form::f, f)) << bits;
    ASSERT_EQ(mine(Form::e, f), printed(Form::e, f)) << bits;
  }
}

TEST(NumberFormat, IntegerMatchesPrintf) {
  const long cases[] = {0, 1, -1, 9, 10, 2147483647, -2147483647 - 1, 365, 100000};
  for (long v : cases) {
    char a[32], b[32];
    std::string mine(a, base::put_int(a, v));
    EXPECT_EQ(mine, std::string(b, std::snprintf(b, sizeof b, "%li", v)));
    for (int width : {0, 1, 5, 6, 12}) {
      std::string padded(a, base::put_int(a, v, width));
      EXPECT_EQ(padded, std::string(b, std::snprintf(b, sizeof b, "%*li", width, v)));
    }
  }
}

}  // namespace
