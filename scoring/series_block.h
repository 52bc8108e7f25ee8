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

  /// The number of the last run-number line read (0 before the first), and of the one before.
  /// After a read_block that failed on its number, last_number() is the number found there.
  int last_number() const { return last_; }
  int previous_number() const { return previous_; }
  /// The number of run-number lines read so far.
  int numbers_read() const { return read_; }
  /// Reads the rest of the file after the blocks read so far: true when its run numbers go on
  /// rising by one to the end (or nothing follows). On false, last_number() is the number that
  /// broke the sequence and previous_number() the one before it (see numbering_message).
  bool rest_continues();
  /// True when nothing but blank lines is left to read (nothing is consumed).
  bool at_end() { std::string_view line; return !next_line(line); }

 private:
  bool next_line(std::string_view& line);
  base::TextReader reader_;
  int last_ = 0;
  int previous_ = 0;
  int read_ = 0;
};

/// The message of a series file whose block `found` follows block `previous` out of sequence:
/// a number not above its predecessor means runs of an earlier iteration are still in the file.
std::string numbering_message(const std::string& file, int found, int previous);

/// Converts a whole token as strtof does; false when the token is not one number.
bool parse_number(std::string_view token, float& value);
/// Parses a row "step value" (surrounding blanks allowed); false when the line is not one.
bool parse_row(std::string_view line, int& step, float& value);

}  // namespace scoring
