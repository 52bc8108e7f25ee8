#include "extraction/management_table.h"

#include "base/number_parse.h"
#include "base/program.h"

namespace extraction {
namespace {

// Words are counted from 1, so the yield of a HARV/KILL record is words[15] and that of a HARVEST
// record is words[16].
constexpr int kMostWords = 17;  // the yield of "HARVEST ONLY" is word 17

// Splits the first `most` words of a line; returns how many it holds (at most `most`).
int split(std::string_view line, std::string_view* words, int most) {
  int n = 0;
  size_t i = 0;
  while (n < most) {
    while (i < line.size() && base::is_space(static_cast<unsigned char>(line[i]))) ++i;
    if (i == line.size()) break;
    size_t start = i;
    while (i < line.size() && !base::is_space(static_cast<unsigned char>(line[i]))) ++i;
    words[n++] = line.substr(start, i - start);
  }
  return n;
}

// The whole word must be a number: "12a" is rejected because the parse stops before the word's
// end.
bool whole_int(std::string_view word, int& value) { return base::parse_int(word, value) == word.size(); }

}  // namespace

bool ManagementTable::open(const std::string& path) {
  path_ = path;
  // Opens with a 262144-byte (1 << 18) reader buffer and skips the table's header lines.
  if (!in_.open(path, 1 << 18)) return false;
  in_.skip_lines(kHeaderLines);
  return true;
}

bool ManagementTable::holds_a_record() {
  std::string_view words[8];
  for (;;) {
    if (held_) {
      in_.advance(held_length_);
      in_.skip_line();
      held_ = false;
    }
    const std::string_view line = in_.peek_line();
    if (line.empty() && in_.at_end()) return false;
    // A line of at least 8 words counts as a record; it is left held, not consumed, so next sees
    // it again.
    if (split(line, words, 8) == 8) return true;  // left unconsumed for next()
    held_ = true;
    held_length_ = line.size();
  }
}

bool ManagementTable::next(Harvests harvests, const std::function<bool(std::string_view)>& named,
                           HarvestRecord& record) {
  std::string_view words[kMostWords];
  for (;;) {
    if (held_) {  // the record returned last, kept until now for its crop name
      in_.advance(held_length_);
      in_.skip_line();
      held_ = false;
    }
    std::string_view line = in_.peek_line();
    if (line.empty() && in_.at_end()) return false;
    const long number = in_.line_number();
    const int n = split(line, words, kMostWords);
    held_ = true;
    held_length_ = line.size();
    // A line of fewer than 8 words is not a record and is skipped; it stays held, so the next pass
    // consumes it.
    if (n < 8) continue;
    const std::string_view operation = words[7];
    int yield_word;
    if (operation == "HARV/KILL") yield_word = 16;
    else if (operation == "HARVEST" && harvests == Harvests::both) yield_word = 17;
    else continue;
    if (!named(words[6])) continue;
    int month = 0, day = 0;
    // Once the operation and crop qualify, a short or unreadable line stops the program instead of
    // being skipped: for example, a HARVEST line of only 16 words fails.
    if (n < yield_word || !whole_int(words[0], record.subbasin) || !whole_int(words[1], record.hru) ||
        !whole_int(words[2], record.year) || !whole_int(words[3], month) || !whole_int(words[4], day) ||
        !base::parse_float_token(words[5], record.area) || !base::parse_float_token(words[yield_word - 1], record.yield))
      base::fail("ERROR!! no value in model table %s at line %ld\n", path_.c_str(), number);
    // The crop is a view into the held line, so it stays valid only until the next call.
    record.crop = words[6];
    return true;
  }
}

}  // namespace extraction
