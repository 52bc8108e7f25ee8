// The model-table line reader with the line prefixes of every extraction program: the value
// of each line of the input, the prefix skipped, the tokens counted (checked against a plain
// count); or, with the top bit of the first byte, the daily extraction over a fuzzed table.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "base/program.h"
#include "extraction/daily_family.h"
#include "extraction/every_family.h"
#include "extraction/table_line.h"
#include "fuzz/fuzz_project.h"

namespace {

bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Start of the token after `n` tokens from `pos`, one character at a time.
size_t plain_token_after(std::string_view line, size_t pos, long n) {
  if (n < 0) n = 0;
  bool previous = true;
  for (; pos < line.size(); ++pos) {
    const bool space = blank(line[pos]);
    if (!space && previous && n-- == 0) return pos;
    previous = space;
  }
  return extraction::kNoPosition;
}

std::vector<extraction::LinePrefix> all_prefixes() {
  std::vector<extraction::LinePrefix> prefixes;
  for (const extraction::DailyMember& m : extraction::daily_members()) prefixes.push_back(m.table.prefix);
  for (int i = 0; i < extraction::kEveryProgramCount; ++i)
    prefixes.push_back(extraction::every_member(static_cast<extraction::EveryProgram>(i)).prefix);
  return prefixes;
}

void check_line(std::string_view line, const extraction::LinePrefix& prefix, long skip) {
  float value = 0.0f;
  extraction::parse_line_value(line, prefix, skip, value);
  extraction::every_line_value(line, prefix, skip, value);
  for (size_t start : {extraction::skip_prefix(line, prefix), extraction::skip_prefix_as_scanf(line, prefix),
                       size_t{0}}) {
    if (start == extraction::kNoPosition) continue;
    if (start > line.size()) std::abort();
    if (extraction::token_after(line, start, skip) != plain_token_after(line, start, skip)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  if (data[0] & 0x80) {
    // The silt table of the daily project, read by the program that extracts from it.
    fuzz::enter_project();
    fuzz::copy_project(FUZZ_DIR "/daily_project");
    fuzz::copy_project(FUZZ_DIR "/table_project");
    fuzz::write_file("output.sed", data + 1, size - 1);
    try {
      extraction::run_daily("silt_values_stacked");
    } catch (const fuzz::Stopped&) {
    }
    return 0;
  }
  static const std::vector<extraction::LinePrefix> prefixes = all_prefixes();
  const extraction::LinePrefix& prefix = prefixes[data[0] % prefixes.size()];
  const long skip = static_cast<int8_t>(data[1]);
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  for (;;) {
    const size_t end = rest.find('\n');
    check_line(rest.substr(0, end), prefix, skip);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}
