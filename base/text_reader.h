// Buffered reader of text inputs with the scanf-like conversions the programs use.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "number_parse.h"

namespace base {

/// Reads a text file through a buffer (64 KiB, grown for longer lines), value by value. A UTF-8
/// byte-order mark at the start of the file is skipped. Every conversion that skips
/// leading white space (integer, number, word) skips line breaks too, as scanf does; a
/// carriage return is white space. A conversion that fails returns false, leaves its target
/// unchanged and consumes only the white space before the failing character.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::string& path, size_t buffer_size = kDefaultBuffer) { open(path, buffer_size); }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader() { close(); }

  /// Opens `path` through the case-insensitive resolver; false when it cannot be opened.
  /// A large table read once from start to end reads faster with a larger `buffer_size`.
  bool open(const std::string& path, size_t buffer_size = kDefaultBuffer);
  static constexpr size_t kDefaultBuffer = 1 << 16;  // small: a scorer keeps hundreds open
  bool is_open() const { return fd_ >= 0; }
  void close();
  /// Back to the first character.
  void rewind();
  /// The path as resolved on disk.
  const std::string& path() const { return path_; }
  /// Number of the line the next character belongs to (from 1).
  long line_number() const { return line_; }

  /// "%i": optional sign and decimal digits; leading zeros are decimal. An integer beyond the
  /// range of int is never wrapped: the program ends with a message naming the file and line.
  bool read_int(int& value);
  /// "%f": the longest number strtof accepts, stored in single precision.
  bool read_float(float& value);
  /// A number that must be there, as one whole token ("0.6O" and "0,05" are not numbers).
  /// Otherwise the program ends with "<file> line <n>: '<token>' is not a number" or
  /// "<file> line <n>: the file ends where a number is due".
  void need_float(float& value);
  /// "%s" or "%<width>s": a word of non-white characters (at most `width` when width > 0).
  bool read_word(std::string& word, size_t width = 0);
  /// "%<n>c": exactly n raw characters, white space included; false at the end of the file.
  bool read_chars(size_t n, std::string* out = nullptr);

  /// A count alone ("%i"), then the rest of its line skipped.
  bool read_count(int& value);
  /// A count with all white space after it, line breaks included ("%i "), then the rest of
  /// the line skipped: a count alone on its line loses the next line.
  bool read_count_ws(int& value);

  /// Skips white space, line breaks included.
  void skip_space();
  /// Skips to just after the next line break, whatever the line's length.
  /// False when the end of the file came first.
  bool skip_line();
  /// Skips n lines; false when the file ended before.
  bool skip_lines(long n);
  /// Skips n white-space separated tokens; false when the file ended before.
  bool skip_tokens(long n);
  /// True when no character is left.
  bool at_end();

  /// The rest of the current line, line break excluded, without consuming it. The view is
  /// valid until the next call on the reader.
  std::string_view peek_line();
  /// Consumes n characters of the current line (n at most the length peek_line gave).
  void advance(size_t n) { pos_ += n; }

 private:
  bool fill();                 // reads more; false at the end of the file
  void skip_byte_order_mark();  // at the start of the file
  bool ensure(size_t n);       // at least n characters buffered unless the file ends
  int peek() { return (pos_ < end_ || fill()) ? static_cast<unsigned char>(buf_[pos_]) : -1; }
  // The token starting at pos_ (no leading space) lies within [pos_, token_end) in the buffer.
  size_t token_in_buffer();
  /// Converts the next token with `parse` (one of number_parse.h), taking what it took.
  template <typename T>
  bool read_number(T& value, size_t (*parse)(std::string_view, T&));

  int fd_ = -1;
  std::string path_;
  std::vector<char> buf_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool eof_ = false;
  long line_ = 1;
};

/// A token as a message shows it: cut to 40 characters ("..." after), control bytes as '?'.
std::string shown_token(std::string_view token);

}  // namespace base
