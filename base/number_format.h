// Exact fast forms of the printf conversions on the hot output paths.
#pragma once
#include <charconv>
#include <cmath>
#include <cstdio>

namespace base {

/// Writes `value` as "%i" writes it; returns the end. Room for 12 characters is needed.
inline char* put_int(char* out, long value) { return std::to_chars(out, out + 24, value).ptr; }

/// Writes `value` as "%<width>i" writes it (right-justified in `width` characters); returns the end.
inline char* put_int(char* out, long value, int width) {
  char digits[24];
  char* end = put_int(digits, value);
  int length = static_cast<int>(end - digits);
  for (int i = length; i < width; ++i) *out++ = ' ';
  for (char* d = digits; d < end; ++d) *out++ = *d;
  return out;
}

/// Writes `value` as "%e" writes it (six decimals, exponent of at least two digits), by the
/// to_chars form that the language defines as printf's; returns the end. Room for 24 characters
/// is needed (a double's largest exponent included).
inline char* put_e(char* out, double value) {
  if (!std::isfinite(value)) return out + std::snprintf(out, 24, "%e", value);
  return std::to_chars(out, out + 24, value, std::chars_format::scientific, 6).ptr;
}

}  // namespace base
