// The number conversions against the C library: chosen texts, then sweeps compared bit for bit.
#include "base/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// parse_float takes what strtof takes, the fast forms included, also when text follows.
TEST(NumberParse, TakesWhatStrtofTakes) {
  const char* texts[] = {"1.234567e+01", "1.234567e+01 next", "-9.999999e-22", "1.000000e-45", "3.402824e+38",
                         "12.5abc", "0.1234E+02", "1e", "1.5e+", "7", "-.5", "+1.0e-3x", "5.", "0.000000e+00",
                         "123456789012345678", "1.0000000000000000001", "2.5\r", "abc", "", "-", "1.7976931348623157e308"};
  for (const char* t : texts) {
    float mine = -7.0f;
    size_t taken = base::parse_float(t, mine);
    char* end = nullptr;
    float theirs = std::strtof(t, &end);
    EXPECT_EQ(taken, static_cast<size_t>(end - t)) << t;
    if (taken > 0) EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0) << t;
    else EXPECT_EQ(mine, -7.0f) << t;
  }
}


// Random seven-digit mantissas over the exponent range of the rows the extraction programs
// write, then random floats in other forms and the halfway points between neighbours, where
// rounding twice would go wrong; every token compared bit for bit with strtof.
TEST(NumberParse, TokensSweepAgreesWithStrtof) {
  std::mt19937_64 random(20240601);
  auto same = [](const char* token) {
    float ours = -1.0f;
    const bool ok = base::parse_float_token(token, ours);
    const float theirs = std::strtof(token, nullptr);
    return ok && std::memcmp(&ours, &theirs, sizeof ours) == 0;
  };
  char token[64];
  int failures = 0;
  for (int i = 0; i < 2000000 && failures < 10; ++i) {
    const unsigned m = 1000000 + static_cast<unsigned>(random() % 9000000);
    const int exponent = static_cast<int>(random() % 81) - 40;
    std::snprintf(token, sizeof token, "%s%u.%06ue%c%02d", random() % 2 ? "-" : "", m / 1000000, m % 1000000,
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    if (!same(token)) {
      ADD_FAILURE() << token;
      ++failures;
    }
  }
  const char* const forms[] = {"%e", "%.8e", "%.9g", "%g", "%f", "%.3f", "%.12e"};
  for (int i = 0; i < 300000 && failures < 10; ++i) {
    uint32_t bits = static_cast<uint32_t>(random());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (!std::isfinite(f)) continue;
    const double halfway = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, INFINITY))) / 2;
    std::snprintf(token, sizeof token, "%.17g", halfway);
    if (!same(token)) {
      ADD_FAILURE() << token;
      ++failures;
    }
    std::snprintf(token, sizeof token, forms[i % 7], static_cast<double>(f));
    if (!same(token)) {
      ADD_FAILURE() << token;
      ++failures;
    }
  }
}

// Whole tokens: the edges of single precision and the forms strtof takes are numbers; a token
// with anything left over is not.
TEST(NumberParse, WholeTokens) {
  for (const char* t : {"0.000000e+00", "-0.000000e+00", "1.000000e-45", "3.402823e+38", "3.402824e+38",
                        "1.175494e-38", "9.999999e-39", "-inf", "0x1p-3", "+2.5", ".5", "7"}) {
    float ours = -1.0f;
    const float theirs = std::strtof(t, nullptr);
    EXPECT_TRUE(base::parse_float_token(t, ours) && std::memcmp(&ours, &theirs, sizeof ours) == 0) << t;
  }
  float v = 0;
  EXPECT_TRUE(base::parse_float_token("nan", v) && std::isnan(v));
  for (const char* t : {"", "1e", "1.5x", "e5", "--1", "1,5"}) EXPECT_FALSE(base::parse_float_token(t, v)) << t;
}

// Integers: characters taken, and every integer beyond int refused rather than wrapped.
TEST(NumberParse, IntegersWithinIntOnly) {
  struct Case {
    const char* text;
    size_t taken;  // 0: refused
    int value;
  };
  const Case cases[] = {{"0", 1, 0},
                        {"-0", 2, 0},
                        {"+17 x", 3, 17},
                        {"000000000002147483647", 21, 2147483647},
                        {"2147483647", 10, 2147483647},
                        {"-2147483648", 11, -2147483647 - 1},
                        {"2147483648", 0, 0},
                        {"-2147483649", 0, 0},
                        {"99999999999999999999999999", 0, 0},
                        {"4294967297", 0, 0},
                        {"12abc", 2, 12},
                        {"-", 0, 0},
                        {"x1", 0, 0},
                        {"", 0, 0}};
  for (const Case& c : cases) {
    int value = -7;
    EXPECT_EQ(base::parse_int(c.text, value), c.taken) << c.text;
    if (c.taken > 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  EXPECT_EQ(base::int_length("99999999999999999999 1"), 20u);
  EXPECT_EQ(base::int_length("-x"), 0u);
}

}  // namespace
