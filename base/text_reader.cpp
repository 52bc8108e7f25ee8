/*
 * Implements TextReader on a raw file descriptor and a growable byte buffer, where pos_ and end_
 * bound the unread bytes. fill() moves those bytes to the front and appends more, and ensure,
 * skip_space and token_in_buffer call it until what they scan lies wholly in the buffer. Each
 * conversion skips white space, finds the token's end, then parses a view into the buffer, so a
 * token is always contiguous. line_ counts every line break consumed, and open and rewind reset it
 * to 1 before skipping a byte-order mark.
 */
#include "text_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "paths.h"
#include "program.h"

namespace base {
bool TextReader::open(const std::string& path, size_t buffer_size) {
  // Closing first lets one reader be reopened on another file without leaking the old descriptor.
  close();
  path_ = resolve_path(path);
  fd_ = ::open(path_.c_str(), O_RDONLY);
  if (fd_ < 0) return false;
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  // The buffer only grows: reopening with a smaller size keeps the larger buffer already held.
  if (buf_.size() < buffer_size) buf_.resize(buffer_size);
  pos_ = end_ = 0;
  eof_ = false;
  line_ = 1;
  skip_byte_order_mark();
  return true;
}

void TextReader::skip_byte_order_mark() {
  // A UTF-8 byte-order mark, as some editors write at the start of a file, is not text.
  if (ensure(3) && std::memcmp(buf_.data() + pos_, "\xEF\xBB\xBF", 3) == 0) pos_ += 3;
}

void TextReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = end_ = 0;
  // With eof_ set, fill returns false, so every read on a closed reader fails without touching a
  // descriptor.
  eof_ = true;
}

void TextReader::rewind() {
  // A closed reader stays as it is.
  if (fd_ < 0) return;
  ::lseek(fd_, 0, SEEK_SET);
  pos_ = end_ = 0;
  eof_ = false;
  line_ = 1;
  skip_byte_order_mark();
}

bool TextReader::fill() {
  if (fd_ < 0 || eof_) return false;
  if (pos_ == end_) {
    pos_ = end_ = 0;
  } else if (pos_ > 0) {
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  // After the move, a buffer still full holds one unfinished token or line, so it doubles (64 KiB
  // to 128 KiB) rather than failing to read.
  if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);
  for (;;) {
    ssize_t got = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
    if (got > 0) {
      end_ += static_cast<size_t>(got);
      return true;
    }
    // A read interrupted by a signal is retried; zero bytes or any other error ends the file for
    // this reader.
    if (got < 0 && errno == EINTR) continue;
    eof_ = true;
    return false;
  }
}

bool TextReader::ensure(size_t n) {
  while (end_ - pos_ < n)
    if (!fill()) return false;
  return true;
}

void TextReader::skip_space() {
  for (;;) {
    while (pos_ < end_) {
      char c = buf_[pos_];
      if (!is_space(static_cast<unsigned char>(c))) return;
      // Consumed line breaks are counted here so that line_number stays right for error messages.
      if (c == '\n') ++line_;
      ++pos_;
    }
    if (!fill()) return;
  }
}

// Returns an index, not a pointer, because fill may move the bytes or reallocate; offset is
// relative to pos_, which fill resets to 0, so the scan resumes where it stopped.
size_t TextReader::token_in_buffer() {
  size_t offset = 0;
  for (;;) {
    while (pos_ + offset < end_ && !is_space(static_cast<unsigned char>(buf_[pos_ + offset]))) ++offset;
    // Stops at the first white-space byte or at the file's end; when no token is left it returns
    // pos_ itself.
    if (pos_ + offset < end_ || !fill()) return pos_ + offset;
  }
}

template <typename T>
bool TextReader::read_number(T& value, size_t (*parse)(std::string_view, T&)) {
  skip_space();
  size_t token_end = token_in_buffer();
  // parse returns how many characters it took; zero leaves pos_ where it was and reports failure.
  size_t taken = parse(std::string_view(buf_.data() + pos_, token_end - pos_), value);
  pos_ += taken;
  return taken > 0;
}

bool TextReader::read_int(int& value) {
  skip_space();
  const size_t token_end = token_in_buffer();
  const std::string_view token(buf_.data() + pos_, token_end - pos_);
  const size_t taken = int_length(token);
  if (taken == 0) return false;
  int parsed = 0;
  // int_length measures the syntax alone; a parse that takes a different length is treated as out
  // of range and ends the program, showing at most 40 characters of the token.
  if (parse_int(token, parsed) != taken)
    fail("ERROR!! number %.*s in %s (line %ld) is too large: integers lie within -2147483648 to 2147483647\n",
         static_cast<int>(std::min<size_t>(taken, 40)), token.data(), path_.c_str(), line_);
  pos_ += taken;
  value = parsed;
  return true;
}

bool TextReader::read_float(float& value) { return read_number(value, parse_float); }

void TextReader::need_float(float& value) {
  skip_space();
  const size_t token_end = token_in_buffer();
  const std::string_view token(buf_.data() + pos_, token_end - pos_);
  if (token.empty()) fail("%s line %ld: the file ends where a number is due\n", path_.c_str(), line_);
  float parsed = 0.0f;
  // The whole token must parse: "0.6O" yields three of its four characters and ends the program.
  if (parse_float(token, parsed) != token.size())
    fail("%s line %ld: '%s' is not a number\n", path_.c_str(), line_, shown_token(token).c_str());
  pos_ = token_end;
  value = parsed;
}

bool TextReader::read_word(std::string& word, size_t width) {
  skip_space();
  size_t token_end = token_in_buffer();
  size_t length = token_end - pos_;
  if (length == 0) return false;
  // With width 3, "abcdef" gives "abc" and leaves "def" for the next read.
  if (width > 0 && length > width) length = width;
  word.assign(buf_.data() + pos_, length);
  pos_ += length;
  return true;
}

bool TextReader::read_chars(size_t n, std::string* out) {
  bool complete = ensure(n);
  // At the file's end the shorter remainder is still handed over and consumed, but the result is
  // false.
  size_t length = complete ? n : end_ - pos_;
  if (length == 0 && n > 0) return false;
  for (size_t i = 0; i < length; ++i)
    if (buf_[pos_ + i] == '\n') ++line_;
  if (out) out->assign(buf_.data() + pos_, length);
  pos_ += length;
  return complete;
}

bool TextReader::read_count(int& value) {
  bool ok = read_int(value);
  skip_line();
  return ok;
}

bool TextReader::read_count_ws(int& value) {
  bool ok = read_int(value);
  if (ok) skip_space();
  skip_line();
  return ok;
}

bool TextReader::skip_line() {
  // False only when nothing at all is left to read.
  if (pos_ >= end_ && !fill()) return false;
  for (;;) {
    const void* hit = std::memchr(buf_.data() + pos_, '\n', end_ - pos_);
    if (hit) {
      pos_ = static_cast<size_t>(static_cast<const char*>(hit) - buf_.data()) + 1;
      ++line_;
      return true;
    }
    // An unterminated last line is consumed without counting a line.
    pos_ = end_;
    if (!fill()) return true;  // last line without a line break
  }
}

bool TextReader::skip_lines(long n) {
  for (long i = 0; i < n; ++i)
    if (!skip_line()) return false;
  return true;
}

bool TextReader::skip_tokens(long n) {
  for (long i = 0; i < n; ++i) {
    skip_space();
    // A negative peek after the white space means no token remains.
    if (peek() < 0) return false;
    pos_ = token_in_buffer();
  }
  return true;
}

bool TextReader::at_end() { return peek() < 0; }

std::string_view TextReader::peek_line() {
  size_t scanned = 0;
  for (;;) {
    const void* hit = std::memchr(buf_.data() + pos_ + scanned, '\n', end_ - pos_ - scanned);
    if (hit) {
      size_t eol = static_cast<size_t>(static_cast<const char*>(hit) - buf_.data());
      // The view stops before the line break, so a carriage return before it stays in the view.
      return std::string_view(buf_.data() + pos_, eol - pos_);
    }
    // Remembers how much was searched, so after fill moves the bytes to offset 0 the search
    // resumes rather than rescanning.
    scanned = end_ - pos_;
    if (!fill()) return std::string_view(buf_.data() + pos_, end_ - pos_);
  }
}

std::string shown_token(std::string_view token) {
  std::string shown(token.substr(0, 40));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (token.size() > 40) shown += "...";
  return shown;
}

}  // namespace base
