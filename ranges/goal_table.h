// Reader of the goal tables the Orvan scorers write (single and multiple objectives, all runs
// or behavioural runs): header lines, column names and rows. Shared by the programs that read
// an iteration's goal table back: the range refits and the replays.
#pragma once
#include <string>
#include <vector>

#include "base/text_reader.h"

namespace ranges {

/// The labelled header lines of a goal table.
struct GoalTableHead {
  std::string pars_word;       ///< "no_pars="
  int No_Pars = 0;
  std::string sims_word;       ///< "no_Sims="
  int No_Sims = 0;
  std::string objective_word;  ///< "type_of_goal_fn=" or "Type_of_Obj_fn="; empty without the line
  std::string objective_label; ///< the objective's name, or "multiple"; empty without the line
};

/// Reads one goal table from start to end. The header is read by recognising its lines: the
/// parameter count, the run count, then the objective line when its first word ends with '='
/// (the scorers leave that line out for an objective number outside 1 to 11), then the
/// column-name line. A count that cannot be read stays 0.
class GoalTableReader {
 public:
  /// Opens the table through the case-insensitive resolver; false when it cannot be opened.
  bool open(const std::string& path) { return in_.open(path); }

  /// Reads the header lines up to the column-name line, which is left unread.
  void read_head(GoalTableHead& head);
  /// Reads the column-name line: its first word, `count` names and one more word; names the
  /// line does not hold are empty. The rest of the line is skipped. `goal_column`, when given,
  /// receives the word after the names (the goal column's name; empty when the line lacks it).
  void read_column_names(int count, std::vector<std::string>& names, std::string* goal_column = nullptr);
  /// Skips the column-name line whole.
  void skip_column_names() { in_.skip_line(); }

  /// Reads the next row: its number, `count` parameter values into `values` (sized by the
  /// caller) and the goal. False when the row cannot be read whole (the table ended early or
  /// a value is not a number); the targets may then hold part of the row.
  bool read_row(int& number, float* values, int count, float& goal);
  /// Reads the next row as one line (blank lines passed over): its number, `count` values and
  /// the goal, exactly so many tokens. False at the end of the table, and for a last line that
  /// ends the file short of its values without a line break (a row cut by a stopped scorer).
  /// A line with more or fewer values, or a token that is not a number, ends the program with
  /// "<file> line <n>: ..." naming `file`.
  bool read_row_line(const char* file, int& number, float* values, int count, float& goal);

 private:
  base::TextReader in_;
};

}  // namespace ranges
