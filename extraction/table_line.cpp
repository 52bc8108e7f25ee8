#include "extraction/table_line.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "base/text_reader.h"

namespace extraction {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;
constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;

// High bit of every byte of x that is zero (exact: no borrow between bytes).
inline std::uint64_t zero_bytes(std::uint64_t x) { return ~(((x & kLow7) + kLow7) | x) & kHigh; }

// High bit of every byte of x below 0x21 (blank and control characters).
inline std::uint64_t low_bytes(std::uint64_t x) { return ~(((x & kLow7) + 0x5f * kOnes) | x) & kHigh; }

size_t skip_space(std::string_view line, size_t pos) {
  while (pos < line.size() && base::is_space(static_cast<unsigned char>(line[pos]))) ++pos;
  return pos;
}

size_t token_after_scalar(std::string_view line, size_t pos, long n, bool previous_space) {
  for (; pos < line.size(); ++pos) {
    bool space = base::is_space(static_cast<unsigned char>(line[pos]));
    if (!space && previous_space && n-- == 0) return pos;
    previous_space = space;
  }
  return kNoPosition;
}

}  // namespace

size_t skip_prefix(std::string_view line, LinePrefix prefix) {
  switch (prefix.kind) {
    case PrefixKind::none: return 0;
    case PrefixKind::characters:
      return line.size() >= static_cast<size_t>(prefix.width) ? static_cast<size_t>(prefix.width) : kNoPosition;
    case PrefixKind::word_three_ints: {
      size_t pos = skip_space(line, 0);
      if (pos == line.size()) return kNoPosition;
      while (pos < line.size() && !base::is_space(static_cast<unsigned char>(line[pos]))) ++pos;
      for (int i = 0; i < 3; ++i) {
        pos = skip_space(line, pos);
        int ignored = 0;
        size_t taken = base::parse_int(line.substr(pos), ignored);
        if (taken == 0) return kNoPosition;
        pos += taken;
      }
      return pos;
    }
  }
  return kNoPosition;
}

// Token starts are counted eight characters at a time: a start is a character that is not
// white space after one that is (the character before `pos` counts as white space).
size_t token_after(std::string_view line, size_t pos, long n) {
  if (n < 0) n = 0;
  if constexpr (std::endian::native != std::endian::little) {
    return token_after_scalar(line, pos, n, true);
  } else {
    const char* data = line.data();
    std::uint64_t previous_space = 0x80;  // flag for the byte before the word, in byte 0
    long wanted = n + 1;                  // token starts still to pass, the wanted one included
    while (pos + 8 <= line.size()) {
      std::uint64_t word;
      std::memcpy(&word, data + pos, 8);
      std::uint64_t blanks = zero_bytes(word ^ (0x20 * kOnes));
      if (low_bytes(word) != blanks) {  // tabs, carriage returns or other control characters
        bool before = previous_space != 0;
        for (size_t i = 0; i < 8; ++i) {
          bool space = base::is_space(static_cast<unsigned char>(data[pos + i]));
          if (!space && before && --wanted == 0) return pos + i;
          before = space;
        }
        previous_space = before ? 0x80 : 0;
        pos += 8;
        continue;
      }
      std::uint64_t starts = ~blanks & kHigh & ((blanks << 8) | previous_space);
      long count = std::popcount(starts);
      if (count >= wanted) {
        while (--wanted > 0) starts &= starts - 1;
        return pos + static_cast<size_t>(std::countr_zero(starts) >> 3);
      }
      wanted -= count;
      previous_space = blanks >> 56;
      pos += 8;
    }
    return token_after_scalar(line, pos, wanted - 1, previous_space != 0);
  }
}

bool parse_line_value(std::string_view line, LinePrefix prefix, long skip, float& value) {
  size_t pos = skip_prefix(line, prefix);
  if (pos == kNoPosition) return false;
  pos = token_after(line, pos, skip);
  if (pos == kNoPosition) return false;
  return base::parse_float(line.substr(pos), value) > 0;
}

}  // namespace extraction
