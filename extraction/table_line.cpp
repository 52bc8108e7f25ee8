/*
 * Finds and converts the value on one model-table line. skip_prefix walks past the line's fixed
 * prefix items, token_after counts white-space separated tokens from there, and parse_line_value
 * chains the two and converts the number it reaches. Builds with SSE2 scan sixteen bytes at a time
 * and finish the tail byte by byte; other builds use the byte scan alone.
 */
#include "extraction/table_line.h"

#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "base/text_reader.h"

namespace extraction {
namespace {

size_t skip_space(std::string_view line, size_t pos) {
  while (pos < line.size() && base::is_space(static_cast<unsigned char>(line[pos]))) ++pos;
  return pos;
}

size_t token_after_scalar(std::string_view line, size_t pos, long n, bool previous_space) {
  for (; pos < line.size(); ++pos) {
    bool space = base::is_space(static_cast<unsigned char>(line[pos]));
    // A token start is a non-space after a space. n counts down the starts passed, so the start
    // met while n is 0 is returned.
    if (!space && previous_space && n-- == 0) return pos;
    previous_space = space;
  }
  return kNoPosition;
}

#ifdef __SSE2__
// Token starts counted sixteen characters at a time with the processor's byte compares: a
// start is a character that is not white space after one that is (the character before `pos`
// counts as white space).
size_t token_after_sse2(std::string_view line, size_t pos, long n) {
  const char* data = line.data();
  const size_t size = line.size();
  const __m128i blank = _mm_set1_epi8(' ');
  // White space here is the blank or any byte from tab to carriage return (9 to 13), tested as
  // greater than tab - 1 and less than carriage return + 1.
  const __m128i below_tab = _mm_set1_epi8('\t' - 1);
  const __m128i above_cr = _mm_set1_epi8('\r' + 1);
  unsigned previous_space = 1;  // the character before `pos`
  long wanted = n + 1;          // token starts still to pass, the wanted one included
  while (pos + 16 <= size) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
    const __m128i space = _mm_or_si128(_mm_cmpeq_epi8(chunk, blank),
                                       _mm_and_si128(_mm_cmpgt_epi8(chunk, below_tab), _mm_cmplt_epi8(chunk, above_cr)));
    const unsigned spaces = static_cast<unsigned>(_mm_movemask_epi8(space));
    // One turn per start (no population count: this processor baseline has none).
    for (unsigned starts = ~spaces & ((spaces << 1) | previous_space) & 0xFFFFu; starts != 0; starts &= starts - 1)
      if (--wanted == 0) return pos + static_cast<size_t>(std::countr_zero(starts));
    previous_space = (spaces >> 15) & 1u;
    pos += 16;
  }
  // A tail of fewer than sixteen bytes goes to the byte scan, carrying the starts still wanted and
  // the last byte's space state.
  return token_after_scalar(line, pos, wanted - 1, previous_space != 0);
}
#endif

}  // namespace

size_t skip_prefix(std::string_view line, const LinePrefix& prefix) {
  size_t pos = 0;
  for (int i = 0; i < prefix.count; ++i) {
    const PrefixItem& item = prefix.items[i];
    if (item.kind == PrefixItem::characters) {
      // Raw characters need no white space before them; a line with fewer characters left than the
      // width fails.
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
      taken = base::int_length(line.substr(pos));
    } else {
      float ignored = 0.0f;
      taken = base::parse_float(line.substr(pos), ignored);
    }
    // A word stops at white space or at its width. A zero length for any item means the line lacks
    // it.
    if (taken == 0) return kNoPosition;
    pos += taken;
  }
  return pos;
}

size_t token_after(std::string_view line, size_t pos, long n) {
  // A negative count is taken as 0, meaning the token at or after `pos`.
  if (n < 0) n = 0;
#ifdef __SSE2__
  return token_after_sse2(line, pos, n);
#else
  return token_after_scalar(line, pos, n, true);
#endif
}

bool parse_line_value(std::string_view line, const LinePrefix& prefix, long skip, float& value) {
  size_t pos = skip_prefix(line, prefix);
  if (pos == kNoPosition) return false;
  pos = token_after(line, pos, skip);
  if (pos == kNoPosition) return false;
  return base::parse_float(line.substr(pos), value) > 0;
}

}  // namespace extraction
