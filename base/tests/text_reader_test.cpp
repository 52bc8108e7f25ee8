/*
 * Tests base::TextReader on files written into a fresh TempFolder. It covers integer and float
 * parsing together with the text left unread afterwards, reading of words, characters and tokens,
 * moving between lines, rewinding, the two count readers, lines of several megabytes, and a file
 * that is not there.
 */
#include "base/text_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "test_files.h"

namespace {

// Each case gives the text, whether read_int succeeds, what v holds afterwards (a failure leaves
// 99) and the text that should remain unread.
struct IntCase { const char* text; bool ok; int value; const char* rest; };

TEST(TextReader, IntegerConversion) {
  // For example, "08" reads as 8, not octal, and "0x1A" reads only the 0, leaving "x1A".
  const IntCase cases[] = {
      {"42 x", true, 42, " x"},     {"  -7\n", true, -7, "\n"},   {"+5", true, 5, ""},
      {"08", true, 8, ""},          {"010", true, 10, ""},         {"12.5", true, 12, ".5"},
      {"abc", false, 99, "abc"},    {"\n\n 3", true, 3, ""},       {"0x1A", true, 0, "x1A"},
      {"", false, 99, ""},          {"7\r\n", true, 7, "\r\n"},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    dir.write("f", c.text);
    base::TextReader r("f");
    int v = 99;
    EXPECT_EQ(r.read_int(v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    std::string rest;
    // Reads as many characters as the expected rest holds, to see where the reader stopped.
    r.read_chars(std::string(c.rest).size(), &rest);
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

TEST(TextReader, NumberConvertsAsStrtof) {
  // Includes overflow (1e39), underflow (1e-46), hexadecimal and inf, all expected to match
  // strtof.
  const char* texts[] = {"1.5", "-0.1234E+02", ".15000E+02", "3.", "1e-3", "+2.5", "0.1",
                         "3.4028235e38", "1e39", "1e-46", "0x1p3", "inf", "123456789.123"};
  for (const char* t : texts) {
    TempFolder dir;
    dir.write("f", std::string(t) + " ");
    base::TextReader r("f");
    float v = -1;
    ASSERT_TRUE(r.read_float(v)) << t;
    float expected = std::strtof(t, nullptr);
    // Compares bits, so a value of the wrong sign or rounding shows up even where == would hide
    // it.
    EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << t << " " << v << " " << expected;
  }
  TempFolder dir;
  dir.write("f", "x1");
  base::TextReader r("f");
  float v = 7;
  EXPECT_FALSE(r.read_float(v));
  EXPECT_EQ(v, 7);
}

TEST(TextReader, WordsCharsAndTokens) {
  TempFolder dir;
  dir.write("f", "  alpha beta_gamma\nREACH     1 0 1  0.5\nabcdef ghi\n");
  base::TextReader r("f");
  std::string w;
  ASSERT_TRUE(r.read_word(w));
  EXPECT_EQ(w, "alpha");
  ASSERT_TRUE(r.read_word(w, 4));
  EXPECT_EQ(w, "beta");
  ASSERT_TRUE(r.read_word(w));
  EXPECT_EQ(w, "_gamma");
  r.skip_line();
  EXPECT_EQ(r.line_number(), 2);
  std::string chars;
  ASSERT_TRUE(r.read_chars(11, &chars));
  EXPECT_EQ(chars, "REACH     1");
  ASSERT_TRUE(r.skip_tokens(2));
  float v = 0;
  ASSERT_TRUE(r.read_float(v));
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_EQ(r.peek_line(), "");
  r.skip_line();
  EXPECT_EQ(r.peek_line(), "abcdef ghi");
  r.advance(3);
  ASSERT_TRUE(r.read_word(w));
  EXPECT_EQ(w, "def");
  EXPECT_TRUE(r.skip_line());
  EXPECT_FALSE(r.skip_line());
  EXPECT_TRUE(r.at_end());
  EXPECT_FALSE(r.read_word(w));
  r.rewind();
  ASSERT_TRUE(r.read_word(w));
  EXPECT_EQ(w, "alpha");
}

struct CountCase { const char* text; bool with_space; int value; const char* next_word; };

TEST(TextReader, CountReaders) {
  // read_count_ws also skips the rest of the next line after a count that stands alone. A line
  // that starts with text gives 0 and moves on to the next line.
  const CountCase cases[] = {
      {"3 parameters\n10 sims\n", true, 3, "10"},
      {"3\n10 sims\nname\n", true, 3, "name"},  // count alone: the next line is lost
      {"3\n10 sims\nname\n", false, 3, "10"},
      {"3   \n\n\n10 x\nname\n", true, 3, "name"},
      {"abc 3\nnext\n", true, 0, "next"},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    dir.write("f", c.text);
    base::TextReader r("f");
    int v = 0;
    if (c.with_space) r.read_count_ws(v); else r.read_count(v);
    EXPECT_EQ(v, c.value) << c.text;
    std::string w;
    r.read_word(w);
    EXPECT_EQ(w, c.next_word) << c.text;
  }
}

TEST(TextReader, LongLinesAndSmallBuffersOfNothing) {
  TempFolder dir;
  std::string comment(5000000, 'c');
  // A 5,000,000-character comment after a count, then a 3,000,000-character token before a float.
  dir.write("f", "5 " + comment + "\n6\n" + std::string(3000000, 'x') + " 7.25\n");
  base::TextReader r("f");
  int v = 0;
  r.read_count(v);
  EXPECT_EQ(v, 5);
  r.read_count(v);
  EXPECT_EQ(v, 6);
  // 3,000,000 x's plus " 7.25" make 3000005 characters.
  EXPECT_EQ(r.peek_line().size(), 3000005u);
  ASSERT_TRUE(r.skip_tokens(1));
  float f = 0;
  ASSERT_TRUE(r.read_float(f));
  EXPECT_FLOAT_EQ(f, 7.25f);
  EXPECT_EQ(r.line_number(), 3);
}

TEST(TextReader, MissingFile) {
  TempFolder dir;
  base::TextReader r;
  // Opening a file that is not there fails; reads then fail, leave the value untouched, and at_end
  // reports true.
  EXPECT_FALSE(r.open("nothing.txt"));
  int v = 4;
  EXPECT_FALSE(r.read_int(v));
  EXPECT_EQ(v, 4);
  EXPECT_TRUE(r.at_end());
}

}  // namespace
