// Reader of series files in the numbered form: one block per run, a run-number line and
// then one row "step value" per observed step.
#pragma once
#include <string>
#include <string_view>

#include "base/text_reader.h"

namespace scoring {

/// Streams the blocks of one series file, one block at a time. Blank lines are skipped; a
/// run-number line must hold exactly one integer and a row exactly an integer and a number.
class SeriesBlockReader {
 public:
  /// Opens a regular file through the path resolver; false when it cannot be opened.
  bool open(const std::string& path);
  bool is_open() const { return reader_.is_open(); }
  void close() { reader_.close(); }

  /// Reads the next run-number line; false at the end of the file or when the line holds
  /// anything but one integer.
  bool read_number(int& number);
  /// Reads `count` rows into steps[0..count) and values[0..count); false when the block is
  /// cut short (end of the file, or a line that is not a row where a row is due).
  bool read_rows(int count, int* steps, float* values);
  /// The next block, which must carry the number `expected` and `count` rows.
  bool read_block(int expected, int count, int* steps, float* values);

 private:
  bool next_line(std::string_view& line);
  base::TextReader reader_;
};

/// Converts a whole token as strtof does; false when the token is not one number.
bool parse_number(std::string_view token, float& value);
/// Parses a row "step value" (surrounding blanks allowed); false when the line is not one.
bool parse_row(std::string_view line, int& step, float& value);

}  // namespace scoring
