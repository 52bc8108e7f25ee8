// The topology inputs: the first byte chooses what the rest is. 0: upstream_from_to.txt under a
// fixed upstream.def; 1: upstream.def, a NUL byte, then upstream_from_to.txt; 2: subtract.def.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/program.h"
#include "base/text_reader.h"
#include "fuzz/fuzz_project.h"
#include "topology/catchment_difference.h"
#include "topology/catchment_tracer.h"
#include "topology/from_to_table.h"

namespace {

constexpr const char* kDefinition = "10    : number_of_subs, rows of upstream_from_to.txt\n"
                                    "5     : number_of_outlets\n"
                                    "8 9\n"
                                    "2 8   7\n";

// False when the tracer's lists would hold more than `limit` entries in all, cycles aside: such
// a table is traced as asked, a list as long as its routes, which is work, not a fault.
bool lists_within(long long limit) {
  try {
    base::TextReader def("upstream.def");
    base::TextReader from_to("upstream_from_to.txt");
    int number_of_subs = 0, number_of_outlets = 0;
    if (!def.read_count_ws(number_of_subs) || !def.read_count_ws(number_of_outlets)) return true;
    const topology::FromToTable table = topology::read_from_to_table(from_to, number_of_subs);
    topology::UpstreamCounter routes(table, limit + 1);
    long long total = 0;
    for (int i = 1; i <= number_of_outlets; ++i) {
      int outlet_no = 0;
      if (!def.read_int(outlet_no)) return true;
      total += std::max(routes.entries(outlet_no), 0LL);
      if (total > limit) return false;
    }
  } catch (const fuzz::Stopped&) {
  }
  return true;
}

void run(int (*body)()) {
  try {
    base::run_program(body);
  } catch (const fuzz::Stopped&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::enter_project();
  std::error_code ec;
  for (const char* output : {"upstream.out", "upstream_sorted.out", "subtract.out", "subtrcat_echo.txt"})
    std::filesystem::remove(output, ec);
  const uint8_t* rest = data + 1;
  const size_t length = size - 1;
  switch (data[0] % 3) {
    case 0:
      fuzz::write_file("upstream.def", kDefinition);
      fuzz::write_file("upstream_from_to.txt", rest, length);
      if (lists_within(100000)) run(topology::run_catchment_tracer);
      break;
    case 1: {
      const void* nul = std::memchr(rest, 0, length);
      const size_t split = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - rest) : length;
      fuzz::write_file("upstream.def", rest, split);
      fuzz::write_file("upstream_from_to.txt", rest + split + (nul ? 1 : 0), length - split - (nul ? 1 : 0));
      if (lists_within(100000)) run(topology::run_catchment_tracer);
      break;
    }
    default:
      fuzz::write_file("subtract.def", rest, length);
      run(topology::run_catchment_difference);
  }
  return 0;
}
