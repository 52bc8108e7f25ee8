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

// Number of high bits set in a word that has no other bits (one multiply, no table or call).
inline long count_high_bits(std::uint64_t x) { return static_cast<long>(((x >> 7) * kOnes) >> 56); }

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

size_t skip_prefix(std::string_view line, const LinePrefix& prefix) {
  size_t pos = 0;
  for (int i = 0; i < prefix.count; ++i) {
    const PrefixItem& item = prefix.items[i];
    if (item.kind == PrefixItem::characters) {
      if (line.size() - pos < static_cast<size_t>(item.width)) return kNoPosition;
      pos += static_cast<size_t>(item.width);
      continue;
    }
    pos = skip_space(line, pos);
    size_t taken = 0;
    if (item.kind == PrefixItem::word) {
      while (pos + taken < line.size() && !base::is_space(static_cast<unsigned char>(line[pos + taken])) &&
             (item.width == 0 || taken < static_cast<size_t>(item.width)))
        ++taken;
    } else if (item.kind == PrefixItem::integer) {
      int ignored = 0;
      taken = base::parse_int(line.substr(pos), ignored);
    } else {
      float ignored = 0.0f;
      taken = base::parse_float(line.substr(pos), ignored);
    }
    if (taken == 0) return kNoPosition;
    pos += taken;
  }
  return pos;
}

// Token starts are counted sixteen characters at a time: a start is a character that is not
// white space after one that is (the character before `pos` counts as white space). A word
// holding tabs, carriage returns or other control characters is taken character by character.
size_t token_after(std::string_view line, size_t pos, long n) {
  if (n < 0) n = 0;
  if constexpr (std::endian::native != std::endian::little) {
    return token_after_scalar(line, pos, n, true);
  } else {
    const char* data = line.data();
    const size_t size = line.size();
    std::uint64_t previous_space = 0x80;  // flag of the character before the words, in byte 0
    long wanted = n + 1;                  // token starts still to pass, the wanted one included
    // The wanted-th start among the high bits of `starts` (8 characters from `at`).
    auto select = [](std::uint64_t starts, long nth, size_t at) {
      while (--nth > 0) starts &= starts - 1;
      return at + static_cast<size_t>(std::countr_zero(starts) >> 3);
    };
    auto by_characters = [&](size_t from, size_t count) -> size_t {
      bool before = previous_space != 0;
      for (size_t i = from; i < from + count; ++i) {
        bool space = base::is_space(static_cast<unsigned char>(data[i]));
        if (!space && before && --wanted == 0) return i;
        before = space;
      }
      previous_space = before ? 0x80 : 0;
      return kNoPosition;
    };
    while (pos + 16 <= size) {
      std::uint64_t w0, w1;
      std::memcpy(&w0, data + pos, 8);
      std::memcpy(&w1, data + pos + 8, 8);
      const std::uint64_t b0 = zero_bytes(w0 ^ (0x20 * kOnes));
      const std::uint64_t b1 = zero_bytes(w1 ^ (0x20 * kOnes));
      if ((low_bytes(w0) ^ b0) | (low_bytes(w1) ^ b1)) {
        size_t found = by_characters(pos, 16);
        if (found != kNoPosition) return found;
      } else {
        const std::uint64_t s0 = ~b0 & kHigh & ((b0 << 8) | previous_space);
        const std::uint64_t s1 = ~b1 & kHigh & ((b1 << 8) | (b0 >> 56));
        const long count = static_cast<long>((((s0 >> 7) + (s1 >> 7)) * kOnes) >> 56);
        if (count >= wanted) {
          const long first = count_high_bits(s0);
          return first >= wanted ? select(s0, wanted, pos) : select(s1, wanted - first, pos + 8);
        }
        wanted -= count;
        previous_space = b1 >> 56;
      }
      pos += 16;
    }
    size_t found = by_characters(pos, size - pos);
    return found;
  }
}

bool parse_line_value(std::string_view line, const LinePrefix& prefix, long skip, float& value) {
  size_t pos = skip_prefix(line, prefix);
  if (pos == kNoPosition) return false;
  pos = token_after(line, pos, skip);
  if (pos == kNoPosition) return false;
  return base::parse_float(line.substr(pos), value) > 0;
}

}  // namespace extraction
