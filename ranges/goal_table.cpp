/*
 * Reads goal tables through one TextReader owned by the reader. The calls go in order: read_head,
 * then read_column_names or skip_column_names, then read_row or read_row_line repeatedly, each
 * starting where the last one stopped. read_head peeks at a line and splits it with words_of
 * before consuming it. read_row takes tokens across line breaks, while read_row_line wants one row
 * per line and ends the program on a malformed one.
 */
#include "goal_table.h"

#include <string_view>

#include "base/program.h"

namespace ranges {
namespace {

// The words of one line, at most `limit` of them.
std::vector<std::string> words_of(std::string_view line, size_t limit) {
  std::vector<std::string> words;
  size_t i = 0;
  // Splitting stops at `limit` words, so a long line is scanned no further than needed: "a  b c"
  // with limit 2 gives {"a", "b"}.
  while (words.size() < limit) {
    while (i < line.size() && base::is_space(static_cast<unsigned char>(line[i]))) ++i;
    if (i == line.size()) break;
    size_t start = i;
    while (i < line.size() && !base::is_space(static_cast<unsigned char>(line[i]))) ++i;
    words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace

void GoalTableReader::read_head(GoalTableHead& head) {
  in_.read_word(head.pars_word);
  in_.read_int(head.No_Pars);
  in_.skip_line();
  in_.read_word(head.sims_word);
  in_.read_int(head.No_Sims);
  in_.skip_line();
  std::vector<std::string> first = words_of(in_.peek_line(), 2);
  // words_of never yields an empty word, so back() is defined here.
  if (!first.empty() && first[0].back() == '=') {
    head.objective_word = first[0];
    if (first.size() > 1) head.objective_label = first[1];
    in_.skip_line();
  }
}

void GoalTableReader::read_column_names(int count, std::vector<std::string>& names, std::string* goal_column) {
  const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
  // Asks for n + 2 words: the leading word, n names and the goal column. With count 2, "run a b
  // goal" gives the names a and b and the goal column "goal".
  std::vector<std::string> words = words_of(in_.peek_line(), n + 2);
  names.assign(n, std::string());
  for (size_t i = 0; i < n && i + 1 < words.size(); ++i) names[i] = std::move(words[i + 1]);
  if (goal_column) *goal_column = n + 1 < words.size() ? std::move(words[n + 1]) : std::string();
  in_.skip_line();
}

bool GoalTableReader::read_row(int& number, float* values, int count, float& goal) {
  if (!in_.read_int(number)) return false;
  for (int i = 0; i < count; ++i)
    if (!in_.read_float(values[i])) return false;
  return in_.read_float(goal);
}

bool GoalTableReader::read_row_line(const char* file, int& number, float* values, int count, float& goal) {
  std::string_view line;
  for (;;) {
    if (in_.at_end()) return false;
    line = in_.peek_line();
    if (line.find_first_not_of(" \t\r\v\f") != std::string_view::npos) break;
    in_.skip_line();
  }
  const long line_number = in_.line_number();
  // The run number, count values and the goal: count 3 needs 5 tokens. words_of takes one more so
  // that an overlong line shows up as words.size() > due.
  const size_t due = static_cast<size_t>(count > 0 ? count : 0) + 2;
  const std::vector<std::string> words = words_of(line, due + 1);
  in_.advance(line.size());
  const bool broken_off = !in_.skip_line();  // no line break after it: the file ends there
  if (words.size() != due) {
    if (words.size() < due && broken_off) return false;
    base::fail("%s line %li: %i values are due (the run number, %i parameter values and the goal); the line holds %s%i\n",
               file, line_number, static_cast<int>(due), count, words.size() > due ? "more than " : "",
               static_cast<int>(words.size() > due ? due : words.size()));
  }
  const auto not_a_number = [&](const std::string& word) {
    std::string shown(word.substr(0, 40));
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    base::fail("%s line %li: '%s%s' is not a number\n", file, line_number, shown.c_str(), word.size() > 40 ? "..." : "");
  };
  int n = 0;
  // parse_int must consume the whole word, so a partial match such as "12x" is reported as not a
  // number.
  if (base::parse_int(words[0], n) != words[0].size()) not_a_number(words[0]);
  for (int i = 0; i < count; ++i)
    if (!base::parse_float_token(words[static_cast<size_t>(i) + 1], values[i])) not_a_number(words[static_cast<size_t>(i) + 1]);
  if (!base::parse_float_token(words[due - 1], goal)) not_a_number(words[due - 1]);
  number = n;
  return true;
}

}  // namespace ranges
