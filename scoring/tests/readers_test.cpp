// The series-block reader and the readers of the observation model and parameter settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/tests/test_files.h"
#include "sampling/parameter_files.h"
#include "scoring/observation_set.h"
#include "scoring/parameter_table.h"
#include "scoring/series_block.h"
#include "scoring/single_objective.h"

namespace {

// step and value are only checked for rows that parse.
struct RowCase { const char* line; bool ok; int step; float value; };

TEST(SeriesBlocks, RowParsing) {
  const RowCase cases[] = {
      {"12  3.500000e+00", true, 12, 3.5f},
      {"  7\t-1.25e-02  \r", true, 7, -1.25e-2f},
      {"08  1e3", true, 8, 1000.0f},        // zero-padded step read whole
      {"1  0.1", true, 1, 0.1f},
      {"12", false, 0, 0},                  // a run-number line where a row is due
      {"12  3.5  7", false, 0, 0},          // a third token
      {"12.5  3.5", false, 0, 0},           // step not an integer
      {"12  3.5x", false, 0, 0},            // value with trailing characters
      {"x  3.5", false, 0, 0},
      {"", false, 0, 0},
  };
  // A row needs exactly two tokens, an integer step and a float value, with nothing trailing in
  // either. Spaces, tabs and a trailing CR around them are allowed, and a zero-padded step is read
  // as decimal.
  for (const RowCase& c : cases) {
    int step = 0;
    float value = 0;
    EXPECT_EQ(scoring::parse_row(c.line, step, value), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(step, c.step) << c.line;
      EXPECT_EQ(value, c.value) << c.line;
    }
  }
}

// ok ends with false when the test reads one block past the last one.
struct BlockCase {
  const char* what;
  const char* text;
  int count;               // rows per block
  std::vector<bool> ok;    // result of reading blocks 1, 2, ...
};

TEST(SeriesBlocks, BlocksInOrderAndCutShort) {
  const std::vector<BlockCase> cases = {
      {"two complete blocks", "   1 \n5  1.0e+00\n6  2.0e+00\n   2 \n5  3.0e+00\n6  4.0e+00\n", 2, {true, true, false}},
      {"block 2 missing", "   1 \n5  1.0e+00\n   3 \n5  3.0e+00\n", 1, {true, false}},
      {"first block numbered 2", "   2 \n5  1.0e+00\n", 1, {false}},
      {"end of file inside the last block", "   1 \n5  1.0e+00\n6  2.0e+00\n   2 \n5  3.0e+00\n", 2, {true, false}},
      {"short block: next number where a row is due", "   1 \n5  1.0e+00\n   2 \n5  3.0e+00\n6  4.0e+00\n", 2, {false}},
      {"long block: a row where the number is due", "   1 \n5  1.0e+00\n6  2.0e+00\n   2 \n5  3.0e+00\n", 1, {true, false}},
      {"number line with two tokens", "   1 2\n5  1.0e+00\n", 1, {false}},
      {"number line not an integer", "   1.0\n5  1.0e+00\n", 1, {false}},
      {"blank lines and CR LF line ends", "\r\n   1 \r\n\r\n5  1.0e+00\r\n   02 \r\n5  2.0e+00", 1, {true, true}},
      {"empty blocks", "   1 \n   2 \n", 0, {true, true, false}},
      {"empty file", "", 1, {false}},
  };
  // read_block(n, count, ...) succeeds only when the next number line holds the single integer n
  // and exactly count rows follow. An extra row is noticed by the next read_block call, not by the
  // block it belongs to. Blank lines and CR LF endings are skipped, "02" matches block 2, a last
  // line without a newline is accepted, and a count of 0 reads a bare number line.
  for (const BlockCase& c : cases) {
    TempFolder dir;
    dir.write("s.txt", c.text);
    scoring::SeriesBlockReader reader;
    ASSERT_TRUE(reader.open("s.txt")) << c.what;
    // The buffers are sized to the row count, and read_block fills them through raw pointers.
    std::vector<int> steps(c.count);
    std::vector<float> values(c.count);
    for (size_t b = 0; b < c.ok.size(); ++b)
      EXPECT_EQ(reader.read_block(static_cast<int>(b + 1), c.count, steps.data(), values.data()), c.ok[b])
          << c.what << ", block " << b + 1;
  }
}

TEST(SeriesBlocks, ValuesConvertAsStrtof) {
  TempFolder dir;
  dir.write("s.txt", "   1 \n10  1.234567e-01\n20  -9.876543e+05\n30  3.4028235e38\n");
  scoring::SeriesBlockReader reader;
  ASSERT_TRUE(reader.open("s.txt"));
  int steps[3];
  float values[3];
  ASSERT_TRUE(reader.read_block(1, 3, steps, values));
  EXPECT_EQ(steps[2], 30);
  // Each value is bit-identical to strtof of the same text, including 3.4028235e38 near the float
  // maximum.
  EXPECT_EQ(values[0], std::strtof("1.234567e-01", nullptr));
  EXPECT_EQ(values[1], std::strtof("-9.876543e+05", nullptr));
  EXPECT_EQ(values[2], std::strtof("3.4028235e38", nullptr));
}

TEST(SeriesBlocks, OpenRefusesMissingFilesAndFolders) {
  TempFolder dir;
  std::filesystem::create_directory(dir.root / "Orvan.OUT");
  scoring::SeriesBlockReader reader;
  // A folder path fails like a missing file; letter case is ignored in both folder and file names.
  EXPECT_FALSE(reader.open("Orvan.OUT/missing.txt"));
  EXPECT_FALSE(reader.open("Orvan.OUT/"));
  dir.write("Orvan.OUT/Flow.txt", "   1 \n");
  EXPECT_TRUE(reader.open("orvan.out/FLOW.txt"));  // letter case ignored
}

TEST(ParameterSets, RowsOfOneLineAndShortFile) {
  TempFolder dir;
  dir.write("p.txt", "1   0.5  2.5\n\n2   3  4\n");
  sampling::ParameterSetReader reader;
  ASSERT_TRUE(reader.open("p.txt"));
  int number = 0;
  std::vector<float> values(2);
  // read_row takes a run number and then as many values as the vector holds from one line.
  EXPECT_TRUE(reader.read_row(number, values));
  EXPECT_EQ(number, 1);
  EXPECT_EQ(values[1], 2.5f);
  EXPECT_TRUE(reader.read_row(number, values));  // a blank line is not a row
  EXPECT_EQ(values[0], 3.0f);
  EXPECT_FALSE(reader.read_row(number, values));  // the end of the file
  EXPECT_EQ(number, 2);                           // targets keep what they held
  EXPECT_EQ(values[1], 4.0f);
  // A row split over lines pairs no run with another run's values: it is refused.
  dir.write("split.txt", "1   0.5  \n  2.5\n2   3  4\n");
  // EXPECT_EXIT runs the body in a child process, which must end with exit code 1.
  EXPECT_EXIT(
      {
        sampling::ParameterSetReader split;
        split.open("split.txt");
        split.read_row(number, values);
      },
      testing::ExitedWithCode(1), "");
}

// The readers of score_one_kept, on its input paths; the other layouts are its row with the
// fields that tell them apart.
const scoring::ObservationReading& kLayoutB = scoring::kScoreOneKept.observations;

// Creates the parent folders first because the reading structs point at nested input paths.
void write_input(const TempFolder& dir, const std::string& path, const std::string& text) {
  std::filesystem::create_directories((dir.root / path).parent_path());
  dir.write(path, text);
}

TEST(Observations, LayoutBWithCommentsAndValueOnlyLines) {
  TempFolder dir;
  // Layout B reads, in order: the variable count, the objective type, the weights line (skipped
  // here because no coef_count is set, so Coef stays empty), the behavioural threshold and the
  // power. Each variable then gives its name, weight, threshold, below and above weights, one
  // further number, the observation count, a header and the rows. Only the third column of each
  // row is kept, and the blank line between variables is skipped.
  write_input(dir, kLayoutB.path,
            "2     : variables " + std::string(3000, 'c') + "\n"  // a comment of any length
            "05\n"                         // zero-padded: decimal
            "1 2 3 4 5 6 7 8 9 10 11 : weights, skipped\n"
            "0.6\n"
            "2 : power\n"
            "FLOW_OUT_1   name\n1.5\n0\n0.25\n0.75\n10\n2   : count\nheader line\n"
            "1 d1 3.5\n2 d2 4.5\n"
            "\n"
            "SED_OUT_2\n2.5 weight\n7.5\n1\n3\n20\n1\nheader\n"
            "9 d9 -1e2\n");
  scoring::ObservationSet set;
  base::Log log;
  scoring::CALL_Read_Observations(kLayoutB, set, log);
  EXPECT_EQ(set.No_Observed_Variables, 2);
  EXPECT_EQ(set.Type_of_Goal_Fn, 5);
  EXPECT_EQ(set.Behave_Threshold, 0.6f);
  EXPECT_EQ(set.PMNS, 2.0f);
  EXPECT_EQ(set.Variable_Name[1], "SED_OUT_2");
  EXPECT_EQ(set.Sum_Var_Wt, 4.0f);
  EXPECT_EQ(set.Constant_Flow_Threshold[1], 7.5f);
  EXPECT_EQ(set.Weight_Above[0], 0.75f);
  EXPECT_EQ(set.No_Observations[0], 2);
  EXPECT_EQ(set.Observed_Values[0], (std::vector<float>{3.5f, 4.5f}));
  EXPECT_EQ(set.Observed_Values[1], (std::vector<float>{-100.0f}));
  EXPECT_TRUE(set.Coef.empty());
}

TEST(Observations, LayoutAWithSeparationValues) {
  TempFolder dir;
  // Layout A has no weights line, so its third line is the behavioural threshold. Each variable
  // carries a flag after its weight, read into Dynamic_Flow_Separation. With flag 0, every row's
  // fourth column goes to Separation_Value, while the -1 variable's row has three columns and
  // still yields its value.
  write_input(dir, kLayoutB.path,
            "2\n3\n0.5\n1\n"
            "A\n1\n0 : flag\n5\n1\n1\n10\n2\nheader\n1 d 3 4.5\n2 d 6 5.5\n"
            "B\n1\n-1 : flag\n5\n1\n1\n10\n1\nheader\n1 d 7\n");
  scoring::ObservationReading how = kLayoutB;
  how.layout_a = true;
  scoring::ObservationSet set;
  base::Log log;
  scoring::CALL_Read_Observations(how, set, log);
  EXPECT_EQ(set.Behave_Threshold, 0.5f);
  EXPECT_EQ(set.Dynamic_Flow_Separation[0], 0);
  EXPECT_EQ(set.Separation_Value[0], (std::vector<float>{4.5f, 5.5f}));
  EXPECT_EQ(set.Observed_Values[0], (std::vector<float>{3.0f, 6.0f}));
  EXPECT_EQ(set.Dynamic_Flow_Separation[1], -1);
  EXPECT_EQ(set.Observed_Values[1], (std::vector<float>{7.0f}));
}

TEST(Observations, WeightsLineOfTheMultiObjectiveReaders) {
  TempFolder dir;
  // Eleven numbers then a comment: a reader of fifteen leaves the last four at 0.
  write_input(dir, kLayoutB.path, "1\n3\n1 2 3 4 5 6 7 8 9 10 11 : weights\n0.5\n1\nFLOW\n1\n0\n1\n1\n10\n0\nheader\n");
  scoring::ObservationReading how = kLayoutB;
  // Raising coef_count to 15 makes the weights line be read instead of skipped. Numbers stop at
  // the comment, and the missing entries are filled with 0.
  how.coef_count = 15;
  scoring::ObservationSet set;
  base::Log log;
  scoring::CALL_Read_Observations(how, set, log);
  ASSERT_EQ(set.Coef.size(), 15u);
  EXPECT_EQ(set.Coef[10], 11.0f);
  EXPECT_EQ(set.Coef[11], 0.0f);
  EXPECT_EQ(set.Behave_Threshold, 0.5f);
}

TEST(Parameters, CountsTakeTheFollowingWhiteSpace) {
  TempFolder dir;
  const scoring::InfReading& how = scoring::kScoreOneKept.inf;
  // The first parameter's bounds share its name line, while the second's sit on two lines of their
  // own and are still read. Par_Names keeps the names from the settings file, and Parameter_Names
  // comes from Par_Name.out.
  write_input(dir, how.settings_path, "2  : pars\n3  : sims\nr__CN2.mgt  -20  20\nv__GW_DELAY.gw\n 10 \n 300\n");
  dir.write("Par_Name.out", "CN2\nGW_DELAY\n");
  scoring::ParameterTable table;
  base::Log log;
  scoring::CALL_Read_Inf(how, table, log);
  EXPECT_EQ(table.No_Pars, 2);
  EXPECT_EQ(table.No_Simulations, 3);
  EXPECT_EQ(table.Par_Names[1], "v__GW_DELAY.gw");
  EXPECT_EQ(table.Parameter_Names[1], "GW_DELAY");
  EXPECT_EQ(table.Min_Max[1][1], 300.0f);

  // A count alone on its line loses the next line: the simulation count then comes from
  // a parameter name and stays 0.
  write_input(dir, how.settings_path, "1\n3  : sims\nr__CN2.mgt  -20  20\nr__CN2.mgt  -20  20\n");
  scoring::ParameterTable lost;
  scoring::CALL_Read_Inf(how, lost, log);
  EXPECT_EQ(lost.No_Pars, 1);
  EXPECT_EQ(lost.No_Simulations, 0);
}

}  // namespace
