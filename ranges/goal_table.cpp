#include "goal_table.h"

#include <string_view>

namespace ranges {
namespace {

// The words of one line, at most `limit` of them.
std::vector<std::string> words_of(std::string_view line, size_t limit) {
  std::vector<std::string> words;
  size_t i = 0;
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
  if (!first.empty() && first[0].back() == '=') {
    head.objective_word = first[0];
    if (first.size() > 1) head.objective_label = first[1];
    in_.skip_line();
  }
}

void GoalTableReader::read_column_names(int count, std::vector<std::string>& names, std::string* goal_column) {
  const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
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

}  // namespace ranges
