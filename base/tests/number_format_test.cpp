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

TEST(NumberFormat, ExponentFormMatchesPrintf) {
  const double cases[] = {0.0, -0.0, 1.0, -1.0, 12.34, 0.1234e-9, 9.9999995, 9.99999949, 1e100, 1e-300,
                          5e-324, std::numeric_limits<double>::max(), 2.5e-7, 123456789.0, 0.5, 1.0000005,
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::nan("")};
  for (double v : cases) EXPECT_EQ(with_put_e(v), with_printf(v)) << v;
}

TEST(NumberFormat, EveryFloatExponentMatchesPrintf) {
  // Single-precision values are what the programs write: sweep all exponents with random mantissas.
  base::Random15 g;
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (int i = 0; i < 2000; ++i) {
      std::uint32_t mantissa = (static_cast<std::uint32_t>(g.next()) << 15 | static_cast<std::uint32_t>(g.next())) & 0x7fffffu;
      std::uint32_t bits = (exponent << 23) | mantissa | (i % 2 ? 0x80000000u : 0u);
      float f;
      std::memcpy(&f, &bits, sizeof f);
      ASSERT_EQ(with_put_e(f), with_printf(f)) << bits;
    }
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
