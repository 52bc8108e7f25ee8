// Exact fast forms of the printf conversions on the hot output paths.
#pragma once
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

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

/// Room a put_f or put_e of a float needs: sign, 39 integer digits, point, six decimals.
inline constexpr int kFloatRoom = 48;

/// Writes the float `value` as "%f" writes it (promoted to double: six decimals, halfway cases
/// to even, "nan", "-nan", "inf" as the C library writes them); returns the end. Room for
/// kFloatRoom characters is needed. Computed from the float's exact binary value, no printf.
char* put_f(char* out, float value);
/// A double is not a float: its "%f" can be 300 digits long; print it with printf.
char* put_f(char* out, double value) = delete;

/// Writes the float `value` as "%e" writes it (six decimals, exponent of two digits, halfway
/// cases to even); returns the end. Room for 16 characters is needed.
char* put_e(char* out, float value);

/// Writes `value` as "%e" writes it (six decimals, exponent of at least two digits), by the
/// to_chars form that the language defines as printf's; returns the end. Room for 24 characters
/// is needed (a double's largest exponent included).
inline char* put_e(char* out, double value) {
  if (!std::isfinite(value)) return out + std::snprintf(out, 24, "%e", value);
  return std::to_chars(out, out + 24, value, std::chars_format::scientific, 6).ptr;
}

/// Appends to `out` the bytes std::vsnprintf(format, args) writes (C locale). The conversions
/// d i u c s %% and f F e E of finite doubles are made here (the last by std::to_chars, which the
/// language defines as printf's in the C locale); any other conversion (g a o x p, long double,
/// inf, nan, wide characters) is made by snprintf, one conversion at a time, and a format this
/// parser does not follow (%n, positional arguments) is handed whole to vsnprintf.
void append_vformat(std::string& out, const char* format, std::va_list args);

/// Writes to `file` what std::vfprintf(file, format, args) writes, made by append_vformat.
void write_vformat(std::FILE* file, const char* format, std::va_list args);

}  // namespace base
