// Runs the stand-in model for each print code and checks every line of the six tables:
// header lines, line lengths, the column of every field, its edit descriptor, the token
// positions the extraction programs rely on, and the order and count of the blocks.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "temp_project.h"

namespace swat_test {
namespace {

// The layout given to the model; the tests count data lines from these, e.g. the HRU table holds
// kHrus = 6 lines per printed step.
constexpr int kSubs = 3, kHrusPerSub = 2, kHrus = kSubs * kHrusPerSub, kReservoirs = 2, kLayers = 2;
// steps() loops years from kFirstYear + kSkip up to kFirstYear + kYears, and the average block
// shows kYears - kSkip = 2.
constexpr int kFirstYear = 1999, kYears = 3, kSkip = 1;  // prints 2000 (a leap year) and 2001

bool is_digits(const std::string& s, size_t from, size_t n) {
  // A range past the end gives false, not an exception, so callers may probe short strings; n = 0
  // gives true.
  if (from + n > s.size()) return false;
  for (size_t i = from; i < from + n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Fortran eW.D: right-justified, "0." only when it fits, mantissa in [0.1, 1).
bool is_e(const std::string& f, int w, int d) {
  // The field must be exactly w wide, so a value that overflows the width is caught here.
  if (static_cast<int>(f.size()) != w) return false;
  std::string t = trim(f);
  size_t p = 0;
  bool negative = !t.empty() && t[0] == '-';
  if (negative) ++p;
  // Room for sign, "0.", d digits and a 4-character exponent decides the form: w=10, d=5 positive
  // needs 11 > 10, so ".12345E+02" with no leading zero and no blank.
  bool room = (negative ? 1 : 0) + 2 + d + 4 <= w;
  if (room) {
    if (t.compare(p, 2, "0.") != 0) return false;
    p += 2;
  } else {
    if (t.compare(p, 1, ".") != 0) return false;
    p += 1;
  }
  if (!is_digits(t, p, static_cast<size_t>(d))) return false;
  bool zero = t.compare(p, static_cast<size_t>(d), std::string(static_cast<size_t>(d), '0')) == 0;
  // A normalised mantissa starts with a nonzero digit unless the whole mantissa is zero.
  if (t[p] == '0' && !zero) return false;
  p += static_cast<size_t>(d);
  // The exponent is "E", a sign and exactly two digits.
  if (t.compare(p, 1, "E") != 0 || (t[p + 1] != '+' && t[p + 1] != '-') || !is_digits(t, p + 2, 2)) return false;
  // A zero value must print its exponent as E+00.
  if (zero && t.compare(p, 4, "E+00") != 0) return false;
  // Nothing may follow the exponent.
  return p + 4 == t.size();
}

// Fortran fW.D: right-justified, digits, point, D decimals.
bool is_f(const std::string& f, int w, int d) {
  if (static_cast<int>(f.size()) != w || f[0] != ' ') return false;  // a blank keeps tokens apart
  std::string t = trim(f);
  // An optional minus comes before the integer digits.
  size_t p = t[0] == '-' ? 1 : 0;
  size_t point = t.find('.');
  // At least one digit must come before the point, so ".500" fails.
  if (point == std::string::npos || point == p) return false;
  // Example for w=10, d=3: "   123.456" passes, while "   123.4567" fails on the width and "
  // 1234.56 " fails on the decimals.
  return is_digits(t, p, point - p) && is_digits(t, point + 1, static_cast<size_t>(d)) &&
         t.size() == point + 1 + static_cast<size_t>(d);
}

// Compares the trimmed text with the decimal value, so zero-padded numbers fail while blanks on
// either side are ignored.
bool is_i(const std::string& f, long value) { return trim(f) == std::to_string(value); }

enum Kind { kE, kF };
// first is the 1-based starting column, w the width and d the decimals of one edit descriptor.
struct Field { int first; int w; Kind kind; int d; };

// Variable fields of a line: `count` fields of one descriptor starting at column `first`.
void run_of(std::vector<Field>& fields, int& col, int count, int w, Kind kind, int d) {
  // col advances by w per field, so a following call continues where this run ended; a caller
  // skips a blank column with ++col.
  for (int k = 0; k < count; ++k, col += w) fields.push_back({col, w, kind, d});
}

// One printed step as the tables show it.
struct Step { std::string mon; int year; bool daily; };

// Builds the blocks a table should hold, in order. The daily code gives one step per day with MON
// as the day of year, 366 + 365 = 731 steps. The monthly code gives 12 months and then the year
// for each printed year. Any other code gives just the year lines.
std::vector<Step> steps(int print_code, bool reservoir) {
  std::vector<Step> out;
  for (int year = kFirstYear + kSkip; year < kFirstYear + kYears; ++year) {
    if (print_code == swat::kDaily) {
      for (int d = 1; d <= swat::days_in_year(year); ++d) out.push_back({std::to_string(d), year, true});
      continue;
    }
    if (print_code == swat::kMonthly)
      for (int m = 1; m <= 12; ++m) out.push_back({std::to_string(m), year, false});
    out.push_back({std::to_string(year), year, false});
  }
  // Only non-daily tables other than the reservoir table end with an average block, e.g. monthly 2
  // x 13 + 1 = 27 steps and yearly 2 + 1 = 3.
  if (print_code != swat::kDaily && !reservoir) out.push_back({"AVG", 0, false});
  return out;
}

class TableLayout : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // Writes file.cio with the run length, first year, this instance's print code and the skipped
    // years.
    project_.control(kYears, kFirstYear, GetParam(), kSkip);
    project_.layout(kSubs, kHrusPerSub, kReservoirs, kLayers,
                    "output.rch\noutput.sub\noutput.hru\noutput.sed\noutput.rsv\noutput.swr\n");
    // run() returns the error message, "" on success; a fatal failure here keeps gtest from
    // running the test body.
    ASSERT_EQ(project_.run(), "");
  }
  // Checks the common 9 header lines.
  void common_header(const std::vector<std::string>& lines) {
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "    stand-in watershed model");
    EXPECT_EQ(lines[2], "");
    for (int i = 3; i < 6; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)].substr(0, 4), "    ");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
    EXPECT_FALSE(lines[8].empty());
  }
  void fields_ok(const std::string& line, const std::vector<Field>& fields) {
    for (const Field& f : fields) {
      // Cuts each field by its columns before checking its descriptor, so a field that is shifted
      // or too wide fails even when its text would still parse.
      std::string text = cols(line, f.first, f.first + f.w - 1);
      bool ok = f.kind == kE ? is_e(text, f.w, f.d) : is_f(text, f.w, f.d);
      ASSERT_TRUE(ok) << "column " << f.first << " [" << text << "] in\n" << line;
    }
  }
  // Builds the MON text right-justified in w columns.
  std::string mon_text(const Step& s, int w) {
    // The average block prints the number of printed years as fW.1.
    if (s.mon == "AVG") return std::string(static_cast<size_t>(w - 3), ' ') + std::to_string(kYears - kSkip) + ".0";
    // Days and months are right-justified, e.g. day 366 in w=5 is "  366", and a year fills all
    // four columns of w=4.
    return std::string(static_cast<size_t>(w) - s.mon.size(), ' ') + s.mon;
  }
  TempProject project_;
};

TEST_P(TableLayout, Reach) {
  auto lines = project_.lines("output.rch");
  common_header(lines);
  auto st = steps(GetParam(), false);
  // One line per subbasin for each step after the 9 header lines, e.g. monthly 9 + 27 x 3 = 90.
  ASSERT_EQ(lines.size(), 9 + st.size() * kSubs);
  std::vector<Field> fields;
  int col = 27;
  // 47 fields of e12.4 from column 27 end at column 27 + 47 x 12 - 1 = 590, the line length
  // checked below.
  run_of(fields, col, 47, 12, kE, 4);  // AREA and 46 variables
  size_t n = 9;
  for (const Step& s : st)
    for (int unit = 1; unit <= kSubs; ++unit, ++n) {
      const std::string& l = lines[n];
      ASSERT_EQ(l.size(), 590u);
      EXPECT_EQ(cols(l, 1, 6), "REACH ");
      EXPECT_TRUE(is_i(cols(l, 7, 11), unit));
      // Index 11 is column 12, the blank between the two unit numbers.
      EXPECT_EQ(l[11], ' ');
      EXPECT_TRUE(is_i(cols(l, 13, 20), unit));
      EXPECT_EQ(l[20], ' ');
      ASSERT_EQ(cols(l, 22, 26), mon_text(s, 5)) << l.substr(0, 40);
      fields_ok(l, fields);
      auto t = tokens(l);
      // REACH, two unit numbers, MON, AREA and 46 variables make 51 tokens. An e12.4 value is at
      // most 11 characters, so every field keeps a blank that splits tokens.
      ASSERT_EQ(t.size(), 51u);
      EXPECT_EQ(t[3], trim(cols(l, 22, 26)));
      // AREA fills columns 27-38, so variable k starts at 39 + 12(k-1) and is token 4+k.
      for (int k = 1; k <= 46; ++k) EXPECT_EQ(t[static_cast<size_t>(4 + k)], trim(cols(l, 39 + 12 * (k - 1), 50 + 12 * (k - 1))));
    }
}

TEST_P(TableLayout, Subbasin) {
  auto lines = project_.lines("output.sub");
  common_header(lines);
  auto st = steps(GetParam(), false);
  ASSERT_EQ(lines.size(), 9 + st.size() * kSubs);
  size_t n = 9;
  for (const Step& s : st) {
    // Fields are rebuilt for each step because variables 1-18 use e10.3 on daily steps and f10.3
    // otherwise.
    std::vector<Field> fields;
    int col = 26;
    run_of(fields, col, 1, 10, kE, 5);                       // AREA
    run_of(fields, col, 18, 10, s.daily ? kE : kF, 3);       // 1-18
    // Skipping a column puts variable 19 at 217; the layout ends at column 276, the checked line
    // length.
    ++col;                                                   // the blank before 19
    run_of(fields, col, 1, 10, kE, 5);                       // 19
    run_of(fields, col, 5, 10, kE, 3);                       // 20-24
    for (int unit = 1; unit <= kSubs; ++unit, ++n) {
      const std::string& l = lines[n];
      ASSERT_EQ(l.size(), 276u);
      EXPECT_EQ(cols(l, 1, 6), "BIGSUB");
      EXPECT_TRUE(is_i(cols(l, 7, 11), unit));
      EXPECT_TRUE(is_i(cols(l, 13, 20), unit));
      ASSERT_EQ(cols(l, 22, 25), mon_text(s, 4)) << l.substr(0, 40);
      // Variable 19 is e10.5, which fills all 10 columns, so this blank column is what keeps it
      // apart from variable 18.
      EXPECT_EQ(l[215], ' ');  // the blank before variable 19
      fields_ok(l, fields);
      auto t = tokens(l);
      // BIGSUB, two unit numbers, the joined MON-AREA token and 24 variables make 28 tokens.
      ASSERT_EQ(t.size(), 28u);
      // AREA is e10.5 and has no leading blank, so it abuts MON and forms one token.
      EXPECT_EQ(t[3], trim(cols(l, 22, 35)));  // MON and AREA run together
      for (int k = 1; k <= 18; ++k) EXPECT_EQ(t[static_cast<size_t>(3 + k)], trim(cols(l, 36 + 10 * (k - 1), 45 + 10 * (k - 1))));
    }
  }
}

TEST_P(TableLayout, Hru) {
  auto lines = project_.lines("output.hru");
  common_header(lines);
  auto st = steps(GetParam(), false);
  ASSERT_EQ(lines.size(), 9 + st.size() * kHrus);
  std::vector<Field> fields;
  int col = 35;
  run_of(fields, col, 1, 10, kE, 5);   // AREA
  // The 66 f10.3 fields run from column 45 to 704; the two skipped columns are 705 and 716 before
  // the e10.5 fields 67 and 68.
  run_of(fields, col, 66, 10, kF, 3);  // 1-66
  ++col;
  run_of(fields, col, 1, 10, kE, 5);   // 67
  ++col;
  run_of(fields, col, 1, 10, kE, 5);   // 68
  run_of(fields, col, 8, 10, kE, 3);   // 69-76
  run_of(fields, col, 3, 10, kF, 3);   // 77-79
  const char* codes[] = {"CRPA", "GRAS", "WOOD", "NOCR"};
  size_t n = 9;
  for (const Step& s : st)
    for (int hru = 1; hru <= kHrus; ++hru, ++n) {
      const std::string& l = lines[n];
      // Example: HRU 3 lies in subbasin 2 as its first HRU.
      int sub = (hru - 1) / kHrusPerSub + 1, in_sub = (hru - 1) % kHrusPerSub + 1;
      ASSERT_EQ(l.size(), 836u);
      // Land-use codes cycle every four HRUs of a subbasin.
      EXPECT_EQ(cols(l, 1, 4), codes[(in_sub - 1) % 4]);
      EXPECT_TRUE(is_i(cols(l, 5, 9), hru));
      char gis[16];
      // Subbasin in five zero-padded digits and HRU-in-subbasin in four, e.g. "000020001" for HRU
      // 3.
      std::snprintf(gis, sizeof gis, "%05d%04d", sub, in_sub);
      EXPECT_EQ(cols(l, 11, 19), gis);
      EXPECT_TRUE(is_i(cols(l, 20, 24), sub));
      EXPECT_TRUE(is_i(cols(l, 26, 29), (in_sub - 1) % 4 + 1));
      ASSERT_EQ(cols(l, 31, 34), mon_text(s, 4)) << l.substr(0, 45);
      fields_ok(l, fields);
      auto t = tokens(l);
      // The code, HRU, GIS, subbasin, land-use index, joined MON-AREA and 79 variables make 85
      // tokens.
      ASSERT_EQ(t.size(), 85u);
      EXPECT_EQ(t[5], trim(cols(l, 31, 44)));  // MON and AREA run together
      for (int k = 1; k <= 66; ++k) EXPECT_EQ(t[static_cast<size_t>(5 + k)], trim(cols(l, 45 + 10 * (k - 1), 54 + 10 * (k - 1))));
    }
}

TEST_P(TableLayout, Sediment) {
  auto lines = project_.lines("output.sed");
  auto st = steps(GetParam(), false);
  // The sediment table has a single heading line instead of the common nine.
  ASSERT_EQ(lines.size(), 1 + st.size() * kSubs);
  EXPECT_NE(lines[0].find("RCH"), std::string::npos);
  std::vector<Field> fields;
  int col = 26;
  // 21 fields of e12.4 from column 26 end at column 277, the line length checked below.
  run_of(fields, col, 21, 12, kE, 4);
  size_t n = 1;
  for (const Step& s : st)
    for (int unit = 1; unit <= kSubs; ++unit, ++n) {
      const std::string& l = lines[n];
      ASSERT_EQ(l.size(), 277u);
      EXPECT_EQ(cols(l, 1, 6), "REACH ");
      EXPECT_TRUE(is_i(cols(l, 7, 10), unit));
      EXPECT_TRUE(is_i(cols(l, 12, 19), unit));
      ASSERT_EQ(cols(l, 21, 25), mon_text(s, 5));
      fields_ok(l, fields);
      auto t = tokens(l);
      // REACH, two unit numbers, MON and 21 fields make 25 tokens.
      ASSERT_EQ(t.size(), 25u);
      // The first field, columns 26-37, is token 4, so token 4+k is field k+1 at 26 + 12k.
      for (int k = 1; k <= 20; ++k) EXPECT_EQ(t[static_cast<size_t>(4 + k)], trim(cols(l, 26 + 12 * k, 37 + 12 * k)));
    }
}

TEST_P(TableLayout, Reservoir) {
  auto lines = project_.lines("output.rsv");
  common_header(lines);
  auto st = steps(GetParam(), true);
  ASSERT_EQ(lines.size(), 9 + st.size() * kReservoirs);
  std::vector<Field> fields;
  int col = 20;
  // 41 fields of e12.4 from column 20 end at 511, the length of a non-daily line.
  run_of(fields, col, 41, 12, kE, 4);
  size_t n = 9;
  for (const Step& s : st)
    for (int res = 1; res <= kReservoirs; ++res, ++n) {
      const std::string& l = lines[n];
      // Daily lines carry five more columns, a blank and the 4-digit year, which also adds one
      // token to RES, reservoir, MON and the 41 fields.
      ASSERT_EQ(l.size(), s.daily ? 516u : 511u);
      EXPECT_EQ(cols(l, 1, 6), "RES   ");
      EXPECT_TRUE(is_i(cols(l, 7, 14), res));
      ASSERT_EQ(cols(l, 16, 19), mon_text(s, 4));
      fields_ok(l, fields);
      auto t = tokens(l);
      ASSERT_EQ(t.size(), s.daily ? 45u : 44u);
      if (s.daily) {
        EXPECT_EQ(cols(l, 512, 516), " " + std::to_string(s.year));
      }
    }
}

TEST_P(TableLayout, SoilWaterEveryPrintedDay) {
  auto lines = project_.lines("output.swr");
  // The soil-water table is written for every printed day whatever the print code: 366 days of
  // 2000 and 365 of 2001.
  int days = 366 + 365;
  ASSERT_EQ(lines.size(), 3u + static_cast<size_t>(days) * kHrus);
  size_t n = 3;
  for (int year = 2000; year <= 2001; ++year)
    for (int d = 1; d <= swat::days_in_year(year); ++d)
      for (int hru = 1; hru <= kHrus; ++hru, ++n) {
        const std::string& l = lines[n];
        int layers = kLayers + (hru % 2 == 0 ? 1 : 0);  // the layer count differs between HRUs
        // Day in 1-5, HRU in 7-11, GIS in 13-21 and a blank at 22, then one e12.4 field per layer,
        // e.g. 58 columns for HRU 2 with 3 layers.
        ASSERT_EQ(l.size(), 22u + 12u * static_cast<size_t>(layers));
        EXPECT_TRUE(is_i(cols(l, 1, 5), d));
        EXPECT_TRUE(is_i(cols(l, 7, 11), hru));
        char gis[16];
        std::snprintf(gis, sizeof gis, "%05d%04d", (hru - 1) / kHrusPerSub + 1, (hru - 1) % kHrusPerSub + 1);
        EXPECT_EQ(cols(l, 13, 21), gis);
        std::vector<Field> fields;
        int col = 23;
        run_of(fields, col, layers, 12, kE, 4);
        fields_ok(l, fields);
        EXPECT_EQ(tokens(l).size(), 3u + static_cast<size_t>(layers));
      }
}

// Each print code runs as its own instance, named by the lambda so failures show which table form
// broke.
INSTANTIATE_TEST_SUITE_P(PrintCodes, TableLayout, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(info.param == 0 ? "monthly" : info.param == 1 ? "daily" : "yearly"); });

}  // namespace
}  // namespace swat_test
