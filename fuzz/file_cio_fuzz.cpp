// A daily extraction program that checks its last year against file.cio, over a fixed small
// project (a river table of three years), file.cio fuzzed.
#include <cstdint>

#include "extraction/daily_family.h"
#include "fuzz/fuzz_project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_project();
  fuzz::copy_project(FUZZ_DIR "/cio_project");
  fuzz::write_file("file.cio", data, size);
  try {
    extraction::run_daily("river_values_stacked");
  } catch (const fuzz::Stopped&) {
  }
  return 0;
}
