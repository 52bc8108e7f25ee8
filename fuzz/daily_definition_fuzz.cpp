// A daily extraction program over a fixed small project, its definition file fuzzed.
#include <cstdint>
#include <filesystem>

#include "extraction/daily_family.h"
#include "fuzz/fuzz_project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_project();
  static bool project = false;
  if (!project) {
    // file.cio, the observed steps and a model table of the project, made by the stand-in model.
    std::filesystem::copy(DAILY_PROJECT, ".", std::filesystem::copy_options::recursive |
                                                  std::filesystem::copy_options::overwrite_existing);
    project = true;
  }
  fuzz::write_file("silt_values_stacked.def", data, size);
  try {
    extraction::run_daily("silt_values_stacked");
  } catch (const fuzz::Stopped&) {
  }
  return 0;
}
