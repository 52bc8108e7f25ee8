// Fixed-width numeric fields as Fortran edit descriptors print them (iW, fW.D, eW.D), written
// into a caller's buffer without printf so that large tables format quickly.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace swat {

/// Writes `value` as Fortran iW into out[0..w): right-justified, asterisks when it does not fit.
void put_i(char* out, long value, int w);

/// Writes `value` as Fortran fW.D into out[0..w): D decimals, correctly rounded; the leading
/// zero of a value below 1 is dropped when only that makes it fit; asterisks when nothing fits.
void put_f(char* out, double value, int w, int d);

/// Writes `value` as Fortran eW.D into out[0..w): mantissa 0.d1..dD in [0.1, 1), exponent
/// "E+nn" (three-digit exponents as "+nnn"); the leading "0" only when it fits
/// (e12.4 "  0.1234E+02", e10.5 ".15000E+02"); asterisks when nothing fits.
void put_e(char* out, double value, int w, int d);

/// One output line (or many) built field by field, then written to a file in large pieces.
class FieldBuffer {
 public:
  explicit FieldBuffer(size_t flush_at = 1 << 20) : flush_at_(flush_at) { reserve(flush_at + 4096); }
  void text(const char* s) { append(s, std::strlen(s)); }
  void text(const std::string& s) { append(s.data(), s.size()); }
  void ch(char c) { *grow(1) = c; }
  void i(long value, int w) { put_i(grow(w), value, w); }
  void f(double value, int w, int d) { put_f(grow(w), value, w, d); }
  void e(double value, int w, int d) { put_e(grow(w), value, w, d); }
  void end_line() { ch('\n'); }
  std::string str() const { return std::string(data_.data(), size_); }
  void clear() { size_ = 0; }
  /// Writes what is held to `file` when it has grown past the flush size (always when `force`).
  /// False when the write failed.
  bool flush_to(std::FILE* file, bool force = false);

 private:
  void reserve(size_t n) { if (data_.size() < n) data_.resize(n); }
  char* grow(int w) {
    size_t at = size_;
    size_ += static_cast<size_t>(w);
    if (size_ > data_.size()) data_.resize(2 * size_);
    return data_.data() + at;
  }
  void append(const char* s, size_t n) { std::memcpy(grow(static_cast<int>(n)), s, n); }
  std::vector<char> data_;
  size_t size_ = 0;
  size_t flush_at_;
};

}  // namespace swat
