// The topology inputs: the first byte chooses what the rest is. 0: upstream_from_to.txt under a
// fixed upstream.def; 1: upstream.def, a NUL byte, then upstream_from_to.txt; 2: subtract.def.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/program.h"
#include "fuzz/fuzz_project.h"
#include "topology/catchment_difference.h"
#include "topology/catchment_tracer.h"

namespace {

constexpr const char* kDefinition = "10    : number_of_subs, rows of upstream_from_to.txt\n"
                                    "5     : number_of_outlets\n"
                                    "8 9\n"
                                    "2 8   7\n";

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
      run(topology::run_catchment_tracer);
      break;
    case 1: {
      const void* nul = std::memchr(rest, 0, length);
      const size_t split = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - rest) : length;
      fuzz::write_file("upstream.def", rest, split);
      fuzz::write_file("upstream_from_to.txt", rest + split + (nul ? 1 : 0), length - split - (nul ? 1 : 0));
      run(topology::run_catchment_tracer);
      break;
    }
    default:
      fuzz::write_file("subtract.def", rest, length);
      run(topology::run_catchment_difference);
  }
  return 0;
}
