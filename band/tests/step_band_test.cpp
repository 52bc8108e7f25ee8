// The band of one step: a table of small cases whose points were worked out by hand, the
// exchange order kept with NaN, and the six-decimal writer against printf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "band/step_band.h"
#include "band/step_major.h"

namespace {

std::string f6(float x) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(x));
  return text;
}

// The bound of the first bin of {0, x, 1} is 0.1f; the tolerance reaches up to 0.1f + 1e-7.
float last_within_tolerance() {
  const float edge = 0.1f;
  float x = edge;
  while (static_cast<double>(std::nextafter(x, 1.0f)) <= static_cast<double>(edge) + 1e-7) x = std::nextafter(x, 1.0f);
  return x;
}

struct HistogramCase {
  const char* what;
  std::vector<float> values;
  const char* L;
  const char* M;
  const char* U;
};

TEST(StepBand, PointsOfOneStep) {
  std::vector<float> two_per_bin = {0, 1};
  for (float x = 1.5f; x <= 10.0f; x += 0.5f) two_per_bin.push_back(x);
  std::vector<float> mostly_first_bin(98, 0.0f);
  mostly_first_bin.push_back(5);
  mostly_first_bin.push_back(10);
  const float within = last_within_tolerance();
  const float past = std::nextafter(within, 1.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();

  const std::vector<HistogramCase> cases = {
      // p = 10, 20, ... 100 at centres 0, 0.5, 1.5, ...: 2.5/(10/0.5) and 8.5 + 7.5/(10/1)
      {"two values per bin", two_per_bin, "0.125000", "5.225000", "9.250000"},
      // counts 2, 1, ... 1: 2.5/(200/11/0.5) and 8.5 + (97.5 - 1000/11)/(100/11) = 9.225, less
      // one unit in the sixth decimal from the percentages held in single precision
      {"eleven evenly spaced values", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "0.068750", "5.000000", "9.224999"},
      // 50 % at min + h, 100 % at the last centre: 2 + 2.5/(50/0.1) and 3.7 + 47.5/(50/0.2)
      {"two values", {4, 2}, "2.005000", "3.000000", "3.890000"},
      // 98 % in the first half-bin: 2.5/(98/0.5) and 97.5/(98/0.5)
      {"98 % in the first bin", mostly_first_bin, "0.012755", "0.150000", "0.497449"},
      {"a single run", {3.5f}, "3.500000", "3.500000", "3.500000"},
      {"all equal", {2.25f, 2.25f, 2.25f, 2.25f, 2.25f}, "2.250000", "2.250000", "2.250000"},
      // {0, x, 1}: x in the first bin gives 2.5/(66.67/0.05), in the second 2.5/(33.33/0.05)
      {"a value on a bin edge", {0, 0.1f, 1}, "0.001875", "0.366667", "0.942500"},
      {"a value within the tolerance", {0, within, 1}, "0.001875", "0.366667", "0.942500"},
      {"a value just past the tolerance", {0, past, 1}, "0.003750", "0.366667", "0.942500"},
      {"an all-zero step", {0, 0, 0, 0}, "0.000000", "0.000000", "0.000000"},
      {"no runs", {}, "0.000000", "0.000000", "0.000000"},
      // -1 + 2.5/(50/0.1) and 0.7 + 47.5/(50/0.2): the zero rule looks at the step's values
      {"a step of +1 and -1", {1, -1}, "-0.995000", "0.000000", "0.890000"},
      // NaN stops the counting after the first bin: 97.5 % is never reached
      {"a NaN among the values", {3, nan, 1}, "1.007500", "nan", "nan"},
  };
  for (const HistogramCase& c : cases) {
    std::vector<float> data = c.values;
    const band::StepBand b = band::step_band(data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(f6(b.L95PPU), c.L) << c.what;
    EXPECT_EQ(f6(b.M95PPU), c.M) << c.what;
    EXPECT_EQ(f6(b.U95PPU), c.U) << c.what;
  }
}

TEST(StepBand, SortKeepsTheExchangeOrderWithNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> data = {3, nan, 1, 2};
  band::CALL_Sort(data.data(), 4);
  EXPECT_EQ(data[0], 1.0f);
  EXPECT_TRUE(std::isnan(data[1]));
  EXPECT_EQ(data[2], 2.0f);
  EXPECT_EQ(data[3], 3.0f);
}

TEST(StepBand, SixDecimalsAsPrintf) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_int_distribution<int> exponent(-12, 38);
  std::vector<float> values = {0.0f, -0.0f, 5e-7f, -5e-7f, 4.9999997e-7f, 0.0000005f, 1.0000005f, 2.5e-6f,
                               std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
  for (int i = 0; i < 200000; ++i) values.push_back(unit(gen) * std::pow(10.0f, static_cast<float>(exponent(gen))));
  char text[64];
  for (float v : values) {
    char* end = band::put_fixed6(text, v);
    EXPECT_EQ(std::string(text, end), f6(v)) << v;
  }
}

}  // namespace
