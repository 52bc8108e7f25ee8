// Fixed-width numeric fields as Fortran edit descriptors print them (iW, fW.D, eW.D), written
// into a caller's buffer without printf so that large tables format quickly.
#pragma once
#include <cstdio>
#include <string>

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
  explicit FieldBuffer(size_t flush_at = 1 << 20) : flush_at_(flush_at) { text_.reserve(flush_at + 4096); }
  void text(const char* s) { text_.append(s); }
  void text(const std::string& s) { text_.append(s); }
  void ch(char c) { text_.push_back(c); }
  void i(long value, int w) { put_i(grow(w), value, w); }
  void f(double value, int w, int d) { put_f(grow(w), value, w, d); }
  void e(double value, int w, int d) { put_e(grow(w), value, w, d); }
  void end_line() { text_.push_back('\n'); }
  const std::string& str() const { return text_; }
  void clear() { text_.clear(); }
  /// Writes what is held to `file` when it has grown past the flush size (always when `force`).
  /// False when the write failed.
  bool flush_to(std::FILE* file, bool force = false);

 private:
  char* grow(int w) {
    size_t at = text_.size();
    text_.resize(at + static_cast<size_t>(w));
    return text_.data() + at;
  }
  std::string text_;
  size_t flush_at_;
};

}  // namespace swat
