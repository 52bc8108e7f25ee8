// The value of one unit's line of a model output table: a fixed prefix, some tokens, a number.
#pragma once
#include <cstddef>
#include <string_view>

namespace extraction {

/// One item of a line's prefix, read and dropped as the formatted conversions read them.
struct PrefixItem {
  enum Kind : char { characters, word, integer, number } kind = characters;
  int width = 0;  ///< characters: how many; word: at most how many (0: any length)
};

/// What comes before the tokens of a unit's line, written as items separated by blanks:
/// "c<n>" n raw characters, "word" or "word<n>" a word (of at most n characters), "int" an
/// integer, "num" a number. "" is no prefix; "word int int int" a word and three integers.
struct LinePrefix {
  static constexpr int kMaxItems = 8;
  PrefixItem items[kMaxItems] = {};
  int count = 0;

  constexpr LinePrefix() = default;
  constexpr explicit LinePrefix(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && count < kMaxItems) {
      while (i < text.size() && text[i] == ' ') ++i;
      if (i == text.size()) break;
      size_t end = i;
      while (end < text.size() && text[end] != ' ') ++end;
      std::string_view item = text.substr(i, end - i);
      i = end;
      PrefixItem p;
      std::string_view digits;
      if (item.substr(0, 4) == "word") {
        p.kind = PrefixItem::word;
        digits = item.substr(4);
      } else if (item == "int") {
        p.kind = PrefixItem::integer;
      } else if (item == "num") {
        p.kind = PrefixItem::number;
      } else {
        p.kind = PrefixItem::characters;
        digits = item.substr(1);
      }
      for (char c : digits) p.width = p.width * 10 + (c - '0');
      items[count++] = p;
    }
  }
};

inline constexpr size_t kNoPosition = static_cast<size_t>(-1);

/// Position just after the prefix, or kNoPosition when the line does not hold it. A word,
/// integer or number is taken after white space and ends where its conversion ends ("%i"
/// stops at the last digit, so "3.0" leaves ".0" for what follows).
size_t skip_prefix(std::string_view line, const LinePrefix& prefix);

/// Start of the token that follows `n` white-space separated tokens from `pos` (a token may
/// start at `pos` itself), or kNoPosition when the line holds fewer.
size_t token_after(std::string_view line, size_t pos, long n);

/// Reads the value of a unit's line: the prefix, `skip` tokens, then a number exactly as strtof
/// reads it. False, value unchanged, when the line does not hold one.
bool parse_line_value(std::string_view line, const LinePrefix& prefix, long skip, float& value);

}  // namespace extraction
