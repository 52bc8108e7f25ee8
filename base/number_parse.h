// Conversions of numbers in text, exactly as the C library's strtof and this system's "%i".
#pragma once
#include <cstddef>
#include <string_view>

namespace base {

inline bool is_space(int c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

/// Parses a number as strtof does from `text` (no leading white space); returns the number of
/// characters taken, 0 when none form a number. The forms the programs write ("%e", plain
/// decimals) take exact fast paths.
size_t parse_float(std::string_view text, float& value);
/// True when the whole token is one number, converted as strtof converts it.
bool parse_float_token(std::string_view token, float& value);
/// Parses an integer ("%i" as this system reads it); returns characters taken, 0 when there is
/// none or it lies beyond the range of int (refused, never wrapped).
size_t parse_int(std::string_view text, int& value);
/// Length of the integer text (sign and digits) at the start of `text`, 0 when there is none.
size_t int_length(std::string_view text);

}  // namespace base
