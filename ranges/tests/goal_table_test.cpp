// The goal-table reader on the header forms the scorers write.
#include <gtest/gtest.h>

#include "base/tests/test_files.h"
#include "ranges/goal_table.h"

namespace ranges {
namespace {

// One header form with what the reader should return for it; an empty word and label stand for a
// table with no objective line, and an empty name stands for a column the line lacks.
struct HeadCase {
  const char* what;
  const char* table;
  const char* objective_word;
  const char* objective_label;
  std::vector<std::string> names;
};

TEST(GoalTable, HeaderLinesRecognised) {
  const HeadCase cases[] = {
      {"single objective", "no_pars=  2\nno_Sims=  2\ntype_of_goal_fn= Nash_Sutcliff\nSim_No.     a_1   b_2 goal_value\n",
       "type_of_goal_fn=", "Nash_Sutcliff", {"a_1", "b_2"}},
      {"multiple objectives", "no_pars=  2\nno_Sims=  2\nType_of_Obj_fn=  multiple\nSim_No.    A  B multi_goal_value\n",
       "Type_of_Obj_fn=", "multiple", {"A", "B"}},
      {"no objective line (a number outside 1 to 11)", "no_pars=  2\nno_Sims=  2\nSim_No.     a_1   b_2 goal_value\n", "",
       "", {"a_1", "b_2"}},
      {"column line short of a name", "no_pars=  2\nno_Sims=  2\ntype_of_goal_fn= R2\nSim_No.     a_1\n",
       "type_of_goal_fn=", "R2", {"a_1", ""}},
      {"CR LF line ends", "no_pars=  2\r\nno_Sims=  2\r\ntype_of_goal_fn= KGE\r\nSim_Nr   a_1  b_2 goal_value\r\n",
       "type_of_goal_fn=", "KGE", {"a_1", "b_2"}},
  };
  for (const HeadCase& c : cases) {
    TempFolder folder;
    // The same two rows follow every header, so the row checks below also show that the reader
    // left the header at the right line.
    folder.write("goal.txt", std::string(c.table) + "1     0.5000   2.0000  0.250000\n2     0.7500   1.0000  -0.5\n");
    GoalTableReader reader;
    ASSERT_TRUE(reader.open("goal.txt"));
    GoalTableHead head;
    reader.read_head(head);
    EXPECT_EQ(head.No_Pars, 2) << c.what;
    EXPECT_EQ(head.No_Sims, 2) << c.what;
    EXPECT_EQ(head.objective_word, c.objective_word) << c.what;
    EXPECT_EQ(head.objective_label, c.objective_label) << c.what;
    std::vector<std::string> names;
    // Names are read for the two parameters the header gives; a column line short of a name yields
    // an empty string for the missing one.
    reader.read_column_names(2, names);
    EXPECT_EQ(names, c.names) << c.what;
    // The first row is the row after the column line, whichever header lines there were.
    int number = 0;
    float values[2] = {};
    float goal = 0;
    ASSERT_TRUE(reader.read_row(number, values, 2, goal)) << c.what;
    EXPECT_EQ(number, 1);
    EXPECT_EQ(values[0], 0.5f);
    EXPECT_EQ(values[1], 2.0f);
    EXPECT_EQ(goal, 0.25f);
    ASSERT_TRUE(reader.read_row(number, values, 2, goal)) << c.what;
    EXPECT_EQ(number, 2);
    EXPECT_EQ(goal, -0.5f);
    // After the last row, read_row returns false, which is how a caller finds the end of the
    // table.
    EXPECT_FALSE(reader.read_row(number, values, 2, goal)) << c.what;
  }
}

// Row 2 holds its number and two values but no goal, so it does not count as a row.
TEST(GoalTable, RowCutShortIsNotARow) {
  TempFolder folder;
  // The all-runs scorers write a row as they score; a stop leaves it unfinished.
  folder.write("goal.txt", "no_pars=  2\nno_Sims=  3\ntype_of_goal_fn= R2\nSim_No.   a  b goal_value\n"
                           "1     0.5000   2.0000  0.250000\n2     0.7500   1.0000 ");
  GoalTableReader reader;
  ASSERT_TRUE(reader.open("goal.txt"));
  GoalTableHead head;
  reader.read_head(head);
  // When only the rows are wanted, the column line is skipped instead of read.
  reader.skip_column_names();
  int number = 0;
  float values[2] = {};
  float goal = 0;
  EXPECT_TRUE(reader.read_row(number, values, 2, goal));
  EXPECT_FALSE(reader.read_row(number, values, 2, goal));
}

}  // namespace
}  // namespace ranges
