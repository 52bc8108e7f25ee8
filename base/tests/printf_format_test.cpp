// The printf formatter beside the C library's vsnprintf: every format string of the programs,
// and the flags, widths, precisions and lengths of each conversion, over sweeps of values.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "base/out_file.h"
#include "base/program.h"
#include "base/tests/test_files.h"

namespace {

// Formats through base::append_vformat into a fresh string, so each check starts from empty
// output; the va_list is used by that one call only.
std::string mine(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string out;
  base::append_vformat(out, format, args);
  va_end(args);
  return out;
}

// Formats in two passes of vsnprintf. The first pass measures with a null buffer and runs on a
// copy, because a va_list cannot be reused after vsnprintf has read it. A result n of zero or less
// gives an empty string.
std::string theirs(const char* format, ...) {
  std::va_list args, copy;
  va_start(args, format);
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // The buffer is one byte longer than the output because vsnprintf writes a terminating NUL,
  // which the resize then drops. For example, "%4i" with 3 gives n=4, a buffer of 5 and a result
  // of 4 bytes. Any NUL produced by %c stays in the string.
  std::string out(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
  if (n > 0) std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

// Counts the differences, showing the first few.
struct Comparison {
  // Number of formats checked, reported with the total when any differ.
  long compared = 0;
  long differ = 0;
  template <class... T>
  void check(const std::string& format, T... args) {
    ++compared;
    const std::string a = mine(format.c_str(), args...), b = theirs(format.c_str(), args...);
    if (a == b) return;
    if (++differ <= 20) ADD_FAILURE() << "format \"" << format << "\": \"" << a << "\" but vsnprintf \"" << b << "\"";
  }
  // All mismatches are judged once, when the Comparison leaves scope, so it must outlive every
  // check made through it.
  ~Comparison() { EXPECT_EQ(differ, 0) << "of " << compared; }
};

// Reinterprets the 32 bits as a float, with memcpy rather than a pointer cast.
float from_bits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Doubles of every kind: every float exponent (the programs' values are floats), halfway cases
// of the precisions used, both signs, zeros, subnormals, the largest doubles, inf and nan.
std::vector<double> double_sweep(bool every_exponent) {
  // Fixed values: halves and near-halves at several precisions, powers of ten on both sides of
  // exact representability, the subnormal limit and the extremes of float and double.
  std::vector<double> v = {0.0, 1.0, 0.1, 0.5, 1.5, 2.5, 0.25, 0.125, 0.375, 0.0625, 1.0625, 12.34, 999999.5,
                           9.9999995, 9.99999949, 0.9999995, 0.00000049999, 0.0000005, 0.0000015, 0.0000025,
                           123456789.0, 1e15, 1e16, 1e17, 1e21, 1e22, 1e23, 1e100, 1e300, 1e308, 1e-5, 1e-7,
                           1e-300, 5e-324, 2.2250738585072014e-308, 2.225073858507201e-308, DBL_MAX, DBL_MIN,
                           FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 4294967296.0, 2147483647.5, 0.045, 0.055, 1.005,
                           -9.0e-6, std::numeric_limits<double>::infinity(), std::nan("")};
  // Ties of the fourth, second and first decimal: k / 2^n whose digits end in a 5.
  for (int k = 1; k < 64; k += 2) v.push_back(k / 32.0);
  // Gives 100.5, 101.5 and so on, which are ties for %.0f.
  for (int k = 1; k < 40; k += 2) v.push_back(k / 2.0 + 100);
  // Gives 7.125, 7.375 and so on, which are ties at the second decimal.
  for (int k = 1; k < 40; k += 2) v.push_back(k / 8.0 + 7);
  for (int k = 1; k < 40; k += 2) v.push_back(k / 16384.0);  // %.4f..%.14f
  if (every_exponent) {
    // Runs from -149 to 127, so every float exponent is covered, the subnormal ones included.
    for (int e = -149; e <= 127; ++e) {
      v.push_back(std::ldexp(1.0, e));
      // Puts the biased exponent e+127 above fixed mantissa bits, which gives a float that is not
      // a power of two at each exponent. For e of -127 or below the exponent field is 0, so the
      // same subnormal repeats.
      v.push_back(static_cast<double>(from_bits(static_cast<std::uint32_t>(((e + 127 > 0 ? e + 127 : 0) << 23) | 0x2b5c3a))));
      v.push_back(std::ldexp(1.0, e) * 1.7320508);
    }
    // Spans the whole double exponent range, from the smallest subnormal up, in steps of 7.
    for (int e = -1074; e <= 1023; e += 7) v.push_back(std::ldexp(1.0, e) * 1.4142135623730951);
  }
  // The size is taken before the loop, so only the original values are negated and the sweep
  // doubles. Negating 0.0 adds -0.0.
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  return v;
}

// Covers empty, short, with a tab and trailing space, and longer than any width or precision used
// in the sweeps.
const std::vector<const char*> kStrings = {"", "a", "abc", "Orvan.OUT/FLOW_OUT_1.txt", "with\ttab and spaces ",
                                           "a string longer than every width and precision of the sweep, "
                                           "more than sixty characters of it"};

// The spec at the end of `piece`: the piece's literal text, then one conversion.
struct Piece {
  // The literal text before the spec, followed by the spec itself.
  std::string text;
  std::string length;
  // Zero when the piece is trailing text or the format ends before a conversion letter.
  char conversion;
  // Number of '*' in the spec, which is how many int arguments come before the value.
  int stars;
};

// The programs' format strings cut into pieces of one conversion each.
std::vector<Piece> pieces(const std::string& format) {
  // For example, "a=%5.2f b=%i\n" gives "a=%5.2f" with f, " b=%i" with i, and "\n" with conversion
  // 0. A "%%" becomes a piece with conversion '%'.
  std::vector<Piece> out;
  size_t from = 0, at = 0;
  while ((at = format.find('%', at)) != std::string::npos) {
    size_t i = at + 1;
    int stars = 0;
    while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
    // Reads a width or precision: either a single '*', which is counted, or a run of digits.
    auto count = [&] {
      if (i < format.size() && format[i] == '*') ++stars, ++i;
      else while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    };
    count();
    if (i < format.size() && format[i] == '.') ++i, count();
    const size_t length_at = i;
    while (i < format.size() && std::strchr("hlzjtL", format[i])) ++i;
    const std::string length = format.substr(length_at, i - length_at);
    const char conversion = i < format.size() ? format[i] : 0;
    out.push_back({format.substr(from, i + 1 - from), length, conversion, stars});
    // Scanning resumes after the conversion, so a '%' that was the conversion itself is not found
    // again.
    from = at = i + 1;
  }
  // Text after the last conversion becomes its own piece with no argument.
  if (from < format.size()) out.push_back({format.substr(from), "", 0, 0});
  return out;
}

// Checks one piece with the values of its conversion's type, each '*' taken from a few numbers.
template <class T>
void with_stars(Comparison& c, const Piece& p, T value) {
  // Negative values come first: in C a negative '*' width left-justifies, and a negative precision
  // counts as none.
  const int stars[] = {-12, -1, 0, 3, 9};
  if (p.stars == 0) c.check(p.text, value);
  if (p.stars == 1)
    for (int a : stars) c.check(p.text, a, value);
  if (p.stars == 2)
    for (int a : stars)
      for (int b : stars) c.check(p.text, a, b, value);
}

void check_piece(Comparison& c, const Piece& p, const std::vector<double>& doubles) {
  // Includes the int and long long extremes. The casts below narrow them to the type that the
  // length asks for.
  const long long integers[] = {0, 1, -1, 7, -42, 999, 100000, -2147483647 - 1, 2147483647, LLONG_MIN, LLONG_MAX};
  switch (p.conversion) {
    // These conversions take no argument.
    case 0:
    case '%':
      c.check(p.text);
      return;
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      // The argument type follows the length, so what va_arg reads matches what was passed. A spec
      // with no length, or with h or hh, gets an int.
      for (long long v : integers) {
        if (p.length == "l") with_stars(c, p, static_cast<long>(v));
        else if (p.length == "ll") with_stars(c, p, v);
        else if (p.length == "z") with_stars(c, p, static_cast<size_t>(v));
        else with_stars(c, p, static_cast<int>(v));
      }
      return;
    case 'c':
      for (int v : {'a', ' ', '%', 'Z'}) with_stars(c, p, v);
      return;
    case 's':
      for (const char* s : kStrings) with_stars(c, p, s);
      return;
    // Every other conversion, such as f, e or g, is fed the doubles.
    default:
      for (double v : doubles) with_stars(c, p, v);
  }
}

// Checks every format from printf_formats.inc, piece by piece, over the short double sweep.
TEST(PrintfFormat, EveryFormatStringOfThePrograms) {
  const char* formats[] = {
#include "printf_formats.inc"
  };
  const std::vector<double> doubles = double_sweep(false);
  Comparison c;
  for (const char* format : formats)
    for (const Piece& p : pieces(format)) check_piece(c, p, doubles);
  // Fails if the included list or the cutting into pieces produced almost nothing to compare.
  EXPECT_GT(c.compared, 10000);
}

TEST(PrintfFormat, WholeFormatsOfSeveralConversions) {
  Comparison c;
  const char* heading = "heading";
  for (double v : double_sweep(false)) {
    // Several conversions in one format, so that the arguments are consumed in order across specs.
    c.check("var=%4i  partial_goal=%12f\n", 3, v);
    c.check(" %15f%15f", v, -v);
    // Derived values carry inf and nan through, and mix them with a string, a char and "%%".
    c.check("%8.4f %12e %-12.4f|%s|%c%%\n", v, v / 3, v * 7, heading, 'x');
    c.check("%s %i %c %i\n", "row", -5, 'q', 1234567);
    c.check("%-30s %5i %ld %zu %li\n", heading, 17, 123456789012L, static_cast<size_t>(99), -7L);
    c.check("%s%.*f", "value ", 3, v);
  }
}

TEST(PrintfFormat, DoublesUnderEveryFlagWidthAndPrecision) {
  const std::vector<double> doubles = double_sweep(true);
  // Includes conflicting flags: '-' overrides '0', and '+' overrides ' '.
  const char* flag_sets[] = {"", "-", "+", " ", "#", "0", "-+", "+0", " 0", "#0", "-#", "+ ", "-0", "+#0", "- #0+"};
  const char* widths[] = {"", "1", "8", "15", "40"};
  const char* precisions[] = {"", ".0", ".1", ".2", ".4", ".6", ".9", ".17", ".30"};
  Comparison c;
  for (const char* conversion : {"f", "F", "e", "E", "lf", "le", "g", "G", "a"})
    for (const char* flags : flag_sets)
      for (const char* width : widths)
        for (const char* precision : precisions) {
          const std::string spec = std::string("%") + flags + width + precision + conversion;
          // There are 9 conversions × 15 flag sets × 5 widths × 9 precisions = 6075 specs, each
          // checked on every 23rd value.
          for (size_t i = 0; i < doubles.size(); i += 23) c.check(spec, doubles[i]);
        }
  // Every value at the plain forms and at every precision up to 20, with the ties kept at each.
  for (int p = 0; p <= 20; ++p)
    for (const char* conversion : {"f", "e"}) {
      const std::string spec = "%." + std::to_string(p) + conversion;
      for (double v : doubles) c.check(spec, v);
      for (double v : doubles) c.check(std::string("%") + conversion, v);
    }
  // Exact digits far out: the largest doubles in full, the smallest subnormal's 1074 decimals.
  for (const char* spec : {"%.60f", "%.400f", "%.401f", "%.1074f", "%.1100e", "%.398e", "%.*f"})
    for (double v : {5e-324, -5e-324, DBL_MAX, 1e308, 1.0 / 3, 0.1, -0.0})
      if (std::strchr(spec, '*')) c.check(spec, 350, v);
      else c.check(spec, v);
  // Long doubles go to the C library.
  for (long double v : {0.0L, 1.5L, -1e4000L, 1.0L / 3}) c.check("%Lf %Le", v, v);
}

TEST(PrintfFormat, IntegersOfEveryLengthAndFlag) {
  // Boundaries of 8-, 16-, 32- and 64-bit types, so hh and h truncate and u, x and o show the wrap
  // of negatives.
  const long long values[] = {0, 1, -1, 9, 10, -99, 12345, 2147483647, -2147483647 - 1, 4294967295LL,
                              9223372036854775807LL, LLONG_MIN, 255, 256, 32767, 32768, -32769, 128};
  const char* flag_sets[] = {"", "-", "+", " ", "#", "0", "-0", "+0", " 0", "+ ", "-+ #0"};
  const char* widths[] = {"", "1", "5", "12", "25"};
  // A lone "." means precision zero, under which a value of 0 prints no digits.
  const char* precisions[] = {"", ".", ".0", ".1", ".3", ".12", ".22"};
  Comparison c;
  for (const char* conversion : {"d", "i", "u", "x", "X", "o"})
    for (const char* flags : flag_sets)
      for (const char* width : widths)
        for (const char* precision : precisions) {
          const std::string base_spec = std::string("%") + flags + width + precision;
          for (long long v : values) {
            c.check(base_spec + conversion, static_cast<int>(v));
            // hh and h still pass an int, as variadic promotion requires.
            c.check(base_spec + "hh" + conversion, static_cast<int>(v));
            c.check(base_spec + "h" + conversion, static_cast<int>(v));
            c.check(base_spec + "l" + conversion, static_cast<long>(v));
            c.check(base_spec + "ll" + conversion, v);
            c.check(base_spec + "L" + conversion, v);
            c.check(base_spec + "z" + conversion, static_cast<size_t>(v));
            c.check(base_spec + "j" + conversion, static_cast<std::intmax_t>(v));
            c.check(base_spec + "t" + conversion, static_cast<std::ptrdiff_t>(v));
          }
        }
  // Width and precision from the arguments, negative ones included.
  for (int w : {-100000, -30, -5, -1, 0, 1, 7, 40})
    for (int p : {-8, -1, 0, 1, 5, 30}) {
      c.check("[%*d]", w, 42);
      c.check("[%.*i]", p, -42);
      c.check("[%*.*u]", w, p, 7u);
      c.check("[%-*.*d]", w, p, 0);
      // A negative width sets '-', which overrides the '0' flag.
      c.check("[%0*.*f]", w, p, -2.5);
      c.check("[%*.*s]", w, p, "text");
      c.check("[%*c]", w, 'c');
    }
}

TEST(PrintfFormat, TextsCharactersAndWhatGoesToTheCLibrary) {
  // 5003 characters, longer than the 4500 precision of the last spec.
  std::string long_text(5000, 'w');
  long_text += "end";
  Comparison c;
  for (const char* spec : {"%s", "%-s", "%5s", "%-5s", "%40s", "%-40s", "%.0s", "%.3s", "%10.3s", "%-10.3s", "% s",
                           "%+s", "%#s", "%05s", "%-05s", "%6000s", "%-6000.4500s"}) {
    for (const char* s : kStrings) c.check(spec, s);
    c.check(spec, long_text.c_str());
    // For a null pointer, only agreement with vsnprintf's own output is required.
    c.check(spec, static_cast<const char*>(nullptr));
  }
  for (const char* spec : {"%c", "%5c", "%-5c", "%05c", "%.3c", "% c", "%+c", "%lc"})
    for (int ch : {int{'a'}, int{'0'}, int{' '}, 0, 200}) c.check(spec, ch);
  int x = 0;
  // The same address twice, at different widths and justifications.
  c.check("%p %10p %-18p|", static_cast<void*>(&x), static_cast<void*>(nullptr), static_cast<void*>(&x));
  c.check("%ls|%5ls|%-5.2ls", L"wide", L"ab", L"abc");
  // Includes a '%' with a width and a lone '%' at the end.
  c.check("%%|%5%|%-3%|x%");
  c.check("%2$s %1$s %2$s", "first", "second");     // positional arguments
  c.check("%'d %I5d|%C", 1234567, 7, L'x');           // glibc's own: grouping, digits, a wide character
  // The width is beyond the range of int.
  c.check("%9999999999d|", 1);                        // a width no output has
  c.check("plain text, no conversion");
  c.check("");
}

TEST(PrintfFormat, LongOutputsAreWrittenWhole) {
  // Beyond the formatter's buffers and the file's: a long string, a wide field, many lines.
  TempFolder folder;
  std::string big;
  // Grows until the string reaches at least 3,000,000 bytes.
  for (int i = 0; big.size() < 3000000; ++i) big += "row " + std::to_string(i) + ";";
  std::string expected;
  {
    // Scoped so the file is closed before it is read back.
    base::OutFile out;
    ASSERT_TRUE(out.open("long.txt"));
    out.printf("%s\n", big.c_str());
    expected += big + "\n";
    out.printf("[%200000d]\n", -5);
    // Padded fields take their expected text from vsnprintf.
    expected += theirs("[%200000d]\n", -5);
    out.printf("[%-150000.3f]\n", 2.5);
    expected += theirs("[%-150000.3f]\n", 2.5);
    for (int i = 0; i < 100000; ++i) {
      out.printf("%4i  %12f %e\n", i, i / 7.0, i * 1e-3);
      expected += theirs("%4i  %12f %e\n", i, i / 7.0, i * 1e-3);
    }
    out.printf("%2$s%1$s\n", "b", "a");  // by vsnprintf whole
    expected += "ab\n";
  }
  // Compared with EXPECT_TRUE so that a failure prints sizes, not megabytes of text.
  EXPECT_TRUE(folder.read("long.txt") == expected) << folder.read("long.txt").size() << " bytes, not " << expected.size();
  EXPECT_EQ(base::format("%s|%7.2f|%-4i|", big.c_str(), 3.14159, 12), big + "|   3.14|12  |");
}

TEST(PrintfFormat, ConsoleLinesAreTheFormattersBytes) {
  // say writes through stdio, so stdout is flushed before capture ends; otherwise its buffered
  // bytes would be missing.
  testing::internal::CaptureStdout();
  base::say("%s %i %12f %e %%\n", "run", 12, 1.0 / 3, -2.5e-7);
  base::say("%s", std::string(100000, 's').c_str());
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            theirs("%s %i %12f %e %%\n", "run", 12, 1.0 / 3, -2.5e-7) + std::string(100000, 's'));
}

}  // namespace
