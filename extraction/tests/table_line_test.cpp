#include "extraction/table_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "base/text_reader.h"

namespace {

using namespace extraction;

constexpr LinePrefix kTokens{"word int int int"};
constexpr LinePrefix kNone{""};
LinePrefix chars(int width) { return LinePrefix("c" + std::to_string(width)); }

// Unit lines in the layouts of the model's tables (the first values of each).
const std::string kReach =
    "REACH     1        0     1  0.1000E+03  0.1234E+02  0.5678E+01  0.0000E+00 -0.1500E+01";
const std::string kReachDay =
    "REACH    12        0   365  0.1000E+03  0.2500E+01  0.7500E+01";
const std::string kSub = "BIGSUB    1        0   12.15000E+02 0.500E+01 0.250E+01    12.345";
const std::string kHru =
    "AGRL    1 000010001    1    1  123.45174E+01    12.345     1.500";
const std::string kSed = "REACH    1        0     1  0.1000E+03  0.4400E+01  0.3300E+01";
const std::string kRsv = "RES          1    1  0.1000E+05  0.2000E+01  0.3000E+01 2001";
const std::string kSwr = "    1     1 000010001  0.1500E+02  0.2500E+02";

struct ValueCase {
  const std::string* line;
  LinePrefix prefix;
  long skip;
  bool ok;
  float value;
};

TEST(TableLine, ValuesOfEveryLayout) {
  const ValueCase cases[] = {
      {&kReach, kTokens, 0, true, 100.0f},     // column 5 (K): the area
      {&kReach, kTokens, -3, true, 100.0f},    // below K: the first token after the prefix
      {&kReach, kTokens, 1, true, 12.34f},     // column 6, FLOW_IN
      {&kReach, kTokens, 2, true, 5.678f},     // column 7, FLOW_OUT
      {&kReach, kTokens, 4, true, -1.5f},      // the last token
      {&kReach, kTokens, 5, false, 0.0f},      // past the end of the line
      {&kReachDay, kTokens, 2, true, 7.5f},    // a three-digit day in MON
      {&kReach, chars(25), 1, true, 100.0f},   // 25 characters leave MON's last digit as a token
      {&kSub, chars(24), 1, true, 5.0f},       // column 5, PRECIP
      {&kSub, chars(24), 0, true, 215.0f},     // column 4: MON's last digit runs into the area
      {&kHru, chars(34), 1, true, 12.345f},    // column 7, PRECIP
      {&kHru, chars(34), 0, true, 4.5174f},    // column 6: the area
      {&kSed, chars(25), 1, true, 4.4f},       // column 6, SED_IN
      {&kRsv, kNone, 3, true, 10000.0f},       // column 4, VOLUME
      {&kRsv, kNone, 6, true, 2001.0f},        // the year of a daily line
      {&kSwr, kNone, 3, true, 15.0f},          // column 4, first layer
      {&kSwr, kNone, 4, true, 25.0f},
      {&kSwr, chars(200), 0, false, 0.0f},     // a line shorter than the prefix
  };
  for (const auto& c : cases) {
    float v = -99.0f;
    EXPECT_EQ(parse_line_value(*c.line, c.prefix, c.skip, v), c.ok) << *c.line << " skip " << c.skip;
    EXPECT_EQ(v, c.ok ? c.value : -99.0f) << *c.line << " skip " << c.skip;
  }
}

TEST(TableLine, OddLines) {
  float v = 0.0f;
  EXPECT_TRUE(parse_line_value("REACH 1 0 1\t0.5E+01\t\t0.25E+01\r", kTokens, 1, v));
  EXPECT_EQ(v, 2.5f);
  EXPECT_FALSE(parse_line_value("", kTokens, 0, v));
  EXPECT_FALSE(parse_line_value("REACH 1 0", kTokens, 0, v));       // a prefix integer missing
  EXPECT_FALSE(parse_line_value("REACH 1 x 1 2.0", kTokens, 0, v));  // an integer unreadable
  EXPECT_FALSE(parse_line_value("REACH 1 0 1 2.0 abc", kTokens, 1, v));
  EXPECT_FALSE(parse_line_value("   ", kNone, 0, v));
  // An integer ends where its digits do, as "%i" reads it: ".5" is the next token.
  EXPECT_TRUE(parse_line_value("REACH 1 0 3.5 7.0", kTokens, 0, v));
  EXPECT_EQ(v, 0.5f);
  EXPECT_TRUE(parse_line_value("REACH 1 0 3.5 7.0", kTokens, 1, v));
  EXPECT_EQ(v, 7.0f);
}

// The conversions in sequence, character by character, as the formatted reading does them.
bool reference(std::string_view line, const LinePrefix& prefix, long skip, float& value) {
  auto space = [&](size_t i) { return base::is_space(static_cast<unsigned char>(line[i])); };
  size_t pos = 0;
  auto blanks = [&] { while (pos < line.size() && space(pos)) ++pos; };
  for (int i = 0; i < prefix.count; ++i) {
    const PrefixItem& item = prefix.items[i];
    if (item.kind == PrefixItem::characters) {
      if (line.size() - pos < static_cast<size_t>(item.width)) return false;
      pos += item.width;
      continue;
    }
    blanks();
    size_t start = pos;
    if (item.kind == PrefixItem::word) {
      while (pos < line.size() && !space(pos) && (item.width == 0 || pos - start < static_cast<size_t>(item.width))) ++pos;
    } else if (item.kind == PrefixItem::integer) {
      pos += base::int_length(line.substr(pos));
    } else {
      float ignored;
      pos += base::parse_float(line.substr(pos), ignored);
    }
    if (pos == start) return false;
  }
  for (long i = 0; i < skip; ++i) {
    blanks();
    if (pos == line.size()) return false;
    while (pos < line.size() && !space(pos)) ++pos;
  }
  blanks();
  return base::parse_float(line.substr(pos), value) > 0;
}

TEST(TableLine, PrefixFromText) {
  const LinePrefix p("c10 word6 int num");
  ASSERT_EQ(p.count, 4);
  EXPECT_EQ(p.items[0].kind, PrefixItem::characters);
  EXPECT_EQ(p.items[0].width, 10);
  EXPECT_EQ(p.items[1].kind, PrefixItem::word);
  EXPECT_EQ(p.items[1].width, 6);
  EXPECT_EQ(p.items[2].kind, PrefixItem::integer);
  EXPECT_EQ(p.items[3].kind, PrefixItem::number);
  EXPECT_EQ(LinePrefix("").count, 0);
  // A word of at most four characters leaves the rest of a longer word as the next token.
  float v = 0.0f;
  EXPECT_TRUE(parse_line_value("AGRL12 3.5 4.5", LinePrefix("word4"), 1, v));
  EXPECT_EQ(v, 3.5f);
  EXPECT_EQ(skip_prefix("BIGSUB    1        0    1.15000E+02 0.5", LinePrefix("word6 int int int num")), 35u);
  EXPECT_EQ(skip_prefix("  12 x", LinePrefix("int num")), kNoPosition);
}

TEST(TableLine, AgreesWithFormattedReadingOnRandomLines) {
  std::mt19937 random(12345);
  const char alphabet[] = "    0123456789.E+-aX\t\r\v\f ";
  const LinePrefix prefixes[] = {kNone,    kTokens,  chars(3), chars(9), chars(17), LinePrefix("c10 word int int int"),
                                 LinePrefix("word6 int int int num"), LinePrefix("int int word"),
                                 LinePrefix("word4 int word int int int num")};
  for (int trial = 0; trial < 20000; ++trial) {
    std::string line;
    size_t length = random() % 90;
    for (size_t i = 0; i < length; ++i) {
      // Mostly numbers and blanks, as in the tables; now and then anything else.
      if (random() % 4) line += (random() % 3) ? alphabet[random() % 15] : ' ';
      else line += alphabet[random() % (sizeof alphabet - 1)];
    }
    if (trial % 3 == 0) line = "REACH  " + std::to_string(trial % 50) + " 0 " + std::to_string(trial % 366) + line;
    for (const auto& prefix : prefixes) {
      for (long skip : {0L, 1L, 2L, 5L, 9L, 17L}) {
        float got = -7.0f, want = -7.0f;
        bool ok = parse_line_value(line, prefix, skip, got);
        bool expected = reference(line, prefix, skip, want);
        ASSERT_EQ(ok, expected) << "[" << line << "] skip " << skip;
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "[" << line << "] skip " << skip;
      }
    }
  }
}

}  // namespace
