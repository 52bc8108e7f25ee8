/*
 * Checks the fixed-width writers put_e, put_f and put_i, and FieldBuffer. It compares them with
 * hand-written cases and with reference layouts built from the C library's correctly rounded
 * printf. Each helper fills a w-wide string with '?' first, so any column the writer leaves
 * untouched shows in the result. The random test mixes plain values, values one step beside a
 * decimal half, and values rounded to float.
 */
#include "standins/swat/fortran_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::string e(double v, int w, int d) {
  std::string s(static_cast<size_t>(w), '?');
  swat::put_e(s.data(), v, w, d);
  return s;
}
std::string f(double v, int w, int d) {
  std::string s(static_cast<size_t>(w), '?');
  swat::put_f(s.data(), v, w, d);
  return s;
}
std::string i(long v, int w) {
  std::string s(static_cast<size_t>(w), '?');
  swat::put_i(s.data(), v, w);
  return s;
}

struct ECase { double value; int w, d; const char* text; };

TEST(FortranE, Cases) {
  // Each case gives the value, width w, digits d and the exact field, and a field too narrow is
  // all asterisks. Exponents beyond two digits drop the E to keep the width, as 1e100 gives
  // 0.1000+101.
  const ECase cases[] = {
      {12.34, 12, 4, "  0.1234E+02"},
      {-1.234, 12, 4, " -0.1234E+01"},
      {0.0, 12, 4, "  0.0000E+00"},
      {-0.0, 12, 4, "  0.0000E+00"},
      {15.0, 10, 5, ".15000E+02"},
      {451.74, 10, 5, ".45174E+03"},
      {0.0, 10, 5, ".00000E+00"},
      {-15.0, 10, 5, "**********"},   // no room for the sign
      {12.345, 10, 3, " 0.123E+02"},
      {-12.34, 10, 3, "-0.123E+02"},
      // rounding and carry into the exponent
      {9.99995, 12, 4, "  0.1000E+02"},
      {0.99996, 12, 4, "  0.1000E+01"},
      {999.96, 12, 4, "  0.1000E+04"},
      {999.94, 12, 4, "  0.9999E+03"},
      {0.123449, 12, 4, "  0.1234E+00"},
      {1000.0, 12, 4, "  0.1000E+04"},
      {0.1, 12, 4, "  0.1000E+00"},
      {1.0, 10, 5, ".10000E+01"},
      // exact binary halves round to even
      {1.0625, 12, 4, "  0.1062E+01"},
      {1.1875, 12, 4, "  0.1188E+01"},
      {99950.0, 10, 3, " 0.100E+06"},
      {99850.0, 10, 3, " 0.998E+05"},
      // tiny and huge
      {1e-30, 12, 4, "  0.1000E-29"},
      {static_cast<double>(FLT_MIN), 12, 4, "  0.1175E-37"},
      {static_cast<double>(std::numeric_limits<float>::denorm_min()), 12, 4, "  0.1401E-44"},
      {static_cast<double>(FLT_MAX), 12, 4, "  0.3403E+39"},
      {1e100, 12, 4, "  0.1000+101"},
      {2.5e-150, 12, 4, "  0.2500-149"},
      {5e-324, 12, 4, "  0.4941-323"},
      {1.0, 6, 4, "******"},
      {HUGE_VAL, 12, 4, "************"},
  };
  // The message names the failing value and the format, for example "e12.4".
  for (const ECase& c : cases) EXPECT_EQ(e(c.value, c.w, c.d), c.text) << c.value << " e" << c.w << "." << c.d;
}

struct FCase { double value; int w, d; const char* text; };

TEST(FortranF, Cases) {
  const FCase cases[] = {
      {1234.5678, 10, 3, "  1234.568"},
      {0.5, 10, 3, "     0.500"},
      {-0.5, 10, 3, "    -0.500"},
      {0.0, 10, 3, "     0.000"},
      {-0.0001, 10, 3, "    -0.000"},
      {99999.9995, 10, 3, "100000.000"},
      {1e6, 10, 3, "**********"},
      {3.0, 4, 1, " 3.0"},
      {20.0, 5, 1, " 20.0"},
      {3.0, 5, 1, "  3.0"},
      {0.25, 4, 1, " 0.2"},   // exact half to even
      {0.75, 4, 1, " 0.8"},
      {0.96, 4, 1, " 1.0"},
      {0.5, 3, 1, "0.5"},
      {0.5, 2, 1, ".5"},
      {-0.5, 3, 1, "-.5"},
      {123.0, 4, 1, "****"},
      {1e300, 10, 3, "**********"},
  };
  for (const FCase& c : cases) EXPECT_EQ(f(c.value, c.w, c.d), c.text) << c.value << " f" << c.w << "." << c.d;
}

TEST(FortranI, Cases) {
  EXPECT_EQ(i(2001, 4), "2001");
  EXPECT_EQ(i(7, 5), "    7");
  EXPECT_EQ(i(-5, 3), " -5");
  EXPECT_EQ(i(0, 2), " 0");
  EXPECT_EQ(i(12345, 4), "****");
  EXPECT_EQ(i(-100, 3), "***");
}

// The e-format from the C library's correctly rounded digits, laid out the Fortran way.
std::string reference_e(double v, int w, int d) {
  char t[64];
  // %.*e with d-1 decimals gives d correctly rounded significant digits of |v| in d.ddd form. E.g.
  // 12.34 with d 4 gives "1.234e+01".
  std::snprintf(t, sizeof t, "%.*e", d - 1, std::fabs(v));
  // The digit string is t[0] followed by the d-1 digits after the point: "1234" in the example.
  std::string digits = std::string(1, t[0]) + std::string(t + 2, static_cast<size_t>(d - 1));
  // The exponent's sign sits at t+d+2, just after the 'e'. Adding 1 turns d.ddd form into 0.dddd
  // form, so 1.234e+01 becomes exponent 2. Zero keeps exponent 0.
  int ex = v == 0 ? 0 : std::atoi(t + d + 2) + 1;
  char exp_text[16];
  // Up to two exponent digits are written as E, sign and two digits. Larger exponents drop the E
  // for a sign and three digits.
  if (std::abs(ex) <= 99) std::snprintf(exp_text, sizeof exp_text, "E%c%02d", ex < 0 ? '-' : '+', std::abs(ex));
  else std::snprintf(exp_text, sizeof exp_text, "%c%03d", ex < 0 ? '-' : '+', std::abs(ex));
  std::string body = std::string(v < 0 ? "-" : "") + "." + digits + exp_text;
  // The 0 before the point is added only when a column is spare, after any sign. In e10.5, 15.0
  // fills all 10 columns as ".15000E+02" and gets no 0.
  if (static_cast<int>(body.size()) < w) body.insert(v < 0 ? 1 : 0, "0");
  // Still too wide, as a negative value in e10.5, the field becomes all asterisks.
  if (static_cast<int>(body.size()) > w) return std::string(static_cast<size_t>(w), '*');
  return std::string(static_cast<size_t>(w) - body.size(), ' ') + body;
}

std::string reference_f(double v, int w, int d) {
  char t[400];
  // When the printf text is too wide, a leading "0." loses its zero before asterisks are used.
  // E.g. -0.5 in f3.1 becomes "-.5".
  std::snprintf(t, sizeof t, "%.*f", d, v);
  std::string body = t;
  if (static_cast<int>(body.size()) > w) {
    size_t zero = body[0] == '-' ? 1 : 0;
    if (body.compare(zero, 2, "0.") == 0) body.erase(zero, 1);
  }
  if (static_cast<int>(body.size()) > w) return std::string(static_cast<size_t>(w), '*');
  return std::string(static_cast<size_t>(w) - body.size(), ' ') + body;
}

// The fast digit path agrees with the C library on random values and on values next to
// decimal halves, where a sloppy rounding shows.
TEST(FortranFormats, AgreeWithCorrectRounding) {
  // A fixed seed makes every run test the same values.
  std::mt19937_64 gen(12345);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> exps(-40, 40);
  for (int n = 0; n < 300000; ++n) {
    double v;
    switch (n % 3) {
      case 0: v = unit(gen) * std::pow(10.0, exps(gen)); break;
      case 1: {  // just by a half of the 4th or 5th digit
        // m is a five-digit integer plus .5, such as 12345.5. Scaled by a power of ten, it sits on
        // a decimal half. nextafter then moves it one step toward zero or upward, so the rounding
        // must go the correct way.
        double m = std::floor(unit(gen) * 90000) + 10000 + 0.5;
        v = std::nextafter(m * std::pow(10.0, exps(gen) - 5), n % 2 ? 0.0 : 1e300);
        break;
      }
      // This divides in float: the value is rounded to float, then divided by 1 to 7.
      default: v = static_cast<float>(unit(gen) * 2e5 - 1e5) / ((n % 7) + 1); break;
    }
    ASSERT_EQ(e(v, 12, 4), reference_e(v, 12, 4)) << v;
    // The 10-wide e forms take |v|, because e10.5 has no column for a sign.
    ASSERT_EQ(e(std::fabs(v), 10, 5), reference_e(std::fabs(v), 10, 5)) << v;
    ASSERT_EQ(e(std::fabs(v), 10, 3), reference_e(std::fabs(v), 10, 3)) << v;
    // f5.1 overflows from about 1000 and f10.3 from about 1e6, so values under the bound still
    // reach the asterisk path.
    if (std::fabs(v) < 1e7) {
      ASSERT_EQ(f(v, 10, 3), reference_f(v, 10, 3)) << v;
      ASSERT_EQ(f(v, 5, 1), reference_f(v, 5, 1)) << v;
    }
  }
}

TEST(FieldBuffer, BuildsFixedWidthLines) {
  swat::FieldBuffer out;
  out.text("REACH ");
  out.i(3, 5);
  out.e(12.34, 12, 4);
  out.f(2.0, 4, 1);
  out.end_line();
  // Fields right-justify and join with no separator: 3 in i5 takes four blanks, 12.34 in e12.4
  // two, 2.0 in f4.1 one. end_line adds the newline.
  EXPECT_EQ(out.str(), "REACH     3  0.1234E+02 2.0\n");
}

}  // namespace
