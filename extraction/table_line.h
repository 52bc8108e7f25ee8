// The value of one unit's line of a model output table: a fixed prefix, some tokens, a number.
#pragma once
#include <cstddef>
#include <string_view>

namespace extraction {

/// What comes before the tokens of a unit's line.
enum class PrefixKind {
  none,              ///< the tokens start at the first character
  characters,        ///< a fixed number of raw characters
  word_three_ints,   ///< a word and three integers, each after optional white space
};

struct LinePrefix {
  PrefixKind kind = PrefixKind::none;
  int width = 0;  ///< characters of a `characters` prefix
};

inline constexpr size_t kNoPosition = static_cast<size_t>(-1);

/// Position just after the prefix, or kNoPosition when the line does not hold it. An integer
/// ends where its digits end, as the "%i" conversion does.
size_t skip_prefix(std::string_view line, LinePrefix prefix);

/// Start of the token that follows `n` white-space separated tokens from `pos` (a token may
/// start at `pos` itself), or kNoPosition when the line holds fewer.
size_t token_after(std::string_view line, size_t pos, long n);

/// Reads the value of a unit's line: the prefix, `skip` tokens, then a number exactly as strtof
/// reads it. False, value unchanged, when the line does not hold one.
bool parse_line_value(std::string_view line, LinePrefix prefix, long skip, float& value);

}  // namespace extraction
